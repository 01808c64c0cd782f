// The layout's arithmetic: the lengths shared along the main axis, the
// placement with the rounding error carried on, and the sizes it asks for.
#include "DeclarativeUI/Components/BrowserLauncher.h"
#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Layouts/Layout.h"
#include "Log/CLog.h"

#include <algorithm>
#include <cmath>

namespace Quindel::JuceQuindelLib
{
using DeclarativeUI::SmartComponent;

// Measured from the root's top edge, not from the screen's top: with the bottom at 1080 and the
// root at 900 the room is 180. The result turns negative when the root starts below the bottom.
std::optional<int> Layout::GetScreenRoom() const
{
    const std::optional<int> bottom = mScreenBottom ? mScreenBottom() : std::nullopt;
    // No answer means no limit, so the callers leave their lengths as they are instead of
    // shrinking them to 0.
    if (!bottom || mRoot == nullptr)
        return std::nullopt;
    return *bottom - mRoot->getScreenY();
}

float Layout::GetTotalLength() const
{
    float total = 0.0f;
    // Hidden items keep their share in mLength but do not count here.
    for (const LayoutItem& item : mItems)
        if (item.mComponent->IsVisibleRequested())
            total += item.mLength;
    if (!mHorizontal && mFitToScreen)
        if (const std::optional<int> room = GetScreenRoom())
            total = std::min(total, static_cast<float>(*room));
    return total;
}

namespace
{
using SizeOf = int (juce::Component::*)() const noexcept;

// The largest size among all items, hidden ones included (0 without items).
int LargestSize(const std::vector<LayoutItem>& items, SizeOf size)
{
    int largest = 0;
    for (const LayoutItem& item : items)
        largest = std::max(largest, (item.mComponent->*size)());
    return largest;
}

// The sum of the visible items' sizes.
int VisibleSize(const std::vector<LayoutItem>& items, SizeOf size)
{
    int sum = 0;
    for (const LayoutItem& item : items)
        if (item.mComponent->IsVisibleRequested())
            sum += (item.mComponent->*size)();
    return sum;
}
} // namespace

int Layout::GetLayoutHeight()
{
    // A fixed height of 0 or more wins over the items and the screen; a negative one means that
    // the height is computed.
    if (mFixedHeight >= 0)
        return mFixedHeight;
    if (mHorizontal)
        return LargestSize(mItems, &juce::Component::getHeight);
    int height = VisibleSize(mItems, &juce::Component::getHeight);
    // The room limits the height, but never to less than a quarter of the root's width. With items
    // of 500, a room of 120 and a width of 800 the limit is max(120, 200), so the height is 200.
    if (mFitToScreen && mRoot != nullptr)
        if (const std::optional<int> room = GetScreenRoom())
            height = std::min(height, std::max(*room, mRoot->getWidth() / 4));
    // A column without visible items still asks for one pixel.
    return std::max(height, 1);
}

int Layout::GetLayoutWidth()
{
    if (mFixedWidth >= 0)
        return mFixedWidth;
    if (!mHorizontal)
        return LargestSize(mItems, &juce::Component::getWidth);
    return std::max(VisibleSize(mItems, &juce::Component::getWidth), 1);
}

void Layout::PlaceChild(SmartComponent& component, int position, int mainSize, int crossSize)
{
    // Callers think in main and cross sizes; only here do they become x, y, width and height. A
    // horizontal layout puts the position in x, a vertical one in y.
    const juce::Rectangle<int> bounds = mHorizontal ? juce::Rectangle<int>(position, 0, mainSize, crossSize)
                                                    : juce::Rectangle<int>(0, position, crossSize, mainSize);
    mRoot->SetChildRelativeBounds(&component, bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight());
    SetChildBounds(component, bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight());
}

void Layout::Relayout(bool fillCrossAxis)
{
    if (mRoot == nullptr)
        return;
    // The flag is true for the whole pass and gets its former value back on every way out.
    const juce::ScopedValueSetter<bool> relayouting(mRelayouting, true);
    // Taken before the ratio items change their lengths; the loop below then adds each change to
    // the excess. A positive excess is what the items have too much, a negative one is room left
    // to fill.
    const float total = GetTotalLength();
    const int cross = CrossSize(*mRoot);
    float excess = total - static_cast<float>(MainSize(*mRoot));

    float flexibleSum = 0.0f;
    for (LayoutItem& item : mItems)
    {
        const bool visible = item.mComponent->IsVisibleRequested();
        // The length scales with the cross size: a length of 100 at a cross size of 50 becomes 160
        // when the layout's is 80, and the excess grows by 60. Hidden items are rescaled as well
        // but leave the excess alone.
        if (item.mKeepRatio)
        {
            const int own = CrossSize(*item.mComponent);
            if (own == cross)
                continue;
            float length = item.mLength;
            if (cross != 0)
                length *= static_cast<float>(cross);
            // A component without a cross size has no ratio yet, and dividing by 0 would spoil the
            // length.
            if (own != 0)
                length /= static_cast<float>(own);
            if (visible)
                excess += length - item.mLength;
            item.mLength = length;
        }
        else if (visible && !item.mFixed)
            flexibleSum += item.mLength;
    }

    // The flexible items absorb the whole excess. From a sum of 300, an excess of 60 leaves 240,
    // one of -50 gives 350, and one of 400 leaves 0, not a negative length.
    const float target = std::max(flexibleSum - std::min(excess, flexibleSum), 0.0f);
    for (LayoutItem& item : mItems)
    {
        // Hidden flexible items are scaled too, although they are not in the sum, so they keep
        // their proportion to the others for when they are shown.
        if (item.mFixed || item.mKeepRatio)
            continue;
        // Lengths summing to less than a pixel are not worth dividing.
        if (target >= 1.0f)
            item.mLength *= target;
        // With a target of 240 and a sum of 300 a length of 100 becomes 80. When the target is
        // below a pixel only this division runs: the lengths become fractions adding up to about 1
        // and keep their proportions for a later, larger layout.
        if (flexibleSum >= 1.0f)
            item.mLength /= flexibleSum;
    }

    int position = 0;
    float accumulated = 0.0f;
    // The error is the part of the shares not yet turned into pixels. Three lengths of 33.4 get
    // 33, 34 and 33 pixels: after the first the error is 0.4, after the second -0.2. An item
    // widened to its least length makes the error negative, so the next flexible one gives the
    // pixels back.
    float error = 0.0f;
    for (LayoutItem& item : mItems)
    {
        SmartComponent& component = *item.mComponent;
        int mainSize = 0;
        if (item.mFixed)
            mainSize = MainSize(component);
        else if (item.mKeepRatio)
            mainSize = static_cast<int>(item.mLength);
        else
            mainSize = std::max(static_cast<int>(std::round(item.mLength + error)), item.mLeastLength);
        PlaceChild(component, position, mainSize, fillCrossAxis ? cross : CrossSize(component));
        // The share follows the size the component has after its placement, so a fixed item adds
        // the same amount to both sums and leaves the error unchanged.
        if (item.mFixed)
            item.mLength = static_cast<float>(MainSize(component));
        // A hidden item keeps its place but takes no room.
        if (component.IsVisibleRequested())
        {
            accumulated += item.mLength;
            position += MainSize(component);
            error = accumulated - static_cast<float>(position);
        }
    }
}

void Layout::LogItemAdded(int level, int position, const SmartComponent& item) const
{
    CSingleton<CLog>::GetInstance()->Log(Ground::kGuiLog, level,
                                         mHorizontal ? "update width of layout " : "update height of layout ", position,
                                         " by adding component ", item.getName().toStdString());
}

void Layout::UpdateSizeForComponent(SmartComponent* component)
{
    if (mRoot == nullptr || component == nullptr)
        return;
    // Marks the size update for as long as this call runs; the former value returns at the end.
    const juce::ScopedValueSetter<bool> updating(mUpdatingSize, true);
    // The main size comes from all items, the cross size from the given component alone.
    const int width = mHorizontal ? GetLayoutWidth() : component->getWidth();
    const int height = mHorizontal ? component->getHeight() : GetLayoutHeight();
    mRoot->SetParentBounds(width, height);
    int position = 0;
    for (const LayoutItem& item : mItems)
    {
        SmartComponent& child = *item.mComponent;
        // Children keep their current main size and are packed without gaps; a hidden one gets the
        // current position but does not move it on.
        PlaceChild(child, position, MainSize(child), CrossSize(*mRoot));
        if (!child.IsVisibleRequested())
            continue;
        position += MainSize(child);
        LogItemAdded(CLog::kInfo, position, child);
    }
    // The size goes through the virtual SetLayoutSize, so a timed layout can hold back a shrink
    // here.
    SetLayoutSize(width, height);
}
} // namespace Quindel::JuceQuindelLib
