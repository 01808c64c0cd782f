// The basic curve editor: fixed first and last pins, the sequential stop,
// hidden pins following the next visible one, the polyline with its gaps
// and the shaded area, the point walks and the modified flag.
#include "CurveTestSupport.h"
#include "MouseEvents.h"
#include "Painting.h"

#include <cmath>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using Points = BasicCurveEditor::Points;

class BasicCurveEditorTest : public PinCurveEditorTest
{
protected:
    // Presses the pin at its centre, since pins are 10 pixels wide, and makes one horizontal move.
    // The height stays the same, so only the x value can change.
    void Drag(XYParameterPin& pin, float byX) { DragThrough(pin, {5.0f, 5.0f}, {{5.0f + byX, 5.0f}}); }
    std::vector<bool> Visibility(int count) const
    {
        std::vector<bool> visible;
        for (int k = 0; k < count; ++k)
            visible.push_back(Pin(k).isVisible());
        return visible;
    }
    // Reads hidden pins too, whereas GetPoints returns the visible ones only.
    Points Values(int count) const
    {
        Points values;
        for (int k = 0; k < count; ++k)
            values.emplace_back(Pin(k).GetValueX(), Pin(k).GetValueY());
        return values;
    }
};

// The editor is 138 pixels wide and a pin is 10, so the left edge of a pin travels from 0 to 128.
// The end pins must ignore a drag towards the inside, while the middle one moves from 64 to 64 +
// 16 = 80.
TEST_F(BasicCurveEditorTest, FixedEndsKeepTheFirstPinLeftAndTheLastRight)
{
    BasicCurveEditor& editor = MakeBasic(R"(firstxaxisfixed="1" lastxaxisfixed="1")", 3);
    editor.SetPoints({{0.0f, 0.5f}, {0.5f, 0.5f}, {1.0f, 0.5f}});
    Drag(Pin(0), 50.0f);
    EXPECT_EQ(Pin(0).getX(), 0);
    EXPECT_EQ(Pin(0).GetValueX(), 0.0f);
    Drag(Pin(2), -50.0f);
    EXPECT_EQ(Pin(2).getX(), 128);
    EXPECT_EQ(Pin(2).GetValueX(), 1.0f);
    // The middle pin stays free.
    Drag(Pin(1), 16.0f);
    EXPECT_EQ(Pin(1).getX(), 80);
}

TEST_F(BasicCurveEditorTest, OnlyTheValueOneFixesAnEnd)
{
    for (const char* value : {"0", "2", "yes"})
    {
        SCOPED_TRACE(value);
        // Every value gets a new editor, so that no pin position carries over from the previous
        // pass.
        Rebuild();
        BasicCurveEditor& editor = MakeBasic(std::string("firstxaxisfixed=\"") + value + "\"", 2);
        editor.SetPoints({{0.0f, 0.5f}, {1.0f, 0.5f}});
        Drag(Pin(0), 32.0f);
        EXPECT_EQ(Pin(0).getX(), 32);
    }
}

// The middle pin starts at 64. A drag by 150 would pass the neighbour at 128 and stops at 127,
// which is the value 127 / 128. The drag back would reach -23 and stops at 1, one pixel right of
// the first pin.
TEST_F(BasicCurveEditorTest, TheSequentialConstraintStopsOnePixelShortOfANeighbour)
{
    BasicCurveEditor& editor = MakeBasic(R"(seqxaxisconstraint="1")", 3);
    editor.SetPoints({{0.0f, 0.5f}, {0.5f, 0.5f}, {1.0f, 0.5f}});
    Drag(Pin(1), 150.0f);
    EXPECT_EQ(Pin(1).getX(), 127);
    EXPECT_EQ(Pin(1).GetValueX(), 127.0f / 128.0f);
    Drag(Pin(1), -150.0f);
    EXPECT_EQ(Pin(1).getX(), 1);
    // Without the constraint the pins pass each other.
    Rebuild();
    BasicCurveEditor& free = MakeBasic("", 3);
    free.SetPoints({{0.0f, 0.5f}, {0.5f, 0.5f}, {1.0f, 0.5f}});
    Drag(Pin(1), 150.0f);
    // Only the end of the travel, 138 - 10 = 128, holds the pin now, so it may lie on top of its
    // neighbour.
    EXPECT_EQ(Pin(1).getX(), 128);
}

