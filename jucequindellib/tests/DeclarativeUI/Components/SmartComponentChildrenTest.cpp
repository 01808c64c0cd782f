/*
 * Checks how a SmartComponent lays out, finds and describes its children, along with its defaults
 * and the helpers for normalized values. A child's bounds are turned into fractions of the
 * parent's size when it is added, and each later resize of the parent multiplies them back into
 * pixels. The parent therefore needs its size before AddChild, an order most of the layout tests
 * follow and one breaks on purpose. Log lines and a journal of signals show what the return values
 * can't.
 */
#include "DeclarativeUI/Components/SmartComponent.h"

#include "LogLines.h"
#include "SmartComponentTestSupport.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
namespace
{
using Testing::AddChild;

// Reaches the signals the base class keeps for its subclasses.
class ProbeComponent : public SmartComponent
{
public:
    using SmartComponent::mHeightChanged;
    using SmartComponent::mWidthChanged;
    using SmartComponent::SmartComponent;
};

class SmartComponentChildrenTest : public ::testing::Test
{
protected:
    void SetUp() override { Quindel::Testing::SetLogThresholds(mTemp, "gui debug\ndescription debug\n"); }

    // The signals' journal of a component: "HeightChanged h", "WidthChanged w".
    void RecordSizeSignals(ProbeComponent& component)
    {
        // The lambdas write through the fixture's this pointer, so the component must not emit
        // after the fixture is gone.
        component.mHeightChanged.connect([this](int h) { mJournal->push_back("HeightChanged " + std::to_string(h)); });
        component.mWidthChanged.connect([this](int w) { mJournal->push_back("WidthChanged " + std::to_string(w)); });
    }

