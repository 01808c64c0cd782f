#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
// What the additive display hands to the look: the curve through its
// samples, starting at the left end of the centre, in component pixels.
struct AdditiveWaveformScene
{
    int mWidth = 0;
    int mHeight = 0;
    float mThickness = 0.0f;
    juce::Path mCurve;
    juce::Colour mForeground;
    juce::Colour mBackground;
};

// One column of a key's glow: full colour at alpha 1.
struct RulerGlowColumn
{
    int mX = 0;
    float mAlpha = 0.0f;
};

// A velocity label and its area (justified bottom-left).
struct RulerLabel
{
    std::string mText;
    juce::Rectangle<int> mArea;
};

// The keyboard ruler laid out: keys in the keyboard style, labels in the
// velocity style, then the glows and the marker lines.
struct KeyboardRulerScene
{
    int mWidth = 0;
    int mHeight = 0;
    juce::Rectangle<int> mStrip;
    juce::Colour mForeground;
    juce::Colour mBackground;
    // Key areas with whether the octave pattern makes the key black.
    std::vector<std::pair<juce::Rectangle<int>, bool>> mKeys;
    std::optional<juce::Rectangle<int>> mSelectedKey;
    std::vector<RulerLabel> mLabels;
    std::vector<RulerGlowColumn> mGlows;
    std::vector<int> mMarkers;
};

// The fixed-function lights and materials of the 3-D wave display, RGBA.
struct ThreeDWaveLook
{
    std::array<float, 4> mClearColour;
    std::array<float, 4> mLightPosition;
    std::array<float, 4> mAxisDiffuse;
    // The surface's diffuse is (0, green, 0, alpha).
    float mSurfaceAlpha = 0.0f;
    std::array<float, 4> mSurfaceAmbient;
    std::array<float, 4> mSurfaceSpecular;
    float mSurfaceShininess = 0.0f;
};
// The time-slice line's draggable points.
struct TimeSliceColours
{
    juce::Colour mSlicePoint;
    juce::Colour mDelayAnchor;
};
} // namespace Quindel::JuceQuindelLib
