#pragma once

#include "Log/CLog.h"

#include <cstdint>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace Quindel::LogTest
{
// A fixed wall clock and thread id for the logger, in place for the lifetime.
class FixedSources
{
public:
    FixedSources(std::int64_t ticks, std::uint32_t threadId);
    ~FixedSources();
    static void SetTicks(std::int64_t ticks);
    static void Set(std::int64_t ticks, std::uint32_t threadId);
};

// Sends std::cout into a text buffer for the lifetime, then puts it back.
class CoutCapture
{
public:
    CoutCapture();
    ~CoutCapture();
    std::string Text() const { return mText.str(); }

private:
    std::ostringstream mText;
    std::streambuf* mSaved;
};

// A fresh folder under the temporary folder, removed at the end.
class ScratchFolder
{
public:
    ScratchFolder();
    ~ScratchFolder();
    const std::string& Path() const { return mPath; }
    std::string File(const std::string& name) const { return mPath + "/" + name; }
    std::vector<std::string> FileNames() const;

private:
    std::string mPath;
};

// Keeps every line the logger hands to its listener.
class RecordingOutput : public CLog::Output
{
public:
    void Write(const std::string& line) override { mLines.push_back(line); }
    std::vector<std::string> mLines;
};

void WriteFile(const std::string& path, const std::string& content);
std::string ReadFile(const std::string& path);
std::vector<std::string> SplitLines(const std::string& text);

CLog& Logger();

// Ticks of a local date and time (the tests run with TZ=UTC).
std::int64_t TicksOf(int year, int month, int day, int hour, int minute, int second);
void UseUtc();
} // namespace Quindel::LogTest
