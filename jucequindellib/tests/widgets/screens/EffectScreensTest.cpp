// The distortion and reverb screens: the drive table and transfer curve,
// the four tiles, the room box from half to full size with its fill, and
// their builds.
#include "ScreenTestSupport.h"

#include "BindingTestSupport.h"
#include "Painting.h"

#include "widgets/screens/DistortionScreen.h"
#include "widgets/screens/ReverbScreen.h"

#include <algorithm>
#include <limits>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using EffectScreensTest = ScreenTest;

// The factor put inside tanh runs from 1 to 6, but not along one straight line: the first 0.05 of
// the value adds 0.1 to it, the last 0.05 adds 0.275.
TEST_F(EffectScreensTest, TheDriveWalksItsTable)
{
    // Values outside 0 to 1 are held at the nearer end, so -1 gives 1 and 3 gives 6, and NaN reads
    // as the lower end.
    const std::pair<float, float> cases[] = {
        {0.0f, 1.0f}, {1.0f, 6.0f},  {0.05f, 1.1f}, {0.95f, 5.725f},
        {0.5f, 2.6f}, {-1.0f, 1.0f}, {3.0f, 6.0f},  {std::numeric_limits<float>::quiet_NaN(), 1.0f}};
    for (const auto& [value, drive] : cases)
        EXPECT_NEAR(DistortionScreen::Drive(value), drive, 1e-5f) << value;
}

TEST_F(EffectScreensTest, NoDriveDrawsTanhFromOneToMinusOne)
{
    // H 200: margin 1.4, so y = (tanh(x) + 1) * 199 / 2 + 1.4.
    const std::vector<int> heights = DistortionScreen::CurveHeights(100, 200, 0.0f);
    // Column i is taken at x = 1 - i / 50, so column 50 falls on 0 and the last one stops at
    // -0.98. The result is cut to a whole pixel: 1.7616 * 199 / 2 + 1.4 = 176.68 gives 176.
    ASSERT_EQ(heights.size(), 100u);
    EXPECT_EQ(heights.front(), 176); // tanh(1) = 0.7616
    EXPECT_EQ(heights[50], 100);     // tanh(0)
    EXPECT_EQ(heights.back(), 25);   // tanh(-0.98) = -0.7531
    EXPECT_TRUE(std::is_sorted(heights.rbegin(), heights.rend()));
}

TEST_F(EffectScreensTest, FullDriveIsNearlyAStep)
{
    const std::vector<int> heights = DistortionScreen::CurveHeights(100, 200, 1.0f);
    EXPECT_EQ(heights.front(), 200); // tanh(6) = 0.99999
    EXPECT_EQ(heights.back(), 1);
    // Only the columns around the middle lie between a tenth and nine tenths.
    const auto between = std::count_if(heights.begin(), heights.end(), [](int y) { return y > 21 && y < 181; });
    EXPECT_LE(between, 20);
    const auto gentle = DistortionScreen::CurveHeights(100, 200, 0.0f);
    // Without drive the heights run from 176 down to 25, so the columns lie inside the same
    // bounds; this shows that the small count above comes from the drive.
    EXPECT_GE(std::count_if(gentle.begin(), gentle.end(), [](int y) { return y > 21 && y < 181; }), 99);
}

TEST_F(EffectScreensTest, FourTilesLeaveACrossOfGaps)
{
    // Each tile is half the view less one pixel: 100 / 2 - 1 = 49 and 60 / 2 - 1 = 29. Columns 49
    // and 50 and rows 29 and 30 stay free. The order is clockwise from the top left.
    const auto tiles = DistortionScreen::Tiles(100, 60);
    EXPECT_EQ(tiles[0], juce::Rectangle<int>(0, 0, 49, 29));
    EXPECT_EQ(tiles[1], juce::Rectangle<int>(51, 0, 49, 29));
    EXPECT_EQ(tiles[2], juce::Rectangle<int>(51, 31, 49, 29));
    EXPECT_EQ(tiles[3], juce::Rectangle<int>(0, 31, 49, 29));
}

