#pragma once

#include <limits>

namespace Quindel::JuceQuindelLib::Ground
{
// The whole numbers a value read as an int is held to.
struct WholeRange
{
    int mLowest;
    int mHighest;
};

// Every int.
inline constexpr WholeRange kIntRange{std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
// The pixels JUCE's renderer can hold, beyond any screen: its edge tables and
// transforms overflow int well before coordinates reach the int range.
inline constexpr WholeRange kPixelRange{-(1 << 20), 1 << 20};
// Counts used as ids or loop bounds (voices, children, points): none up to
// far more than a window shows, and far enough from int's end that a count
// plus one, or a few counts added, stay ints.
inline constexpr WholeRange kCountRange{0, 1 << 16};

// The value truncated toward zero, saturating at the limits of the range; 0
// for a value that is not a number. Sizes computed in floating point become
// pixels without the undefined conversion of an out-of-range value.
int TruncatedInt(double value, WholeRange range = kIntRange);

// The value held to the pixel range; 0 for a value that is not a number.
// Coordinates a drawable hands to JUCE's renderer pass through it.
float BoundedPixel(float value);
} // namespace Quindel::JuceQuindelLib::Ground