TEST_F(BasicCurveEditorTest, HiddenPinsTakeTheValuesOfTheNextVisiblePin)
{
    BasicCurveEditor& editor = MakeBasic(R"(seqxaxisconstraint="1")", 4);
    editor.SetPoints({{0.0f, 0.0f}, {0.25f, 0.5f}, {0.5f, 0.25f}, {0.75f, 1.0f}});
    Pin(1).setVisible(false);
    Pin(2).setVisible(false);
    mModel.ClearJournal();
    // A press on the editor is the trigger: afterwards the hidden pins 1 and 2 must hold the
    // values of pin 3, in the model as well as on screen.
    editor.mouseDown(MouseAt(editor, 1.0f, 1.0f));
    for (const int k : {1, 2})
    {
        SCOPED_TRACE(k);
        EXPECT_EQ(Pin(k).GetValueX(), 0.75f);
        EXPECT_EQ(Pin(k).GetValueY(), 1.0f);
        // Each pin owns two consecutive parameters, x and then y, so pin 2 uses kFirstPinParam + 4
        // and + 5.
        EXPECT_EQ(mModel.Value(kFirstPinParam + 2 * k), 0.75f);
        EXPECT_EQ(mModel.Value(kFirstPinParam + 2 * k + 1), 1.0f);
        EXPECT_EQ(Pin(k).getPosition(), Pin(3).getPosition());
    }
    // The visible neighbours bound each other across the hidden pins.
    EXPECT_EQ(Pin(0).GetMaxX(), Pin(3).getX() - 1);
    // Pin 3 sits at 0.75 * 128 = 96, so pin 0 may go up to 95 and pin 3 down to 1. Bounds taken
    // from the hidden pins, which share the position of pin 3, would block it.
    EXPECT_EQ(Pin(3).GetMinX(), Pin(0).getX() + 1);
    EXPECT_EQ(editor.GetPoints(), (Points{{0.0f, 0.0f}, {0.75f, 1.0f}}));
}

TEST_F(BasicCurveEditorTest, TheGapFollowsTheHeightWhileTheAreaReachesThePoints)
{
    BasicCurveEditor& editor = MakeBasic(R"(gap-size="10")", 2);
    EXPECT_EQ(editor.GetReferenceHeight(), 100);
    editor.SetPoints({{0.0f, 0.5f}, {1.0f, 0.5f}});
    editor.setSize(138, 200);
    const juce::Point<int> first = Pin(0).getBounds().getCentre();
    const juce::Point<int> last = Pin(1).getBounds().getCentre();
    // With both centres on one height the line is horizontal, so the gap shortens it along x alone
    // and the bounds show it directly.
    ASSERT_EQ(first.y, last.y);
    // 10 pixels at height 100 are 20 at height 200.
    const juce::Rectangle<float> curve = editor.GetCurvePath().getBounds();
    EXPECT_EQ(curve.getX(), static_cast<float>(first.x + 20));
    EXPECT_EQ(curve.getRight(), static_cast<float>(last.x - 20));
    EXPECT_EQ(curve.getY(), static_cast<float>(first.y));
    // The area ignores the gap and also runs past the end centres, 5 pixels on each side, to the
    // edges of the editor and down to its bottom.
    EXPECT_EQ(editor.GetFillPath().getBounds(),
              juce::Rectangle<float>(0.0f, static_cast<float>(first.y), 138.0f, static_cast<float>(200 - first.y)));
}

TEST_F(BasicCurveEditorTest, WithoutAGapTheLineJoinsTheCentres)
{
    BasicCurveEditor& editor = MakeBasic("", 3);
    editor.SetPoints({{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}});
    // Centres (5, 95), (69, 5) and (133, 95).
    EXPECT_EQ(editor.GetCurvePath().getBounds(), juce::Rectangle<float>(5.0f, 5.0f, 128.0f, 90.0f));
    // Both points are at height 50. At x = 69 the line peaks at 5, so the point lies below it and
    // inside the area. At x = 20 the line is at 95 - 90 * 15 / 64, about 74, so the point lies
    // above it and outside.
    EXPECT_TRUE(editor.GetFillPath().contains(69.0f, 50.0f));
    EXPECT_FALSE(editor.GetFillPath().contains(20.0f, 50.0f));
}

