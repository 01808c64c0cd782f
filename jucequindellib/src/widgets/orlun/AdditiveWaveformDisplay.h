#pragma once

#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Parameters/IViewControlled.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
// The waveform of an additive oscillator of 24 harmonics, whose amplitudes
// (ids 0-23) and phases (ids 24-47) are parameters. "Animate" grows the
// curve from the centre line to its full height over ten 50 ms ticks.
class AdditiveWaveformDisplay : public DeclarativeUI::SmartComponent,
                                public DeclarativeUI::IViewControlled,
                                public juce::Timer
{
public:
    static constexpr int kHarmonics = 24;
    static constexpr int kAnimationIntervalMs = 50;
    static constexpr const char* kAnimateSlot = "Animate";

    AdditiveWaveformDisplay(const std::string& name, IParameterControllerGenerator* generator,
                            const std::vector<std::int32_t>& paramIds);
    ~AdditiveWaveformDisplay() override;

    // The factory of "AdditiveWaveformDisplay".
    static std::unique_ptr<AdditiveWaveformDisplay> Create(const Ground::XmlNode& node, const std::string& name,
                                                           const DeclarativeUI::UIBuildContext& context);

    // The sum of the harmonics at each of width columns, x stepping by
    // 1 / (width - scale); phases of 1.0 are a whole cycle.
    static std::vector<float> Samples(const std::array<float, kHarmonics>& amplitudes,
                                      const std::array<float, kHarmonics>& phases, int width, float scale);
    // The sum at the one column.
    static float SampleAt(const std::array<float, kHarmonics>& amplitudes, const std::array<float, kHarmonics>& phases,
                          int column, float step);
    // The drawn share of the amplitude after that many ticks (eased, 1 from tick 10).
    static float AnimationProgress(int tick);

    // The row of every column's curve point at the current size; empty
    // when nothing is drawn (no height at load, or no room for a cycle).
    std::vector<int> CurveRows() const;
    // The rows of the columns first to last - 1 only, as CurveRows gives
    // them: a paint computes the columns it draws.
    std::vector<int> CurveRows(int first, int last) const;
    float GetAnimationProgress() const { return mAnimationProgress; }

    void Animate();
    void UpdateAfterChildrenLoading() override;
    void PaintContent(juce::Graphics& g) override;
    void OnParameterChanged(std::int32_t paramId) override;
    void timerCallback() override;

private:
    // The line thickness and margin: 2 at the height the description gave.
    float Scale() const;
    // What the samples are divided by: their largest magnitude, at least 1;
    // over a bounded number of columns spread across a very wide display.
    float Normaliser(int width, float scale) const;

    std::vector<std::int32_t> mParamIds;
    std::array<float, kHarmonics> mPartialAmplitudes{};
    std::array<float, kHarmonics> mPartialPhases{};
    int mReferenceHeight = 0;
    int mAnimationTick = 0;
    float mAnimationProgress = 1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AdditiveWaveformDisplay)
};
} // namespace Quindel::JuceQuindelLib