    Quindel::Testing::TempFolder mTemp;
    Quindel::Testing::LogCapture mLog;
    Testing::Journal mJournal = std::make_shared<std::vector<std::string>>();
};

TEST_F(SmartComponentChildrenTest, ResizeRescalesChildrenByRoundedFractions)
{
    struct Case
    {
        juce::Rectangle<int> parent;
        juce::Rectangle<int> child;
        juce::Point<int> newSize;
        juce::Rectangle<int> expected;
    };
    // Each value is fraction * new size + 0.5, cut to an integer. In the first row the width is 50
    // / 100 * 201 = 100.5, which becomes 101, and x is 25 / 100 * 201 = 50.25, which becomes 50.
    const Case cases[] = {
        {{0, 0, 100, 50}, {25, 10, 50, 20}, {201, 100}, {50, 20, 101, 40}},
        // 1/3 of 300 in float is 99.99999 and rounds back to 100, not 99.
        {{0, 0, 3, 3}, {1, 1, 1, 1}, {300, 300}, {100, 100, 100, 100}},
        // Halves go up: 0.5 * 5 = 2.5 becomes 3.
        {{0, 0, 2, 2}, {1, 1, 1, 1}, {5, 5}, {3, 3, 3, 3}},
        // 5/6 in float times 3 is just below 2.5: 2, where doubles give 3.
        {{0, 0, 6, 6}, {5, 5, 1, 1}, {3, 3}, {2, 2, 1, 1}},
        // trunc(-1.5 + 0.5) is -1 where rounding would give -2.
        {{0, 0, 10, 10}, {-5, 0, 5, 5}, {3, 3}, {-1, 0, 2, 2}},
        {{0, 0, 100, 100}, {10, 20, 30, 40}, {0, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.child.toString() + " in " + c.parent.toString() + " to " + c.newSize.toString());
        ProbeComponent parent("parent");
        // The size has to be set before the child is added, as the fractions are taken from it.
        parent.setBounds(c.parent);
        SmartComponent* child = AddChild(parent, "child", c.child);
        parent.setSize(c.newSize.x, c.newSize.y);
        EXPECT_EQ(child->getBounds(), c.expected);
    }
}

TEST_F(SmartComponentChildrenTest, NonResizingChildKeepsItsBoundsAndBothSignalsComeInOrder)
{
    ProbeComponent parent("parent");
    parent.setSize(100, 50);
    SmartComponent* fixed = AddChild(parent, "fixed", {25, 10, 50, 20});
    SmartComponent* scaled = AddChild(parent, "scaled", {0, 0, 10, 10});
    // The switch works on a child that has already been added; its stored fractions are then left
    // unused on a resize.
    fixed->SetIsResizing(false);
    // Connected after the first setSize, so the journal holds the second resize only. The height
    // is signalled before the width.
    RecordSizeSignals(parent);
    parent.setSize(201, 100);
    EXPECT_EQ(fixed->getBounds(), juce::Rectangle<int>(25, 10, 50, 20));
    EXPECT_EQ(scaled->getBounds(), juce::Rectangle<int>(0, 0, 20, 20));
    EXPECT_EQ(*mJournal, (std::vector<std::string>{"HeightChanged 100", "WidthChanged 201"}));
}

TEST_F(SmartComponentChildrenTest, ResizedListenerSeesChildrenAlreadyRescaled)
{
    SmartComponent parent("parent");
    parent.setSize(100, 50);
    SmartComponent* child = AddChild(parent, "child", {25, 10, 50, 20});
    // Copies the child's bounds from inside the resize callback, so the test sees the state at
    // that moment and not the one after setSize has returned.
    struct Checker : ISmartComponentListener
    {
        Checker(SmartComponent* c) : ISmartComponentListener("checker"), mChild(c) {}
        void onSmartComponentClicked(SmartComponent*, const juce::MouseEvent&) override {}
        void onSmartComponentResized(SmartComponent* component) override
        {
            if (component->getName() == "parent")
                mSeen = mChild->getBounds();
        }
        SmartComponent* mChild;
        juce::Rectangle<int> mSeen;
    } checker(child);
    parent.AddListener(&checker);
    parent.setSize(201, 100);
    EXPECT_EQ(checker.mSeen, juce::Rectangle<int>(50, 20, 101, 40));
    // The checker is declared after the parent and is destroyed before it. Left registered, it
    // would be called through a dangling pointer when the parent tells its listeners of its
    // deletion.
    parent.RemoveListener(&checker);
}

TEST_F(SmartComponentChildrenTest, ChildOfAnEmptyParentGetsZeroFractions)
{
    ProbeComponent parent("parent");
    // The parent is still 0 x 0, so dividing by its size would give infinities here.
    SmartComponent* child = AddChild(parent, "child", {5, 6, 7, 8});
    parent.setSize(100, 100);
    // 0 fractions: no NaN reaches the bounds (which would be INT_MIN).
    EXPECT_EQ(child->getBounds(), juce::Rectangle<int>(0, 0, 0, 0));

    // The drawable has no size before the first resize, so the same holds
    // for replacing the fractions.
    SmartComponent fresh("fresh");
    SmartComponent* other = AddChild(fresh, "other", {1, 1, 1, 1});
    fresh.SetChildRelativeBounds(other, 10, 10, 10, 10);
    fresh.setSize(50, 50);
    EXPECT_EQ(other->getBounds(), juce::Rectangle<int>(0, 0, 0, 0));
}

TEST_F(SmartComponentChildrenTest, ReplacedFractionsApplyAtTheNextResizeOnly)
{
    SmartComponent parent("parent");
    parent.setSize(100, 100);
    SmartComponent* child = AddChild(parent, "child", {0, 0, 10, 10});
    // The numbers are pixels relative to the parent's present 100 x 100, giving fractions 0.5,
    // 0.25, 0.2 and 0.1. At 200 x 200 these become 100, 50, 40 and 20.
    parent.SetChildRelativeBounds(child, 50, 25, 20, 10);
    EXPECT_EQ(child->getBounds(), juce::Rectangle<int>(0, 0, 10, 10));
    parent.setSize(200, 200);
    EXPECT_EQ(child->getBounds(), juce::Rectangle<int>(100, 50, 40, 20));
}

TEST_F(SmartComponentChildrenTest, GetChildSearchesDepthFirstAndLogsOneLineOnAMiss)
{
    SmartComponent root("root");
    root.setSize(100, 100);
    SmartComponent* panel = AddChild(root, "panel", {0, 0, 50, 50});
    SmartComponent* deep = AddChild(*panel, "deep", {0, 0, 10, 10});
    AddChild(root, "last", {50, 50, 10, 10});

    EXPECT_EQ(root.GetChild("panel", false), panel);
    EXPECT_EQ(root.GetChild("deep", true), deep);
    EXPECT_EQ(root.GetLastAddedChild()->getName(), "last");
    EXPECT_EQ(root.GetChildAt(1)->getName(), "last");
    EXPECT_EQ(root.GetChildAt(2), nullptr);
    // Only direct children count; "deep" belongs to the panel.
    EXPECT_EQ(root.GetChildCount(), 2u);
    EXPECT_TRUE(Testing::LoggedMessages(mLog, "gui", "info").empty());

    // "deep" exists but lies one level down, so the flat search misses it.
    EXPECT_EQ(root.GetChild("deep", false), nullptr);
    // The recursive search also passes through the panel, yet only the component that was asked
    // logs the miss.
    EXPECT_EQ(root.GetChild("nowhere", true), nullptr);
    EXPECT_EQ(Testing::LoggedMessages(mLog, "gui", "info"),
              (std::vector<std::string>{"Child deep not found for component root - recursive search : 0",
                                        "Child nowhere not found for component root - recursive search : 1"}));
}

TEST_F(SmartComponentChildrenTest, PropertiesCarryTheName)
{
    SmartComponent component("first");
    EXPECT_EQ(component.GetProperties(), (std::map<std::string, std::string>{{"name", "first"}}));
    // Properties without a "name" are refused, and the old name stays.
    EXPECT_FALSE(component.SetProperties({{"value", "1"}}));
    EXPECT_EQ(component.getName(), "first");
    EXPECT_EQ(Testing::LoggedMessages(mLog, "description", "error"),
              std::vector<std::string>{"could not find smart component's name in properties"});
    EXPECT_TRUE(component.SetProperties({{"name", "second"}}));
    EXPECT_EQ(component.getName(), "second");
}

TEST_F(SmartComponentChildrenTest, DefaultsOfANewComponent)
{
    SmartComponent component("c");
    EXPECT_EQ(component.GetMaxHeight(), 2147483647);
    // White with alpha 0, so fully transparent.
    EXPECT_EQ(component.GetForegroundColour().getARGB(), 0x00FFFFFFu);
    EXPECT_TRUE(component.GetCheckBounds());
    EXPECT_TRUE(component.ShouldSaveBounds());
    EXPECT_TRUE(component.IsVisibleRequested());
    EXPECT_FALSE(component.IsDrawnAsImage());
    EXPECT_EQ(component.GetChildCount(), 0u);
}

TEST(NormalizedValues, IndexAndRangeInSinglePrecision)
{
    // The index is divided by count - 1: 1 / (3 - 1) = 0.5. A count of 1 would divide by zero and
    // gives 0 instead.
    EXPECT_FLOAT_EQ(IndexToNormalized(1, 3), 0.5f);
    EXPECT_EQ(IndexToNormalized(2, 1), 0.0f);
    EXPECT_EQ(IndexToNormalized(1, 4), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(RangeToNormalized(15, 10, 20), 0.5f);
    // An empty range gives 0 too. A value outside its range is not clamped: (5 - 10) / (20 - 10) =
    // -0.5.
    EXPECT_EQ(RangeToNormalized(15, 7, 7), 0.0f);
    EXPECT_FLOAT_EQ(RangeToNormalized(5, 10, 20), -0.5f);
}

TEST(NormalizedValues, AValueFallsOnATruncatedCappedStep)
{
    struct Case
    {
        float mValue;
        int mCount;
        int mIndex;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The value is multiplied by the count, truncated and capped at count - 1: 0.74 * 5 = 3.7
    // gives 3, and 1.0 * 5 = 5 gives 4. There is no lower cap, so -2.5 gives -2 and a huge
    // negative value ends at the smallest int. NaN and counts of zero or less give 0.
    for (const Case& c : {Case{0.75f, 5, 3}, Case{0.74f, 5, 3}, Case{1.0f, 5, 4}, Case{3e38f, 5, 4}, Case{0.0f, 5, 0},
                          Case{-0.5f, 5, -2}, Case{-3e38f, 5, std::numeric_limits<int>::min()}, Case{nan, 5, 0},
                          Case{0.5f, 0, 0}, Case{0.5f, -3, 0}})
        EXPECT_EQ(NormalizedToIndex(c.mValue, c.mCount), c.mIndex) << c.mValue << " of " << c.mCount;
}
} // namespace
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
