// The Nebrix screen: the point's square, the trail recorded on changes and
// collapsed by the timer, the turned axes and their labels, and its build.
#include "ScreenTestSupport.h"

#include "Painting.h"
#include "Timers.h"

#include "widgets/screens/NebrixScreen.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
// The four ids must stay consecutive and in this order, because Make passes ParamsFrom just the
// first id and the count.
constexpr std::int32_t kNebrixX = 1;
constexpr std::int32_t kNebrixY = 2;
constexpr std::int32_t kNebrixCos = 3;
constexpr std::int32_t kNebrixSin = 4;
constexpr float kNebrixPi = 3.14159265f;

class NebrixScreenTest : public ScreenTest
{
protected:
    // A laid-out screen over parameters 1 to 4, after its first recording.
    std::unique_ptr<NebrixScreen>
    Make(int width = 200, int height = 100, float x = 0.5f, float y = 0.5f, float cosine = 1.0f, float sine = 0.0f,
         const std::string& colours = R"( background-color="FF202020" axis-color="FFFFFFFF")")
    {
        mModel.WriteFromOutside(kNebrixX, x, false);
        mModel.WriteFromOutside(kNebrixY, y, false);
        mModel.WriteFromOutside(kNebrixCos, cosine, false);
        mModel.WriteFromOutside(kNebrixSin, sine, false);
        auto screen =
            Build<NebrixScreen>("<nebrix-screen" + colours + ">" + ParamsFrom(kNebrixX, 4) + "</nebrix-screen>");
        // The size comes first: UpdateAfterChildrenLoading records the starting position in pixels
        // of the view, and that position fills the trail.
        screen->setSize(width, height);
        screen->UpdateAfterChildrenLoading();
        return screen;
    }

    // The comparison is exact, because a collapsed trail holds the newest position in each entry.
    // An empty trail would count as collapsed too, so the length is tested on its own.
    static bool Collapsed(const NebrixScreen& screen)
    {
        const juce::Point<float> newest = screen.GetNewestPosition();
        for (std::size_t i = 0; i < screen.GetTrailX().size(); ++i)
            if (screen.GetTrailX()[i] != newest.x || screen.GetTrailY()[i] != newest.y)
                return false;
        return true;
    }
};

TEST_F(NebrixScreenTest, ThePointMovesInTheSquareOfTheHeight)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        float mX;
        float mY;
        juce::Point<float> mPixel;
    };
    // 200 x 100: the square is 92 high, 4 from the top and 54 from the left.
    const Case cases[] = {
        {0.0f, 1.0f, {54.0f, 4.0f}},  {1.0f, 0.0f, {146.0f, 96.0f}},  {0.25f, 0.75f, {77.0f, 27.0f}},
        {-1.0f, 2.0f, {54.0f, 4.0f}}, {3.0f, -2.0f, {146.0f, 96.0f}}, {nan, 1.0f, {54.0f, 4.0f}},
    };
    // A side of 92 puts 0.25 at 54 + 23 = 77. The y value grows upwards, so 0.75 lies a quarter
    // down, at 4 + 23 = 27. Values are held within 0 to 1, and NaN goes to 0.
    auto screen = Make();
    for (const Case& test : cases)
    {
        SCOPED_TRACE(std::to_string(test.mX) + ", " + std::to_string(test.mY));
        mModel.WriteFromOutside(kNebrixX, test.mX);
        mModel.WriteFromOutside(kNebrixY, test.mY);
        EXPECT_NEAR(screen->GetNewestPosition().x, test.mPixel.x, 1e-4f);
        EXPECT_NEAR(screen->GetNewestPosition().y, test.mPixel.y, 1e-4f);
    }
}

TEST_F(NebrixScreenTest, TheFirstPositionFillsTheWholeTrail)
{
    auto screen = Make();
    EXPECT_EQ(screen->GetNewestPosition(), juce::Point<float>(100.0f, 50.0f));
    EXPECT_TRUE(Collapsed(*screen));
    EXPECT_EQ(screen->GetTrailX().size(), static_cast<std::size_t>(NebrixScreen::kTrailLength));
}

