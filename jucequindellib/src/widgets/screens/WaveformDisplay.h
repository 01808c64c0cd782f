#pragma once

#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Parameters/IViewControlled.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
class IParameterControllerGenerator;

// One cycle of a basic oscillator shape (0 sine, 1 triangle, 2 rising saw,
// 3 falling saw, 4 square) chosen by the parameter named "WaveForm" and
// shifted by the one named "Phase", drawn with a glow over a filled area and
// axes.
class WaveformDisplay : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlled
{
public:
    static constexpr int kShapeCount = 5;

    // Throws std::runtime_error when the lists differ in length.
    WaveformDisplay(const std::string& name, IParameterControllerGenerator* generator,
                    const std::vector<std::int32_t>& paramIds, const std::vector<std::string>& paramNames);

    // The factory of "waveformdisplay": "wave-color", "centered" and
    // "axis-color", read from the element only.
    static std::unique_ptr<WaveformDisplay> Create(const Ground::XmlNode& node, const std::string& name,
                                                   const DeclarativeUI::UIBuildContext& context);

    // The shape's value at t (any real: the fraction keeps the sign of t).
    static float Sample(int shape, double t, bool centered);
    // The y of each of width samples on a display of the height, the
    // samples scaled by their largest magnitude when that exceeds 1; empty
    // for a shape that is none.
    static std::vector<int> Heights(int shape, int width, int height, float phase, bool centered);

    void SetWaveColour(juce::Colour colour) { mWaveColour = colour; }
    void SetAxisColour(juce::Colour colour) { mAxisColour = colour; }
    void SetCentered(bool centered) { mCentered = centered; }
    int GetShape() const { return mShape; }
    float GetPhase() const { return mPhase; }
    bool IsCentered() const { return mCentered; }
    juce::Colour GetWaveColour() const { return mWaveColour; }
    juce::Colour GetAxisColour() const { return mAxisColour; }

    // Throws std::out_of_range "invalid map<K, T> key" for an id without a
    // name; names other than the two change nothing.
    void OnParameterChanged(std::int32_t paramId) override;
    void UpdateAfterChildrenLoading() override;
    void PaintContent(juce::Graphics& g) override;

private:
    std::map<std::int32_t, std::string> mParamNames;
    float mPhase = 0.0f;
    int mShape = 0;
    juce::Colour mAxisColour;
    juce::Colour mWaveColour;
    bool mCentered = true;
    int mReferenceHeight = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(WaveformDisplay)
};
} // namespace Quindel::JuceQuindelLib
