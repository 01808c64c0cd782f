/*
 * Shows a parameter as text by mapping its value from 0..1 onto two integer bounds. Create reads
 * the bounds and the unit, and OnParameterChanged rebuilds the text, once from the constructor and
 * then at each change.
 */
#include "widgets/sliders/ParamLabel.h"

#include "DeclarativeUI/Parameters/ParametersAttributes.h"
#include "DeclarativeUI/Reading/AttributeReader.h"
#include "Ground/TruncatedInt.h"
#include "widgets/buttons/ApplyViewControlledAttributes.h"

#include <algorithm>

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr const char* kUnit = "unit";
constexpr const char* kMin = "min-val";
constexpr const char* kMax = "max-val";
constexpr const char* kParamLabelPlace = "widgets/ParamLabel";
} // namespace

ParamLabel::ParamLabel(const std::string& name, const ParamLabelAttributes& attributes,
                       IParameterControllerGenerator* generator, std::int32_t paramId)
    : SmartComponent(name), IViewControlled(generator, paramId, this), mParamId(paramId), mAttributes(attributes)
{
    // Fills in the text before the first change arrives. The bases and both members are
    // initialised by now, and a virtual call in a constructor runs this class's version.
    OnParameterChanged(paramId);
}

ParamLabelAttributes ParamLabel::GetParamLabelAttributes(const Ground::XmlNode& node,
                                                         const DeclarativeUI::UIBuildContext& context)
{
    const DeclarativeUI::AttributeReader reader(node, context, node.name());
    ParamLabelAttributes attributes;
    attributes.mUnit = reader.ReplacedText(kUnit);
    // Require throws for a missing bound and passes the attribute's name on to Integer.
    attributes.mMin = reader.Integer(reader.Require(kMin, kParamLabelPlace, __LINE__));
    attributes.mMax = reader.Integer(reader.Require(kMax, kParamLabelPlace, __LINE__));
    return attributes;
}

std::unique_ptr<ParamLabel> ParamLabel::Create(const Ground::XmlNode& node, const std::string& name,
                                               const DeclarativeUI::UIBuildContext& context)
{
    const DeclarativeUI::ParametersAttributes parameters = DeclarativeUI::GetParametersAttributes(node, name, context);
    auto label = std::make_unique<ParamLabel>(name, GetParamLabelAttributes(node, context), context.mGenerator,
                                              parameters.mParamId);
    RegisterParamTooltip(context, parameters, *label);
    return label;
}

void ParamLabel::OnParameterChanged(std::int32_t)
{
    // Reads the label's own parameter, whatever id is reported, and clamps it so the number stays
    // within the bounds.
    const float value = std::clamp(GetParameterController(mParamId)->GetValue(), 0.0f, 1.0f);
    // With bounds -12 and 12 a value of 0.75 gives 24 * 0.75 - 12 = 6. Reversed bounds count down:
    // from 100 to 0, a value of 0.25 gives 75.
    const float number =
        static_cast<float>(mAttributes.mMax - mAttributes.mMin) * value + static_cast<float>(mAttributes.mMin);
    // The blank is added even when the unit is empty.
    SetText(std::to_string(Ground::TruncatedInt(number)) + " " + mAttributes.mUnit);
    repaint();
}
} // namespace Quindel::JuceQuindelLib
