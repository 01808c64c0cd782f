/*
 * Applies the shared parameter settings to a newly built widget's view: first its parameter list,
 * then the optional macro parameter and title, and finally the tooltip registration. The
 * registration is a separate function, so it can also be called on its own.
 */
#include "widgets/buttons/ApplyViewControlledAttributes.h"

#include "DeclarativeUI/Reading/AttributeReader.h"
#include "core/CException.h"
#include "widgets/messages/ParamTooltipManager.h"

namespace Quindel::JuceQuindelLib
{
void ApplyViewControlledAttributes(const Ground::XmlNode& node, const std::string& name,
                                   const DeclarativeUI::UIBuildContext& context,
                                   const DeclarativeUI::ParametersAttributes& parameters,
                                   DeclarativeUI::IViewControlled* view)
{
    // An empty list leaves the view's present parameters alone instead of clearing them.
    if (!parameters.mParamIds.empty())
        view->ChangeParameters(parameters.mParamIds);
    const DeclarativeUI::AttributeReader reader(node, context, node.name());
    if (const Ground::XmlAttribute* macro = reader.Own(DeclarativeUI::kMacroParamAttribute))
    {
        // The resolver is tested only when a macro parameter is named, so builds without one can
        // still create widgets that have no macro.
        if (!context.mParameterNameResolver)
            throw CException("No parameter resolver for " + std::string(DeclarativeUI::kMacroParamAttribute) +
                                 " on component " + name,
                             "Quindel::JuceQuindelLib::ApplyViewControlledAttributes", __LINE__);
        // The resolver call takes this flag, but its value is not used here.
        bool internal = false;
        const std::string text = Ground::ValueOf(*macro);
        view->SetMacroParameter(static_cast<std::int32_t>(context.mParameterNameResolver(name, text, internal)));
    }
    if (reader.Has(DeclarativeUI::kParamTooltipNameAttribute))
        view->SetTitle(reader.Text(DeclarativeUI::kParamTooltipNameAttribute));
    RegisterParamTooltip(context, parameters, *view);
}

void RegisterParamTooltip(const DeclarativeUI::UIBuildContext& context,
                          const DeclarativeUI::ParametersAttributes& parameters, DeclarativeUI::IViewControlled& view)
{
    // A view without an owner is skipped, since the manager is given the owner component together
    // with the view.
    if (context.mParameterTooltipManager != nullptr && parameters.mParamTooltip && view.GetOwner() != nullptr)
        context.mParameterTooltipManager->AddComponent(view.GetOwner(), &view);
}
} // namespace Quindel::JuceQuindelLib
