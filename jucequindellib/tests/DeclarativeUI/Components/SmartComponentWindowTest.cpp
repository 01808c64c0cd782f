/*
 * Drives a window through its native peer to check that a click lands on the child under the mouse
 * and is reported to that child's listener, not to the parent's. The window has to be made visible
 * before the click, since the test needs its peer and a button that is showing. The component tree
 * belongs to the test, and the window only borrows it.
 */
#include "DeclarativeUI/Components/SmartComponent.h"

#include "SmartComponentTestSupport.h"

#include <gtest/gtest.h>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
namespace
{
using Testing::AddChild;
using Testing::RecordingListener;

// Sends a press and a release through the window's peer at a point of the
// component, as the windowing system would.
void ClickThroughPeer(juce::ComponentPeer& peer, juce::Component& target, juce::Point<int> local)
{
    // The point goes from the component to the screen and from there to the peer, so the button's
    // place inside the window is accounted for.
    const auto onPeer = peer.globalToLocal(target.localPointToGlobal(local.toFloat()));
    const auto mouse = juce::MouseInputSource::InputSourceType::mouse;
    auto time = juce::Time::currentTimeMillis();
    peer.handleMouseEvent(mouse, onPeer, juce::ModifierKeys::leftButtonModifier,
                          juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, time);
    peer.handleMouseEvent(mouse, onPeer, juce::ModifierKeys::noModifiers, juce::MouseInputSource::defaultPressure,
                          juce::MouseInputSource::defaultOrientation, time + 10);
}

TEST(SmartComponentWindow, ClickReachesTheListenerOfTheComponentUnderTheMouse)
{
    auto journal = std::make_shared<std::vector<std::string>>();
    RecordingListener onRoot("root-listener", journal);
    RecordingListener onButton("button-listener", journal);
    SmartComponent root("root");
    root.setSize(200, 100);
    SmartComponent* button = AddChild(root, "button", {20, 20, 50, 30});
    root.AddListener(&onRoot);
    button->AddListener(&onButton);

    juce::DocumentWindow window("smart", juce::Colours::black, juce::DocumentWindow::closeButton);
    window.setUsingNativeTitleBar(false);
    window.setContentNonOwned(&root, true);
    window.setVisible(true);
    juce::ComponentPeer* peer = window.getPeer();
    ASSERT_NE(peer, nullptr);
    ASSERT_TRUE(button->isShowing());

    // Entries left by showing and laying out the window do not belong to the click.
    journal->clear();
    ClickThroughPeer(*peer, *button, {10, 10});
    std::vector<std::string> clicks;
    for (const std::string& entry : *journal)
        if (entry.find(".Clicked ") != std::string::npos || entry.find(".MouseDown ") != std::string::npos ||
            entry.find(".MouseUp ") != std::string::npos)
            clicks.push_back(entry);
    // Clicked comes before MouseUp, and an entry of these three kinds from root-listener would
    // break the equality.
    EXPECT_EQ(clicks, (std::vector<std::string>{"button-listener.MouseDown button", "button-listener.Clicked button",
                                                "button-listener.MouseUp button"}));

    // The window gives up root while both still exist, and the listeners are taken off before root
    // is destroyed.
    window.clearContentComponent();
    root.RemoveListener(&onRoot);
    button->RemoveListener(&onButton);
}
} // namespace
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
