// The VU meter's scale, its two ballistics, its painting and its element.
#include "widgets/meters/VuMeter.h"

#include "LookAndFeelTestSupport.h"
#include "Painting.h"
#include "PngFixtures.h"
#include "RecordingParameterModel.h"
#include "Timers.h"
#include "WidgetEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
constexpr std::int32_t kLevel = 1;
constexpr int kWidth = 20;
// With 100 rows, one row is one hundredth of the level, so a level of 0.5 fills exactly 50 rows.
constexpr int kHeight = 100;

class VuMeterTest : public ::testing::Test
{
protected:
    VuMeterTest()
    {
        mContext.mGenerator = &mModel;
        mModel.Declare(kLevel);
    }

    // White is the colour the bar is revealed in, and an unlit pixel stays transparent. This is
    // why the painting tests look for white.
    std::unique_ptr<VuMeter> Make(const VuMeter::Ballistics& ballistics, int width = kWidth, int height = kHeight)
    {
        auto meter = std::make_unique<VuMeter>("v", &mModel, kLevel, ballistics);
        meter->setSize(width, height);
        meter->SetBackgroundColour(juce::Colours::white);
        return meter;
    }

    // The bar follows the parameter: no polling, no marker.
    static VuMeter::Ballistics Following()
    {
        // The default ballistics poll the parameter on a timer; switching the return to zero off
        // makes the level change as soon as the parameter is written.
        VuMeter::Ballistics ballistics;
        ballistics.mGoBackToZero = false;
        return ballistics;
    }

    // A tick lasts 40 ms, so the default 400 ms make a fall of 10 ticks, each taking off a tenth.
    static VuMeter::Ballistics ShowingPeak(int timeToZeroMs = 400)
    {
        VuMeter::Ballistics ballistics = Following();
        ballistics.mShowPeak = true;
        ballistics.mTimeToZeroMs = timeToZeroMs;
        return ballistics;
    }

    std::unique_ptr<VuMeter> Build(const std::string& element)
    {
        const ParsedXml xml(element);
        return VuMeter::Create(*xml.Root(), "v", mContext);
    }

    // One character per row of column 5: '#' where the bar's colour is.
    static std::string Column(const juce::Image& image, juce::Colour colour)
    {
        // Row 0, the top, comes first in the string, so a vertical bar that grows from the bottom
        // shows up as a run of '#' at the end.
        std::string column;
        for (int y = 0; y < image.getHeight(); ++y)
            column += image.getPixelAt(5, y) == colour ? '#' : '.';
        return column;
    }

    // The three counts must add up to the image's height, or the comparison fails on length alone.
    static std::string Rows(int empty, int filled, int emptyAfter = 0)
    {
        return std::string(static_cast<std::size_t>(empty), '.') + std::string(static_cast<std::size_t>(filled), '#') +
               std::string(static_cast<std::size_t>(emptyAfter), '.');
    }

    WidgetEnvironment mWidgets;
    RecordingParameterModel mModel;
    // Refers into mWidgets, which therefore has to be declared before it.
    DeclarativeUI::UIBuildContext& mContext = mWidgets.mContext;
};

TEST_F(VuMeterTest, TheScaleJoinsItsPiecesAtTheDecibelMarks)
{
    struct Case
    {
        float mAmplitude;
        float mLevel;
    };
    // In decibels, 20 * log10(amplitude), the marks are 0, -20, -30, -40, -50, -60 and -70. From
    // -70 down the level is 0, and so it is for zero, negative input and a value that is not a
    // number.
    const Case cases[] = {
        {1.0f, 1.0f},          {0.1f, 0.5f},           {0.031622777f, 0.3f}, {0.01f, 0.15f}, {0.0031622776f, 0.075f},
        {0.001f, 0.05f},       {0.00031622776f, 0.0f}, {0.0001f, 0.0f},      {0.0f, 0.0f},   {-1.0f, 0.0f},
        {std::nanf(""), 0.0f},
    };
    for (const Case& test : cases)
        EXPECT_NEAR(VuMeter::LevelOf(test.mAmplitude), test.mLevel, 1e-5f) << test.mAmplitude;
    // Each piece meets the next one just below its threshold.
    for (const float threshold : {0.1f, 0.031622775f, 0.01f, 0.0031622776f, 0.001f})
        EXPECT_NEAR(VuMeter::LevelOf(threshold), VuMeter::LevelOf(threshold * 1.0001f), 1e-4f) << threshold;
}

TEST_F(VuMeterTest, TheBarRevealsTheLevelInTheBackgroundColour)
{
    struct Case
    {
        float mValue;
        std::string mColumn;
    };
    // An amplitude of 0.1 is level 0.5 and fills the lower 50 rows. 0.0003 lies just under the
    // lowest mark and fills none, while 1.5 is held at the full height.
    const Case cases[] = {
        {0.1f, Rows(50, 50)},
        {1.0f, Rows(0, 100)},
        {0.0003f, Rows(100, 0)},
        {1.5f, Rows(0, 100)},
    };
    auto meter = Make(Following());
    for (const Case& test : cases)
    {
        mModel.WriteFromOutside(kLevel, test.mValue);
        EXPECT_EQ(Column(PaintContent(*meter), juce::Colours::white), test.mColumn) << test.mValue;
    }
}

