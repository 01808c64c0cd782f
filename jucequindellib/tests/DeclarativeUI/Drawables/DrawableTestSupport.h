#pragma once

#include "LookAndFeelTestSupport.h"

#include "DeclarativeUI/Drawables/ADrawable.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
{
// A build context and a resources folder with the fonts; drawables are read
// from description fragments that stay alive with the fixture.
class DrawableTest : public ::testing::Test
{
protected:
    DrawableTest();

    // A drawable named "d1" of a parent of that size, read from the element.
    std::unique_ptr<ADrawable> Read(const std::string& element, int width, int height, bool skipBounds = false);
    // The element parsed and kept until the end of the test.
    const Ground::XmlNode& Parse(const std::string& element);

    JuceQuindelLib::Testing::LookAndFeelEnvironment mEnvironment;
    UIBuildContext mContext;

private:
    std::vector<std::unique_ptr<JuceQuindelLib::Testing::ParsedXml>> mDocuments;
};

// The drawable painted on a transparent image of the parent's size.
juce::Image Paint(IDrawable& drawable);

// The exception's text without its location, or "no exception".
std::string Message(const std::function<void()>& action);
// The location part of the exception's text, without the line number.
std::string Location(const std::function<void()>& action);

// True when the pixel is painted at all.
bool Painted(const juce::Image& image, int x, int y);
} // namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
