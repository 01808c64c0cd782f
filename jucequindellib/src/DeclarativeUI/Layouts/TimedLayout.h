#pragma once

#include "DeclarativeUI/Layouts/AnimationClock.h"
#include "DeclarativeUI/Layouts/Layout.h"
#include "DeclarativeUI/Layouts/LayoutAnimationEntry.h"
#include "DeclarativeUI/Reading/AttributeReader.h"

#include <juce_events/juce_events.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
// A layout whose items slide to their places on a timer: the running slides,
// their duration, the shrink of the root that waits for a slide to end, and
// the visibility handling of the sliding layouts. The animated layout and the
// component animator differ only in what starts a slide.
class TimedLayout : public Layout, public juce::Timer
{
public:
    TimedLayout(const std::string& name, LayoutAttribute attribute);
    // The timer stops and the slides go before the layout itself.
    ~TimedLayout() override;

    // A shrink waits for the end of the next slide, outside the initialisation.
    void SetLayoutSize(int width, int height) override;
    // Without a tabbed group the size is updated; with one, hiding a showing
    // component is refused (it is hidden once the slides end).
    bool canSmartComponentBeVisible(DeclarativeUI::SmartComponent* component, bool visible) override;
    // Steps every slide; once all have ended, each item shows as it asked.
    void timerCallback() override;

    // Whether a child gives a timing: it has "title", "time-ms" and "nb-step".
    static bool HasItemTiming(const DeclarativeUI::AttributeReader& child);
    // Takes a child's "time-ms" and "nb-step" when its title, as the caller
    // reads it, names an item's component; the last such child sets the timing.
    void ReadItemTiming(const DeclarativeUI::AttributeReader& child, const std::string& title);

    void SetClock(AnimationClock clock) { mClock = std::move(clock); }
    std::int32_t GetDurationMs() const { return mDurationMs; }
    std::int32_t GetStepCount() const { return mStepCount; }
    std::int32_t GetPendingWidth() const { return mPendingWidth; }
    std::int32_t GetPendingHeight() const { return mPendingHeight; }
    const std::vector<LayoutAnimationEntry>& GetEntries() const { return mEntries; }

protected:
    using Placement = std::function<void(DeclarativeUI::SmartComponent&, int x, int y, int width, int height)>;

    // Appends a slide of an item and restarts the timer for a first tick at once.
    void StartEntry(const LayoutAnimationEntry& entry);
    std::vector<LayoutAnimationEntry>& Entries() { return mEntries; }
    // Lines the items up along the main axis at their current sizes: the
    // root stores their bounds (only a visible "toolbarfile" moves the
    // stored position on), the layout takes its computed main size, then
    // every item goes through place, one after another.
    void LineUpItems(const Placement& place);

private:
    void ApplyPendingSize();

    std::int32_t mPendingWidth = -1;
    std::int32_t mPendingHeight = -1;
    std::int32_t mDurationMs = 500;
    // Kept from the description; the motion depends on the duration only.
    std::int32_t mStepCount = 10;
    std::vector<LayoutAnimationEntry> mEntries;
    AnimationClock mClock = SteadyClockTicks;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TimedLayout)
};
} // namespace Quindel::JuceQuindelLib
