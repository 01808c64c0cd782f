// The pop-up over its full-parent panel: placement at each opening, stacking,
// the escape key and the clicks on the panel.
#include "MouseEvents.h"

#include "TestSupport/LogCapture.h"
#include "TestSupport/TempFolder.h"
#include "core/CException.h"
#include "widgets/windows/ATopLevelComponent.h"

#include <gtest/gtest.h>

#include <memory>

namespace Quindel::JuceQuindelLib
{
namespace
{
using DeclarativeUI::SmartComponent;
using Testing::ClickAt;
using Testing::MouseAt;

// A parent holding a pop-up and one sibling, the pop-up's panel put in by
// UpdateAfterChildrenLoading as the builder leaves it.
class TopLevelTest : public ::testing::Test
{
protected:
    // Sets the gui threshold to debug so that the info line of a panel click reaches mLog.
    TopLevelTest() { Quindel::Testing::SetLogThresholds(mTemp, "gui debug\n"); }

    // Returns the pop-up still closed. The default size of 51 x 31 is odd both ways, so truncation
    // shows in the centring: in a 200 x 100 parent it opens at (75, 35).
    ATopLevelComponent& MakePopup(bool closeOnClick, bool closeOnEscape, juce::Rectangle<int> bounds = {0, 0, 51, 31})
    {
        mPopup = std::make_unique<ATopLevelComponent>("pop", closeOnClick, closeOnEscape);
        mPopup->setBounds(bounds);
        mParent.addChildComponent(*mPopup);
        // The sibling is added after the pop-up and so starts in front of it. Opening has to
        // change that order, not merely keep it.
        mParent.addAndMakeVisible(mSibling);
        mPopup->UpdateAfterChildrenLoading();
        return *mPopup;
    }

    // JUCE draws children in index order, so a higher index means nearer to the front.
    int Index(juce::Component& child) { return mParent.getIndexOfChildComponent(&child); }

