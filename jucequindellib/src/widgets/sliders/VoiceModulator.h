#pragma once

#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Parameters/IViewControlled.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
// Lights one of its registered children for 300 ms when a parameter reaches
// exactly 1: with one parameter the child its value points to, with a list
// the child of the parameter's place after the first id. A lit child shows
// its background shape in the active colour over it; the timer gives the
// last lit child its colour back.
class VoiceModulator : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlled, public juce::Timer
{
public:
    static constexpr int kLitMs = 300;

    // With more than one id, or flagged as a list, the multi-parameter mode.
    VoiceModulator(const std::string& name, IParameterControllerGenerator* generator,
                   const std::vector<std::int32_t>& paramIds, bool multiParameter, juce::Colour activeColour);
    ~VoiceModulator() override;

    // The factory of "voicemodulator".
    static std::unique_ptr<VoiceModulator> Create(const Ground::XmlNode& node, const std::string& name,
                                                  const DeclarativeUI::UIBuildContext& context);

    void Flash(int index);
    // The colour a child shows over it; transparent white: none.
    juce::Colour GetChildOverrideColour(int child) const;
    // The same for a registered child found by identity; transparent white
    // for a component that is not one.
    juce::Colour GetOverrideColourOf(const DeclarativeUI::SmartComponent& component);
    int GetLitChild() const { return mLitChild; }

    void OnParameterChanged(std::int32_t paramId) override;
    void timerCallback() override;
    void PaintOverChildrenContent(juce::Graphics& g) override;

private:
    void SetChildOverrideColour(int child, juce::Colour colour);

    juce::Colour mActiveColour;
    juce::Colour mSavedColour = Ground::kNoColour;
    std::int32_t mFirstParamId;
    int mLitChild = -1;
    bool mMultiParameter;
    std::vector<juce::Colour> mOverrideColours;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VoiceModulator)
};
} // namespace Quindel::JuceQuindelLib
