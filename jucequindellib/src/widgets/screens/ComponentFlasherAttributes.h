#pragma once

#include <juce_graphics/juce_graphics.h>

namespace Quindel::JuceQuindelLib
{
// The timing and the default flash of a component flasher.
struct ComponentFlasherAttributes
{
    // Kept opaque; the strength is mFlashAlpha.
    juce::Colour mFlashColour{0xFF000000};
    float mFlashAlpha = 1.0f;
    // Ticks to reach the flash colour (may be 0) and to come back (at least 1).
    int mFadeInSteps = 0;
    int mFadeOutSteps = 1;
    // Ticks per second.
    int mRefreshRate = 20;
    int mStep = 0;
    bool mFadingIn = true;
};
} // namespace Quindel::JuceQuindelLib
