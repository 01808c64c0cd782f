// The message area's two named slots: the message window sized to its text
// and centred over a dimmed parent, and the notification box.
#include "MouseEvents.h"

#include "DeclarativeUI/Signals/SignalSlotEntry.h"
#include "widgets/messages/MessageManager.h"

#include <boost/any.hpp>
#include <gtest/gtest.h>

#include <string>

namespace Quindel::JuceQuindelLib
{
namespace
{
using DeclarativeUI::SmartComponent;
using Testing::MouseAt;

constexpr float kFontHeight = 20.0f;

// A 300 x 200 parent with the area at its bottom, in a 20-pixel font.
class MessageWindowTest : public ::testing::Test
{
protected:
    // The area gets its bounds and font here but no parent, so a test can send messages to an
    // unattached area first. Bounds and font belong to a parent 300 pixels wide, the width that
    // later scaling starts from.
    MessageWindowTest()
    {
        mParent.setSize(300, 200);
        mArea.setBounds(0, 180, 300, 20);
        mArea.SetFont(juce::Font(kFontHeight));
    }

    // The area must be a child of the parent before UpdateAfterChildrenLoading runs, since the
    // window and the box are placed in the area's parent, not in the area. Tests call this once,
    // before they send any text they expect to see.
    void Attach()
    {
        mParent.addAndMakeVisible(mArea);
        mArea.UpdateAfterChildrenLoading();
    }

    // Sends the text to one of the area's string slots, as a "connect" does.
    void Send(const std::string& slot, const std::string& text)
    {
        // The assertions return from Send alone, so the calling test runs on after a failure. The
        // type is checked before the cast because boost::any_cast to a type other than the exact
        // one held throws.
        DeclarativeUI::SignalSlotEntry entry;
        ASSERT_TRUE(mArea.GetSlot(slot, entry)) << slot;
        ASSERT_EQ(entry.mType, DeclarativeUI::kSignalString);
        boost::any_cast<DeclarativeUI::Slot<void(const std::string&)>>(entry.mHandle)(text);
    }

    ATopLevelComponent& Window() { return mArea.GetMessageWindow(); }

    // The area is declared after its parent and so destroyed before it. The opposite order has its
    // own test at the end.
    SmartComponent mParent{"parent"};
    MessageManager mArea{"Message Manager"};
};

// One text and the window width it must give. The name becomes the last part of the test's name,
// so it may hold only letters, digits and underscores, and must differ from case to case.
struct WindowCase
{
    const char* mName;
    std::string mText;
    // The full width of the window, with the 40 pixels around the text already added.
    int mWidth;
};

class MessageWindowSizeTest : public MessageWindowTest, public ::testing::WithParamInterface<WindowCase>
{
};

// Height: the font's 20 pixels + 46; width: the text + 40, at most the parent's.
TEST_P(MessageWindowSizeTest, OpensCentredOverADimmedParent)
{
    Attach();
    Send("show-msg-window", GetParam().mText);
    ATopLevelComponent& window = Window();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.GetText(), GetParam().mText);
    // The box receives the same text although it stays hidden, as the last check of this test
    // confirms.
    EXPECT_EQ(mArea.GetNotification().GetText(), GetParam().mText);
    // The parent's centre is (150, 100). The empty text gives x 150 - 20 = 130 and y 100 - 33 =
    // 67, so the bounds are (130, 67, 40, 66); the widest one starts at x 0 and fills the parent's
    // 300 pixels.
    EXPECT_EQ(window.getBounds(),
              juce::Rectangle<int>(150 - GetParam().mWidth / 2, 100 - 66 / 2, GetParam().mWidth, 66));
    SmartComponent& panel = window.GetTransparentPanel();
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.getBounds(), juce::Rectangle<int>(0, 0, 300, 200));
    EXPECT_EQ(panel.GetBackgroundColour(), juce::Colours::black.withAlpha(0.5f));
    EXPECT_FALSE(mArea.GetNotification().isVisible());
}

// The width of "Saved" is measured with the same font rather than written as a number, so the case
// holds for whatever typeface the machine supplies. The 80 letters exist to run past the parent's
// width and reach the limit of 300.
INSTANTIATE_TEST_SUITE_P(Texts, MessageWindowSizeTest,
                         ::testing::Values(WindowCase{"Empty", "", 40},
                                           WindowCase{"Short", "Saved",
                                                      juce::Font(kFontHeight).getStringWidth("Saved") + 40},
                                           WindowCase{"WiderThanTheParent", std::string(80, 'W'), 300}),
                         [](const auto& info) { return std::string(info.param.mName); });

TEST_F(MessageWindowTest, PressOnTheDimmedPanelClosesTheWindowAndEscapeDoesNot)
{
    Attach();
    Send("show-msg-window", "Saved");
    // False means the key was not consumed, so it can travel on to other components.
    EXPECT_FALSE(Window().keyPressed(juce::KeyPress(juce::KeyPress::escapeKey)));
    EXPECT_TRUE(Window().isVisible());
    SmartComponent& panel = Window().GetTransparentPanel();
    // The press is handed straight to the panel, with no hit test in between. Closing must hide
    // the window and the panel together, or the parent would stay dimmed.
    panel.mouseDown(MouseAt(panel, 2, 2));
    EXPECT_FALSE(Window().isVisible());
    EXPECT_FALSE(panel.isVisible());
}

