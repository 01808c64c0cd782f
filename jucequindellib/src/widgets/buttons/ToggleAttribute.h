#pragma once

#include "DeclarativeUI/Drawables/IDrawable.h"

#include <juce_graphics/juce_graphics.h>

#include <string>

namespace Quindel::JuceQuindelLib
{
// What a button element says about its images, its mode and its state
// colours and text. kNoColour (transparent white) means a colour is not set.
struct ToggleAttribute
{
    std::string mOnImage;
    std::string mHoverOnImage;
    std::string mOffImage;
    std::string mHoverOffImage;
    bool mIsToggle = true;
    bool mTriggerOnMouseDown = false;
    juce::Colour mActiveTextColour = Ground::kNoColour;
    juce::Colour mHoverTextColour = Ground::kNoColour;
    juce::Colour mActiveBackgroundColour = Ground::kNoColour;
    std::string mActiveText;
};
} // namespace Quindel::JuceQuindelLib
