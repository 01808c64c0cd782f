#pragma once

#include "DeclarativeUI/Parameters/IViewControlled.h"
#include "widgets/curves/BasicCurveEditor.h"

#include <juce_events/juce_events.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
class IParameterControllerGenerator;

// A curve editor also bound to one parameter per note velocity: each value
// received shows as a vertical line under the curve that fades out over
// kFadeSteps ticks of the timer, which runs only while a line fades.
class VelocityCurveEditor : public BasicCurveEditor, public DeclarativeUI::IViewControlled, private juce::Timer
{
public:
    static constexpr int kVelocityCount = 128;
    static constexpr int kFadeSteps = 20;
    static constexpr int kFadePeriodMs = 60;

    // One marker to draw: the vertical line at mX from mTop down, at the opacity.
    struct VelocityLine
    {
        int mX;
        float mTop;
        float mOpacity;
    };

    // Throws CException "Velocity curve editor - Wrong number of parameters"
    // unless exactly kVelocityCount ids are given.
    VelocityCurveEditor(const std::string& name, IParameterControllerGenerator* generator,
                        const std::vector<std::int32_t>& paramIds, const CurveEditorAttributes& attributes);
    ~VelocityCurveEditor() override;

    // The factory of "velocitycurveeditor".
    static std::unique_ptr<VelocityCurveEditor> Create(const Ground::XmlNode& node, const std::string& name,
                                                       const DeclarativeUI::UIBuildContext& context);

    // A value in (0, 1] on a bound slot starts its line.
    void OnParameterChanged(std::int32_t paramId) override;
    void onSmartComponentStateChanged(DeclarativeUI::SmartComponent*) override {}
    void PaintContent(juce::Graphics& g) override;

    // The lines of the slots still fading, in slot order; none with fewer than two children.
    std::vector<VelocityLine> GetVelocityLines();
    int GetFadeCounter(int slot) const { return mFadeCounters[static_cast<std::size_t>(slot)]; }
    juce::Timer& GetFadeTimer() { return *this; }

private:
    void timerCallback() override;
    // The height of the curve's pins at x, between the centres of the pins around it.
    float CurveTopAt(int x);

    std::vector<std::int32_t> mParamIds;
    std::array<int, kVelocityCount> mFadeCounters{};
    std::array<float, kVelocityCount> mVelocityValues{};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VelocityCurveEditor)
};
} // namespace Quindel::JuceQuindelLib
