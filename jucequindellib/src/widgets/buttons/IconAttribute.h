#pragma once

#include <juce_graphics/juce_graphics.h>

#include <string>

namespace Quindel::JuceQuindelLib
{
// The glyph of an icon font that an icon button draws, and where it goes.
// The size and the margins start in pixels and become fractions of the
// button's width once the button knows it.
struct IconAttribute
{
    // A margin that the element does not set.
    static constexpr float kUnsetMargin = -1.0f;

    bool mHasIcon = false;
    std::string mIconText;
    std::string mFontName = "fontawesome-webfont.ttf";
    juce::Font mFont;
    // 0: the drawable's font height.
    float mFontSize = 0.0f;
    juce::Rectangle<int> mIconArea;
    float mMarginBefore = kUnsetMargin;
    float mMarginAfter = kUnsetMargin;
    bool mVerticalIcon = false;
    bool mTextBeforeIcon = false;
    bool mMarginsAreRelative = true;
};
} // namespace Quindel::JuceQuindelLib
