/*
 * Moves layout items on a JUCE timer and delays shrinking the root while they move. StartEntry
 * adds a slide and starts the timer; each timerCallback steps the slides with one clock reading,
 * and a step that returns true releases the size that SetLayoutSize kept waiting. When all slides
 * have finished, the list is emptied, the timer stops and the items take their requested
 * visibility. LineUpItems works out the places and leaves it to the caller's function how an item
 * gets there. Slides refer to items by index in mItems, so the order of the items matters while
 * slides run.
 */
#include "DeclarativeUI/Layouts/TimedLayout.h"

#include "DeclarativeUI/Components/BrowserLauncher.h"
#include "DeclarativeUI/Components/SmartComponent.h"
#include "Log/CLog.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <utility>

namespace Quindel::JuceQuindelLib
{
namespace
{
namespace Names = LayoutAttributeNames;
using DeclarativeUI::SmartComponent;

// The item whose stored position the first pass moves on.
constexpr const char* kToolbarFileName = "toolbarfile";

// A decimal integer as far as the text is one; 0 when it is none.
std::int32_t LeadingInteger(const std::string& text)
{
    // Parsing stops at the first character that is no digit, so "250ms" gives 250. Where long has
    // 64 bits, a text such as "3000000000" fits it, and the clamp turns it into the largest int
    // instead of letting the cast change it.
    const long value = std::strtol(text.c_str(), nullptr, 10);
    return static_cast<std::int32_t>(std::clamp<long>(value, INT_MIN, INT_MAX));
}
} // namespace

TimedLayout::TimedLayout(const std::string& name, LayoutAttribute attribute) : Layout(name, std::move(attribute)) {}

TimedLayout::~TimedLayout()
{
    stopTimer();
    mEntries.clear();
}

bool TimedLayout::HasItemTiming(const DeclarativeUI::AttributeReader& child)
{
    return child.Has(Names::kTitle) && child.Has(Names::kTimeMs) && child.Has(Names::kStepCount);
}

void TimedLayout::ReadItemTiming(const DeclarativeUI::AttributeReader& child, const std::string& title)
{
    if (!HasItemTiming(child))
        return;
    const juce::String name(title);
    // The item only has to exist: the timing read here applies to the whole layout, not to that
    // item.
    for (const LayoutItem& item : mItems)
        if (item.mComponent->getName() == name)
        {
            mDurationMs = LeadingInteger(child.Text(Names::kTimeMs));
            mStepCount = LeadingInteger(child.Text(Names::kStepCount));
        }
}

void TimedLayout::SetLayoutSize(int width, int height)
{
    if (mRoot == nullptr)
        return;
    // Without a duration nothing would ever apply a waiting shrink.
    const bool shrinks = width < mRoot->getWidth() || height < mRoot->getHeight();
    // One smaller side is enough to hold back both: a root of 400 x 300 asked for 500 x 200 stays
    // as it is for now. A later shrink replaces the waiting pair.
    if (!mInitialising && mDurationMs > 0 && shrinks)
    {
        mPendingWidth = width;
        mPendingHeight = height;
        return;
    }
    mRoot->setSize(width, height);
}

bool TimedLayout::canSmartComponentBeVisible(SmartComponent* component, bool visible)
{
    if (!mListenComponents)
        return true;
    if (mTabbedGroup == nullptr)
    {
        UpdateSizeForComponent(component);
        return true;
    }
    // Showing is always allowed. A refused hiding is made up for in timerCallback, which calls
    // juce::Component::setVisible by its qualified name and so bypasses any override.
    return visible || component == nullptr || !component->isShowing();
}

void TimedLayout::StartEntry(const LayoutAnimationEntry& entry)
{
    stopTimer();
    mEntries.push_back(entry);
    // JUCE raises an interval of 0 to its minimum of 1 ms. The timer then keeps firing until
    // timerCallback finds all slides finished.
    startTimer(0);
}

void TimedLayout::ApplyPendingSize()
{
    if (mPendingWidth == -1 || mPendingHeight == -1)
        return;
    // Both fields are reset before setSize, because resizing the root can lead back into
    // SetLayoutSize; a reset afterwards would wipe out a size stored meanwhile.
    const int width = std::exchange(mPendingWidth, -1);
    const int height = std::exchange(mPendingHeight, -1);
    if (mRoot != nullptr)
        mRoot->setSize(width, height);
}

void TimedLayout::timerCallback()
{
    if (mEntries.empty())
        return;
    const std::int64_t now = mClock();
    // By index: applying a pending size relayouts the root, which may append slides.
    for (std::size_t i = 0; i < mEntries.size(); ++i)
    {
        // This reference must not be used after ApplyPendingSize: a slide appended there can move
        // the vector's elements.
        LayoutAnimationEntry& entry = mEntries[i];
        // A last tick of 0 marks a slide that has not ticked yet, so its time starts with this
        // callback and not when it was queued.
        if (entry.mLastTick == 0)
            entry.mLastTick = now;
        const auto index = static_cast<std::size_t>(entry.mItemIndex);
        // The signed index is tested for being negative before the converted one counts; without a
        // matching item the step runs with a null component.
        SmartComponent* component = entry.mItemIndex >= 0 && index < mItems.size() ? mItems[index].mComponent : nullptr;
        if (entry.Step(now, mDurationMs, component))
            ApplyPendingSize();
    }
    // Finished slides stay in the list until the last one ends, so nothing is erased while others
    // still run.
    if (!std::all_of(mEntries.begin(), mEntries.end(),
                     [](const LayoutAnimationEntry& entry) { return entry.IsFinished(); }))
        return;
    mEntries.clear();
    stopTimer();
    // The hiding that the tabbed group's veto held back happens now.
    for (const LayoutItem& item : mItems)
        item.mComponent->juce::Component::setVisible(item.mComponent->IsVisibleRequested());
}

void TimedLayout::LineUpItems(const Placement& place)
{
    if (mRoot == nullptr)
        return;
    const int width = mHorizontal ? GetLayoutWidth() : mRoot->getWidth();
    const int height = mHorizontal ? mRoot->getHeight() : GetLayoutHeight();
    mRoot->SetParentBounds(width, height);
    int position = 0;
    for (const LayoutItem& item : mItems)
    {
        SmartComponent& child = *item.mComponent;
        const juce::Rectangle<int> bounds = child.getBounds();
        if (mHorizontal)
            mRoot->SetChildRelativeBounds(&child, position, bounds.getY(), bounds.getWidth(), bounds.getHeight());
        else
            mRoot->SetChildRelativeBounds(&child, bounds.getX(), position, bounds.getWidth(), bounds.getHeight());
        // With a visible toolbar of 30 followed by two items of 50, the stored positions are 0, 30
        // and 30, while the second pass places the items at 0, 30 and 80.
        if (child.IsVisibleRequested() && child.getName() == kToolbarFileName)
            position += MainSize(child);
    }
    SetLayoutSize(width, height);
    position = 0;
    // By index: a placement may resize the root, which tells this layout.
    for (std::size_t i = 0; i < mItems.size(); ++i)
    {
        // The bounds are read again because the size change or an earlier placement may have
        // altered them since the first pass.
        SmartComponent& child = *mItems[i].mComponent;
        const juce::Rectangle<int> bounds = child.getBounds();
        if (mHorizontal)
            place(child, position, bounds.getY(), bounds.getWidth(), bounds.getHeight());
        else
            place(child, bounds.getX(), position, bounds.getWidth(), bounds.getHeight());
        if (!child.IsVisibleRequested())
            continue;
        position += MainSize(child);
        LogItemAdded(CLog::kError, position, child);
    }
}
} // namespace Quindel::JuceQuindelLib
