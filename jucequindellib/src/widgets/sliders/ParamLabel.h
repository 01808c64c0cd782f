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
// What "param-label" reads: the unit after the number and the number's bounds.
struct ParamLabelAttributes
{
    std::string mUnit;
    int mMin = 0;
    int mMax = 0;
};

// A parameter's value as a whole number between two bounds, a blank and a unit.
class ParamLabel : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlled
{
public:
    ParamLabel(const std::string& name, const ParamLabelAttributes& attributes,
               IParameterControllerGenerator* generator, std::int32_t paramId);

    // The factory of "param-label".
    static std::unique_ptr<ParamLabel> Create(const Ground::XmlNode& node, const std::string& name,
                                              const DeclarativeUI::UIBuildContext& context);
    // "unit", "min-val" and "max-val", on the node or its style; the bounds
    // are required integers.
    static ParamLabelAttributes GetParamLabelAttributes(const Ground::XmlNode& node,
                                                        const DeclarativeUI::UIBuildContext& context);

    void OnParameterChanged(std::int32_t paramId) override;

private:
    std::int32_t mParamId;
    ParamLabelAttributes mAttributes;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ParamLabel)
};
} // namespace Quindel::JuceQuindelLib