TEST_F(NebrixScreenTest, AChangeOfOneCoordinateRecordsAPointWithTheCurrentAngle)
{
    auto screen = Make();
    // The false keeps these two writes from reaching the screen; the angle is taken up when the
    // next change of a coordinate is recorded.
    mModel.WriteFromOutside(kNebrixCos, 0.25f, false);
    mModel.WriteFromOutside(kNebrixSin, -0.5f, false);
    mModel.WriteFromOutside(kNebrixX, 1.0f);
    const std::size_t newest = screen->GetTrailX().size() - 1;
    EXPECT_EQ(screen->GetNewestPosition(), juce::Point<float>(146.0f, 50.0f));
    EXPECT_EQ(screen->GetTrailX()[newest - 1], 100.0f);
    EXPECT_EQ(screen->GetCos(), 0.25f);
    EXPECT_EQ(screen->GetSin(), -0.5f);

    // Unchanged coordinates record nothing, but the timer starts over.
    FireTimer(*screen, 10);
    EXPECT_EQ(screen->GetTicksLeft(), NebrixScreen::kTrailLength - 10);
    const std::vector<float> trail = screen->GetTrailX();
    mModel.WriteFromOutside(kNebrixCos, 0.9f, false);
    // Parameter 2 already is 0.5, so this write notifies the screen without moving the point. The
    // trail and the recorded cosine of 0.25 stay, although the model now holds 0.9; the countdown
    // alone goes back to its full length.
    mModel.WriteFromOutside(kNebrixY, 0.5f);
    EXPECT_EQ(screen->GetTrailX(), trail);
    EXPECT_EQ(screen->GetCos(), 0.25f);
    EXPECT_EQ(screen->GetTicksLeft(), NebrixScreen::kTrailLength);
    EXPECT_TRUE(screen->isTimerRunning());
}

TEST_F(NebrixScreenTest, TheTrailCollapsesWithin51TicksThenTheTimerStops)
{
    auto screen = Make();
    for (const float x : {0.1f, 0.2f, 0.3f, 0.4f})
        mModel.WriteFromOutside(kNebrixX, x);
    const juce::Point<float> newest = screen->GetNewestPosition();
    EXPECT_EQ(screen->getTimerInterval(), NebrixScreen::kTickMs);
    FireTimer(*screen, 48);
    // After 48 ticks old positions are still there, and three more clear the trail of them and
    // stop the timer: 48 + 3 = 51. The newest position is the same before and after.
    EXPECT_FALSE(Collapsed(*screen));
    EXPECT_EQ(FireTimerUntilStopped(*screen), 3);
    EXPECT_TRUE(Collapsed(*screen));
    EXPECT_EQ(screen->GetNewestPosition(), newest);
    EXPECT_FALSE(screen->isTimerRunning());
}

TEST_F(NebrixScreenTest, TheAxesTurnWithTheAngle)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each pair is a cosine and a sine. A sine of 1 gives 1.5 pi and not 0.5 pi, since y grows
    // downwards on the screen. The cosine is held within -1 to 1, so 3 reads as 1, and NaN gives
    // the same angle as -1.
    const std::pair<std::pair<float, float>, float> angles[] = {
        {{1.0f, 0.0f}, 0.0f},
        {{0.0f, 1.0f}, 1.5f * kNebrixPi},
        {{0.0f, -1.0f}, 0.5f * kNebrixPi},
        {{-1.0f, 0.0f}, kNebrixPi},
        {{3.0f, 0.0f}, 0.0f},
        {{-3.0f, 0.5f}, kNebrixPi},
        {{nan, 0.0f}, kNebrixPi},
    };
    for (const auto& [values, angle] : angles)
        EXPECT_NEAR(NebrixScreen::AxisAngle(values.first, values.second), angle, 1e-5f)
            << values.first << ", " << values.second;

    struct Case
    {
        float mCos;
        float mSin;
        juce::Line<float> mFirst;
        juce::Line<float> mSecond;
    };
    // Each axis starts at its positive end, 46 pixels from the centre (100, 50), and the second is
    // the first turned a quarter anticlockwise. In the last case 50 - 39.837 = 10.16 gives 10 and
    // 50 + 39.837 = 89.84 gives 89, so the cut falls on the finished coordinate and the halves
    // differ by a pixel.
    const Case cases[] = {
        {1.0f, 0.0f, {146.0f, 50.0f, 54.0f, 50.0f}, {100.0f, 4.0f, 100.0f, 96.0f}},
        {3.0f, 0.0f, {146.0f, 50.0f, 54.0f, 50.0f}, {100.0f, 4.0f, 100.0f, 96.0f}},
        {0.0f, 1.0f, {100.0f, 4.0f, 100.0f, 96.0f}, {54.0f, 50.0f, 146.0f, 50.0f}},
        // 0.5 of 46 is 23; the sine's 39.837... is taken down to whole pixels.
        {0.5f, 0.8660254f, {123.0f, 10.0f, 77.0f, 89.0f}, {60.0f, 27.0f, 139.0f, 73.0f}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(std::to_string(test.mCos) + ", " + std::to_string(test.mSin));
        auto screen = Make(200, 100, 0.5f, 0.5f, test.mCos, test.mSin);
        const auto axes = screen->Axes();
        EXPECT_EQ(axes[0].getStart(), test.mFirst.getStart());
        EXPECT_EQ(axes[0].getEnd(), test.mFirst.getEnd());
        EXPECT_EQ(axes[1].getStart(), test.mSecond.getStart());
        EXPECT_EQ(axes[1].getEnd(), test.mSecond.getEnd());
    }
}

