#pragma once

#include <juce_graphics/juce_graphics.h>

#include <string>

namespace Quindel
{
// The look that every row of one preset tree shares: the text colour of each
// conversion status and the image paths of the check box and of the
// open/close button. A colour the description does not give stays JUCE's
// default, transparent black.
struct TreeStyle
{
    juce::Colour mTextColour;
    juce::Colour mSuccessColour;
    juce::Colour mWarningColour;
    juce::Colour mErrorColour;
    // Kept as read; no row is drawn with them.
    juce::Colour mFullySelectedColour;
    juce::Colour mPartiallySelectedColour;
    juce::Colour mUnselectedColour;
    std::string mCheckBoxOnImage;
    std::string mCheckBoxOffImage;
    std::string mCheckBoxHoverOnImage;
    std::string mOpenedImage;
    std::string mClosedImage;
};
} // namespace Quindel
