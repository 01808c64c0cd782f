#pragma once

#include "DeclarativeUI/Components/ISmartComponentListener.h"
#include "DeclarativeUI/Parameters/IViewControlled.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "DeclarativeUI/Signals/Slots.h"
#include "Ground/XmlTypes.h"
#include "actions/ParameterDrivers/FunctionAttributes.h"

#include <juce_events/juce_events.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
// Writes a periodic function of time into its first bound parameter, one
// value every increment time: N + 1 ticks per period of N steps. A second
// bound parameter sets the period (its value 0: the maximum time, 1: one
// increment). The timer runs from construction to destruction; its callback
// may be called directly.
class FunctionGenerator : public IViewControlled, public ISmartComponentListener, public Slots, public juce::Timer
{
public:
    // Throws CException for more than two parameters (or none).
    FunctionGenerator(const std::string& name, IParameterControllerGenerator* generator,
                      const std::vector<std::int32_t>& paramIds, const FunctionAttributes& attributes);
    ~FunctionGenerator() override;

    // The factory of "function-generator". Throws CException on a malformed element.
    static std::unique_ptr<FunctionGenerator> Create(const Ground::XmlNode& node, const std::string& name,
                                                     const UIBuildContext& context);
    static FunctionAttributes GetFunctionAttributes(const Ground::XmlNode& node, const UIBuildContext& context);

    float GetCurrentValue() const { return mCurrentValue; }
    std::int32_t GetStepsPerPeriod() const { return mStepsPerPeriod; }
    std::int32_t GetFunctionTime() const { return mFunctionTime; }
    std::int32_t GetEffectiveFunctionType() const { return mEffectiveFunctionType; }

    void OnParameterChanged(std::int32_t) override {}
    void onSmartComponentClicked(SmartComponent*, const juce::MouseEvent&) override {}
    void timerCallback() override;

private:
    std::int32_t FunctionTimeFromPeriodParameter();
    void FollowPeriodParameter();
    float ValueAt(std::int32_t step) const;
    float RestartValue() const;
    float Flipped() const;

    float mCurrentValue;
    std::int32_t mTickCounter = 0;
    std::int32_t mIncrementTime;
    std::int32_t mFunctionTime;
    std::int32_t mMaximumTime;
    bool mReverse;
    float mLowValue;
    float mHighValue;
    std::int32_t mStepsPerPeriod = 0;
    std::int32_t mEffectiveFunctionType;
    std::int32_t mConfiguredFunctionType;
    std::vector<std::int32_t> mParamIds;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(FunctionGenerator)
};
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