TEST_F(BasicCurveEditorTest, ASingleVisiblePointDrawsNoLineButShadesTheAreaUnderIt)
{
    BasicCurveEditor& editor = MakeBasic(R"(fg-color="FFFFFFFF")", 3);
    editor.SetPoints({{0.5f, 0.5f}});
    // A lone point goes to the last pin, and the pins before it are hidden.
    EXPECT_EQ(Visibility(3), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(editor.GetCurvePath().isEmpty());
    EXPECT_EQ(editor.GetFillPath().getBounds(), juce::Rectangle<float>(0.0f, 50.0f, 138.0f, 50.0f));
    const juce::Image image = PaintContent(editor);
    EXPECT_EQ(ArgbAt(image, 69, 30) >> 24, 0u);
    EXPECT_GT(ArgbAt(image, 69, 60) >> 24, 0u);
    // The top byte of an ARGB colour is its alpha. Nothing is painted above the point's height of
    // 50, and the shade grows weaker towards the bottom.
    EXPECT_GT(ArgbAt(image, 69, 60) >> 24, ArgbAt(image, 69, 90) >> 24);
}

// The last point of the list goes to the last pin, and unused pins between are hidden and take its
// values. With six points for four pins, the first three are kept in order, the last pin takes (1,
// 1), and 0.75 and 0.875 are dropped. Coordinates are clamped to 0 to 1, and a NaN becomes 0.
TEST_F(BasicCurveEditorTest, SetPointsGivesTheFirstPointsInOrderAndTheLastToTheRest)
{
    BasicCurveEditor& editor = MakeBasic("", 4);
    // The expected values must not contain it, because a NaN never equals itself and the
    // comparison would fail.
    const float nan = std::nanf("");
    struct Case
    {
        const char* mName;
        Points mPoints;
        std::vector<bool> mVisible;
        Points mValues;
    };
    const Case cases[] = {
        {"two",
         {{0.25f, 0.5f}, {1.0f, 1.0f}},
         {true, false, false, true},
         {{0.25f, 0.5f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}}},
        {"one", {{0.5f, 0.5f}}, {false, false, false, true}, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}}},
        {"more than pins",
         {{0.0f, 0.0f}, {0.25f, 0.25f}, {0.5f, 0.5f}, {0.75f, 0.75f}, {0.875f, 0.875f}, {1.0f, 1.0f}},
         {true, true, true, true},
         {{0.0f, 0.0f}, {0.25f, 0.25f}, {0.5f, 0.5f}, {1.0f, 1.0f}}},
        {"clamped",
         {{-1.0f, 2.0f}, {nan, 0.5f}},
         {true, false, false, true},
         {{0.0f, 1.0f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.mName);
        editor.SetPoints(test.mPoints);
        EXPECT_EQ(Visibility(4), test.mVisible);
        EXPECT_EQ(Values(4), test.mValues);
    }
    // An empty list changes nothing.
    mModel.ClearJournal();
    editor.SetPoints({});
    EXPECT_TRUE(mModel.Journal().empty());
    // The loop ended with case 3, so its visibility is what the editor still has. A case added
    // after it would have to change this index.
    EXPECT_EQ(Visibility(4), cases[3].mVisible);
}

// Four points fill all four pins, so none is hidden. Comparing the pixel bounds as well as the
// values shows a drift from rounding or from the one pixel stop between neighbours.
TEST_F(BasicCurveEditorTest, SetPointsOfGetPointsChangesNothing)
{
    BasicCurveEditor& editor = MakeBasic(R"(seqxaxisconstraint="1")", 4);
    editor.SetPoints({{0.0f, 0.25f}, {0.25f, 0.5f}, {0.5f, 0.75f}, {1.0f, 1.0f}});
    const Points points = editor.GetPoints();
    std::vector<juce::Rectangle<int>> bounds;
    for (int k = 0; k < 4; ++k)
        bounds.push_back(Pin(k).getBounds());
    const juce::Rectangle<float> curve = editor.GetCurvePath().getBounds();
    editor.SetPoints(points);
    EXPECT_EQ(editor.GetPoints(), points);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(Pin(k).getBounds(), bounds[static_cast<std::size_t>(k)]) << k;
    EXPECT_EQ(editor.GetCurvePath().getBounds(), curve);
}

// Two pins come first, then a plain component, then a third pin. Reading back stops at the plain
// component and returns two points, although three pins exist and three points were given.
TEST_F(BasicCurveEditorTest, TheWalksEndAtTheFirstChildThatIsNotAPin)
{
    ASSERT_TRUE(
        Build(Element("basiccurveeditor", "curve", "",
                      Pins(2) + R"(<smartcomponent title="between" x="0" y="0" w="5" h="5"/>)" + Pins(1, "q", 200))))
        << ErrorMessage();
    BasicCurveEditor& editor = Get<BasicCurveEditor>("curve");
    editor.SetPoints({{0.25f, 0.25f}, {0.5f, 0.5f}, {0.75f, 0.75f}});
    EXPECT_EQ(editor.GetPoints(), (Points{{0.25f, 0.25f}, {0.5f, 0.5f}}));
}

TEST_F(BasicCurveEditorTest, PinMovesAndPressesMarkTheCurveModified)
{
    BasicCurveEditor& editor = MakeBasic("", 2);
    EXPECT_TRUE(editor.IsModified());
    // A new curve already counts as modified, so the flag is cleared before each action to show
    // that the action itself sets it.
    editor.SetModified(false);
    Drag(Pin(0), 10.0f);
    EXPECT_TRUE(editor.IsModified());
    editor.SetModified(false);
    editor.mouseDown(MouseAt(editor, 60.0f, 60.0f));
    EXPECT_TRUE(editor.IsModified());
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
