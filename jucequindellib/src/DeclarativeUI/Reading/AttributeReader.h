#pragma once

#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/DrawingRange.h"
#include "Ground/TruncatedInt.h"
#include "Ground/XmlTypes.h"

#include <juce_graphics/juce_graphics.h>

#include <map>
#include <set>
#include <string>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
// The attribute that names an element's predefined style.
constexpr const char* kPredefinedStyleAttribute = "predefined-style";

// While one lives, the attribute readers of its thread note the attributes
// they are asked for, by element name: every name asked for at all, and the
// names read as numbers. Tests walk every number an element reads with it.
class AttributeNamesRecording
{
public:
    using Names = std::map<std::string, std::set<std::string>>;
    AttributeNamesRecording(Names& asked, Names& numbers);
    ~AttributeNamesRecording();
    AttributeNamesRecording(const AttributeNamesRecording&) = delete;
    AttributeNamesRecording& operator=(const AttributeNamesRecording&) = delete;

    Names& mAsked;
    Names& mNumbers;

private:
    AttributeNamesRecording* mOuter;
};

// The one reader of an element's attributes during a build: an attribute
// missing on the element comes from the style its "predefined-style" names;
// texts have the build's text constants replaced, numbers are arithmetic
// expressions over its numeric constants, booleans are "0" or "1" and colours
// are read by the colour table. The readers' own exceptions pass through.
class AttributeReader
{
public:
    // nodeName names the element in the boolean readers' messages. Throws
    // CException when the element names a style that the build does not hold.
    AttributeReader(const Ground::XmlNode& element, const UIBuildContext& context, std::string nodeName);

    // For the elements that read only what is written on them, never their style.
    struct OwnAttributesOnly
    {
    };
    AttributeReader(const Ground::XmlNode& element, const UIBuildContext& context, std::string nodeName,
                    OwnAttributesOnly);

    const Ground::XmlNode& Element() const { return mElement; }
    const Ground::XmlNode* Style() const { return mStyle; }
    const UIBuildContext& Context() const { return mContext; }

    // The element's attribute, else its style's; null when neither has it.
    Ground::XmlAttribute* Find(const std::string& name) const;
    // The element's own attribute, never its style's; null when missing.
    Ground::XmlAttribute* Own(const std::string& name) const;
    bool Has(const std::string& name) const { return Find(name) != nullptr; }
    // Throws CException "Attribute (" name ") required not defined" with the
    // caller's location and line when the attribute is missing.
    const Ground::XmlAttribute& Require(const std::string& name, const char* location, int line) const;

    // The text as written (empty when missing).
    std::string Text(const std::string& name) const;
    // The text as written of an attribute that the caller reads as a number
    // itself (empty when missing).
    std::string NumberText(const std::string& name) const;
    // The text with the text constants replaced. A text that they would make
    // longer than its bound (Ground/TextConstants) is refused with an error
    // line naming the attribute, the node and the bound, and reads as a
    // missing attribute's, empty.
    std::string ReplacedText(const std::string& name) const;
    // The text evaluated as an expression over the numeric constants. Throws
    // CException with the evaluator's text followed by " for attribute
    // <name> in node <node name>" when it is none.
    double Expression(const std::string& name) const;
    // Expression of the text with the text constants replaced first; a text
    // past its bound throws CException naming the attribute, the node and
    // the bound.
    double ReplacedExpression(const std::string& name) const;
    // The decimal number at the start of the text, in the C locale (0 when
    // it does not start with one); absent when the attribute is missing.
    double LeadingNumber(const std::string& name, double absent) const;
    // The decimal integer at the start of the text (0 when it does not start
    // with one); absent when the attribute is missing.
    int LeadingInteger(const std::string& name, int absent) const;
    // The attribute's text with the text constants replaced, read as a
    // decimal 32-bit integer. Throws CException "Invalid integer for
    // attribute <name> in node <node name>: ..." when it is not one, and as
    // ReplacedExpression does for a text past its bound.
    int Integer(const Ground::XmlAttribute& attribute) const;
    // The element's own attribute as written, read as a decimal 32-bit
    // integer; absent when it is missing. Throws CException with the
    // conversion's text (as the run-time's stoi gives it) followed by
    // " for attribute <name> in node <node name>" when it is not one.
    int WrittenInteger(const std::string& name, int absent) const;
    // The attribute's text as written, read as a decimal 32-bit integer.
    // Throws CException with the conversion's text followed by " for
    // attribute <name> in node <node name>" when it is not one.
    int DecimalInteger(const std::string& name) const;
    // The one reading of an integer or pixel attribute: the value read from
    // the attribute (an expression, or a number the caller read otherwise)
    // truncated toward zero. A value beyond the range takes the range's nearer
    // end and logs a warning on "description" naming the node and the
    // attribute; a value that is not finite throws CException "Value <value>
    // not finite for attribute <name> in node <node name>".
    int WholeNumber(const std::string& name, double value, Ground::WholeRange range = Ground::kIntRange) const;
    // WholeNumber of the expression; the attribute is required.
    int Truncated(const std::string& name, Ground::WholeRange range = Ground::kIntRange) const;
    // Truncated, or absent when the attribute is missing.
    int TruncatedOr(const std::string& name, int absent, Ground::WholeRange range = Ground::kIntRange) const;
    // The one reading of a drawing float (a thickness, a size, an angle): the
    // value read from the attribute (an expression, or a number the caller
    // read otherwise) held to the range. A value that is not finite is
    // refused with an error on "description" naming the attribute and the
    // node, and absent is drawn instead; a finite one beyond a span takes the
    // span's nearer end with a warning naming them; an angle is taken modulo
    // 360 degrees.
    float DrawingNumber(const std::string& name, double value, Ground::DrawingRange range, float absent) const;
    // The attribute's text as written, read as a decimal number in the C
    // locale up to the first character that cannot continue it ("12px" is
    // 12; "nan" and "1e39" read as such). Throws CException "Invalid number
    // \"<text>\" for attribute <name> in node <node name>" when no number
    // starts the text.
    double DecimalNumber(const std::string& name) const;
    // "0" or "1"; a missing attribute throws "Attribute empty for node " + node name.
    bool Bool(const std::string& name) const;
    // Bool, or absent when the attribute is missing.
    bool BoolOr(const std::string& name, bool absent) const;
    // A JUCE colour name or hexadecimal ARGB (after the text constants).
    juce::Colour Colour(const std::string& name) const;

private:
    const Ground::XmlAttribute& Present(const std::string& name) const;
    double Evaluated(const std::string& name, const std::string& text) const;
    std::string BoundedReplacement(const std::string& name, const std::string& text) const;
    void NoteNumber(const std::string& name) const;

    const Ground::XmlNode& mElement;
    const UIBuildContext& mContext;
    std::string mNodeName;
    const Ground::XmlNode* mStyle;
};
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
