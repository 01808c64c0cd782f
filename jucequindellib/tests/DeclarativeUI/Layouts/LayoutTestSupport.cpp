/*
 * Helpers that join short component and action snippets into one description, build it and then
 * inspect the built components by name. The string functions only compose XML text;
 * BuildWithActions passes such text to the builder, and the lookups and slot calls work on the
 * result, so a build has to come first. A name that is not found throws a runtime_error holding
 * that name, so a test stops at the wrong name instead of using a null pointer.
 */
#include "LayoutTestSupport.h"

#include "DeclarativeUI/Components/SmartComponent.h"

#include <boost/any.hpp>

namespace Quindel::JuceQuindelLib::Testing
{
bool LayoutTest::BuildWithActions(const std::string& components, const std::string& actions,
                                  const std::string& otherSections)
{
    return Build(DeclarativeUI::Testing::Description(components, otherSections + "<actions>" + actions + "</actions>"));
}

DeclarativeUI::SmartComponent& LayoutTest::Component(const std::string& name) const
{
    DeclarativeUI::SmartComponent* component = mBuilder->GetComponent(name);
    if (component == nullptr)
        throw std::runtime_error("no component " + name);
    return *component;
}

juce::Rectangle<int> LayoutTest::Bounds(const std::string& name) const
{
    return Component(name).getBounds();
}

void LayoutTest::CallSlot(Layout& layout, const std::string& slot)
{
    DeclarativeUI::SignalSlotEntry entry;
    if (!layout.GetSlot(slot, entry))
        throw std::runtime_error("no slot " + slot);
    // any_cast matches the exact stored type, so a slot that takes an int throws bad_any_cast here
    // rather than being called without its argument.
    boost::any_cast<DeclarativeUI::Slot<void()>>(entry.mHandle)();
}

void LayoutTest::CallSlot(Layout& layout, const std::string& slot, int value)
{
    DeclarativeUI::SignalSlotEntry entry;
    if (!layout.GetSlot(slot, entry))
        throw std::runtime_error("no slot " + slot);
    boost::any_cast<DeclarativeUI::Slot<void(int)>>(entry.mHandle)(value);
}

std::string Box(const std::string& title, int x, int y, int width, int height, const std::string& children)
{
    return "<label title=\"" + title + "\" x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" w=\"" +
           std::to_string(width) + "\" h=\"" + std::to_string(height) + "\" check-bounds=\"0\">" + children +
           "</label>";
}

std::string TwoPages()
{
    // p2 is 40 high and reaches 20 below the box; the buttons start at y 60, clear of both pages.
    return Box("box", 0, 0, 50, 20, Box("p1", 0, 0, 50, 20) + Box("p2", 0, 0, 50, 40)) +
           R"(<button title="t1" x="0" y="60" w="10" h="10"/><button title="t2" x="20" y="60" w="10" h="10"/>)";
}

std::string TabsOverTwoPages()
{
    return R"(<tabbed_group title="tabs"><controller control="t1" component="p1"/>)"
           R"(<controller control="t2" component="p2"/></tabbed_group>)";
}

std::string Item(const std::string& title, const std::string& attributes)
{
    return "<smartcomponent title=\"" + title + "\" " + attributes + "/>";
}
} // namespace Quindel::JuceQuindelLib::Testing
