/*
 * Support for the envelope widget tests that works without a window. Counters attach to a
 * component, as its cached image or as a slot, and mouse gestures call the component's handlers
 * directly, so the tests read plain numbers afterwards.
 */
#include "EnvelopeTestSupport.h"

#include "DeclarativeUI/Signals/SignalConnector.h"

namespace Quindel::JuceQuindelLib::Testing
{
RepaintCounter& RepaintCounter::On(juce::Component& component)
{
    // The component owns the counter from the next line on, so the returned reference lasts only
    // as long as the component keeps this image.
    auto* counter = new RepaintCounter();
    component.setCachedComponentImage(counter);
    // Installing it repaints once.
    counter->mCount = 0;
    return *counter;
}

bool RepaintCounter::invalidateAll()
{
    ++mCount;
    // False stops JUCE from passing the repaint on to the peer.
    return false;
}

bool RepaintCounter::invalidate(const juce::Rectangle<int>&)
{
    ++mCount;
    return false;
}

VoidSignalCounter::VoidSignalCounter(DeclarativeUI::SmartComponent& source, const std::string& signal)
{
    RegisterSlot("Count", DeclarativeUI::kSignalVoid, DeclarativeUI::Slot<void()>([this] { ++mCount; }));
    EXPECT_TRUE(DeclarativeUI::SignalConnector(&source, this).Connect(signal, "Count"));
}

void Drag(juce::Component& component, juce::Point<float> from, juce::Point<float> to, juce::ModifierKeys modifiers)
{
    component.mouseDown(MouseEventMaker(component, from.x, from.y).Modifiers(modifiers));
    // DownAt repeats the press position so that the handlers can work out the distance.
    component.mouseDrag(MouseEventMaker(component, to.x, to.y).DownAt(from.x, from.y).Modifiers(modifiers).Dragged());
    component.mouseUp(MouseEventMaker(component, to.x, to.y).DownAt(from.x, from.y).Modifiers(modifiers));
}

std::string MultipleParams(const std::vector<std::pair<int, std::string>>& parameters)
{
    std::string text;
    for (const auto& [id, title] : parameters)
        text += "<multiple_params param=\"" + std::to_string(id) + "\"" +
                (title.empty() ? std::string() : " title=\"" + title + "\"") + "/>";
    return text;
}
} // namespace Quindel::JuceQuindelLib::Testing
