/*
 * Small helpers for reading XML attributes and filling in text constants; none of them keeps
 * state.
 */
#include "LookAndFeel/XmlReading.h"

#include "core/CException.h"
#include "core/PathHelpers.h"

namespace Quindel::JuceQuindelLib::LookAndFeelXml
{
std::string AttributeText(const XmlAttribute* attribute)
{
    if (attribute == nullptr)
        return {};
    return std::string(attribute->value(), attribute->value_size());
}

void RequireAttribute(const XmlAttribute* attribute, const char* place, int line, const std::string& name)
{
    if (attribute == nullptr)
        throw CException("Attribute (" + name + ") required not defined", place, line);
}

std::string ReplaceConstantsInText(const std::string& text, const TextConstants& constants)
{
    std::string result = text;
    // Each pass works on the previous result, so a value may bring in a later name: with A=B and
    // B=2, the text A becomes B, then 2.
    for (const auto& [name, value] : constants)
        result = ReplaceAll(result, name, value);
    return result;
}
} // namespace Quindel::JuceQuindelLib::LookAndFeelXml
