/*
 * Builds a layout from its XML element and turns position changes of its items into timed slides.
 * Create reads the common attributes through GetLayoutAttribute, then goes over the same children
 * again for their timing. At run time the lining up of items calls SetChildBounds for a child,
 * which either applies the bounds at once or sets the size and hands the move to StartEntry.
 */
#include "DeclarativeUI/Layouts/AnimatedLayout.h"

#include "DeclarativeUI/Components/SmartComponent.h"
#include "core/CException.h"

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr const char* kAnimatedLayoutLocation = "DeclarativeUI/Layouts/AnimatedLayout";
} // namespace

using DeclarativeUI::SmartComponent;

AnimatedLayout::AnimatedLayout(const std::string& name, LayoutAttribute attribute)
    : TimedLayout(name, std::move(attribute))
{
}

std::unique_ptr<AnimatedLayout> AnimatedLayout::Create(const Ground::XmlNode& node, const std::string& name,
                                                       const DeclarativeUI::UIBuildContext& context)
{
    auto layout = std::make_unique<AnimatedLayout>(name, GetLayoutAttribute(node, name, context));
    for (const Ground::XmlNode* child = node.first_node(); child != nullptr; child = child->next_sibling())
    {
        if (child->type() != rapidxml::node_element)
            continue;
        const std::string element = Ground::NameOf(*child);
        // GetLayoutAttribute refuses unknown elements too, but it returns before reading the
        // children when the layout is ignored in a host; this check still holds then.
        if (element != LayoutAttributeNames::kItemElement)
            throw CException("[LAYOUT] Unknown node " + element, kAnimatedLayoutLocation, __LINE__);
        const DeclarativeUI::AttributeReader reader(*child, context, element,
                                                    DeclarativeUI::AttributeReader::OwnAttributesOnly{});
        layout->ReadItemTiming(reader, reader.Text(LayoutAttributeNames::kTitle));
    }
    return layout;
}

void AnimatedLayout::SetChildBounds(SmartComponent& component, int x, int y, int width, int height)
{
    const juce::Rectangle<int> target(x, y, width, height);
    if (component.getBounds() == target)
        return;
    // 0 is the first item and -1 a component that is not an item; both are placed directly.
    // mInitialising is set while InitAfterAllGUILoaded runs, so the first placement does not
    // slide.
    const int index = FindItemByName(component.getName());
    if (index <= 0 || !component.isShowing() || mInitialising || GetDurationMs() <= 0)
    {
        component.setBounds(target);
        return;
    }
    // Only the position slides; the size applies at once. The start is read from where the
    // component is now, so a move begun in mid-slide continues from there.
    component.setSize(width, height);
    LayoutAnimationEntry entry;
    entry.mStartX = component.getX();
    entry.mStartY = component.getY();
    entry.mTargetX = x;
    entry.mTargetY = y;
    entry.mItemIndex = index;
    StartEntry(entry);
}

void AnimatedLayout::UpdateSizeForComponent(SmartComponent* component)
{
    // Passing SetChildBounds as the placing function is what makes the lined-up items slide.
    LineUpItems([this](SmartComponent& child, int x, int y, int width, int height)
                { SetChildBounds(child, x, y, width, height); });
}
} // namespace Quindel::JuceQuindelLib
