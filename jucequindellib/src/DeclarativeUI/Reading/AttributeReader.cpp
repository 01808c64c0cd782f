/*
 * Reads the attributes of one XML element as text, numbers, booleans or colours. Lookups go
 * through Find, which also takes the predefined style node, or Own, which leaves it out. Numeric
 * reads may replace text constants, then evaluate or parse the text, and may finish by holding the
 * value to a range. Failures are turned into a CException naming attribute and node where a value
 * is needed, while the lenient reads fall back to a number. While an AttributeNamesRecording lives
 * on the thread, the names asked for are noted in it along the way.
 */
#include "DeclarativeUI/Reading/AttributeReader.h"

#include "Ground/AttributeLookup.h"
#include "Ground/BoolAttributes.h"
#include "Ground/LenientNumbers.h"
#include "Ground/LibraryLog.h"
#include "Ground/TextConstants.h"
#include "Ground/TruncatedInt.h"
#include "Ground/XmlDocumentReading.h"
#include "LookAndFeel/AColour.h"
#include "core/CException.h"
#include "core/RuntimeConversions.h"
#include "math/ArithmeticExpression.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <utility>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
namespace
{
constexpr const char* kReaderLocation = "DeclarativeUI/AttributeReader";

constexpr const char* kAttributeReaderLog = "description";

// A number as the reader's lines show it: the shortest text that reads back
// ("1e+11", "1048577", "nan", "-inf").
std::string FormattedNumber(double value)
{
    // 0/0 is a negative NaN on x86: the sign of no number tells nothing.
    if (std::isnan(value))
        return "nan";
    char text[32];
    // The shortest form of a double takes at most 24 characters, so 32 suffice. The result has no
    // terminating zero, hence the string made from two pointers.
    const std::to_chars_result end = std::to_chars(text, text + sizeof text, value);
    return std::string(text, end.ptr);
}

// The innermost live recording of this thread, or null when nothing is recorded. Other threads do
// not see it.
thread_local AttributeNamesRecording* tAttributeReaderRecording = nullptr;

// Chooses which of the recording's two collections a name goes to.
enum class AttributeReaderRead
{
    Any,
    Number
};

void AttributeReaderNote(AttributeReaderRead read, const Ground::XmlNode& element, const std::string& name)
{
    if (tAttributeReaderRecording == nullptr)
        return;
    AttributeNamesRecording::Names& names =
        read == AttributeReaderRead::Number ? tAttributeReaderRecording->mNumbers : tAttributeReaderRecording->mAsked;
    // Filed under the element's name, so elements of the same name share one entry.
    names[Ground::NameOf(element)].insert(name);
}
} // namespace

AttributeNamesRecording::AttributeNamesRecording(Names& asked, Names& numbers)
    : mAsked(asked), mNumbers(numbers), mOuter(tAttributeReaderRecording)
{
    // Keeps the outer recording in mOuter and takes its place: names go to the innermost one only.
    // Recordings must end in reverse order and on the thread that began them, or the pointer would
    // be restored wrongly.
    tAttributeReaderRecording = this;
}

AttributeNamesRecording::~AttributeNamesRecording()
{
    tAttributeReaderRecording = mOuter;
}

// The style attribute itself is looked up without a style, since none is known yet. This lookup
// bypasses Find and so is not recorded.
AttributeReader::AttributeReader(const Ground::XmlNode& element, const UIBuildContext& context, std::string nodeName)
    : mElement(element), mContext(context), mNodeName(std::move(nodeName)),
      mStyle(
          GetPredefinedStyleNode(GetAttribute(kPredefinedStyleAttribute, &element, nullptr), context.mPredefinedStyles))
{
}

// With a null style, Find and Own look up the same thing, so a style cannot supply attributes.
AttributeReader::AttributeReader(const Ground::XmlNode& element, const UIBuildContext& context, std::string nodeName,
                                 OwnAttributesOnly)
    : mElement(element), mContext(context), mNodeName(std::move(nodeName)), mStyle(nullptr)
{
}

Ground::XmlAttribute* AttributeReader::Find(const std::string& name) const
{
    // Noted before the lookup, so names that turn out to be absent are recorded too.
    AttributeReaderNote(AttributeReaderRead::Any, mElement, name);
    return GetAttribute(name, &mElement, mStyle);
}

// Leaves the style out even when the reader has one.
Ground::XmlAttribute* AttributeReader::Own(const std::string& name) const
{
    AttributeReaderNote(AttributeReaderRead::Any, mElement, name);
    return GetAttribute(name, &mElement, nullptr);
}

