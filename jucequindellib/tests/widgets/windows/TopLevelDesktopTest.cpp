// The pop-up in a real window on the display: it takes the keyboard focus
// when it opens, real keys and presses reach it through the window's peer.
#include "WidgetEnvironment.h"

#include "widgets/buttons/Button.h"
#include "widgets/windows/AWindow.h"

#include <gtest/gtest.h>

#include <memory>

namespace Quindel::JuceQuindelLib
{
namespace
{
using DeclarativeUI::SmartComponent;

// A 300 x 200 window whose content holds a 100 x 50 pop-up.
class TopLevelDesktopTest : public ::testing::Test
{
protected:
    // Builds a plain pop-up with the two closing flags and hands it to the overload below, which
    // also takes an AWindow.
    void Show(bool closeOnClick, bool closeOnEscape)
    {
        Show(std::make_unique<ATopLevelComponent>("pop", closeOnClick, closeOnEscape));
    }
    void Show(std::unique_ptr<ATopLevelComponent> popup)
    {
        // The fixture owns the pop-up, because adding a component to a JUCE parent does not
        // transfer ownership.
        mPopup = std::move(popup);
        mPopup->setSize(100, 50);
        mContent.setSize(300, 200);
        // addChildComponent leaves the pop-up hidden, so it is OpenComponent in the test that
        // first shows it.
        mContent.addChildComponent(*mPopup);
        // This has to come after the pop-up is in mContent, since the step puts the transparent
        // panel into the pop-up's parent.
        mPopup->UpdateAfterChildrenLoading();
        mWindow.setUsingNativeTitleBar(false);
        // The window resizes itself to fit the 300 x 200 content but does not delete it, as
        // mContent is a member of the fixture.
        mWindow.setContentNonOwned(&mContent, true);
        mWindow.setVisible(true);
        mWindow.toFront(true);
        ASSERT_NE(mWindow.getPeer(), nullptr);
    }

    ~TopLevelDesktopTest() override
    {
        // The window lets go of the content first, then the pop-up is freed while its parent
        // mContent still lives. The members follow in reverse order of declaration, so the
        // environment goes last.
        mWindow.clearContentComponent();
        mPopup.reset();
    }

    // Valid only after Show, which checks that the window has a peer.
    juce::ComponentPeer& Peer() { return *mWindow.getPeer(); }

    // The pointer moved to a point of the content, then a press and a
    // release there as the windowing system sends them: the widgets that
    // ask whether the pointer is over them read the display's pointer.
    void Click(juce::Point<int> inContent)
    {
        juce::Desktop::setMousePosition(mContent.localPointToGlobal(inContent));
        // The peer expects positions relative to itself, so the content point goes through screen
        // coordinates. This also accounts for the title bar that JUCE draws inside the window
        // above the content.
        const auto onPeer = Peer().globalToLocal(mContent.localPointToGlobal(inContent.toFloat()));
        const auto mouse = juce::MouseInputSource::InputSourceType::mouse;
        const auto time = juce::Time::currentTimeMillis();
        // JUCE tells a press from a release by the change in the button modifiers: the left button
        // held here, then no modifiers 10 ms later.
        Peer().handleMouseEvent(mouse, onPeer, juce::ModifierKeys::leftButtonModifier,
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                time);
        Peer().handleMouseEvent(mouse, onPeer, juce::ModifierKeys::noModifiers, juce::MouseInputSource::defaultPressure,
                                juce::MouseInputSource::defaultOrientation, time + 10);
    }

    Testing::WidgetEnvironment mEnvironment;
    SmartComponent mContent{"content"};
    juce::DocumentWindow mWindow{"toplevel", juce::Colours::black, juce::DocumentWindow::closeButton};
    std::unique_ptr<ATopLevelComponent> mPopup;
};

TEST_F(TopLevelDesktopTest, OpeningGivesThePopupTheKeyboardFocus)
{
    Show(false, true);
    mPopup->OpenComponent("");
    // The false argument leaves children out: the pop-up itself must hold the focus.
    EXPECT_TRUE(mPopup->hasKeyboardFocus(false));
}

TEST_F(TopLevelDesktopTest, RealEscapeClosesAndEscapeWithAModifierPassesOn)
{
    Show(false, true);
    for (const int modifier :
         {juce::ModifierKeys::shiftModifier, juce::ModifierKeys::ctrlModifier, juce::ModifierKeys::altModifier})
    {
        mPopup->OpenComponent("");
        // A false result means that nothing from the focused component up through its parents used
        // the key.
        EXPECT_FALSE(Peer().handleKeyPress(juce::KeyPress(juce::KeyPress::escapeKey, juce::ModifierKeys(modifier), 0)))
            << modifier;
        EXPECT_TRUE(mPopup->isVisible()) << modifier;
    }
    EXPECT_TRUE(Peer().handleKeyPress(juce::KeyPress(juce::KeyPress::escapeKey)));
    EXPECT_FALSE(mPopup->isVisible());
    EXPECT_FALSE(mPopup->GetTransparentPanel().isVisible());
}

TEST_F(TopLevelDesktopTest, PressBesideThePopupClosesItAndAPressOnItDoesNot)
{
    Show(true, false);
    mPopup->OpenComponent("");
    // Centred in 300 x 200: x is 150 - 50 = 100 and y is 100 - 25 = 75. The press at (150, 100)
    // therefore lands on the pop-up and the one at (10, 10) on the panel around it.
    ASSERT_EQ(mPopup->getBounds(), juce::Rectangle<int>(100, 75, 100, 50));
    Click({150, 100});
    EXPECT_TRUE(mPopup->isVisible());
    Click({10, 10});
    EXPECT_FALSE(mPopup->isVisible());
    EXPECT_FALSE(mPopup->GetTransparentPanel().isVisible());
}
TEST_F(TopLevelDesktopTest, PressAndReleaseOnTheCloseButtonCloseTheWindow)
{
    Show(std::make_unique<AWindow>("win", "Title", 40));
    mPopup->OpenComponent("");
    // The cast holds because this test gave Show an AWindow.
    Button& close = *static_cast<AWindow&>(*mPopup).GetCloseButton();
    // A 40 high title leaves a margin of (40 - 40) / 2 = 0, so the 40 wide button starts at 100 -
    // 40 = 60.
    ASSERT_EQ(close.getBounds(), juce::Rectangle<int>(60, 0, 40, 40));
    // In the window this is (20, 45), below the button and the title, so the window must stay
    // open.
    Click({120, 120});
    EXPECT_TRUE(mPopup->isVisible());
    // The button's centre (20, 20) is (80, 20) in the window and (180, 95) in the content.
    Click(mContent.getLocalPoint(&close, juce::Point<int>(20, 20)));
    EXPECT_FALSE(mPopup->isVisible());
    EXPECT_FALSE(mPopup->GetTransparentPanel().isVisible());
}
} // namespace
} // namespace Quindel::JuceQuindelLib
