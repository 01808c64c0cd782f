#pragma once

#include "DeclarativeUI/Parameters/IViewControlled.h"
#include "DeclarativeUI/Parameters/ParametersAttributes.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"

#include <string>

namespace Quindel::JuceQuindelLib
{
// The step every factory of a parameter-bound widget shares: the list of
// parameters, the macro parameter ("macro-param-id", on the node only, named
// through the context's parameter-name resolver) and the parameter's title
// ("param-tooltip-name", on the node or its style). Throws CException when a
// macro parameter is named and the build has no resolver.
void ApplyViewControlledAttributes(const Ground::XmlNode& node, const std::string& name,
                                   const DeclarativeUI::UIBuildContext& context,
                                   const DeclarativeUI::ParametersAttributes& parameters,
                                   DeclarativeUI::IViewControlled* view);
// Registers the view with the build's parameter tooltip manager when there
// is one and the parameters leave their tooltip on.
void RegisterParamTooltip(const DeclarativeUI::UIBuildContext& context,
                          const DeclarativeUI::ParametersAttributes& parameters, DeclarativeUI::IViewControlled& view);
} // namespace Quindel::JuceQuindelLib