    Quindel::Testing::TempFolder mTemp;
    Quindel::Testing::LogCapture mLog;
    SmartComponent mParent{"parent"};
    SmartComponent mSibling{"sibling"};
    // Declared last, so the pop-up is destroyed before the parent and the sibling.
    std::unique_ptr<ATopLevelComponent> mPopup;
};

TEST_F(TopLevelTest, StartsClosedWithItsTransparentPanelInTheParent)
{
    ATopLevelComponent& popup = MakePopup(false, false);
    SmartComponent& panel = popup.GetTransparentPanel();
    EXPECT_EQ(panel.getName(), "pop_TransparentPanel");
    EXPECT_EQ(panel.getParentComponent(), &mParent);
    EXPECT_EQ(popup.GetParentSmartComponent(), &mParent);
    EXPECT_FALSE(panel.isVisible());
    EXPECT_FALSE(popup.isVisible());
    EXPECT_TRUE(panel.IsClickOnMouseDown());
    // Alpha 0: the panel covers the parent without changing how it looks.
    EXPECT_EQ(panel.GetBackgroundColour(), juce::Colour(0x00FFFFFF));
}

// The parent's and the pop-up's bounds before opening, and the position expected after it.
struct CentringCase
{
    const char* mName;
    juce::Rectangle<int> mParent;
    juce::Rectangle<int> mPopup;
    juce::Point<int> mTopLeft;
};

class TopLevelCentringTest : public TopLevelTest, public ::testing::WithParamInterface<CentringCase>
{
};

// Each half is truncated on its own: 200 / 2 - 51 / 2 is 75 where (200 - 51) / 2 would be 74.
TEST_P(TopLevelCentringTest, OpensCentredWithTruncatedHalves)
{
    // The parent gets its size before the pop-up opens, because the centring uses the size found
    // at that moment.
    mParent.setBounds(GetParam().mParent);
    ATopLevelComponent& popup = MakePopup(false, false, GetParam().mPopup);
    popup.OpenComponent("ignored");
    EXPECT_EQ(popup.getPosition(), GetParam().mTopLeft);
    EXPECT_EQ(popup.getWidth(), GetParam().mPopup.getWidth());
    EXPECT_TRUE(popup.isVisible());
    // The panel lies in the parent's own coordinates, so a parent at (10, 10) still gets a panel
    // that starts at (0, 0).
    EXPECT_EQ(popup.GetTransparentPanel().getBounds(), GetParam().mParent.withZeroOrigin());
    EXPECT_TRUE(popup.GetTransparentPanel().isVisible());
}

// OddPopup tells the two formulas apart, and its start at (3, 4) shows that the old position does
// not count. OddParent gives 100 - 25 = 75 and 50 - 15 = 35. WiderThanTheParent gives 50 - 76 =
// -26 and 25 - 35 = -10, so a pop-up that is too large hangs over on both sides and is not held at
// 0.
INSTANTIATE_TEST_SUITE_P(Sizes, TopLevelCentringTest,
                         ::testing::Values(CentringCase{"OddPopup", {0, 0, 200, 100}, {3, 4, 51, 31}, {75, 35}},
                                           CentringCase{"OddParent", {10, 10, 201, 101}, {0, 0, 50, 30}, {75, 35}},
                                           CentringCase{
                                               "WiderThanTheParent", {0, 0, 100, 50}, {0, 0, 153, 71}, {-26, -10}}),
                         [](const auto& info) { return std::string(info.param.mName); });

// Resizing the parent moves neither the panel nor the pop-up. The next OpenComponent places both
// again, even with no close in between: 200 - 25 = 175 and 150 - 15 = 135.
TEST_F(TopLevelTest, PanelFollowsTheParentAtEachOpeningOnly)
{
    mParent.setSize(200, 100);
    ATopLevelComponent& popup = MakePopup(false, false);
    popup.OpenComponent("");
    mParent.setSize(400, 300);
    EXPECT_EQ(popup.GetTransparentPanel().getBounds(), juce::Rectangle<int>(0, 0, 200, 100));
    EXPECT_EQ(popup.getPosition(), juce::Point<int>(75, 35));
    popup.OpenComponent("");
    EXPECT_EQ(popup.GetTransparentPanel().getBounds(), juce::Rectangle<int>(0, 0, 400, 300));
    EXPECT_EQ(popup.getPosition(), juce::Point<int>(175, 135));
}

TEST_F(TopLevelTest, OpeningStacksThePanelOverTheSiblingsAndThePopupOverThePanel)
{
    mParent.setSize(200, 100);
    ATopLevelComponent& popup = MakePopup(false, false);
    // Added after UpdateAfterChildrenLoading, so the panel cannot rely on the place it was given
    // when it went into the parent.
    SmartComponent later("later");
    mParent.addAndMakeVisible(later);
    popup.OpenComponent("");
    EXPECT_TRUE(popup.isAlwaysOnTop());
    EXPECT_GT(Index(popup.GetTransparentPanel()), Index(mSibling));
    EXPECT_GT(Index(popup.GetTransparentPanel()), Index(later));
    EXPECT_GT(Index(popup), Index(popup.GetTransparentPanel()));
    // Without this wish JUCE would not give the pop-up the focus, and the escape key would not
    // reach its keyPressed.
    EXPECT_TRUE(popup.getWantsKeyboardFocus());

    // A second opening after a newer sibling keeps the same order.
    popup.CloseComponent("");
    SmartComponent newest("newest");
    mParent.addAndMakeVisible(newest);
    popup.OpenComponent("");
    EXPECT_GT(Index(popup.GetTransparentPanel()), Index(newest));
    EXPECT_GT(Index(popup), Index(popup.GetTransparentPanel()));
}

// Closing has to hide the panel together with the pop-up. A panel left visible would go on
// covering the parent and take the presses meant for the widgets below.
TEST_F(TopLevelTest, OpenAndCloseSignalAndHideThePanel)
{
    mParent.setSize(200, 100);
    ATopLevelComponent& popup = MakePopup(false, false);
    popup.OpenComponent("");
    popup.CloseComponent("text");
    EXPECT_FALSE(popup.isVisible());
    EXPECT_FALSE(popup.GetTransparentPanel().isVisible());
}

// One key with the escape flag of the pop-up. mConsumed is at once the expected return value and
// the expected closing, as the two go together.
struct KeyCase
{
    const char* mName;
    int mKeyCode;
    int mModifiers;
    bool mCloseOnEscape;
    bool mConsumed;
};

class TopLevelKeyTest : public TopLevelTest, public ::testing::WithParamInterface<KeyCase>
{
};

TEST_P(TopLevelKeyTest, OnlyAPlainEscapeClosesAndOnlyWithItsFlag)
{
    mParent.setSize(200, 100);
    ATopLevelComponent& popup = MakePopup(false, GetParam().mCloseOnEscape);
    popup.OpenComponent("");
    const juce::KeyPress key(GetParam().mKeyCode, juce::ModifierKeys(GetParam().mModifiers), 0);
    // Called directly, so neither a window nor the focus is needed here. The return value tells
    // JUCE whether to offer the key to the parent.
    EXPECT_EQ(popup.keyPressed(key), GetParam().mConsumed);
    EXPECT_EQ(popup.isVisible(), !GetParam().mConsumed);
    EXPECT_EQ(popup.GetTransparentPanel().isVisible(), !GetParam().mConsumed);
}

// The first case alone closes. The second drops only the flag, the next three add one modifier
// each with the flag set, and the last two show that the flag does not make other keys close the
// pop-up.
INSTANTIATE_TEST_SUITE_P(
    Keys, TopLevelKeyTest,
    ::testing::Values(KeyCase{"Escape", juce::KeyPress::escapeKey, 0, true, true},
                      KeyCase{"EscapeWithoutTheFlag", juce::KeyPress::escapeKey, 0, false, false},
                      KeyCase{"ShiftEscape", juce::KeyPress::escapeKey, juce::ModifierKeys::shiftModifier, true, false},
                      KeyCase{"CtrlEscape", juce::KeyPress::escapeKey, juce::ModifierKeys::ctrlModifier, true, false},
                      KeyCase{"AltEscape", juce::KeyPress::escapeKey, juce::ModifierKeys::altModifier, true, false},
                      KeyCase{"Return", juce::KeyPress::returnKey, 0, true, false},
                      KeyCase{"Space", juce::KeyPress::spaceKey, 0, true, false}),
    [](const auto& info) { return std::string(info.param.mName); });

// The parameter is the pop-up's closeOnClick flag.
class TopLevelClickTest : public TopLevelTest, public ::testing::WithParamInterface<bool>
{
};

// The panel reports at the press; the line is written whether it closes or not.
TEST_P(TopLevelClickTest, PressOnThePanelLogsAndClosesOnlyWithItsFlag)
{
    mParent.setSize(200, 100);
    ATopLevelComponent& popup = MakePopup(GetParam(), false);
    popup.OpenComponent("");
    SmartComponent& panel = popup.GetTransparentPanel();
    // No release follows: the panel reacts to the press alone, as its IsClickOnMouseDown says.
    panel.mouseDown(MouseAt(panel, 5, 5));
    // Exactly one line is expected, so a press that was reported twice would fail here too.
    EXPECT_EQ(mLog.Matching({"| gui", "| info", "Click on transparent panel pop_TransparentPanel"}).size(), 1u);
    EXPECT_EQ(popup.isVisible(), !GetParam());
    EXPECT_EQ(panel.isVisible(), !GetParam());
}

INSTANTIATE_TEST_SUITE_P(CloseOnClick, TopLevelClickTest, ::testing::Bool());

// closeOnClick is set, so what keeps the pop-up open is the check of which component was clicked,
// not the flag.
TEST_F(TopLevelTest, ClicksOnThePopupOrItsParentNeverClose)
{
    mParent.setSize(200, 100);
    ATopLevelComponent& popup = MakePopup(true, false);
    popup.OpenComponent("");
    // The cast gives the braced list one element type. With an ATopLevelComponent pointer beside
    // SmartComponent pointers the type could not be deduced.
    for (SmartComponent* clicked : {static_cast<SmartComponent*>(&popup), &mParent, &mSibling})
    {
        // Each component is tried twice: by a click on it, then by calling the pop-up's handler
        // directly with that component as the sender.
        ClickAt(*clicked, 1, 1);
        popup.onSmartComponentClicked(clicked, MouseAt(*clicked, 1, 1));
    }
    EXPECT_TRUE(popup.isVisible());
    EXPECT_TRUE(mLog.Matching({"Click on transparent panel"}).empty());
}

// Dimming paints the panel black at half alpha, and switching it off brings back the fully
// transparent colour. Neither needs the pop-up to be open.
TEST_F(TopLevelTest, DimmingSwitchesThePanelColour)
{
    ATopLevelComponent& popup = MakePopup(false, false);
    popup.SetBackgroundDimmed(true);
    EXPECT_EQ(popup.GetTransparentPanel().GetBackgroundColour(), juce::Colours::black.withAlpha(0.5f));
    popup.SetBackgroundDimmed(false);
    EXPECT_EQ(popup.GetTransparentPanel().GetBackgroundColour(), juce::Colour(0x00FFFFFF));
}

TEST_F(TopLevelTest, ParentThatIsNoSmartComponentFailsWithItsText)
{
    // Declared before the pop-up so that the parent outlives its child.
    juce::Component plain;
    ATopLevelComponent popup("lost", false, false);
    plain.addChildComponent(popup);
    try
    {
        popup.UpdateAfterChildrenLoading();
        FAIL() << "no exception";
    }
    catch (const CException& error)
    {
        const std::string what = error.what();
        // Compares the text before the first bracket, so whatever follows it is not pinned. With
        // no bracket, find gives npos and substr keeps the whole text.
        EXPECT_EQ(what.substr(0, what.find('(')), "The parent component of toplevel lost should be a smartcomponent");
    }
    // The panel must not be left in some parent after the failure.
    EXPECT_EQ(popup.GetTransparentPanel().getParentComponent(), nullptr);
}

TEST_F(TopLevelTest, PopupGoneBeforeItsParentLeavesNothingBehind)
{
    mParent.setSize(200, 100);
    MakePopup(true, false).OpenComponent("");
    mPopup.reset();
    // The one child left is the sibling, so the pop-up took its panel out of the parent as well.
    EXPECT_EQ(mParent.getNumChildComponents(), 1);
    // A click on the parent after the pop-up is gone would call into freed memory if the parent
    // still held it as a listener.
    ClickAt(mParent, 1, 1);
}
} // namespace
} // namespace Quindel::JuceQuindelLib
