#pragma once

#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
// The attributes and constants through which an element names its parameters.
constexpr const char* kParamAttribute = "param";
constexpr const char* kInternalAttribute = "internal";
constexpr const char* kParamTooltipAttribute = "param-tooltip";
constexpr const char* kMultiParamAttribute = "multi-param";
constexpr const char* kParamIndexMinAttribute = "param-idx-min";
constexpr const char* kParamIndexMaxAttribute = "param-idx-max";
constexpr const char* kMultipleParamsElement = "multiple_params";
constexpr const char* kMultipleParamsTitleAttribute = "title";
constexpr const char* kParamIndexMinConstant = "PARAM_MIN";
constexpr const char* kParamIndexMaxConstant = "PARAM_MAX";
constexpr const char* kParamIndexConstant = "PARAM_IDX";
// Read by the widget factories after the parameters.
constexpr const char* kMacroParamAttribute = "macro-param-id";
constexpr const char* kParamTooltipNameAttribute = "param-tooltip-name";

// The parameters an element names.
struct ParametersAttributes
{
    // The last name read, constants replaced.
    std::string mName;
    std::int32_t mParamId = -1;
    // From "multi-param" and "multiple_params"; empty with only "param".
    std::vector<std::int32_t> mParamIds;
    std::vector<std::string> mNames;
    bool mInternal = false;
    bool mParamTooltip = true;
};

// The ids of a widget bound to a list: the collected ones, else the single one.
std::vector<std::int32_t> ParameterList(const ParametersAttributes& parameters);

// Reads one parameter attribute of node (a name or a number) through the
// context's parameter-name resolver. Throws CException without attribute, for
// an unknown name while parameter names are strict, or for a malformed
// integer attribute.
ParametersAttributes GetParamIdFromAttributes(const Ground::XmlNode& node, const std::string& componentName,
                                              const Ground::XmlAttribute* attribute, const UIBuildContext& context);

// Reads every parameter an element names: "multi-param" over the index range,
// the "multiple_params" children (arrays expanded), then "param", which gives
// the single id when present (else the first collected id). Constants the
// reading changes stay local. Throws CException when none is named.
ParametersAttributes GetParametersAttributes(const Ground::XmlNode& node, const std::string& componentName,
                                             const UIBuildContext& context);
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
