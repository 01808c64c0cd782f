// The draggable point: its placement, what it reports to its owner, when it
// is drawn and how.
#include "EnvelopeTestSupport.h"

#include "Painting.h"

#include "widgets/envelopes/DraggablePoint.h"

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using Lines = std::vector<std::string>;

// The expected lines in the tests are literal strings, so this exact form, such as "(60, 60)" with
// a space after the comma, is part of what they compare.
std::string Text(juce::Point<int> position)
{
    return "(" + std::to_string(position.x) + ", " + std::to_string(position.y) + ")";
}

// An owner that writes every callback as a line and never moves its points.
class PointOwner : public DeclarativeUI::SmartComponent, public DraggablePoint::Owner
{
public:
    PointOwner(int width, int height) : SmartComponent("owner") { setSize(width, height); }

    void OnPointDragged(DraggablePoint*, int index, juce::Point<int> position) override
    {
        mLines.push_back("dragged " + std::to_string(index) + " " + Text(position));
    }
    void OnPointReleased(DraggablePoint*, int index, juce::Point<int> position) override
    {
        mLines.push_back("released " + std::to_string(index) + " " + Text(position));
    }
    void OnPointPressed(DraggablePoint*, int index, juce::Point<int> position, const juce::MouseEvent&) override
    {
        mLines.push_back("pressed " + std::to_string(index) + " " + Text(position));
    }
    void OnPointDoubleClicked(DraggablePoint*, int index, const juce::MouseEvent&) override
    {
        mLines.push_back("double " + std::to_string(index));
    }
    void OnPointMouseEnter(DraggablePoint*, int index, const juce::MouseEvent&) override
    {
        mLines.push_back("enter " + std::to_string(index));
    }
    void OnPointMouseExit(DraggablePoint*, int index, const juce::MouseEvent&) override
    {
        mLines.push_back("exit " + std::to_string(index));
    }

    // Callbacks are appended in the order they arrive, so comparing the whole vector checks order,
    // number and text at once. A test that loops over cases has to clear it between them.
    Lines mLines;
};

// mPoints is declared after mOwner and mWidgets and is therefore destroyed before them: the points
// go while the owner they were given and the widget environment still exist.
class DraggablePointTest : public ::testing::Test
{
protected:
    // A point of the size centred at (x, y) of the owner, as its child.
    DraggablePoint& Add(int x, int y, int size, int index = 3)
    {
        // The points live on the heap, so a returned reference stays valid when the vector grows.
        // It ends when mPoints is cleared or destroyed.
        mPoints.push_back(std::make_unique<DraggablePoint>("Point", &mOwner, index, x, y, size));
        mOwner.addAndMakeVisible(*mPoints.back());
        return *mPoints.back();
    }

    WidgetEnvironment mWidgets;
    PointOwner mOwner{200, 100};
    std::vector<std::unique_ptr<DraggablePoint>> mPoints;
};

// The top left corner is the centre minus half the size in integer division: 25 / 2 is 12, so 50 -
// 12 = 38 and 40 - 12 = 28, while 26 / 2 is 13 and gives 37 and 27. The fractions are 50 / 200 =
// 0.25 and 40 / 100 = 0.4.
TEST_F(DraggablePointTest, ItIsCentredWithTheIntegerHalfAndKeepsTheCentreAsFractionsOfItsOwner)
{
    struct Case
    {
        const char* mName;
        int mOwnerWidth;
        int mOwnerHeight;
        int mSize;
        juce::Rectangle<int> mBounds;
        // Once one side of the owner is 0, both fractions are 1: the owner of 200 x 0 gives 1 for
        // x as well, although 50 / 200 could be computed.
        float mRelativeX;
        float mRelativeY;
    };
    const Case cases[] = {
        {"odd size 25", 200, 100, 25, {38, 28, 25, 25}, 0.25f, 0.4f},
        {"even size 26", 200, 100, 26, {37, 27, 26, 26}, 0.25f, 0.4f},
        {"an owner of 0 x 0", 0, 0, 25, {38, 28, 25, 25}, 1.0f, 1.0f},
        {"an owner without height", 200, 0, 25, {38, 28, 25, 25}, 1.0f, 1.0f},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.mName);
        PointOwner owner(test.mOwnerWidth, test.mOwnerHeight);
        DraggablePoint point("Point", &owner, 0, 50, 40, test.mSize);
        EXPECT_EQ(point.getBounds(), test.mBounds);
        EXPECT_EQ(point.GetCentre(), juce::Point<int>(50, 40));
        EXPECT_FLOAT_EQ(point.GetRelativeX(), test.mRelativeX);
        EXPECT_FLOAT_EQ(point.GetRelativeY(), test.mRelativeY);
    }
}

