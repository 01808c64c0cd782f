#pragma once

#include "TestSupport/LogCapture.h"
#include "TestSupport/ScopedEnvironment.h"
#include "TestSupport/TempFolder.h"
#include "core/CException.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include <rapidxml/rapidxml.hpp>

#include <cstdint>
#include <functional>
#include <future>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace Quindel::JuceQuindelLib
{
class QuindelImageManager;
}

namespace Quindel::JuceQuindelLib::Testing
{
// A description fragment parsed in place; its nodes live as long as it does.
class ParsedXml
{
public:
    explicit ParsedXml(const std::string& text);
    ParsedXml(const ParsedXml&) = delete;
    ParsedXml& operator=(const ParsedXml&) = delete;

    rapidxml::xml_node<>* Root() const { return mDocument.first_node(); }
    // The named attribute of the root element (null when absent).
    rapidxml::xml_attribute<>* RootAttribute(const char* name) const { return Root()->first_attribute(name); }

private:
    std::vector<char> mText;
    rapidxml::xml_document<> mDocument;
};

// A fresh resources search list whose first folder is a temporary one, with
// the logger's "gui" and "description" lines captured; the colour, font and
// look-and-feel and image-cache singletons are killed before and after.
class LookAndFeelEnvironment
{
public:
    LookAndFeelEnvironment();
    ~LookAndFeelEnvironment();
    LookAndFeelEnvironment(const LookAndFeelEnvironment&) = delete;
    LookAndFeelEnvironment& operator=(const LookAndFeelEnvironment&) = delete;

    // Copies an installed font file to "fonts/" + name in the temporary folder.
    void AddFont(const std::string& installedFile, const std::string& name) const;
    // Writes bytes as "fonts/" + name.
    void WriteFont(const std::string& name, const std::string& bytes) const;
    // The full path of "fonts/" + name in the temporary folder.
    std::string FontPath(const std::string& name) const;
    // Copies both fonts the look and feel asks for.
    void AddLookAndFeelFonts() const;

    Quindel::Testing::TempFolder mTemp;
    Quindel::Testing::ScopedEnvironment mProgramData{"QUINDEL_FOLDER_PROGRAMDATA", mTemp.Folder("programdata")};
    Quindel::Testing::LogCapture mLog;
};

// A hang guard, not a speed check: ends the program, naming the case, when
// the case has not returned within the limit. The default leaves room for
// cases that decode their bound's pixels (seconds of CPU) on a machine busy
// with other test programs.
class HangGuard
{
public:
    explicit HangGuard(std::string name, int seconds = 120);
    ~HangGuard();
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;

private:
    std::promise<void> mEnded;
    std::thread mThread;
};

// The SVG images' tests: the cache's drawables of SVG texts written into the
// environment's folder.
class SvgImageFixture : public ::testing::Test
{
protected:
    QuindelImageManager& Cache();
    std::string InTemp(const std::string& relative) const;
    // The cache's drawable of the SVG text, written as name.
    juce::Drawable* Loaded(const std::string& name, const std::string& svg);

    LookAndFeelEnvironment mEnvironment;
};

bool StartsWith(const std::string& text, const std::string& start);
// The what() text of the exception that the action throws, or "no exception".
std::string ThrownText(const std::function<void()>& action);

// Writes a PNG of one colour with JUCE's PNG writer, creating its folders.
void WritePng(const std::string& path, int width, int height, juce::Colour colour);

// The seed (not empty) with one to maxChanges bytes changed, cut short once
// in cutOneIn times.
std::string Mutated(const std::string& seed, std::mt19937& random, int maxChanges = 4, int cutOneIn = 4);

// The checksum of a PNG chunk's type and data (CRC-32).
std::uint32_t PngCrc32(const std::string& bytes);

// A number as 4 bytes, most significant first.
std::string BigEndian32(std::uint32_t value);
// A PNG chunk: length, type, data and checksum.
std::string PngChunk(const std::string& type, const std::string& data);
// A PNG of side x side pixels of one colour, one bit a pixel through a
// palette: a few kilobytes for the pixels it claims.
std::string OneColourPng(int side, juce::Colour colour);
// An SVG of the PNGs side by side, each drawn side x side.
std::string SvgEmbeddingPngs(const std::vector<std::string>& pngs, int side);

// The installed fonts the tests copy.
extern const std::string kTextFontFile;
extern const std::string kBoldTextFontFile;
extern const std::string kIconFontFile;
} // namespace Quindel::JuceQuindelLib::Testing
