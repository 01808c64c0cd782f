#pragma once

#include <functional>
#include <map>
#include <string>

namespace Quindel::JuceQuindelLib::Ground
{
// Text constants of a build: name to value.
using TextConstantMap = std::map<std::string, std::string>;
} // namespace Quindel::JuceQuindelLib::Ground

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
// Replaces, constant by constant in ascending name order, every occurrence of
// the name by transform(value); an inserted text is not searched again for
// the same name, so a value holding another constant's name is replaced
// further only when that name comes later.
std::string ReplaceConstantsInText(const std::string& text, const Ground::TextConstantMap& constants,
                                   const std::function<std::string(const std::string&)>& transform);
// The same with the values as they are.
std::string ReplaceConstantsInText(const std::string& text, const Ground::TextConstantMap& constants);
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