TEST_F(VuMeterTest, AHorizontalBarGrowsRightward)
{
    VuMeter::Ballistics ballistics = Following();
    ballistics.mVertical = false;
    auto meter = Make(ballistics, 100, 20);
    // Level 0.5 puts the bar's end at column 50 of 100. The samples at 45 and 55 keep 5 columns
    // away from that edge, and beyond it the image stays transparent.
    mModel.WriteFromOutside(kLevel, 0.1f);
    const juce::Image image = PaintContent(*meter);
    EXPECT_EQ(ArgbAt(image, 0, 10), 0xFFFFFFFFu);
    EXPECT_EQ(ArgbAt(image, 45, 10), 0xFFFFFFFFu);
    EXPECT_EQ(ArgbAt(image, 55, 10), 0u);
    EXPECT_EQ(ArgbAt(image, 99, 10), 0u);
}

// A foreground image twice the meter's size, green over its lower half:
// the bar shows the image's part under it, scaled.
TEST_F(VuMeterTest, TheForegroundImageShowsItsPartUnderTheBar)
{
    // Two bands of 40 x 100 make an image of 40 x 200, drawn at half size on the 20 x 100 meter.
    // The bar at level 0.5 covers rows 50 to 99, exactly where the second band falls, so the first
    // must not appear at all.
    WriteStrip(mWidgets.PathOf("vu/fg.png"), 2, 2 * kWidth, kHeight);
    auto meter = Make(Following());
    ASSERT_TRUE(meter->SetImage(VuMeter::kForegroundImage, "vu/fg.png"));
    mModel.WriteFromOutside(kLevel, 0.1f);
    const juce::Image image = PaintContent(*meter);
    EXPECT_EQ(Column(image, BandColour(1)), Rows(100, 0));
    EXPECT_EQ(Column(image, BandColour(2)), Rows(50, 50));
}

TEST_F(VuMeterTest, PollingJumpsToAReadingAndFallsToZeroInItsTicks)
{
    auto meter = Make(VuMeter::Ballistics{});
    EXPECT_TRUE(meter->isTimerRunning());
    EXPECT_EQ(meter->getTimerInterval(), 40);
    mModel.WriteFromOutside(kLevel, 1.0f);
    EXPECT_FLOAT_EQ(meter->GetLevel(), 0.0f) << "only the ticks read the parameter";
    FireTimer(*meter);
    // One tick both jumps to the reading of 1 and takes off the first tenth, so the level is
    // already 0.9 here. Ticks 2 to 10 lead from 0.8 down to 0.
    EXPECT_NEAR(meter->GetLevel(), 0.9f, 1e-5f);
    mModel.WriteFromOutside(kLevel, 0.0f);
    for (int tick = 2; tick <= 10; ++tick)
    {
        FireTimer(*meter);
        EXPECT_NEAR(meter->GetLevel(), 1.0f - 0.1f * static_cast<float>(tick), 1e-5f) << tick;
    }
    // Further ticks must leave the level at exactly 0 and not push it below.
    FireTimer(*meter, 3);
    EXPECT_EQ(meter->GetLevel(), 0.0f);
}

TEST_F(VuMeterTest, ThePeakHoldsThenClosesInOnTheLevel)
{
    auto meter = Make(ShowingPeak());
    mModel.WriteFromOutside(kLevel, 1.0f);
    mModel.WriteFromOutside(kLevel, 0.0f);
    EXPECT_EQ(meter->GetLevel(), 0.0f) << "the bar follows the parameter";
    // Nine ticks hold the peak at 1. The tenth is already the first step of the fall and gives
    // 0.9, and the nineteenth reaches 0.
    for (int tick = 1; tick <= 9; ++tick)
    {
        FireTimer(*meter);
        EXPECT_FLOAT_EQ(meter->GetPeak(), 1.0f) << tick;
    }
    for (int tick = 1; tick <= 10; ++tick)
    {
        FireTimer(*meter);
        EXPECT_NEAR(meter->GetPeak(), 1.0f - 0.1f * static_cast<float>(tick), 1e-5f) << tick;
    }
    // Above a level, the marker keeps closing in on it.
    mModel.WriteFromOutside(kLevel, 1.0f);
    mModel.WriteFromOutside(kLevel, 0.1f);
    // An amplitude of 0.1 rests at level 0.5, so the marker must stop near there instead of
    // falling to 0. The 200 ticks leave ample time for the hold and the approach.
    FireTimer(*meter, 200);
    EXPECT_NEAR(meter->GetPeak(), 0.5f, 0.01f);
}

