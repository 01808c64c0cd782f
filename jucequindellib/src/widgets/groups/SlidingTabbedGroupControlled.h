#pragma once

#include "widgets/groups/TabbedGroupControlled.h"

#include <juce_events/juce_events.h>

namespace Quindel::JuceQuindelLib
{
// A parameter-bound tabbed group that slides the old page out sideways and
// the new one in, in 12 steps of 50 ms with a quadratic ease, the shorter
// way round the cyclic order of the pages. The first page is shown at once.
class SlidingTabbedGroupControlled : public TabbedGroupControlled, public juce::Timer
{
public:
    static constexpr int kStepMilliseconds = 50;
    static constexpr int kSteps = 12;

    SlidingTabbedGroupControlled(const std::string& name, bool selectOnMouseEntry,
                                 IParameterControllerGenerator* generator, std::int32_t paramId);
    ~SlidingTabbedGroupControlled() override;

    // The eased fraction of the slide at that step.
    static float Eased(int step);

    // An emptied group has nothing left to slide.
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;
    void timerCallback() override;

    int GetFromIndex() const { return mFromIndex; }
    int GetToIndex() const { return mToIndex; }
    int GetStep() const { return mStep; }
    bool IsBackwards() const { return mBackwards; }

protected:
    // Starts, redirects or skips a slide towards the parameter's page; an
    // index the group has no page for changes nothing.
    void ShowParameterPage() override;

private:
    // Places the two pages of the slide; the old one at from, the new one at to.
    void Place(DeclarativeUI::SmartComponent& from, DeclarativeUI::SmartComponent& to, int fromX, int toX);

    int mFromIndex = 0;
    int mToIndex = 0;
    int mStep = 0;
    bool mBackwards = false;
    bool mFirstShown = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(SlidingTabbedGroupControlled)
};
} // namespace Quindel::JuceQuindelLib
