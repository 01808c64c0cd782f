/*
 * Plays two notes an octave apart on the start-up program and checks the pitch by the period of
 * the left output, with silence before the first note and after its release.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "DefaultProgramKernel.h"
#include "SignalAnalysis.h"

namespace corrinv
{
namespace
{

using test::Peak;

using DefaultProgramSounds = test::DefaultProgramKernel;

TEST_F(DefaultProgramSounds, Note60SoundsAbout262HzNote72AnOctaveAboveThenSilence)
{
    EXPECT_EQ(Peak(Render(8)), 0.0);
    kernel.HandleNote(0x90, 60, 100);
    Render(40);
    const std::vector<float> c4 = Render(64);
    ASSERT_GT(Peak(c4), 1e-3);
    // At 262 Hz a period lasts about 168 samples, well inside 120 to 220.
    const double period60 = test::AutocorrelationPeriod(c4, 120, 220);
    EXPECT_NEAR(44100.0 / period60, 262.0, 3.0);
    kernel.HandleNote(0x80, 60, 0);
    Render(400);
    EXPECT_EQ(Peak(Render(8)), 0.0);

    kernel.HandleNote(0x90, 72, 100);
    Render(40);
    const std::vector<float> c5 = Render(64);
    const double period72 = test::AutocorrelationPeriod(c5, 60, 110);
    EXPECT_NEAR(period60 / period72, 2.0, 0.04);
}

} // namespace
} // namespace corrinv