// Location and line are the caller's, so the exception points to where the attribute was needed.
// RequireAttribute must not return for null, as the result is dereferenced next.
const Ground::XmlAttribute& AttributeReader::Require(const std::string& name, const char* location, int line) const
{
    const Ground::XmlAttribute* attribute = Find(name);
    RequireAttribute(attribute, location, line, name);
    return *attribute;
}

const Ground::XmlAttribute& AttributeReader::Present(const std::string& name) const
{
    return Require(name, kReaderLocation, __LINE__);
}

// Adds to the number names only. Methods that also look the attribute up through Find or Own get
// it into both collections.
void AttributeReader::NoteNumber(const std::string& name) const
{
    AttributeReaderNote(AttributeReaderRead::Number, mElement, name);
}

// Missing and empty attributes give the same result; callers that must tell them apart ask Has
// first.
std::string AttributeReader::Text(const std::string& name) const
{
    const Ground::XmlAttribute* attribute = Find(name);
    return attribute == nullptr ? std::string() : Ground::ValueOf(*attribute);
}

std::string AttributeReader::NumberText(const std::string& name) const
{
    NoteNumber(name);
    return Text(name);
}

// A missing attribute is handed on as empty text, not refused.
std::string AttributeReader::ReplacedText(const std::string& name) const
{
    return Ground::ReplaceConstantsInAttribute(Text(name), name, mNodeName, mContext.mTextConstants, std::string());
}

std::string AttributeReader::BoundedReplacement(const std::string& name, const std::string& text) const
{
    try
    {
        return ReplaceConstantsInText(text, mContext.mTextConstants);
    }
    catch (const Ground::ETextConstantsBound& error)
    {
        // Numbers cannot fall back to the unreplaced text as array aliases do, so an overlong
        // result ends the read.
        throw CException("Attribute " + name + " in node " + mNodeName +
                             " refused: its text constants make it longer than " + std::to_string(error.Bound()) +
                             " bytes",
                         kReaderLocation, __LINE__);
    }
}

// Evaluates the text as written with the numeric constants; text constants are not replaced. A
// missing attribute throws in Present.
double AttributeReader::Expression(const std::string& name) const
{
    NoteNumber(name);
    return Evaluated(name, Ground::ValueOf(Present(name)));
}

// Replaces text constants first, so a constant may supply part of the expression.
double AttributeReader::ReplacedExpression(const std::string& name) const
{
    NoteNumber(name);
    return Evaluated(name, BoundedReplacement(name, Ground::ValueOf(Present(name))));
}

double AttributeReader::Evaluated(const std::string& name, const std::string& text) const
{
    try
    {
        return EvaluateExpression(text, mContext.mNumericConstants);
    }
    catch (const std::exception& error)
    {
        // The evaluator's text without its own location, then where it was read.
        std::string text = error.what();
        if (const std::size_t line = text.rfind("::Line "); line != std::string::npos)
            if (const std::size_t open = text.rfind('(', line); open != std::string::npos)
                text.erase(open);
        throw CException(text + " for attribute " + name + " in node " + mNodeName, kReaderLocation, __LINE__);
    }
}

// The absent value stands in for a missing attribute only; text that is present goes to
// ReadLeadingNumber whatever it holds.
double AttributeReader::LeadingNumber(const std::string& name, double absent) const
{
    NoteNumber(name);
    const Ground::XmlAttribute* attribute = Find(name);
    return attribute == nullptr ? absent : Ground::ReadLeadingNumber(Ground::ValueOf(*attribute));
}

int AttributeReader::LeadingInteger(const std::string& name, int absent) const
{
    NoteNumber(name);
    const Ground::XmlAttribute* attribute = Find(name);
    if (attribute == nullptr)
        return absent;
    try
    {
        // stoi reads the leading part: "12px" gives 12 and "3.9" gives 3. Text without a number,
        // or one too large for an int, gives 0 and not the absent value.
        return std::stoi(Ground::ValueOf(*attribute));
    }
    catch (const std::exception&)
    {
        return 0;
    }
}

// Takes an attribute already found, so it is noted as a number but not looked up again. The error
// quotes the text after replacement, which is what failed to parse.
int AttributeReader::Integer(const Ground::XmlAttribute& attribute) const
{
    NoteNumber(Ground::NameOf(attribute));
    const std::string text = BoundedReplacement(Ground::NameOf(attribute), Ground::ValueOf(attribute));
    try
    {
        return ReadInt32(text);
    }
    catch (const std::exception& error)
    {
        throw CException("Invalid integer for attribute " + Ground::NameOf(attribute) + " in node " + mNodeName +
                             ": \"" + text + "\" (" + error.what() + ")",
                         kReaderLocation, __LINE__);
    }
}