TEST_F(NebrixScreenTest, TheLabelsSitAtTheAxesEnds)
{
    auto screen = Make();
    const auto labels = screen->Labels();
    // The square is 92: "+" labels start 46 - 18 from the centre, "-" ones 46 before it.
    const std::pair<const char*, juce::Point<float>> expected[] = {
        {"lfo 1 +", {128.0f, 50.0f}}, {"lfo 2 +", {98.0f, 24.0f}}, {"-", {54.0f, 50.0f}}, {"-", {98.0f, 98.0f}}};
    for (std::size_t i = 0; i < labels.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(labels[i].mText, expected[i].first);
        float x = 0.0f;
        float y = 0.0f;
        // transformPoint changes x and y in place; starting from (0, 0) it gives the point where
        // the text's own origin ends up, at 100 + 28 = 128 for the first label.
        labels[i].mTransform.transformPoint(x, y);
        EXPECT_NEAR(x, expected[i].second.x, 1e-3f);
        EXPECT_NEAR(y, expected[i].second.y, 1e-3f);
    }
}

TEST_F(NebrixScreenTest, ItPaintsQuadrantsAxesLabelsAndThePoint)
{
    auto screen = Make(400, 400, 1.0f, 0.0f);
    const juce::Image image = PaintContent(*screen);
    EXPECT_EQ(ArgbAt(image, 10, 10), 0xFF202020u);
    EXPECT_EQ(ArgbAt(image, 390, 390), 0xFF202020u);
    // The cross between the quadrants stays clear away from the axes.
    EXPECT_EQ(ArgbAt(image, 199, 5), 0u);
    EXPECT_EQ(ArgbAt(image, 5, 199), 0u);
    // The point at the bottom-right corner of the square.
    EXPECT_EQ(ArgbAt(image, 384, 384), 0xFFFFFFFFu);
    EXPECT_EQ(ArgbAt(image, 200, 300), 0xFFFFFFFFu);
    // "lfo 1 +" reads above the right half of the horizontal axis; only the
    // short "-" label is on the left.
    const auto lit = [&image](int left, int right)
    {
        // Rows 182 to 196 lie just above the horizontal axis at y 200. The background's brightness
        // is 0x20 / 255, about 0.13, so the limit of 0.5 counts white text and leaves the
        // quadrants out.
        int count = 0;
        for (int y = 182; y < 197; ++y)
            for (int x = left; x < right; ++x)
                if (image.getPixelAt(x, y).getBrightness() > 0.5f)
                    ++count;
        return count;
    };
    EXPECT_GT(lit(315, 370), 20);
    EXPECT_EQ(lit(30, 85), 0);
}

TEST_F(NebrixScreenTest, AbsentColoursPaintNothing)
{
    // Without the two colour attributes a laid-out screen with a recorded position must still
    // leave the image empty; no default colour steps in.
    auto screen = Make(200, 100, 0.3f, 0.6f, 1.0f, 0.0f, "");
    EXPECT_EQ(VisiblePixels(PaintContent(*screen)), 0);
}

TEST_F(NebrixScreenTest, FewerThanFourParametersFailTheBuild)
{
    for (const std::string& element : {"<nebrix-screen>" + ParamsFrom(kNebrixX, 3) + "</nebrix-screen>",
                                       std::string(R"(<nebrix-screen param="1"/>)")})
    {
        // Both a list of three parameters and a single param attribute must fail. Just the start
        // of the text is compared, so the wording after it may change.
        const std::string text = ThrownText([this, &element] { Build<NebrixScreen>(element); });
        EXPECT_TRUE(StartsWith(text, "nebrix-screen screen needs four parameters")) << text;
    }
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
