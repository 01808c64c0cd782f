// The ribbon's centre-based strip, its release, its cursor and its element.
#include "widgets/sliders/Ribbon.h"

#include "LookAndFeelTestSupport.h"
#include "MouseEvents.h"
#include "Painting.h"
#include "PngFixtures.h"
#include "RecordingParameterModel.h"
#include "Timers.h"
#include "WidgetEnvironment.h"

#include <gtest/gtest.h>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
constexpr std::int32_t kBend = 1;

// A strip 200 wide with a cursor image 20 wide: 180 pixels of travel.
class RibbonTest : public ::testing::Test
{
protected:
    RibbonTest()
    {
        mContext.mGenerator = &mModel;
        mModel.Declare(kBend);
        // CursorColumns finds the cursor by this colour, so nothing else that the ribbon paints
        // may have it.
        WritePng(mWidgets.PathOf("ribbon/cursor.png"), 20, 10, BandColour(1));
    }

    std::unique_ptr<Ribbon> Build(const std::string& element)
    {
        const ParsedXml xml(element);
        auto ribbon = Ribbon::Create(*xml.Root(), "r", mContext);
        ribbon->setSize(200, 10);
        return ribbon;
    }

    std::unique_ptr<Ribbon> Make() { return Build("<ribbon param=\"1\" image=\"ribbon/cursor.png\"/>"); }

    static void Press(Ribbon& ribbon, float x) { ribbon.mouseDown(MouseEventMaker(ribbon, x, 5)); }
    // Both ends are passed, because the value depends on the distance from the press point and not
    // on the mouse position alone.
    static void Drag(Ribbon& ribbon, float from, float to)
    {
        ribbon.mouseDrag(MouseEventMaker(ribbon, to, 5).DownAt(from, 5).Dragged());
    }
    static void Release(Ribbon& ribbon, float x) { ribbon.mouseUp(MouseEventMaker(ribbon, x, 5)); }

    // The columns of row 5 that show the cursor.
    static std::pair<int, int> CursorColumns(Ribbon& ribbon)
    {
        // Returns the first and the last matching column, both included, so a cursor 20 wide at
        // 145 gives 145 and 164. Without a match both stay -1.
        const juce::Image image = PaintContent(ribbon);
        int first = -1;
        int last = -1;
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt(x, 5) == BandColour(1))
            {
                first = first < 0 ? x : first;
                last = x;
            }
        return {first, last};
    }

    WidgetEnvironment mWidgets;
    RecordingParameterModel mModel;
    DeclarativeUI::UIBuildContext& mContext = mWidgets.mContext;
};

// The value is 0.5 + (drag - press) / (2 * 180): 45 pixels to the right give 0.5 + 45 / 360 =
// 0.625. The left edge of the cursor follows the mouse, so it covers the columns from 145.
TEST_F(RibbonTest, ADragMovesTheValueFromTheCentreOfThePress)
{
    auto ribbon = Make();
    Press(*ribbon, 100);
    EXPECT_TRUE(mModel.Journal().empty()) << "the press writes nothing";
    Drag(*ribbon, 100, 145);
    EXPECT_EQ(mModel.Journal(), (std::vector<std::string>{"set 1 0.625 notify"}));
    EXPECT_EQ(CursorColumns(*ribbon), std::make_pair(145, 164));
}

