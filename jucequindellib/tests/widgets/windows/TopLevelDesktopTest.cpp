// The pop-up in a real window on the display: it takes the keyboard focus
// when it opens, real keys and presses reach it through the window's peer.
#include "widgets/windows/ATopLevelComponent.h"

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
    void Show(bool closeOnClick, bool closeOnEscape)
    {
        mPopup = std::make_unique<ATopLevelComponent>("pop", closeOnClick, closeOnEscape);
        mPopup->setSize(100, 50);
        mContent.setSize(300, 200);
        mContent.addChildComponent(*mPopup);
        mPopup->UpdateAfterChildrenLoading();
        mWindow.setUsingNativeTitleBar(false);
        mWindow.setContentNonOwned(&mContent, true);
        mWindow.setVisible(true);
        mWindow.toFront(true);
        ASSERT_NE(mWindow.getPeer(), nullptr);
    }

    ~TopLevelDesktopTest() override
    {
        mWindow.clearContentComponent();
        mPopup.reset();
    }

    juce::ComponentPeer& Peer() { return *mWindow.getPeer(); }

    // A press and a release at a point of the content, as the windowing
    // system sends them.
    void Click(juce::Point<int> inContent)
    {
        const auto onPeer = Peer().globalToLocal(mContent.localPointToGlobal(inContent.toFloat()));
        const auto mouse = juce::MouseInputSource::InputSourceType::mouse;
        const auto time = juce::Time::currentTimeMillis();
        Peer().handleMouseEvent(mouse, onPeer, juce::ModifierKeys::leftButtonModifier,
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                time);
        Peer().handleMouseEvent(mouse, onPeer, juce::ModifierKeys::noModifiers, juce::MouseInputSource::defaultPressure,
                                juce::MouseInputSource::defaultOrientation, time + 10);
    }

    SmartComponent mContent{"content"};
    juce::DocumentWindow mWindow{"toplevel", juce::Colours::black, juce::DocumentWindow::closeButton};
    std::unique_ptr<ATopLevelComponent> mPopup;
};

TEST_F(TopLevelDesktopTest, OpeningGivesThePopupTheKeyboardFocus)
{
    Show(false, true);
    mPopup->OpenComponent("");
    EXPECT_TRUE(mPopup->hasKeyboardFocus(false));
}

TEST_F(TopLevelDesktopTest, RealEscapeClosesAndEscapeWithAModifierPassesOn)
{
    Show(false, true);
    for (const int modifier :
         {juce::ModifierKeys::shiftModifier, juce::ModifierKeys::ctrlModifier, juce::ModifierKeys::altModifier})
    {
        mPopup->OpenComponent("");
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
    ASSERT_EQ(mPopup->getBounds(), juce::Rectangle<int>(100, 75, 100, 50));
    Click({150, 100});
    EXPECT_TRUE(mPopup->isVisible());
    Click({10, 10});
    EXPECT_FALSE(mPopup->isVisible());
    EXPECT_FALSE(mPopup->GetTransparentPanel().isVisible());
}
} // namespace
} // namespace Quindel::JuceQuindelLib