TEST_F(DraggablePointTest, CentreSettersMoveOneAxisAndAResizeReturnsToTheFractions)
{
    DraggablePoint& point = Add(50, 40, 25);
    // Half of 25 is 12, so x becomes 100 - 12 = 88 while y stays at 28. The next setter does the
    // same for the other axis, 90 - 12 = 78.
    point.SetCentreX(100);
    EXPECT_EQ(point.getBounds(), juce::Rectangle<int>(88, 28, 25, 25));
    point.SetCentreY(90);
    EXPECT_EQ(point.getBounds(), juce::Rectangle<int>(88, 78, 25, 25));
    EXPECT_FLOAT_EQ(point.GetRelativeX(), 0.5f);
    EXPECT_FLOAT_EQ(point.GetRelativeY(), 0.9f);
    mOwner.setSize(300, 50);
    // The setters have refreshed the fractions to 0.5 and 0.9, so in the owner of 300 x 50 the
    // centre becomes 0.5 * 300 = 150 and 0.9 * 50 = 45.
    point.UpdateFromRelative();
    EXPECT_EQ(point.GetCentre(), juce::Point<int>(150, 45));
    // A new size keeps the centre, not the corner: 150 - 32 = 118 and 45 - 32 = 13.
    point.SetPointSize(64);
    EXPECT_EQ(point.getBounds(), juce::Rectangle<int>(118, 13, 64, 64));
}

TEST_F(DraggablePointTest, GesturesReachTheOwnerInOrderWithPositionsInsideIt)
{
    struct Case
    {
        const char* mName;
        float mToX;
        float mToY;
        // The mouse position is in the point's own coordinates, whose origin lies at (38, 28) of
        // the owner, so (22, 32) becomes (60, 60). Positions farther out are clamped to 0 and to
        // the full width and height: 200 and 100 are allowed, not just 199 and 99.
        const char* mDragged;
    };
    // The point sits at (50, 40) of a 200 x 100 owner; the press is at its
    // own (12, 12), its centre.
    const Case cases[] = {
        {"inside", 22, 32, "dragged 3 (60, 60)"},
        {"far left and above", -500, -500, "dragged 3 (0, 0)"},
        {"far right and below", 900, 900, "dragged 3 (200, 100)"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.mName);
        // The owner is shared by the cases, so the point of the previous case, which sat in the
        // same place, has to go first.
        mPoints.clear();
        mOwner.mLines.clear();
        DraggablePoint& point = Add(50, 40, 25);
        point.mouseEnter(MouseEventMaker(point, 12, 12));
        point.mouseDown(MouseEventMaker(point, 12, 12));
        point.mouseDrag(MouseEventMaker(point, test.mToX, test.mToY).DownAt(12, 12).Dragged());
        // The release happens where the drag ended, yet the owner is told (50, 40): the reported
        // position is the point's centre, which this owner has not changed.
        point.mouseUp(MouseEventMaker(point, test.mToX, test.mToY).DownAt(12, 12));
        point.mouseDoubleClick(MouseEventMaker(point, 12, 12).Clicks(2));
        point.mouseExit(MouseEventMaker(point, 12, 12));
        EXPECT_EQ(mOwner.mLines,
                  (Lines{"enter 3", "pressed 3 (50, 40)", test.mDragged, "released 3 (50, 40)", "double 3", "exit 3"}));
        // Only the owner moves a point.
        EXPECT_EQ(point.GetCentre(), juce::Point<int>(50, 40));
    }
}

TEST_F(DraggablePointTest, PressAndReleaseReportTheCentreClampedToTheOwner)
{
    // Neither the mouse at (1, 1) nor the real centre appears in the lines. In an owner of 200 x
    // 100, -30 is raised to 0 and 130 is lowered to 100.
    DraggablePoint& point = Add(-30, 130, 25);
    point.mouseDown(MouseEventMaker(point, 1, 1));
    point.mouseUp(MouseEventMaker(point, 1, 1));
    EXPECT_EQ(mOwner.mLines, (Lines{"pressed 3 (0, 100)", "released 3 (0, 100)"}));
}

