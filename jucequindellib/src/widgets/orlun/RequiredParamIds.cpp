/*
 * Reads an element's parameter ids and refuses a list that is too short, so that callers can index
 * up to their count without further checks. A longer list is returned whole.
 */
#include "widgets/orlun/RequiredParamIds.h"

#include "DeclarativeUI/Parameters/ParametersAttributes.h"
#include "core/CException.h"

namespace Quindel::JuceQuindelLib
{
std::vector<std::int32_t> RequiredParamIds(const Ground::XmlNode& node, const std::string& name,
                                           const DeclarativeUI::UIBuildContext& context, std::size_t count,
                                           const char* place, int line)
{
    const DeclarativeUI::ParametersAttributes parameters = DeclarativeUI::GetParametersAttributes(node, name, context);
    // An empty list is replaced by the lone id; with a count of 13 that still throws and reports
    // 1.
    std::vector<std::int32_t> ids =
        parameters.mParamIds.empty() ? std::vector<std::int32_t>{parameters.mParamId} : parameters.mParamIds;
    if (ids.size() < count)
        throw CException(std::string(node.name()) + " " + name + " needs " + std::to_string(count) +
                             " parameters instead of " + std::to_string(ids.size()),
                         place, line);
    return ids;
}
} // namespace Quindel::JuceQuindelLib
