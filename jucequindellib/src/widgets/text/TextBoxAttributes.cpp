// The reading of a text box's element and the box's factory.
#include "widgets/text/TextBox.h"

#include "DeclarativeUI/Parameters/ParametersAttributes.h"
#include "DeclarativeUI/Reading/AttributeReader.h"
#include "core/CException.h"
#include "widgets/text/TextBoxControlled.h"

#include <utility>

namespace Quindel::JuceQuindelLib
{
using namespace DeclarativeUI;

namespace
{
constexpr const char* kTextBoxSource = "widgets/TextBox";
constexpr const char* kAttributeLocation = "Quindel::JuceQuindelLib::TextBox::GetTextBoxAttribute";

// Attribute names.
constexpr const char* kDataType = "data-type";
constexpr const char* kPasswordChar = "password-char";
constexpr const char* kEditable = "editable";
constexpr const char* kMaxLength = "max-length";
constexpr const char* kMultiline = "multiline";
constexpr const char* kReturnStartsNewLine = "return-starts-new-line";
constexpr const char* kImmediateTextUpdate = "immediate-text-update";
constexpr const char* kHighlightColor = "highlight-color";
constexpr const char* kHighlightedTextColor = "highlighted-text-color";
constexpr const char* kFocusedBorderColor = "focused-border-color";
constexpr const char* kEmptyText = "empty-text";
constexpr const char* kParam = "param";

// ReadDataType goes through this table, so a data type without an entry here is refused as
// unknown, even if the enum has it.
const std::pair<const char*, int> kDataTypeNames[] = {{"dec", kTextBoxDecimal},
                                                      {"string", kTextBoxString},
                                                      {"filename", kTextBoxFilename},
                                                      {"limited-string", kTextBoxLimitedString},
                                                      {"hex", kTextBoxHexadecimal}};

// A linear search with an exact, case-sensitive match: "hex" gives kTextBoxHexadecimal, while
// "Hex" or an empty value reaches the throw.
int ReadDataType(const std::string& text, const std::string& elementName)
{
    for (const auto& [name, type] : kDataTypeNames)
        if (text == name)
            return type;
    throw CException(elementName + ": unknown data type '" + text + "'", kTextBoxSource, __LINE__);
}

// A colour attribute, which cannot be transparent white: that value means "not set".
void ReadSetColour(const AttributeReader& reader, const char* name, const std::string& elementName, int line,
                   juce::Colour& colour)
{
    // An absent attribute leaves the colour at the kNoColour it started with, which later tells
    // "not set" from a chosen colour.
    if (!reader.Has(name))
        return;
    colour = reader.Colour(name);
    // Checked after the assignment, since the clash shows in the parsed colour and not in the
    // attribute's spelling. The line comes from the caller, so the exception points at the
    // attribute being read and not at this helper.
    if (colour == Ground::kNoColour)
        throw CException(std::string("Cannot use transparentwhite colour for attribute ") + name + " on component " +
                             elementName + " as it is the default value",
                         kAttributeLocation, line);
}
} // namespace

// Starts from the struct's defaults and overwrites a field when its attribute is present, so an
// element without attributes gives a read-only, single-line string box. The first bad value throws
// and nothing is returned.
TextBoxAttribute TextBox::GetTextBoxAttribute(const Ground::XmlNode& element, const UIBuildContext& context)
{
    // Built from pointer and length, so the name need not end in a zero byte.
    const std::string elementName(element.name(), element.name_size());
    const AttributeReader reader(element, context, elementName);
    TextBoxAttribute attribute;
    if (reader.Has(kDataType))
        attribute.mDataType = ReadDataType(reader.Text(kDataType), elementName);
    if (reader.Has(kPasswordChar))
    {
        const std::string passwordChar = reader.Text(kPasswordChar);
        // The size counts bytes, not characters: "*" passes, while an empty value or a bullet,
        // three bytes in UTF-8, throws.
        if (passwordChar.size() != 1)
            throw CException(elementName + ": password-char: must be only one character.", kTextBoxSource, __LINE__);
        attribute.mPasswordChar = passwordChar[0];
    }
    if (reader.Has(kEditable))
        attribute.mEditable = reader.Bool(kEditable);
    // The field's own default, 0 for no limit, is handed in as the fallback.
    attribute.mMaxLength = reader.TruncatedOr(kMaxLength, attribute.mMaxLength);
    if (reader.Has(kMultiline))
    {
        attribute.mMultiLine = reader.Bool(kMultiline);
        // Once multiline is given, a missing return-starts-new-line counts as true. Without
        // multiline the attribute is not looked at and the field stays false.
        attribute.mReturnStartsNewLine = !reader.Has(kReturnStartsNewLine) || reader.Bool(kReturnStartsNewLine);
    }
    if (reader.Has(kImmediateTextUpdate))
        attribute.mImmediateTextUpdate = reader.Bool(kImmediateTextUpdate);
    // The __LINE__ passed in each of these calls differs, which tells the three colours apart in
    // the exception.
    ReadSetColour(reader, kHighlightColor, elementName, __LINE__, attribute.mHighlightColour);
    ReadSetColour(reader, kHighlightedTextColor, elementName, __LINE__, attribute.mHighlightedTextColour);
    ReadSetColour(reader, kFocusedBorderColor, elementName, __LINE__, attribute.mFocusedBorderColour);
    if (reader.Has(kEmptyText))
        attribute.mEmptyText = reader.ReplacedText(kEmptyText);
    return attribute;
}

// Reads the attributes before choosing the class, so both kinds of box get the same settings and
// checks, and a bad element throws before a box is built. The param attribute's presence alone
// picks the bound box; its id is then read by GetParametersAttributes.
std::unique_ptr<TextBox> TextBox::Create(const Ground::XmlNode& element, const std::string& name,
                                         const UIBuildContext& context)
{
    const TextBoxAttribute attribute = GetTextBoxAttribute(element, context);
    const AttributeReader reader(element, context, std::string(element.name(), element.name_size()));
    if (!reader.Has(kParam))
        return std::make_unique<TextBox>(name, attribute);
    const ParametersAttributes parameters = GetParametersAttributes(element, name, context);
    return std::make_unique<TextBoxControlled>(name, attribute, parameters.mParamId, context.mGenerator);
}
} // namespace Quindel::JuceQuindelLib
