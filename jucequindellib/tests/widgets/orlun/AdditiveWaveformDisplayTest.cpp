// The additive display's curve against an independent evaluation of the
// harmonic sum, its normalisation, its scale after a resize, its painting
// order and its eased animation.
#include "ButtonTestSupport.h"
#include "Painting.h"
#include "RecordingParameterModel.h"
#include "Timers.h"
#include "WidgetBuild.h"

#include "widgets/orlun/AdditiveWaveformDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

namespace Quindel::JuceQuindelLib
{
namespace
{
// With the margin of 2 the cycle spans 200 - 2 = 198 columns, so column 198 already starts the
// next cycle.
constexpr int kWidth = 200;
constexpr int kHeight = 100;
// Rows grow downwards, so full amplitude reaches from row 50 - 48 = 2 to row 50 + 48 = 98.
constexpr int kCentre = kHeight / 2;
// (h - 2c) div 2 with c = 2.
constexpr int kHalfSpan = (kHeight - 4) / 2;

// Ids 1 to 48 in order: the first 24 are the amplitudes, the last 24 the phases, the layout
// SetHarmonic relies on.
std::vector<std::int32_t> Ids()
{
    std::vector<std::int32_t> ids(48);
    std::iota(ids.begin(), ids.end(), 1);
    return ids;
}

// Measures both directions from the centre and returns 0 for an empty list too, so a zero alone
// does not show that any columns were computed. A display of another height must pass its own
// centre.
int MaxDeviation(const std::vector<int>& rows, int centre = kCentre)
{
    int deviation = 0;
    for (const int row : rows)
        deviation = std::max(deviation, std::abs(row - centre));
    return deviation;
}

class AdditiveTest : public ::testing::Test
{
protected:
    // The size has to be set before the loading call: the display takes its reference height
    // there, and one loaded without a height never gets a curve. Later sizes scale the margin
    // against these 100 rows.
    AdditiveTest()
    {
        mDisplay.setSize(kWidth, kHeight);
        mDisplay.UpdateAfterChildrenLoading();
    }

    // Harmonic k (from 1) at amplitude and phase.
    void SetHarmonic(int k, float amplitude, float phase = 0.0f)
    {
        // The phase is a fraction of a cycle and lies 24 ids after its amplitude: harmonic 3 is
        // written to ids 3 and 27.
        mModel.WriteFromOutside(k, amplitude);
        mModel.WriteFromOutside(24 + k, phase);
    }

    // The rows computed here in double precision from the same inputs.
    std::vector<int> ReferenceRows(const std::map<int, std::pair<double, double>>& harmonics, double progress = 1.0,
                                   int width = kWidth, int height = kHeight, double scale = 2.0) const
    {
        // Works in two passes, because the divisor is the peak of the whole curve and is known
        // only once the last column has been summed.
        std::vector<double> samples;
        for (int e = 0; e < width; ++e)
        {
            // The margin also shortens the cycle: it ends at column width - scale, which is 198 at
            // scale 2 and 196 at scale 4.
            const double x = e / (width - scale);
            double sum = 0.0;
            for (const auto& [k, harmonic] : harmonics)
                sum += harmonic.first * std::sin(2.0 * M_PI * (k * x + harmonic.second));
            samples.push_back(sum);
        }
        // Starting at 1 leaves quiet sums at their own height; a peak above one divides the whole
        // curve, which then just touches the margin.
        double normaliser = 1.0;
        for (const double sample : samples)
            normaliser = std::max(normaliser, std::abs(sample));
        const int halfSpan = static_cast<int>(height - 2.0 * scale) / 2;
        std::vector<int> rows;
        // A positive sample lands below the centre. Sample 1 gives 48 + 50 = 98 and sample -1
        // gives 2; the cast drops the fraction.
        for (const double sample : samples)
            rows.push_back(static_cast<int>(progress * sample / normaliser * halfSpan + height / 2));
        return rows;
    }

