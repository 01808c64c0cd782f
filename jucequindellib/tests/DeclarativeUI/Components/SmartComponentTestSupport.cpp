/*
 * Turns the notifications of a component into lines of text that a test can compare, and builds
 * the mouse events and child components such tests need. The listener's handlers all go through
 * Record, which appends to a journal held by shared pointer. Several listeners can therefore write
 * to one journal, and the order of its entries is the order of the calls across them. Clicks and
 * deletions can also run an action set by the test, after their entry is written.
 */
#include "SmartComponentTestSupport.h"

namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
{
RecordingListener::RecordingListener(const std::string& name, Journal journal)
    : ISmartComponentListener(name), mJournal(std::move(journal))
{
}

void RecordingListener::Record(const std::string& call, SmartComponent* component, const std::string& argument)
{
    // The name is copied into the entry, so the text stays valid after the component is gone. A
    // click on "button" heard by "button-listener" reads "button-listener.Clicked button".
    std::string entry = GetListenerName() + "." + call + " " + component->getName().toStdString();
    if (!argument.empty())
        entry += " " + argument;
    mJournal->push_back(entry);
}

void RecordingListener::onSmartComponentClicked(SmartComponent* component, const juce::MouseEvent& event)
{
    Record("Clicked", component);
    // Calling an empty std::function throws, so an unset action is skipped.
    if (mOnCallback)
        mOnCallback(component);
}

void RecordingListener::onSmartComponentDoubleClicked(SmartComponent* component, const juce::MouseEvent& event)
{
    Record("DoubleClicked", component);
}

void RecordingListener::onSmartComponentMouseEnter(SmartComponent* component, const juce::MouseEvent& event)
{
    Record("MouseEnter", component);
}

void RecordingListener::onSmartComponentMouseExit(SmartComponent* component, const juce::MouseEvent& event)
{
    Record("MouseExit", component);
}

void RecordingListener::onSmartComponentMouseDown(SmartComponent* component, const juce::MouseEvent& event)
{
    Record("MouseDown", component);
}

void RecordingListener::onSmartComponentMouseUp(SmartComponent* component, const juce::MouseEvent& event)
{
    Record("MouseUp", component);
}

void RecordingListener::onSmartComponentMouseDrag(SmartComponent* component, const juce::MouseEvent& event)
{
    Record("MouseDrag", component);
}

void RecordingListener::onSmartComponentMouseMove(SmartComponent* component, const juce::MouseEvent& event)
{
    Record("MouseMove", component);
}

void RecordingListener::onSmartComponentResized(SmartComponent* component)
{
    Record("Resized", component);
}

void RecordingListener::onSmartComponentMoved(SmartComponent* component)
{
    Record("Moved", component);
}

bool RecordingListener::canSmartComponentBeVisible(SmartComponent* component, bool visible)
{
    Record("CanBeVisible", component, visible ? "1" : "0");
    // The answer is the same for showing and for hiding, and a refused request is in the journal
    // too.
    return mAllowVisibility;
}

void RecordingListener::onSmartComponentVisibilityChanged(SmartComponent* component, bool showing)
{
    Record("VisibilityChanged", component, showing ? "1" : "0");
}

void RecordingListener::onSmartComponentDeleted(SmartComponent* component)
{
    Record("Deleted", component);
    if (mOnCallback)
        mOnCallback(component);
}

juce::MouseEvent MakeMouseEvent(juce::Component& component, int x, int y)
{
    const juce::Point<float> position(static_cast<float>(x), static_cast<float>(y));
    const juce::Time now = juce::Time::getCurrentTime();
    // Position and time are each given twice, for the event and for its mouse-down, which with a
    // click count of 1 and no drag makes a single click on the spot.
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), position, juce::ModifierKeys(),
                            juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                            juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                            juce::MouseInputSource::defaultTiltY, &component, &component, now, position, now, 1, false);
}

SmartComponent* AddChild(SmartComponent& parent, const std::string& name, juce::Rectangle<int> bounds)
{
    auto child = std::make_unique<SmartComponent>(name);
    child->setBounds(bounds);
    parent.addAndMakeVisible(*child);
    SmartComponent* const raw = child.release();
    // From here the parent is the owner, so the caller must not delete the returned pointer.
    parent.AddSmartChild(raw);
    return raw;
}
} // namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