TEST_F(EffectScreensTest, TheDistortionScreenPaintsTilesAndCurveInItsColours)
{
    mModel.WriteFromOutside(7, 0.0f, false);
    auto bare = Build<DistortionScreen>(R"(<distortion-screen param="7"/>)");
    bare->setSize(100, 60);
    EXPECT_EQ(VisiblePixels(PaintContent(*bare)), 0);

    auto screen =
        Build<DistortionScreen>(R"(<distortion-screen param="7" background-color="FF202020" curve-color="FFFF0000"/>)");
    screen->setSize(100, 60);
    mModel.WriteFromOutside(7, 1.0f);
    EXPECT_EQ(screen->GetDriveValue(), 1.0f);
    const juce::Image image = PaintContent(*screen);
    EXPECT_EQ(ArgbAt(image, 10, 20), 0xFF202020u);
    EXPECT_EQ(ArgbAt(image, 49, 20), 0u); // the vertical gap
    EXPECT_EQ(ArgbAt(image, 10, 30), 0u); // the horizontal gap
    // The stepped curve crosses the gap's middle column.
    int curve = 0;
    // Column 50 belongs to no tile, and the tile colour has a red of 0x20, so a visible pixel with
    // full red here can come from the curve alone.
    for (int y = 0; y < 60; ++y)
        if (image.getPixelAt(50, y).getAlpha() > 0 && image.getPixelAt(50, y).getRed() == 255)
            ++curve;
    EXPECT_GT(curve, 0);
}

TEST_F(EffectScreensTest, TheRoomGrowsFromHalfToFullSize)
{
    struct Case
    {
        float mSize;
        juce::Rectangle<int> mFront;
        juce::Rectangle<int> mBack;
    };
    // The room scales by 0.5 + size / 2. At size 0.5 the front is 0.75 of 180 x 90, that is 135 x
    // 68, and the back is nine tenths of the front, cut down to 121 x 61. NaN gives the same boxes
    // as 0.
    const Case cases[] = {
        {0.0f, {50, 30, 90, 45}, {69, 25, 81, 40}},
        {1.0f, {0, 10, 180, 90}, {38, 0, 162, 81}},
        {0.5f, {25, 19, 135, 68}, {53, 12, 121, 61}},
        {std::numeric_limits<float>::quiet_NaN(), {50, 30, 90, 45}, {69, 25, 81, 40}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.mSize);
        const ReverbScreen::Box box = ReverbScreen::BoxOf(200, 100, test.mSize);
        EXPECT_EQ(box.mFront, test.mFront);
        EXPECT_EQ(box.mBack, test.mBack);
    }
}

TEST_F(EffectScreensTest, TheRoomIsFilledByTheSecondParameterAndAlwaysOutlined)
{
    mModel.WriteFromOutside(11, 0.0f, false);
    mModel.WriteFromOutside(12, 0.0f, false);
    auto screen = Build<ReverbScreen>(
        R"(<reverb-screen color="FF00FF00"><multiple_params param="11"/><multiple_params param="12"/></reverb-screen>)");
    screen->setSize(200, 100);
    // Front (50, 30, 90, 45), back (69, 25, 81, 40): inside both at (100, 50),
    // the front's left edge at x 50.
    const juce::Image empty = PaintContent(*screen);
    EXPECT_EQ(ArgbAt(empty, 100, 50), 0u);
    EXPECT_EQ(empty.getPixelAt(50, 50).getGreen(), 255);
    EXPECT_GT(empty.getPixelAt(50, 50).getAlpha(), 0);

    mModel.WriteFromOutside(12, 1.0f);
    EXPECT_EQ(screen->GetFill(), 1.0f);
    const juce::Image filled = PaintContent(*screen);
    // A full fill paints at half opacity, 128 of 255. The point lies in both boxes, so filling
    // each of them at that strength would read about 192 instead.
    EXPECT_NEAR(filled.getPixelAt(100, 50).getAlpha(), 128, 2);

    mModel.WriteFromOutside(11, 1.0f);
    EXPECT_EQ(screen->GetSize(), 1.0f);
    EXPECT_GT(PaintContent(*screen).getPixelAt(0, 50).getAlpha(), 0);
}

TEST_F(EffectScreensTest, TheRoomNeedsTwoParametersAndHasAGreyByDefault)
{
    EXPECT_EQ(ThrownMessage([&] { Build<ReverbScreen>(R"(<reverb-screen param="11"/>)", "room"); }),
              "reverb-screen room needs two parameters (size, then fill), got 1");
    auto screen = Build<ReverbScreen>(
        R"(<reverb-screen><multiple_params param="11"/><multiple_params param="12"/></reverb-screen>)");
    EXPECT_EQ(screen->GetAttributes().mColour, juce::Colour(128, 128, 128));
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
