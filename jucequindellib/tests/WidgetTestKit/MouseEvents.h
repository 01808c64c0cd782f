#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Quindel::JuceQuindelLib::Testing
{
// A synthetic mouse event on a component, from the main mouse source; the
// press position is the event's own unless one is given.
class MouseEventMaker
{
public:
    MouseEventMaker(juce::Component& component, float x, float y);

    MouseEventMaker& DownAt(float x, float y);
    // Replaces the modifiers (left button by default).
    MouseEventMaker& Modifiers(juce::ModifierKeys modifiers);
    MouseEventMaker& RightButton();
    // Adds keyboard modifiers to the button held.
    MouseEventMaker& WithKeys(int keyFlags);
    MouseEventMaker& Clicks(int clicks);
    MouseEventMaker& Dragged();
    MouseEventMaker& At(juce::Time time);

    juce::MouseEvent Make() const;
    operator juce::MouseEvent() const { return Make(); }

private:
    juce::Component& mComponent;
    juce::Point<float> mPosition;
    juce::Point<float> mDownPosition;
    juce::ModifierKeys mModifiers{juce::ModifierKeys::leftButtonModifier};
    int mClicks = 1;
    bool mDragged = false;
    juce::Time mTime{0};
};

// A left-button event at (x, y) of the component.
juce::MouseEvent MouseAt(juce::Component& component, float x, float y,
                         juce::ModifierKeys modifiers = juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier));

// mouseDown then mouseUp at (x, y), with the modifiers.
void ClickAt(juce::Component& component, float x, float y,
             juce::ModifierKeys modifiers = juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier));
// mouseDown at from, mouseDrag to each point, mouseUp at the last one.
void DragThrough(juce::Component& component, juce::Point<float> from, const std::vector<juce::Point<float>>& points,
                 juce::ModifierKeys modifiers = juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier));

// The display's pointer moved to a point of the component, then a move, a
// press and a release there sent through its window's peer, as the windowing
// system would: the component under the point gets them, hovered. The
// component must be on the desktop.
void PointAndClickThroughPeer(juce::Component& component, juce::Point<int> local);
// One event of the main mouse at a point of the component through its
// window's peer, the display's pointer moved there first: a move with no
// button down, else a press or a drag. The component must be on the desktop.
void SendThroughPeer(juce::Component& component, juce::Point<int> local, juce::ModifierKeys buttons, juce::int64 time);

// Sets juce::ModifierKeys::currentModifiers for its lifetime, then restores them.
class ScopedModifiers
{
public:
    explicit ScopedModifiers(juce::ModifierKeys modifiers);
    ~ScopedModifiers();
    ScopedModifiers(const ScopedModifiers&) = delete;
    ScopedModifiers& operator=(const ScopedModifiers&) = delete;

private:
    juce::ModifierKeys mSaved;
};
} // namespace Quindel::JuceQuindelLib::Testing
