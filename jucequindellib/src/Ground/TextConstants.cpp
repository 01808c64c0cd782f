#include "Ground/TextConstants.h"

#include "core/PathHelpers.h"

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
std::string ReplaceConstantsInText(const std::string& text, const Ground::TextConstantMap& constants,
                                   const std::function<std::string(const std::string&)>& transform)
{
    std::string result = text;
    for (const auto& constant : constants)
        result = ReplaceAll(result, constant.first, transform(constant.second));
    return result;
}

std::string ReplaceConstantsInText(const std::string& text, const Ground::TextConstantMap& constants)
{
    return ReplaceConstantsInText(text, constants, [](const std::string& value) { return value; });
}
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
