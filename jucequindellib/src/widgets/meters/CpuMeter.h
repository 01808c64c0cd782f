#pragma once

#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Parameters/IViewControlled.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Quindel::JuceQuindelLib
{
// A row of eleven bars lit up to its parameter's value, in tenths rounded.
class CpuMeter : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlled
{
public:
    static constexpr int kBarCount = 11;

    CpuMeter(const juce::String& name, IParameterControllerGenerator* generator, std::int32_t paramId);

    // Bound to the element's parameter through the build's generator.
    static std::unique_ptr<CpuMeter> Create(const Ground::XmlNode& node, const std::string& name,
                                            const DeclarativeUI::UIBuildContext& context);

    void OnParameterChanged(std::int32_t paramId) override;
    void PaintContent(juce::Graphics& g) override;

    // The number of lit bars minus one.
    int GetLevel() const { return mLevel; }

private:
    int mLevel = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(CpuMeter)
};
} // namespace Quindel::JuceQuindelLib
