#pragma once

#include <juce_graphics/juce_graphics.h>

namespace Quindel::JuceQuindelLib
{
// The sizes a resized component may take, and the aspect ratio it keeps
// (none when not positive).
struct ResizeLimits
{
    static constexpr int kUnlimited = 0x3FFFFFFF;

    int mMinWidth = 0;
    int mMaxWidth = kUnlimited;
    int mMinHeight = 0;
    int mMaxHeight = kUnlimited;
    double mAspectRatio = 0.0;

    // The proposed bounds brought within the limits; with an aspect ratio,
    // the side that moved less against the old shape follows the other.
    juce::Rectangle<int> Constrain(juce::Rectangle<int> bounds, juce::Rectangle<int> old) const;
};
} // namespace Quindel::JuceQuindelLib
