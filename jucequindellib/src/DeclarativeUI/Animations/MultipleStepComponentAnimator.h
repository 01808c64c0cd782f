#pragma once

#include "DeclarativeUI/Animations/ComponentStep.h"
#include "DeclarativeUI/Components/ISmartComponentListener.h"
#include "DeclarativeUI/Layouts/AnimationClock.h"
#include "DeclarativeUI/Parameters/IViewControlled.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "DeclarativeUI/Signals/Signals.h"
#include "DeclarativeUI/Signals/Slots.h"
#include "Ground/XmlTypes.h"

#include <juce_events/juce_events.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
// Plays, for each listed component, a sequence of steps that move and resize
// it from an initial to a final rectangle along an easing curve. Slot
// "animate" (1 forwards, 0 backwards; a request while a component runs turns
// its step back), signal "mscompanim_isrunning" (1 on every tick, 0 at the
// end). While the bound parameter is above 0, "animate" places every
// component at its end at once. The timer callback may be called directly;
// the clock is injectable.
class MultipleStepComponentAnimator : public DeclarativeUI::ISmartComponentListener,
                                      public DeclarativeUI::Slots,
                                      public DeclarativeUI::Signals,
                                      public DeclarativeUI::IViewControlled,
                                      public juce::Timer
{
public:
    // The timer's period while anything runs.
    static constexpr int kTickMilliseconds = 40;

    // Throws CException without generator or parameter ids.
    MultipleStepComponentAnimator(const std::string& name, DeclarativeUI::SmartComponent* root,
                                  IParameterControllerGenerator* generator, const std::vector<std::int32_t>& paramIds);
    ~MultipleStepComponentAnimator() override;

    // The factory of "ms-component-animator". Throws CException for an
    // unknown root, child or component and for malformed attributes.
    static std::unique_ptr<MultipleStepComponentAnimator> Create(const Ground::XmlNode& node, const std::string& name,
                                                                 const DeclarativeUI::UIBuildContext& context);

    // Appends steps for the component (which must be a descendant of the root).
    void AddSteps(DeclarativeUI::SmartComponent* component, const std::vector<ComponentStep>& steps);
    // The body of the slot "animate".
    void Animate(int direction);
    void SetClock(AnimationClock clock) { mClock = std::move(clock); }
    bool IsJumping() const { return mJump; }
    // Null when the component has no running or finished state.
    const ComponentStepState* GetState(DeclarativeUI::SmartComponent* component) const;

    void onSmartComponentClicked(DeclarativeUI::SmartComponent*, const juce::MouseEvent&) override {}
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;
    void OnParameterChanged(std::int32_t paramId) override;
    void timerCallback() override;

private:
    void Start(DeclarativeUI::SmartComponent* component, int direction);
    void PlaceAtEnd(DeclarativeUI::SmartComponent* component, int direction);
    void EnterNextStep(DeclarativeUI::SmartComponent* component, ComponentStepState& state, int index, int direction);
    void StepState(DeclarativeUI::SmartComponent* component, ComponentStepState& state, std::int64_t now);
    void SetBounds(DeclarativeUI::SmartComponent* component, int x, int y, int width, int height);
    bool AnyRunning() const;

    DeclarativeUI::SmartComponent* mRoot;
    bool mJump = false;
    std::map<DeclarativeUI::SmartComponent*, ComponentStepState> mStates;
    std::map<DeclarativeUI::SmartComponent*, std::vector<ComponentStep>> mSteps;
    DeclarativeUI::Signal<void(int)> mIsRunning;
    AnimationClock mClock = SteadyClockTicks;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MultipleStepComponentAnimator)
};
} // namespace Quindel::JuceQuindelLib