    // The model must stay declared before the display, which is built with its address: members
    // are constructed in this order and destroyed in reverse.
    Testing::RecordingParameterModel mModel;
    AdditiveWaveformDisplay mDisplay{"additive", &mModel, Ids()};
};

// Maps a harmonic to its amplitude and phase; harmonics that are not listed are silent.
struct CurveCase
{
    const char* mName;
    std::map<int, std::pair<double, double>> mHarmonics;
};

TEST_F(AdditiveTest, TheCurveFollowsTheHarmonicSumWithinAPixel)
{
    const std::vector<CurveCase> cases = {
        {"silent", {}},
        {"fundamental", {{1, {1.0, 0.0}}}},
        {"small third", {{3, {0.3, 0.0}}}},
        {"two loud harmonics", {{1, {1.0, 0.0}}, {2, {1.0, 0.0}}}},
        {"phases", {{2, {0.5, 0.25}}, {5, {0.4, 0.6}}, {24, {0.2, 0.9}}}},
    };
    for (const CurveCase& curve : cases)
    {
        // The cases share one model, so harmonics left over from the previous case are silenced
        // first.
        for (int k = 1; k <= 24; ++k)
            SetHarmonic(k, 0.0f);
        for (const auto& [k, harmonic] : curve.mHarmonics)
            SetHarmonic(k, static_cast<float>(harmonic.first), static_cast<float>(harmonic.second));
        const std::vector<int> rows = mDisplay.CurveRows();
        const std::vector<int> expected = ReferenceRows(curve.mHarmonics);
        // The sizes are asserted before the loop, which indexes both vectors by the same column.
        ASSERT_EQ(rows.size(), expected.size()) << curve.mName;
        // One row of tolerance is needed because dropping the fraction can turn a tiny rounding
        // difference between the two evaluations into a whole row.
        for (std::size_t e = 0; e < rows.size(); ++e)
            ASSERT_NEAR(rows[e], expected[e], 1) << curve.mName << " column " << e;
    }
}

TEST_F(AdditiveTest, HarmonicKDrawsKPeriodsStartingBelowTheCentre)
{
    for (const int k : {1, 2, 5, 12})
    {
        for (int other = 1; other <= 24; ++other)
            SetHarmonic(other, 0.0f);
        SetHarmonic(k, 1.0f);
        const std::vector<int> rows = mDisplay.CurveRows();
        // Counts the changes of side, with the centre row counted as below. For k = 1 the curve
        // leaves the lower side near column 99 and returns near column 198, so the columns at the
        // end of the cycle supply the last of the 2k changes.
        int changes = 0;
        for (std::size_t e = 1; e < rows.size(); ++e)
            changes += (rows[e] >= kCentre) != (rows[e - 1] >= kCentre) ? 1 : 0;
        EXPECT_EQ(changes, 2 * k) << "harmonic " << k;
        // 198 / (2k) gives 99, 49, 19 and 8 columns for the four harmonics. The loop stops short
        // of that column, where the curve changes sides.
        const int halfPeriod = (kWidth - 2) / (2 * k);
        for (int e = 1; e < halfPeriod; ++e)
            EXPECT_GE(rows[static_cast<std::size_t>(e)], kCentre) << "harmonic " << k << " column " << e;
    }
}

TEST_F(AdditiveTest, OnlyCurvesBeyondOneAreScaledDown)
{
    // Two full harmonics add up to a peak of about 1.76, so the curve is divided by it and its
    // extreme column lands exactly 48 rows from the centre.
    SetHarmonic(1, 1.0f);
    SetHarmonic(2, 1.0f);
    EXPECT_EQ(MaxDeviation(mDisplay.CurveRows()), kHalfSpan);

    // A peak of 0.5 is below one and is not stretched to the margin: it stays at about 24 rows.
    SetHarmonic(2, 0.0f);
    SetHarmonic(1, 0.5f);
    EXPECT_NEAR(MaxDeviation(mDisplay.CurveRows()), kHalfSpan / 2, 1);
}

TEST_F(AdditiveTest, APhaseOfAQuarterShiftsByAQuarterCycleAndAWholeOneByNothing)
{
    // The unshifted curve is kept as the yardstick for both phases.
    SetHarmonic(1, 1.0f, 0.0f);
    const std::vector<int> plain = mDisplay.CurveRows();
    SetHarmonic(1, 1.0f, 0.25f);
    const std::vector<int> shifted = mDisplay.CurveRows();
    // A quarter of the 198 columns of one cycle.
    for (int e = 0; e + 50 < kWidth; e += 10)
        EXPECT_NEAR(shifted[static_cast<std::size_t>(e)], plain[static_cast<std::size_t>(e + 50)], 2) << e;
    // At a phase of 0.25 column 0 is the sine's maximum, which is row 50 + 48 = 98.
    EXPECT_EQ(shifted[0], kCentre + kHalfSpan);

    // A phase of 1 is a full turn and has to match phase 0, give or take a row of rounding.
    SetHarmonic(1, 1.0f, 1.0f);
    const std::vector<int> whole = mDisplay.CurveRows();
    for (std::size_t e = 0; e < whole.size(); ++e)
        EXPECT_NEAR(whole[e], plain[e], 1) << e;
}

TEST_F(AdditiveTest, AResizeScalesTheMarginWithTheHeight)
{
    SetHarmonic(1, 1.0f);
    SetHarmonic(2, 1.0f);
    // Only the height doubles, yet the margin goes from 2 to 4. That changes the cycle's length as
    // well, to 196 columns, which is why the reference below is called with scale 4.
    mDisplay.setSize(kWidth, 2 * kHeight);
    // c = 4: (200 - 8) div 2.
    EXPECT_EQ(MaxDeviation(mDisplay.CurveRows(), kHeight), 96);
    const std::vector<int> expected = ReferenceRows({{1, {1.0, 0.0}}, {2, {1.0, 0.0}}}, 1.0, kWidth, 2 * kHeight, 4.0);
    const std::vector<int> rows = mDisplay.CurveRows();
    for (std::size_t e = 0; e < rows.size(); ++e)
        ASSERT_NEAR(rows[e], expected[e], 1) << e;
}

TEST_F(AdditiveTest, NothingIsDrawnWithoutAHeightAtLoadOrRoomForACycle)
{
    // The red background makes the pixel checks meaningful: a pixel that stays 0 shows that not
    // even the background was painted.
    SetHarmonic(1, 1.0f);
    mDisplay.SetForegroundColour(juce::Colours::white);
    mDisplay.SetBackgroundColour(juce::Colours::red);

    // The fixture's display was loaded with a height, so this case needs one of its own. It is
    // sized only after loading, and that comes too late to give it a curve.
    AdditiveWaveformDisplay flat("flat", &mModel, Ids());
    flat.UpdateAfterChildrenLoading();
    flat.setSize(kWidth, kHeight);
    flat.SetBackgroundColour(juce::Colours::red);
    EXPECT_TRUE(flat.CurveRows().empty());
    EXPECT_EQ(Testing::ArgbAt(Testing::PaintContent(flat), 10, 10), 0u);

    // A width of 2 equals the margin and leaves 2 - 2 = 0 columns for the cycle, which would be
    // the divisor of the column's position.
    mDisplay.setSize(2, kHeight);
    EXPECT_TRUE(mDisplay.CurveRows().empty());
    EXPECT_EQ(Testing::ArgbAt(Testing::PaintContent(mDisplay), 1, 10), 0u);
}

TEST_F(AdditiveTest, AnOpaqueBackgroundCoversTheCentreLine)
{
    // With a transparent foreground the curve cannot cover the line, so the pixel shows the line's
    // own colour.
    mDisplay.SetForegroundColour(juce::Colours::transparentBlack);
    EXPECT_EQ(Testing::ArgbAt(Testing::PaintContent(mDisplay), 100, kCentre), 0xFF9633FFu);
    // The background is painted over the line, not under it: once opaque, it hides the line.
    mDisplay.SetBackgroundColour(juce::Colours::black);
    EXPECT_EQ(Testing::ArgbAt(Testing::PaintContent(mDisplay), 100, kCentre), 0xFF000000u);
}

TEST_F(AdditiveTest, TheCurveIsStrokedAndFilledInTheForeground)
{
    SetHarmonic(1, 1.0f);
    mDisplay.SetForegroundColour(juce::Colours::white);
    mDisplay.SetBackgroundColour(juce::Colours::black);
    const juce::Image image = Testing::PaintContent(mDisplay);
    // Column 50 lies next to the quarter cycle at 49.5, so the curve is near row 97 there.
    const std::vector<int> rows = mDisplay.CurveRows();
    // On the curve's lowest point, and inside the filled area above it.
    EXPECT_GT(image.getPixelAt(50, rows[50]).getRed(), 200);
    // Halfway between curve and centre, near row 73, only the fill covers the black background.
    // White at 15 percent gives 0.15 * 255, about 38.
    const juce::Colour inside = image.getPixelAt(50, (rows[50] + kCentre) / 2);
    EXPECT_NEAR(inside.getRed(), 0.15 * 255, 2);
}

// A paint computes the columns it draws only, and draws them as the whole
// curve has them: a display a billion pixels wide paints a 200 pixel clip.
TEST_F(AdditiveTest, APaintComputesOnlyTheClippedColumns)
{
    // These two harmonics together peak above one, so the part below must also be normalised like
    // the whole curve to match it.
    SetHarmonic(1, 1.0f);
    SetHarmonic(3, 0.5f, 0.25f);
    mDisplay.SetForegroundColour(juce::Colours::white);
    mDisplay.SetBackgroundColour(juce::Colours::black);
    mDisplay.setSize(1000, kHeight);
    const std::vector<int> whole = mDisplay.CurveRows();
    // The range is half open: columns 300 to 499, hence 200 rows.
    const std::vector<int> part = mDisplay.CurveRows(300, 500);
    ASSERT_EQ(part.size(), 200u);
    EXPECT_TRUE(std::equal(part.begin(), part.end(), whole.begin() + 300));

    const juce::Image full = Testing::PaintContent(mDisplay);
    // Both images are equally wide, so a column has the same x in each and pixels can be compared
    // directly.
    const juce::Image clipped = Testing::PaintInto(1000, kHeight,
                                                   [this](juce::Graphics& g)
                                                   {
                                                       g.reduceClipRegion(300, 0, 200, kHeight);
                                                       mDisplay.PaintContent(g);
                                                   });
    // Inside the clip, short of its last columns, where the stroke's
    // antialiasing meets the clip edge.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 300; x < 496; ++x)
            ASSERT_EQ(Testing::ArgbAt(clipped, x, y), Testing::ArgbAt(full, x, y)) << x << ", " << y;

    // The image is only 200 pixels wide, which leaves that much of the display to compute. The
    // curve starts below the centre here, so row 0 at column 100 shows the plain background.
    mDisplay.setSize(1000000000, kHeight);
    const juce::Image wide = Testing::PaintInto(200, kHeight, [this](juce::Graphics& g) { mDisplay.PaintContent(g); });
    EXPECT_EQ(Testing::ArgbAt(wide, 100, 0), 0xFF000000u);
}

// An amplitude that is not a number draws on the centre line.
TEST_F(AdditiveTest, AnAmplitudeThatIsNotANumberDrawsTheCentreLine)
{
    // Covers infinity as well as NaN. Converting such a value to an integer row is undefined in
    // C++, so the display has to catch it before the cast, and the expected row is exact.
    for (const float amplitude : {std::nanf(""), INFINITY})
    {
        SetHarmonic(2, amplitude);
        for (const int row : mDisplay.CurveRows())
            ASSERT_EQ(row, kCentre) << amplitude;
    }
}

TEST_F(AdditiveTest, AnimateGrowsTheCurveInElevenTicksAndIsNotRestartedWhileRunning)
{
    SetHarmonic(1, 1.0f);
    // The animation is started through its slot, as a connected signal would start it.
    Testing::CallSlot(mDisplay, AdditiveWaveformDisplay::kAnimateSlot);
    ASSERT_TRUE(mDisplay.isTimerRunning());
    EXPECT_EQ(mDisplay.getTimerInterval(), 50);

    // The first tick draws progress 0, a flat curve; ten more lead to progress 1, which makes
    // eleven.
    Testing::FireTimer(mDisplay);
    EXPECT_EQ(MaxDeviation(mDisplay.CurveRows()), 0);
    // Five more ticks reach tick 5, the midpoint of the easing, where the curve has half its
    // height: about 24 of 48 rows.
    Testing::FireTimer(mDisplay, 5);
    EXPECT_FLOAT_EQ(mDisplay.GetAnimationProgress(), 0.5f);
    EXPECT_NEAR(MaxDeviation(mDisplay.CurveRows()), kHalfSpan / 2, 1);

    // A second call in mid-run changes nothing, so ticks 6 to 10 remain. A restart would need
    // eleven.
    Testing::CallSlot(mDisplay, AdditiveWaveformDisplay::kAnimateSlot);
    EXPECT_EQ(Testing::FireTimerUntilStopped(mDisplay), 5);
    EXPECT_FLOAT_EQ(mDisplay.GetAnimationProgress(), 1.0f);

    // Once the run has ended the slot starts a new one, again from the flat curve.
    Testing::CallSlot(mDisplay, AdditiveWaveformDisplay::kAnimateSlot);
    Testing::FireTimer(mDisplay);
    EXPECT_EQ(MaxDeviation(mDisplay.CurveRows()), 0);
    EXPECT_EQ(Testing::FireTimerUntilStopped(mDisplay), 10);
}

TEST(AdditiveProgress, EasesInAndOutToExactlyOne)
{
    // With t = tick / 10 the values follow 8 * t^4 up to the middle and 1 - 8 * (1 - t)^4 after
    // it: tick 4 gives 8 * 0.0256 = 0.2048, tick 8 gives 1 - 8 * 0.0016 = 0.9872.
    const std::vector<std::pair<int, float>> cases = {{0, 0.0f}, {1, 0.0008f}, {4, 0.2048f},
                                                      {5, 0.5f}, {8, 0.9872f}, {10, 1.0f}};
    for (const auto& [tick, progress] : cases)
        EXPECT_NEAR(AdditiveWaveformDisplay::AnimationProgress(tick), progress, 1e-5f) << tick;
}

class AdditiveElementTest : public Testing::WidgetBuildTest
{
};

TEST_F(AdditiveElementTest, TheElementBindsItsIdsInOrderAndIgnoresExtraOnes)
{
    // 49 ids are one more than the 24 amplitudes and 24 phases need.
    std::string children;
    for (int id = 1; id <= 49; ++id)
        children += "<multiple_params param=\"" + std::to_string(id) + "\"/>";
    ASSERT_TRUE(Build(R"(<AdditiveWaveformDisplay title="a" x="0" y="0" w="200" h="100">)" + children +
                      "</AdditiveWaveformDisplay>"))
        << ErrorMessage();
    auto& display = Get<AdditiveWaveformDisplay>("a");
    // The surplus id must not move the curve.
    mModel.WriteFromOutside(49, 1.0f);
    EXPECT_EQ(MaxDeviation(display.CurveRows()), 0);
    // Id 25 is the phase of harmonic 1. A quarter cycle puts the sine's maximum into column 0,
    // which proves that amplitudes come first and phases second.
    mModel.WriteFromOutside(25, 0.25f);
    mModel.WriteFromOutside(1, 1.0f);
    EXPECT_EQ(display.CurveRows()[0], kCentre + kHalfSpan);
}
} // namespace
} // namespace Quindel::JuceQuindelLib
