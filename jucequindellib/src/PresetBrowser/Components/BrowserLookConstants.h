#pragma once

#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "LookAndFeel/LookConstants.h"

#include <juce_graphics/juce_graphics.h>

#include <string>

namespace Quindel::JuceQuindelLib
{
// The named constants of the description that give the result list, its
// header and its footer their look.
namespace BrowserLook
{
inline constexpr const char* kFont = "BROWSER_FONT";
inline constexpr const char* kFontSizeText = "BROWSER_FONTSIZE_TEXT";
inline constexpr const char* kFontSizeTitle1 = "BROWSER_FONTSIZE_TITLE_1";
inline constexpr const char* kFontSizeTitle2 = "BROWSER_FONTSIZE_TITLE_2";
inline constexpr const char* kLineHeight = "BROWSER_LINE_HEIGHT";
inline constexpr const char* kScrollbarWidth = "BROWSER_SCROLLBAR_WIDTH";
inline constexpr const char* kGlobColour1 = "BROWSER_GLOB_COLOR_1";
inline constexpr const char* kGlobColour2 = "BROWSER_GLOB_COLOR_2";
inline constexpr const char* kGlobColour3 = "BROWSER_GLOB_COLOR_3";
inline constexpr const char* kGlobColour6 = "BROWSER_GLOB_COLOR_6";
inline constexpr const char* kSpecColour2 = "BROWSER_SPEC_COLOR_2";
inline constexpr const char* kSpecColour3 = "BROWSER_SPEC_COLOR_3";
inline constexpr const char* kSpecColour4 = "BROWSER_SPEC_COLOR_4";
} // namespace BrowserLook

// The line height: at least a pixel, else the list has no height to draw in.
inline constexpr LookConstantRange kLineHeightRange{1.0, kMaxLookPixels};

// Reads the look constants by name for one factory; each read throws
// CException naming the missing constant ("Color constant is missing : "
// for texts and colours, "Font size constant is missing : " for numbers).
// A colour is hexadecimal ARGB; a bad text throws the unsigned conversion's
// error with the constant's name and text. A number outside the range its
// drawing can use throws with the constant's name and value: the browser's
// constants have no default to fall back on.
class BrowserLookReader
{
public:
    BrowserLookReader(const DeclarativeUI::UIBuildContext& context, const char* location);

    std::string Text(const char* name) const;
    juce::Colour Colour(const char* name) const;
    float Number(const char* name, const LookConstantRange& range = kLookPixelRange) const;

private:
    const DeclarativeUI::UIBuildContext& mContext;
    const char* mLocation;
};

// The width left of the scroll bar's, never below 0.
int WidthBesideScrollbar(int width, float scrollbarWidth);

// The font of that name; the default font, with a log line, when no such
// font can be had. Components look it up once, when loaded.
juce::Font BrowserFont(const std::string& name);
// The system's own icon font "Quindel.ttf", which holds the browser's glyphs.
juce::Font BrowserIconFont();
} // namespace Quindel::JuceQuindelLib