TEST_F(DraggablePointTest, AHoverOnlyPointShowsWhileHoveredOrDragged)
{
    DraggablePoint& point = Add(50, 40, 26);
    EXPECT_TRUE(point.IsShown());
    // Nothing hovers over the point yet, so it has to vanish as soon as the mode is switched on.
    point.SetVisibleOnHoverOnly(true);
    EXPECT_FALSE(point.IsShown());
    point.mouseEnter(MouseEventMaker(point, 5, 5));
    EXPECT_TRUE(point.IsShown());
    point.mouseExit(MouseEventMaker(point, 50, 5));
    EXPECT_FALSE(point.IsShown());
    // Leaving during a drag keeps it until the release.
    point.mouseEnter(MouseEventMaker(point, 5, 5));
    point.mouseDown(MouseEventMaker(point, 5, 5));
    point.mouseExit(MouseEventMaker(point, 50, 5));
    EXPECT_TRUE(point.IsShown());
    EXPECT_NE(ArgbAt(PaintContent(point), 13, 13), 0u);
    // The release at (50, 5) is outside the 26 pixels and follows the exit, so neither the hover
    // nor the drag keeps the point any longer.
    point.mouseUp(MouseEventMaker(point, 50, 5));
    EXPECT_FALSE(point.IsShown());
    // IsShown alone would not prove that painting stops, so the whole picture is checked. The
    // ASSERT leaves the test at the first painted pixel instead of reporting up to 676 of them.
    const juce::Image hidden = PaintContent(point);
    for (int y = 0; y < 26; ++y)
        for (int x = 0; x < 26; ++x)
            ASSERT_EQ(ArgbAt(hidden, x, y), 0u) << x << ", " << y;
}

TEST_F(DraggablePointTest, ItIsOutlinedInItsColourAndFilledFadedWhenInactive)
{
    struct Case
    {
        const char* mName;
        int mShape;
        bool mActive;
        bool mSelected;
        // An alpha of 0x4d is 77 of 255, so the fill of an inactive point is about 0.3 opaque.
        // Selection does not change it, as the last case shows.
        juce::uint32 mCentre;
        // The pixel on the selection ring, at (3, 26) of a 52-pixel point.
        bool mRing;
        // A pixel inside the outer part of the outline.
        int mOutlineX;
    };
    // The circle's outline covers 14.6 to 16.6, which takes in the whole of pixel 15, and the
    // square's covers 15.6 to 17.6, which takes in the whole of pixel 16. A pixel covered in part
    // would be blended and miss the exact colour.
    const Case cases[] = {
        {"inactive round", DraggablePoint::kRound, false, false, 0x4dff0000, false, 15},
        {"active round", DraggablePoint::kRound, true, false, 0xffff0000, false, 15},
        {"selected round", DraggablePoint::kRound, true, true, 0xffff0000, true, 15},
        {"selected square", DraggablePoint::kSquare, false, true, 0x4dff0000, false, 16},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.mName);
        DraggablePoint& point = Add(100, 50, 52);
        point.SetColour(juce::Colour(0xffff0000));
        point.mShape = test.mShape;
        point.SetActive(test.mActive);
        point.SetSelected(test.mSelected);
        const juce::Image image = PaintContent(point);
        // inset 15.6, extent 20.8, outline 2 wide (about the circle's edge,
        // inside the square's): the outline's own part keeps the full colour.
        EXPECT_EQ(ArgbAt(image, test.mOutlineX, 26), 0xffff0000u);
        const juce::uint32 centre = ArgbAt(image, 26, 26);
        // Rounding may move the alpha by one step, but the colour itself has to match exactly.
        EXPECT_NEAR(static_cast<int>(centre >> 24), static_cast<int>(test.mCentre >> 24), 1);
        EXPECT_EQ(centre & 0xffffff, test.mCentre & 0xffffff);
        EXPECT_EQ(ArgbAt(image, 3, 26) != 0, test.mRing);
        EXPECT_EQ(ArgbAt(image, 1, 1), 0u);
    }
}

TEST_F(DraggablePointTest, TheWholeSquareCatchesTheMouse)
{
    // A JUCE component starts out invisible, and getComponentAt finds nothing in an invisible one.
    mOwner.setVisible(true);
    DraggablePoint& point = Add(50, 50, 26);
    // With a half of 13 the bounds run from 37 to 62, so these are the two opposite corner pixels;
    // 37 + 26 = 63 is the first one outside and falls through to the owner.
    EXPECT_EQ(mOwner.getComponentAt(37, 37), &point);
    EXPECT_EQ(mOwner.getComponentAt(62, 62), &point);
    EXPECT_EQ(mOwner.getComponentAt(63, 63), &mOwner);
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
