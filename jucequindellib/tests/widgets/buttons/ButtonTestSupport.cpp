/*
 * Builds the pieces the button tests share: mouse events, buttons made from an XML element, and a
 * journal that turns signals into text lines. Watch gives the journal one recording slot per
 * signal name and connects the component's signal to it, so lines from different signals land in a
 * single list in order of arrival. WatchButton does this for the toggle and mouse signals.
 * MakeButton parses the element and hands the resulting attribute to a new TestButton.
 */
#include "ButtonTestSupport.h"

#include "DeclarativeUI/SignalConnector.h"

#include <gtest/gtest.h>

namespace Quindel::JuceQuindelLib::Testing
{
using namespace DeclarativeUI;

// Makes a single click event without a drag. The component is both target and originator, and the
// press position equals the current one, so x and y are in its own coordinates.
juce::MouseEvent MakeMouseEvent(juce::Component& component, int x, int y, bool rightButton)
{
    const juce::Point<float> position(static_cast<float>(x), static_cast<float>(y));
    const juce::ModifierKeys modifiers(rightButton ? juce::ModifierKeys::rightButtonModifier
                                                   : juce::ModifierKeys::leftButtonModifier);
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), position, modifiers,
                            juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                            juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                            juce::MouseInputSource::defaultTiltY, &component, &component, juce::Time(0), position,
                            juce::Time(0), 1, false);
}

void SignalJournal::Watch(SmartComponent& component, const std::string& signal, int type)
{
    const std::string slot = "Record" + signal;
    // Watching the same signal on a second component reuses the slot, so both write to the same
    // list.
    if (!HasSlot(slot))
    {
        // The type picks the slot's signature and the line format: a void signal gives its bare
        // name, an int signal "ToggleStatus 1", and an int with a float gives both values
        // separated by spaces. The lambdas keep a pointer to this journal, so it must outlive
        // their use.
        switch (type)
        {
        case kSignalVoid: RegisterSlot(slot, type, Slot<void()>([this, signal] { mLines.push_back(signal); })); break;
        case kSignalInt:
            RegisterSlot(
                slot, type,
                Slot<void(int)>([this, signal](int value) { mLines.push_back(signal + " " + std::to_string(value)); }));
            break;
        case kSignalDouble:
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
        // FAIL returns from Watch, so no connection is tried without a slot.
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

// The attribute is read before the button exists, because the toggle mode is a constructor
// argument; the rest is applied afterwards. The name also goes into the error text for a missing
// image.
std::unique_ptr<TestButton> MakeButton(const std::string& element, const UIBuildContext& context,
                                       const std::string& name)
{
    const ParsedXml xml(element);
    const ToggleAttribute attribute = Button::GetToggleAttribute(*xml.Root(), context);
    auto button = std::make_unique<TestButton>(name, attribute.mIsToggle);
    button->ApplyToggleAttribute(attribute, "Can't find image for button " + name, "test", 1, true);
    return button;
}

ButtonEnvironment::ButtonEnvironment()
{
    mEnvironment.AddLookAndFeelFonts();
}
} // namespace Quindel::JuceQuindelLib::Testing
