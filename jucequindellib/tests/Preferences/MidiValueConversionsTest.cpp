/*
 * Pins down the conversion between normalized floats and MIDI values: rounding, input outside the
 * range, and the lossless round trip of 0 to 127.
 */
#include "Preferences/MidiValueConversions.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

using namespace Quindel::JuceQuindelLib;

// Halves move away from zero: 0.5 * 127 = 63.5 gives 64 and -63.5 gives -64. The step from 0 to 1
// lies between 0.0039 (0.495) and 0.0040 (0.508).
TEST(NormalizedToMidiValue, RoundsHalvesAwayFromZeroWithoutClamping)
{
    const struct
    {
        float mNormalized;
        int mMidi;
    } cases[] = {{0.0f, 0},     {0.5f, 64}, {-0.5f, -64}, {1.0f, 127},  {1.5f, 191},
                 {-1.0f, -127}, {0.3f, 38}, {0.0039f, 0}, {0.0040f, 1}, {2.0f, 254}};
    for (const auto& c : cases)
        EXPECT_EQ(c.mMidi, NormalizedToMidiValue(c.mNormalized)) << c.mNormalized;
}

TEST(NormalizedToMidiValue, ValuesNoIntHoldsGiveTheSmallestInt)
{
    EXPECT_EQ(INT_MIN, NormalizedToMidiValue(std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(INT_MIN, NormalizedToMidiValue(1e30f));
    EXPECT_EQ(INT_MIN, NormalizedToMidiValue(-1e30f));
    EXPECT_EQ(INT_MIN, NormalizedToMidiValue(std::numeric_limits<float>::infinity()));
}

TEST(MidiValueToNormalized, ScalesByTheFloatNearestOneOver127)
{
    EXPECT_EQ(0.0f, MidiValueToNormalized(0));
    EXPECT_EQ(1.0f, MidiValueToNormalized(127));
    EXPECT_NEAR(0.50394, MidiValueToNormalized(64), 1e-5);
    // Exact comparison on purpose: the result must be this float product, not a division by 127.
    EXPECT_EQ(64.0f * 0.007874016f, MidiValueToNormalized(64));
    EXPECT_EQ(255.0f * 0.007874016f, MidiValueToNormalized(255));
}

TEST(MidiValueConversions, EverySevenBitValueSurvivesTheRoundTrip)
{
    for (int value = 0; value <= 127; ++value)
        EXPECT_EQ(value, NormalizedToMidiValue(MidiValueToNormalized(static_cast<std::uint8_t>(value)))) << value;
}
