#pragma once

#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
// The parameter ids the element names (a lone "param" is one id). Fewer
// than count throw CException "<element> <name> needs <count> parameters
// instead of <n>" from the place and line given.
std::vector<std::int32_t> RequiredParamIds(const Ground::XmlNode& node, const std::string& name,
                                           const DeclarativeUI::UIBuildContext& context, std::size_t count,
                                           const char* place, int line);
} // namespace Quindel::JuceQuindelLib