// Reads the element's own attribute as written, with neither style nor constants. A malformed
// value throws; the absent value covers a missing attribute only.
int AttributeReader::WrittenInteger(const std::string& name, int absent) const
{
    NoteNumber(name);
    const Ground::XmlAttribute* attribute = Own(name);
    if (attribute == nullptr)
        return absent;
    try
    {
        return ReadInt32(Ground::ValueOf(*attribute));
    }
    catch (const std::exception& error)
    {
        throw CException(std::string(error.what()) + " for attribute " + name + " in node " + mNodeName,
                         kReaderLocation, __LINE__);
    }
}

// Has no absent value: a missing attribute reaches ReadInt32 as empty text.
int AttributeReader::DecimalInteger(const std::string& name) const
{
    NoteNumber(name);
    try
    {
        return ReadInt32(Text(name));
    }
    catch (const std::exception& error)
    {
        throw CException(std::string(error.what()) + " for attribute " + name + " in node " + mNodeName,
                         kReaderLocation, __LINE__);
    }
}

// Takes a value already computed; the name serves the recording and the messages.
int AttributeReader::WholeNumber(const std::string& name, double value, Ground::WholeRange range) const
{
    NoteNumber(name);
    if (!std::isfinite(value))
        throw CException("Value " + FormattedNumber(value) + " not finite for attribute " + name + " in node " +
                             mNodeName,
                         kReaderLocation, __LINE__);
    const int whole = Ground::TruncatedInt(value, range);
    // Compares the truncated value so that dropping a fraction is not reported: with a highest of
    // 10, 10.9 becomes 10 silently while 11.2 is logged.
    const double truncated = std::trunc(value);
    if (truncated < static_cast<double>(range.mLowest) || truncated > static_cast<double>(range.mHighest))
        Ground::Log().LogWarning(kAttributeReaderLog, "Value ", FormattedNumber(value), " of attribute ", name,
                                 " in node ", mNodeName, " held to ", whole);
    return whole;
}

float AttributeReader::DrawingNumber(const std::string& name, double value, Ground::DrawingRange range,
                                     float absent) const
{
    NoteNumber(name);
    // Unlike WholeNumber this does not throw: the error is logged and drawing goes on with the
    // absent value.
    if (!std::isfinite(value))
    {
        Ground::Log().LogError(kAttributeReaderLog, "Value ", FormattedNumber(value), " not finite for attribute ",
                               name, " in node ", mNodeName, ": drawn with ", FormattedNumber(absent));
        return absent;
    }
    const double held = Ground::HeldDrawingNumber(value, range);
    // A range with mTurn set changes the value without a warning; for others each change is
    // logged.
    if (!range.mTurn && held != value)
        Ground::Log().LogWarning(kAttributeReaderLog, "Value ", FormattedNumber(value), " of attribute ", name,
                                 " in node ", mNodeName, " held to ", FormattedNumber(held));
    return static_cast<float>(held);
}

double AttributeReader::DecimalNumber(const std::string& name) const
{
    NoteNumber(name);
    const std::string text = Text(name);
    char* end = nullptr;
    const double value = strtod_l(text.c_str(), &end, GetCLocale());
    // Only text with no number at its start is refused: "12px" gives 12. ReadInt32 is not used
    // here because fractions are wanted.
    if (end == text.c_str())
        throw CException("Invalid number \"" + text + "\" for attribute " + name + " in node " + mNodeName,
                         kReaderLocation, __LINE__);
    return value;
}

// A missing attribute throws in Expression; use TruncatedOr where it is optional.
int AttributeReader::Truncated(const std::string& name, Ground::WholeRange range) const
{
    return WholeNumber(name, Expression(name), range);
}

int AttributeReader::TruncatedOr(const std::string& name, int absent, Ground::WholeRange range) const
{
    // Noted here as well, so that the name counts as a number even when the attribute is absent.
    // The absent value is returned as given, not held to the range.
    NoteNumber(name);
    return Has(name) ? Truncated(name, range) : absent;
}

bool AttributeReader::Bool(const std::string& name) const
{
    return GetBoolAttribute(Find(name), mNodeName);
}

bool AttributeReader::BoolOr(const std::string& name, bool absent) const
{
    // The default covers a missing attribute only; a present one is left to Bool.
    return Has(name) ? Bool(name) : absent;
}

juce::Colour AttributeReader::Colour(const std::string& name) const
{
    // Text constants are passed along, so a colour can be given through one.
    return AColour::ColourFromAttribute(Find(name), mContext.mTextConstants);
}
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
