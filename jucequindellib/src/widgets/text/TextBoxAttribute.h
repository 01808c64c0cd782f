#pragma once

#include "DeclarativeUI/Drawables/IDrawable.h"

#include <juce_graphics/juce_graphics.h>

#include <string>

namespace Quindel::JuceQuindelLib
{
// What a text box holds, as "data-type" names it.
enum TextBoxDataType
{
    kTextBoxString = 0,
    kTextBoxFilename = 1,
    kTextBoxLimitedString = 2,
    kTextBoxDecimal = 3,
    kTextBoxHexadecimal = 4
};

// The settings of a text box read from its element.
struct TextBoxAttribute
{
    int mDataType = kTextBoxString;
    bool mEditable = false;
    bool mMultiLine = false;
    bool mReturnStartsNewLine = false;
    bool mImmediateTextUpdate = true;
    // 0: the text is shown as typed.
    char mPasswordChar = 0;
    // 0: no limit.
    int mMaxLength = 0;
    // Ground::kNoColour: not set.
    juce::Colour mHighlightColour = Ground::kNoColour;
    juce::Colour mHighlightedTextColour = Ground::kNoColour;
    juce::Colour mFocusedBorderColour = Ground::kNoColour;
    std::string mEmptyText;
};
} // namespace Quindel::JuceQuindelLib