// The second text is sent while the window is still open, with no close between. The width is
// checked as well as the text, because a window that kept its first size would not fit the new
// words.
TEST_F(MessageWindowTest, NewTextReplacesTheShownOneAtOnce)
{
    Attach();
    Send("show-msg-window", "first");
    Send("show-msg-window", "second");
    EXPECT_EQ(Window().GetText(), "second");
    EXPECT_EQ(Window().getWidth(), juce::Font(kFontHeight).getStringWidth("second") + 40);
    EXPECT_TRUE(Window().isVisible());
}

// Attach is deliberately not called. Send still asserts that both slots can be found, so
// connecting is possible this early; the text is dropped rather than kept for later, which the
// empty string shows.
TEST_F(MessageWindowTest, SlotsDoNothingBeforeTheAreaHasAParent)
{
    Send("show-msg-window", "early");
    Send("show-msg-notif", "early");
    EXPECT_FALSE(Window().isVisible());
    EXPECT_EQ(Window().GetText(), "");
    EXPECT_FALSE(mArea.GetNotification().isVisible());
}

TEST_F(MessageWindowTest, NotificationSlotShowsTheBoxAtTheAreasBounds)
{
    Attach();
    Send("show-msg-notif", "Hello");
    SmartComponent& box = mArea.GetNotification();
    EXPECT_TRUE(box.isVisible());
    EXPECT_EQ(box.GetText(), "Hello");
    // These are the area's own bounds, read in the parent's coordinates, since the box is a
    // sibling of the area and not its child.
    EXPECT_EQ(box.getBounds(), juce::Rectangle<int>(0, 180, 300, 20));
    EXPECT_FALSE(Window().GetTransparentPanel().isVisible());
    mArea.HideNotification();
    EXPECT_FALSE(box.isVisible());
}

// The font follows the parent's width: twice as wide a parent, twice the
// height, and the box's bounds scale with it.
TEST_F(MessageWindowTest, NotificationFontAndBoundsFollowTheParentsWidth)
{
    Attach();
    // The parent grows after Attach, so 300 stays the reference width. The factor is 600 / 300 =
    // 2: the font goes from 20 to 40, the top from 180 to 360 and the height from 20 to 40.
    mParent.setSize(600, 400);
    Send("show-msg-notif", "Hello");
    EXPECT_FLOAT_EQ(mArea.GetNotification().GetFont().getHeight(), 2.0f * kFontHeight);
    EXPECT_EQ(mArea.GetNotification().getBounds(), juce::Rectangle<int>(0, 360, 600, 40));
}

// The builder owns the area and the tree its parent: either may go first.
TEST(MessageAreaLifetimeTest, TheParentAndTheAreaMayGoInEitherOrder)
{
    for (const bool parentFirst : {true, false})
    {
        SCOPED_TRACE(parentFirst ? "parent first" : "area first");
        auto parent = std::make_unique<SmartComponent>("parent");
        parent->setSize(300, 200);
        auto area = std::make_unique<MessageManager>("Message Manager");
        area->setBounds(0, 180, 300, 20);
        area->SetFont(juce::Font(kFontHeight));
        parent->addAndMakeVisible(*area);
        area->UpdateAfterChildrenLoading();
        // Both pop-ups must really hang from the parent before anything is destroyed, otherwise
        // the checks below would pass without testing the separation.
        ASSERT_EQ(area->GetNotification().getParentComponent(), parent.get());
        ASSERT_EQ(area->GetMessageWindow().getParentComponent(), parent.get());
        if (parentFirst)
        {
            // The area outlives its parent here. Both show calls must then leave the texts empty
            // and not touch the destroyed parent.
            parent.reset();
            area->ShowMessage("after");
            area->ShowMessageWindow("after");
            EXPECT_FALSE(area->GetNotification().isVisible());
            EXPECT_EQ(area->GetMessageWindow().getParentComponent(), nullptr);
            EXPECT_EQ(area->GetMessageWindow().GetText(), "") << "an area without parent shows nothing";
            EXPECT_EQ(area->GetNotification().GetText(), "");
            // A later parent takes the area in again.
            SmartComponent later("later");
            later.setSize(300, 200);
            later.addAndMakeVisible(*area);
            // UpdateAfterChildrenLoading is not called a second time, so joining the new parent
            // has to happen through the add or through this call.
            area->ShowMessage("again");
            EXPECT_EQ(area->GetNotification().getParentComponent(), &later);
            EXPECT_TRUE(area->GetNotification().isVisible());
            EXPECT_EQ(area->GetNotification().GetText(), "again");
            // The address is taken while the box exists and is only compared afterwards, never
            // followed. An index of -1 means the parent no longer lists it, so no dangling child
            // is left behind.
            const juce::Component* notification = &area->GetNotification();
            area.reset();
            EXPECT_EQ(later.getIndexOfChildComponent(notification), -1);
        }
        else
        {
            const juce::Component* window = &area->GetMessageWindow();
            area.reset();
            EXPECT_EQ(parent->getIndexOfChildComponent(window), -1) << "the window leaves with the area";
            parent.reset();
        }
    }
}
} // namespace
} // namespace Quindel::JuceQuindelLib
