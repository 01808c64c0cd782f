/*
 * Slides the items of a layout to their places over time instead of setting them there. Create
 * reads the timing and two positions of each timed item; the "animate" slot then walks the items
 * and turns each computed rectangle into a timed entry. An item with stored positions travels
 * between those two spots, any other goes to the place the layout computed. Starting again while
 * an item moves sends it back. Stored positions are fractions of the root's size, turned into
 * pixels at each start, so they follow a resized root.
 */
#include "DeclarativeUI/Animations/ComponentAnimator.h"

#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Reading/AttributeReader.h"
#include "Ground/TruncatedInt.h"
#include "core/CException.h"

#include <cstdint>
#include <cstdlib>

namespace Quindel::JuceQuindelLib
{
using DeclarativeUI::SmartComponent;

namespace
{
constexpr const char* kComponentAnimatorLocation = "DeclarativeUI/ComponentAnimator";
constexpr const char* kComponentAnimatorInitialX = "initial-pos-x";
constexpr const char* kComponentAnimatorInitialY = "initial-pos-y";
constexpr const char* kComponentAnimatorFinalX = "final-pos-x";
constexpr const char* kComponentAnimatorFinalY = "final-pos-y";
// How near the initial position an item counts as being there.
constexpr int kNearInitialPixels = 10;

// A position left out counts as 0, the left or top edge of the root.
float Position(const DeclarativeUI::AttributeReader& reader, const char* attribute)
{
    return reader.Has(attribute) ? static_cast<float>(reader.Expression(attribute)) : 0.0f;
}
} // namespace

ComponentAnimator::ComponentAnimator(const std::string& name, LayoutAttribute attribute)
    : TimedLayout(name, std::move(attribute))
{
    // The parent's proportional resizing scales the items again.
    for (const LayoutItem& item : mItems)
        item.mComponent->SetIsResizing(true);
    RegisterSlot("animate", DeclarativeUI::kSignalVoid, DeclarativeUI::Slot<void()>([this] { Animate(); }));
}

std::unique_ptr<ComponentAnimator> ComponentAnimator::Create(const Ground::XmlNode& node, const std::string& name,
                                                             const DeclarativeUI::UIBuildContext& context)
{
    namespace Names = LayoutAttributeNames;
    // The layout attributes already bring the items, which the constructor walks through. The loop
    // below only adds timing and positions to them.
    auto animator = std::make_unique<ComponentAnimator>(name, GetLayoutAttribute(node, name, context));
    for (const Ground::XmlNode* child = node.first_node(); child != nullptr; child = child->next_sibling())
    {
        if (child->type() != rapidxml::node_element)
            continue;
        const std::string element = Ground::NameOf(*child);
        if (element != Names::kItemElement)
            throw CException("[ComponentAnimator] Unknown node " + element, kComponentAnimatorLocation, __LINE__);
        const DeclarativeUI::AttributeReader reader(*child, context, element);
        // An item without timing is skipped as a whole: its position attributes are not read
        // either, and it slides to its computed place.
        if (!HasItemTiming(reader))
            continue;
        // Timing and positions go by the same title, its constants replaced.
        const std::string title = reader.ReplacedText(Names::kTitle);
        animator->ReadItemTiming(reader, title);
        // All four values are stored for each timed item, also when none is written, so such an
        // item always takes the remembered slide.
        animator->SetPositions(
            title, Positions{Position(reader, kComponentAnimatorInitialX), Position(reader, kComponentAnimatorInitialY),
                             Position(reader, kComponentAnimatorFinalX), Position(reader, kComponentAnimatorFinalY)});
    }
    return animator;
}

void ComponentAnimator::SetPositions(const std::string& componentName, const Positions& positions)
{
    // A second call for the same name replaces the earlier positions.
    mPositions[componentName] = positions;
}

int ComponentAnimator::GetLayoutHeight()
{
    return mRoot == nullptr ? 0 : mRoot->getHeight();
}

int ComponentAnimator::GetLayoutWidth()
{
    return mRoot == nullptr ? 0 : mRoot->getWidth();
}

void ComponentAnimator::Animate()
{
    LineUpItems([this](SmartComponent& child, int x, int y, int width, int height)
                { PlaceAnimated(child, x, y, width, height); });
}

void ComponentAnimator::RememberedSlide(const SmartComponent& component, const Positions& positions,
                                        LayoutAnimationEntry& entry) const
{
    const float width = static_cast<float>(mRoot->getWidth());
    const float height = static_cast<float>(mRoot->getHeight());
    // Fractions from the description may be anything: the pixels saturate.
    const int initialX = Ground::TruncatedInt(positions.mInitialX * width);
    const int initialY = Ground::TruncatedInt(positions.mInitialY * height);
    const int finalX = Ground::TruncatedInt(positions.mFinalX * width);
    const int finalY = Ground::TruncatedInt(positions.mFinalY * height);
    // Both axes must be near. The difference is taken in 64 bits because a saturated position can
    // lie at the limit of int, where an int subtraction could overflow.
    const bool nearInitial = std::abs(std::int64_t{component.getX()} - initialX) <= kNearInitialPixels &&
                             std::abs(std::int64_t{component.getY()} - initialY) <= kNearInitialPixels;
    // The slide starts at the stored spot, not at the actual position, so a component standing
    // elsewhere jumps there first.
    entry.mStartX = nearInitial ? initialX : finalX;
    entry.mStartY = nearInitial ? initialY : finalY;
    entry.mTargetX = nearInitial ? finalX : initialX;
    entry.mTargetY = nearInitial ? finalY : initialY;
}

void ComponentAnimator::PlaceAnimated(SmartComponent& component, int x, int y, int width, int height)
{
    const int index = FindItemByName(component.getName());
    // The size changes at once; only the position is animated.
    component.setSize(width, height);
    LayoutAnimationEntry entry;
    entry.mItemIndex = index;
    // The entries are taken by reference, as the running one is turned round in place.
    for (LayoutAnimationEntry& running : Entries())
        if (running.mItemIndex == index && !running.IsFinished())
        {
            // Back from where it is, in the time it has already spent.
            std::swap(running.mStartX, running.mTargetX);
            std::swap(running.mStartY, running.mTargetY);
            // With a duration of 500 ms and 200 ms spent, the elapsed time becomes 300, which
            // leaves 200 ms for the way back.
            running.mElapsedMs = GetDurationMs() - running.mElapsedMs;
            // Start and target of the new entry are both the current position, so it asks for no
            // movement of its own.
            entry.mStartX = entry.mTargetX = component.getX();
            entry.mStartY = entry.mTargetY = component.getY();
            StartEntry(entry);
            return;
        }
    const auto remembered = mPositions.find(component.getName().toStdString());
    if (remembered == mPositions.end())
    {
        entry.mStartX = component.getX();
        entry.mStartY = component.getY();
        entry.mTargetX = x;
        entry.mTargetY = y;
    }
    else
        RememberedSlide(component, remembered->second, entry);
    // The new size is already set, so this compares the position in effect: an item standing at
    // its target gets no entry.
    if (component.getBounds() == juce::Rectangle<int>(entry.mTargetX, entry.mTargetY, width, height))
        return;
    StartEntry(entry);
}
} // namespace Quindel::JuceQuindelLib
