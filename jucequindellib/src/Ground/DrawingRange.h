#pragma once

#include "Ground/TruncatedInt.h"

namespace Quindel::JuceQuindelLib::Ground
{
// The floats a drawing attribute is held to: a span whose ends a value beyond
// takes, or a turn, taken modulo 360 degrees.
struct DrawingRange
{
    double mLowest;
    double mHighest;
    bool mTurn = false;
};

// Thicknesses, corner and font sizes in pixels: none up to the pixels JUCE's
// renderer holds (its edge tables and font metrics overflow int beyond).
inline constexpr DrawingRange kDrawingSize{0.0, static_cast<double>(kPixelRange.mHighest)};
// Offsets in pixels, negative too.
inline constexpr DrawingRange kDrawingOffset{static_cast<double>(kPixelRange.mLowest),
                                             static_cast<double>(kPixelRange.mHighest)};
// A part of the drawable, none up to the whole.
inline constexpr DrawingRange kDrawingFraction{0.0, 1.0};
// An angle in degrees.
inline constexpr DrawingRange kDrawingDegrees{-360.0, 360.0, true};

// The finite value within the range: a turn modulo 360 (its sign kept), else
// the nearer end of the span when beyond it.
double HeldDrawingNumber(double value, DrawingRange range);
} // namespace Quindel::JuceQuindelLib::Ground