TEST_F(VuMeterTest, ThePeakMarkerIsPaintedBelowThePeakRow)
{
    auto meter = Make(ShowingPeak());
    mModel.WriteFromOutside(kLevel, 1.0f);
    mModel.WriteFromOutside(kLevel, 0.0f);
    // At peak 1 the marker is W / 2 high, W / 2 below the top.
    EXPECT_EQ(Column(PaintContent(*meter), juce::Colours::white), Rows(10, 10, 80));
}

// Under 40 ms there is no tick to fall over: the marker drops at the tick
// that ends the hold, and no value that is not a number appears.
TEST_F(VuMeterTest, AFallOfNoTickDropsAtTheNextTick)
{
    // 30 ms hold no whole tick of 40 ms, so the fall cannot be split into steps; dividing by that
    // count would give infinity or a value that is not a number.
    auto meter = Make(ShowingPeak(30));
    mModel.WriteFromOutside(kLevel, 1.0f);
    mModel.WriteFromOutside(kLevel, 1.0f);
    for (int tick = 1; tick <= 9; ++tick)
    {
        FireTimer(*meter);
        EXPECT_FLOAT_EQ(meter->GetPeak(), 1.0f) << tick;
    }
    FireTimer(*meter);
    EXPECT_EQ(meter->GetPeak(), 0.0f);
    FireTimer(*meter, 5);
    EXPECT_EQ(meter->GetPeak(), 0.0f);
    EXPECT_FALSE(std::isnan(meter->GetPeak()));
    // The picture is not compared; painting just has to run through with the dropped marker.
    PaintContent(*meter);

    // The same short fall with polling: a single tick reads 1 and drops it again at once, so the
    // level is 0 right after it.
    VuMeter::Ballistics polling;
    polling.mTimeToZeroMs = 30;
    auto polled = Make(polling);
    mModel.WriteFromOutside(kLevel, 1.0f);
    FireTimer(*polled);
    EXPECT_EQ(polled->GetLevel(), 0.0f);
}

TEST_F(VuMeterTest, TheElementChoosesItsBallistics)
{
    struct Case
    {
        const char* mAttributes;
        bool mTimer;
        bool mFollows;
    };
    // Naming show-peak, even with the value 0, already turns polling off. The last column tells
    // whether a written value shows at once, without a tick.
    const Case cases[] = {
        {"", true, false},
        {"go-back-to-zero=\"0\"", false, true},
        {"show-peak=\"1\"", true, true},
        {"show-peak=\"0\"", false, true},
        {"show-peak=\"1\" go-back-to-zero=\"0\"", true, true},
    };
    for (const Case& test : cases)
    {
        // Back to 0 before each build, so that the write of 1 below is a real change and not a
        // value left over from the previous case.
        mModel.WriteFromOutside(kLevel, 0.0f);
        auto meter = Build(std::string("<vumeter param=\"1\" ") + test.mAttributes + "/>");
        EXPECT_EQ(meter->isTimerRunning(), test.mTimer) << test.mAttributes;
        mModel.WriteFromOutside(kLevel, 1.0f);
        EXPECT_EQ(meter->GetLevel() == 1.0f, test.mFollows) << test.mAttributes;
    }
}

TEST_F(VuMeterTest, TheFallTimeIsAnExpressionInTicks)
{
    // The constant must be in the context before the element is built. FALL*2 is 80 ms, or two
    // ticks, so the first one takes the level from 1 to 0.5.
    mContext.mNumericConstants["FALL"] = 40;
    auto meter = Build("<vumeter param=\"1\" time-to-zero=\"FALL*2\"/>");
    mModel.WriteFromOutside(kLevel, 1.0f);
    FireTimer(*meter);
    EXPECT_NEAR(meter->GetLevel(), 0.5f, 1e-6f) << "two ticks of 0.5";
}

TEST_F(VuMeterTest, ADescriptionThatCannotBuildNamesWhatIsWrong)
{
    struct Case
    {
        const char* mAttributes;
        std::string mMessage;
    };
    // The two attributes clash even when show-peak is 0, as long as go-back-to-zero is 1. The
    // table above shows that show-peak with go-back-to-zero at 0 is accepted.
    const Case cases[] = {
        {"show-peak=\"1\" go-back-to-zero=\"1\"", "vumeter: go-back-to-zero and show-peak are exclusive."},
        {"show-peak=\"0\" go-back-to-zero=\"1\"", "vumeter: go-back-to-zero and show-peak are exclusive."},
        {"fg-image=\"vu/none.png\"", "Can't find image vu/none.png for vumeter v"},
    };
    for (const Case& test : cases)
    {
        const std::string thrown =
            ThrownText([&] { Build(std::string("<vumeter param=\"1\" ") + test.mAttributes + "/>"); });
        // The opening parenthesis proves that the message ends where expected, while the text
        // after it is left open.
        EXPECT_TRUE(StartsWith(thrown, test.mMessage + "(")) << thrown;
    }
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