// Press and drag are both clamped to 0 ... 180 before the value is worked out. From 100 to -50
// counts as 100 to 0, so 0.5 - 100 / 360 = 80 / 360. From 190 to 0 counts as 180 to 0 and gives 0.
// Only a press at an end of the travel can reach 0 or 1.
TEST_F(RibbonTest, TheTravelIsClampedSoTheRangeDependsOnThePress)
{
    struct Case
    {
        float mPress;
        float mDrag;
        float mValue;
    };
    const Case cases[] = {
        {100, -50, 80.0f / 360.0f}, {100, 500, 260.0f / 360.0f}, {0, 180, 1.0f}, {180, 0, 0.0f}, {190, 0, 0.0f},
        {100, 100, 0.5f},
    };
    auto ribbon = Make();
    for (const Case& test : cases)
    {
        mModel.ClearJournal();
        Press(*ribbon, test.mPress);
        Drag(*ribbon, test.mPress, test.mDrag);
        // Each drag writes once. The number is taken from the call and not from the journal's
        // text, as fractions such as 80 / 360 have no short decimal form.
        ASSERT_EQ(mModel.mCalls.size(), 1u);
        EXPECT_FLOAT_EQ(mModel.mCalls[0].mValue, test.mValue) << test.mPress << " -> " << test.mDrag;
    }
}

// The release returns the value to 0.5 and the cursor to the press point, and starts a timer. Its
// first tick stops it, hides the cursor and forgets the press, which GetPressX reports as -1.
TEST_F(RibbonTest, TheReleaseWritesTheCentreAndTheCursorStaysASecond)
{
    auto ribbon = Make();
    Press(*ribbon, 100);
    Drag(*ribbon, 100, 145);
    mModel.ClearJournal();
    Release(*ribbon, 145);
    EXPECT_EQ(mModel.Journal(), (std::vector<std::string>{"set 1 0.5 notify"}));
    EXPECT_TRUE(ribbon->IsCursorShown());
    EXPECT_EQ(ribbon->getTimerInterval(), Ribbon::kCursorMs);
    EXPECT_EQ(CursorColumns(*ribbon), std::make_pair(100, 119)) << "at the press point";

    EXPECT_EQ(FireTimerUntilStopped(*ribbon), 1);
    EXPECT_FALSE(ribbon->IsCursorShown());
    EXPECT_EQ(ribbon->GetPressX(), -1);
    EXPECT_EQ(CursorColumns(*ribbon), std::make_pair(-1, -1));

    // Moved from elsewhere, the cursor shows around the middle of the travel.
    mModel.WriteFromOutside(kBend, 0.625f);
    // Without a press the cursor is placed from the middle of the travel, 90: 90 + (0.625 - 0.5) *
    // 360 = 135. The timer runs again, so this cursor is hidden later too.
    EXPECT_TRUE(ribbon->isTimerRunning());
    EXPECT_EQ(CursorColumns(*ribbon), std::make_pair(135, 154));
}

TEST_F(RibbonTest, WithoutImageOrTravelItWritesNothing)
{
    auto bare = Build("<ribbon param=\"1\" image=\"\"/>");
    Press(*bare, 100);
    Drag(*bare, 100, 150);
    Release(*bare, 150);
    PaintContent(*bare);

    // A width of 20 less the cursor's 20 leaves a travel of 0, by which the value cannot be
    // divided, so the drag must be dropped.
    auto narrow = Make();
    narrow->setSize(20, 10);
    Press(*narrow, 10);
    Drag(*narrow, 10, 15);
    Release(*narrow, 15);
    EXPECT_TRUE(mModel.Journal().empty());
}

TEST_F(RibbonTest, ADescriptionThatCannotBuildNamesWhatIsWrong)
{
    // The style does have an image, yet the ribbon that uses it still fails: the required image is
    // looked for in the element itself.
    const ParsedXml style("<style image=\"ribbon/cursor.png\"/>");
    mContext.mPredefinedStyles["strip"] = style.Root();
    struct Case
    {
        const char* mAttributes;
        std::string mMessage;
    };
    const Case cases[] = {
        {"", "Attribute (image) required not defined"},
        {"predefined-style=\"strip\"", "Attribute (image) required not defined"},
        {"image=\"ribbon/none.png\"", "Can't find image ribbon/none.png for ribbon r"},
    };
    for (const Case& test : cases)
    {
        const std::string thrown =
            ThrownText([&] { Build(std::string("<ribbon param=\"1\" ") + test.mAttributes + "/>"); });
        EXPECT_TRUE(StartsWith(thrown, test.mMessage + "(")) << thrown;
    }
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
