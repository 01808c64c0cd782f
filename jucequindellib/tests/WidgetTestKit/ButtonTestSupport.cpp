/*
 * Helpers that drive a button and write down what it emits. A test makes a button from an XML
 * element, joins a SignalJournal to its signals, then sends mouse events or slot calls and
 * compares the journal's lines. The journal is itself a slot holder: Watch registers a recording
 * slot for the signal and then connects the two by name.
 */
#include "ButtonTestSupport.h"

#include "MouseEvents.h"

#include "DeclarativeUI/Signals/SignalConnector.h"

#include <gtest/gtest.h>

namespace Quindel::JuceQuindelLib::Testing
{
using namespace DeclarativeUI;

juce::MouseEvent MakeMouseEvent(juce::Component& component, int x, int y, bool rightButton)
{
    MouseEventMaker event(component, static_cast<float>(x), static_cast<float>(y));
    if (rightButton)
        event.RightButton();
    return event;
}

// The slot's name comes from the signal's, so "ToggleOn" is recorded by "RecordToggleOn". Watching
// the same signal on a second component reuses that slot, and the lines don't tell which component
// sent them.
void SignalJournal::Watch(SmartComponent& component, const std::string& signal, int type)
{
    const std::string slot = "Record" + signal;
    if (!HasSlot(slot))
    {
        switch (type)
        {
        // The signal name is captured by copy because the slot runs long after the reference
        // parameter has ended.
        case kSignalVoid: RegisterSlot(slot, type, Slot<void()>([this, signal] { mLines.push_back(signal); })); break;
        case kSignalInt:
            RegisterSlot(
                slot, type,
                Slot<void(int)>([this, signal](int value) { mLines.push_back(signal + " " + std::to_string(value)); }));
            break;
        case kSignalDouble:
            // juce::String keeps the number short: 0.5 is written "0.5", where std::to_string
            // would give "0.500000".
            RegisterSlot(slot, type,
                         Slot<void(double)>([this, signal](double value)
                                            { mLines.push_back(signal + " " + juce::String(value).toStdString()); }));
            break;
        case kSignalIntFloat:
            RegisterSlot(slot, type,
                         Slot<void(int, float)>(
                             [this, signal](int id, float value) {
                                 mLines.push_back(signal + " " + std::to_string(id) + " " +
                                                  juce::String(value).toStdString());
                             }));
            break;
        // FAIL returns from the method, so no connection is tried without a slot.
        default: FAIL() << "no recorder for type " << type;
        }
    }
    ASSERT_TRUE(SignalConnector(&component, this).Connect(signal, slot)) << signal;
}

void SignalJournal::WatchButton(SmartComponent& component)
{
    Watch(component, "ToggleStateChanged", kSignalInt);
    Watch(component, "ToggleOn", kSignalVoid);
    Watch(component, "ToggleOff", kSignalVoid);
    Watch(component, "ToggleStatus", kSignalInt);
    Watch(component, "MouseUpVoid", kSignalVoid);
}

std::unique_ptr<TestButton> MakeButton(const std::string& element, const UIBuildContext& context,
                                       const std::string& name)
{
    const ParsedXml xml(element);
    const ToggleAttribute attribute = Button::GetToggleAttribute(*xml.Root(), context);
    // The toggle flag is needed at construction, so the attribute is read before the button exists
    // and applied to it afterwards.
    auto button = std::make_unique<TestButton>(name, attribute.mIsToggle);
    button->ApplyToggleAttribute(attribute, "Can't find image for button " + name, "test", 1, true);
    return button;
}

ButtonEnvironment::ButtonEnvironment()
{
    mEnvironment.AddLookAndFeelFonts();
}
} // namespace Quindel::JuceQuindelLib::Testing
