// A zoom drag in a real window: the pointer comes back to where it was pressed.
#include "ZoomTestSupport.h"

#include <gtest/gtest.h>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
constexpr auto kMouse = juce::MouseInputSource::InputSourceType::mouse;

class PeerMouse
{
public:
    explicit PeerMouse(juce::ComponentPeer& peer) : mPeer(peer) {}

    // Sends the event at a point of the component, as the windowing system would.
    void Send(juce::Component& target, juce::Point<int> local, juce::ModifierKeys buttons)
    {
        const auto onPeer = mPeer.globalToLocal(target.localPointToGlobal(local.toFloat()));
        mTime += 20;
        mPeer.handleMouseEvent(kMouse, onPeer, buttons, juce::MouseInputSource::defaultPressure,
                               juce::MouseInputSource::defaultOrientation, mTime);
    }

private:
    juce::ComponentPeer& mPeer;
    juce::int64 mTime = juce::Time::currentTimeMillis();
};

TEST(ZoomableWindow, AZoomDragPutsThePointerBackWhereItWasPressed)
{
    ZoomFixture fixture({0, 0, 300, 100}, {0, 0, 300, 100});
    juce::DocumentWindow window("zoom", juce::Colours::black, juce::DocumentWindow::closeButton);
    window.setUsingNativeTitleBar(false);
    window.setContentNonOwned(&fixture.mZoom, true);
    window.setTopLeftPosition(40, 40);
    window.setVisible(true);
    juce::ComponentPeer* peer = window.getPeer();
    ASSERT_NE(peer, nullptr);
    juce::Component& content = *fixture.mContent;
    ASSERT_TRUE(content.isShowing());

    // The pointer is where the press happens, as with a real mouse.
    const juce::Point<int> press = content.localPointToGlobal(juce::Point<int>(100, 20));
    juce::Desktop::setMousePosition(press);
    const ScopedModifiers ctrl(juce::ModifierKeys(juce::ModifierKeys::ctrlModifier));
    PeerMouse mouse(*peer);
    mouse.Send(content, {100, 20}, juce::ModifierKeys::leftButtonModifier);
    EXPECT_TRUE(juce::Desktop::getInstance().getMainMouseSource().isUnboundedMouseMovementEnabled());
    // The pointer travels on while the content zooms.
    juce::Desktop::setMousePosition(press + juce::Point<int>(150, 200));
    mouse.Send(content, {100, 120}, juce::ModifierKeys::leftButtonModifier);
    EXPECT_EQ(fixture.ContentBounds(), juce::Rectangle<int>(-100, 0, 600, 100));
    mouse.Send(content, {0, 120}, juce::ModifierKeys::noModifiers);

    EXPECT_FALSE(juce::Desktop::getInstance().getMainMouseSource().isUnboundedMouseMovementEnabled());
    EXPECT_EQ(juce::Desktop::getMousePosition(), press);
    window.clearContentComponent();
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
