/*
 * Builds mouse events for tests and delivers them in two ways. MouseAt, ClickAt and DragThrough
 * use MouseEventMaker and call the component's mouse methods directly, so no window is needed.
 * SendThroughPeer instead hands raw input to the window's peer and lets JUCE find the component
 * under the pointer, which also updates hovering. ScopedModifiers covers code that reads the
 * global modifier state rather than the event.
 */
#include "MouseEvents.h"

namespace Quindel::JuceQuindelLib::Testing
{
MouseEventMaker::MouseEventMaker(juce::Component& component, float x, float y)
    : mComponent(component), mPosition(x, y), mDownPosition(x, y)
{
}

MouseEventMaker& MouseEventMaker::DownAt(float x, float y)
{
    mDownPosition = {x, y};
    return *this;
}

MouseEventMaker& MouseEventMaker::Modifiers(juce::ModifierKeys modifiers)
{
    mModifiers = modifiers;
    return *this;
}

MouseEventMaker& MouseEventMaker::RightButton()
{
    // The held button is dropped first, since the default is the left one and both would otherwise
    // be down. Keyboard modifiers set earlier survive.
    mModifiers = mModifiers.withoutMouseButtons().withFlags(juce::ModifierKeys::rightButtonModifier);
    return *this;
}

MouseEventMaker& MouseEventMaker::WithKeys(int keyFlags)
{
    mModifiers = mModifiers.withFlags(keyFlags);
    return *this;
}

MouseEventMaker& MouseEventMaker::Clicks(int clicks)
{
    mClicks = clicks;
    return *this;
}

MouseEventMaker& MouseEventMaker::Dragged()
{
    mDragged = true;
    return *this;
}

MouseEventMaker& MouseEventMaker::At(juce::Time time)
{
    mTime = time;
    return *this;
}

juce::MouseEvent MouseEventMaker::Make() const
{
    // The component is both the event's target and its originator, and mTime is both event time
    // and press time, so the event shows no time passed since the press.
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), mPosition, mModifiers,
                            juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                            juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                            juce::MouseInputSource::defaultTiltY, &mComponent, &mComponent, mTime, mDownPosition, mTime,
                            mClicks, mDragged);
}

juce::MouseEvent MouseAt(juce::Component& component, float x, float y, juce::ModifierKeys modifiers)
{
    return MouseEventMaker(component, x, y).Modifiers(modifiers);
}

void ClickAt(juce::Component& component, float x, float y, juce::ModifierKeys modifiers)
{
    // A direct call skips hit testing, hover state and mouse listeners. The release still carries
    // the button, as JUCE's own mouseUp events do.
    component.mouseDown(MouseAt(component, x, y, modifiers));
    component.mouseUp(MouseAt(component, x, y, modifiers));
}

void DragThrough(juce::Component& component, juce::Point<float> from, const std::vector<juce::Point<float>>& points,
                 juce::ModifierKeys modifiers)
{
    component.mouseDown(MouseAt(component, from.x, from.y, modifiers));
    juce::Point<float> last = from;
    for (const juce::Point<float> point : points)
    {
        // Each drag keeps the original press position, so distances are measured from the start.
        // From (1, 1) through (5, 1) and (9, 1), the second drag is 8 away from the press, not 4.
        component.mouseDrag(
            MouseEventMaker(component, point.x, point.y).DownAt(from.x, from.y).Modifiers(modifiers).Dragged());
        last = point;
    }
    MouseEventMaker release(component, last.x, last.y);
    release.DownAt(from.x, from.y).Modifiers(modifiers);
    // Without points, last is still from, and the release counts as a plain click rather than the
    // end of a drag.
    if (!points.empty())
        release.Dragged();
    component.mouseUp(release);
}

ScopedModifiers::ScopedModifiers(juce::ModifierKeys modifiers) : mSaved(juce::ModifierKeys::currentModifiers)
{
    juce::ModifierKeys::currentModifiers = modifiers;
}

ScopedModifiers::~ScopedModifiers()
{
    juce::ModifierKeys::currentModifiers = mSaved;
}
void PointAndClickThroughPeer(juce::Component& component, juce::Point<int> local)
{
    // Buttons act only while the display's pointer is over them.
    const auto time = juce::Time::currentTimeMillis();
    // The move comes first so that the component is hovered when the press arrives. The times rise
    // by 5 ms a step to keep the three events in order.
    SendThroughPeer(component, local, juce::ModifierKeys::noModifiers, time);
    SendThroughPeer(component, local, juce::ModifierKeys::leftButtonModifier, time + 5);
    SendThroughPeer(component, local, juce::ModifierKeys::noModifiers, time + 10);
}

void SendThroughPeer(juce::Component& component, juce::Point<int> local, juce::ModifierKeys buttons, juce::int64 time)
{
    juce::ComponentPeer* peer = component.getPeer();
    jassert(peer != nullptr);
    const juce::Point<int> global = component.localPointToGlobal(local);
    // The desktop takes global coordinates while the peer expects its own, so the point is
    // converted twice. The pointer is moved before the event is handled, so code that asks for the
    // mouse position finds it there.
    juce::Desktop::setMousePosition(global);
    peer->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, peer->globalToLocal(global.toFloat()),
                           buttons, juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                           time);
}
} // namespace Quindel::JuceQuindelLib::Testing
