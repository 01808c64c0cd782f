/*
 * Keeps the named colours and the skins' style colours, and turns colour texts into JUCE colours.
 * The constructor fills the fixed vocabulary, which SetColour may change but not extend, while
 * AddSkin adds styles through ColourFromAttribute. Both text readers check for UTF-8, then try
 * JUCE's colour names and finally read a hexadecimal number; they differ in that
 * ColourFromAttribute replaces constants and throws, while ColourFromStringOrDefault falls back to
 * the default colour.
 */
#include "LookAndFeel/AColour.h"

#include "Ground/Utf8Sequences.h"
#include "Ground/XmlDocumentReading.h"
#include "Log/CLog.h"
#include "core/CException.h"
#include "core/RuntimeConversions.h"

#include <utility>

namespace Quindel::JuceQuindelLib
{
using Ground::NameOf;
using Ground::RequiredAttribute;
using Ground::ValueOf;
using Ground::XmlAttribute;
using Ground::XmlNode;
using TextConstants = Ground::TextConstantMap;

namespace
{
constexpr const char* kAddSkinPlace = "Quindel::JuceQuindelLib::AColour::AddSkin";
// A "skin" element's attribute and its "style" children's.
constexpr const char* kSkinNameAttribute = "name";
constexpr const char* kStyleElement = "style";
constexpr const char* kStyleNameAttribute = "name";
constexpr const char* kStyleColourAttribute = "color";

// The vocabulary of named colours and their defaults, in declaration order.
const std::pair<const char*, juce::uint32> kDefaultColours[] = {
    {"combobox-text", 0xffffffff},       {"combobox-bg", 0xff050505},       {"popupmenu-bg", 0xff2a2f39},
    {"popupmenu-active-bg", 0xffd3d3d3}, {"popupmenu-text", 0xffd3d3d3},    {"popupmenu-active-text", 0xff2a2f39},
    {"label-passive", 0xff7aacde},       {"label-active-blue", 0xffbfdfff}, {"label-active-orange", 0xffff9900},
    {"bg-darkblue", 0xff0f1d2a},         {"nimbre-darkgrey", 0xff1a1a1a},   {"nimbre-grey", 0xffd1d1d1},
    {"nimbre-blue", 0xff008ff7},         {"sc-default-text", 0xff000000},   {"sc-hover", 0x00ffffff},
    {"window-bg", 0xff2b2b2b},           {"window-title-text", 0xffb3b3b3}, {"window-title-text-inactive", 0xffb3b3b3},
    {"window-title-bg", 0xff2b2b2b},
};

constexpr juce::uint32 kMissingColour = 0xffff0000;

// JUCE answers white for every unknown name, so only the exact "white"
// counts as the name; anything else is a number. JUCE reads the name as UTF-8
// and runs past the end of a text that is not: the callers check it first.
bool FindNamedColour(const std::string& text, juce::Colour& colour)
{
    // Colour is written even when the result is false, so callers use it only on true. "White"
    // with a capital is not the exact name and goes on to be read as a number.
    colour = juce::Colours::findColourForName(juce::String::fromUTF8(text.c_str()), juce::Colours::white);
    return colour != juce::Colours::white || text == "white";
}

// Style elements run from the first "style" child to the last child element.
const XmlNode* NextElement(const XmlNode* node)
{
    // Skips comments and text but does not look at the element's name: an element of another name
    // after the first "style" is read as a style too, and must carry both attributes.
    const XmlNode* next = node->next_sibling();
    while (next != nullptr && next->type() != rapidxml::node_element)
        next = next->next_sibling();
    return next;
}
} // namespace

AColour::AColour()
{
    for (const auto& [name, argb] : kDefaultColours)
        mColours.emplace(name, juce::Colour(argb));
}

juce::Colour AColour::GetColour(const std::string& name) const
{
    const auto found = mColours.find(name);
    if (found != mColours.end())
        return found->second;
    CSingleton<CLog>::GetInstance()->LogError("gui", "Colour ", name, " not found.");
    return juce::Colour(kMissingColour);
}

void AColour::SetColour(const std::string& name, juce::Colour colour)
{
    const auto found = mColours.find(name);
    // Refusing unknown names here keeps the vocabulary to what the constructor put in.
    if (found == mColours.end())
        throw CException("Colour " + name + " not defined.", "Quindel::JuceQuindelLib::AColour::SetColour", __LINE__);
    found->second = colour;
}

void AColour::AddSkin(const XmlNode* skin, const TextConstants& constants)
{
    // The name is required even of a skin without styles. Such a skin leaves no entry, since
    // mSkins is first touched in the loop, and GetStyleColour then reports it as not existing.
    const std::string skinName = ValueOf(RequiredAttribute(*skin, kSkinNameAttribute, kAddSkinPlace, __LINE__));
    for (const XmlNode* style = skin->first_node(kStyleElement); style != nullptr; style = NextElement(style))
    {
        const std::string styleName = ValueOf(RequiredAttribute(*style, kStyleNameAttribute, kAddSkinPlace, __LINE__));
        const XmlAttribute& colour = RequiredAttribute(*style, kStyleColourAttribute, kAddSkinPlace, __LINE__);
        // A second skin of the same name adds to the first and overwrites the styles they share.
        // The colour is read before the entry is made, so a colour that throws adds nothing,
        // though the styles before it stay.
        mSkins[skinName][styleName] = ColourFromAttribute(&colour, constants);
    }
}

juce::Colour AColour::GetStyleColour(const std::string& skin, const std::string& style) const
{
    // Looks up with find at both levels, because operator[] would insert an empty skin or style
    // and is not available on a const map.
    const auto foundSkin = mSkins.find(skin);
    if (foundSkin == mSkins.end())
        throw CException("This skin doesn't exist", __FILE__, __LINE__);
    const auto foundStyle = foundSkin->second.find(style);
    if (foundStyle == foundSkin->second.end())
        throw CException("This font style doesn't exist", __FILE__, __LINE__);
    return foundStyle->second;
}

juce::Colour AColour::ColourFromAttribute(const XmlAttribute* attribute, const TextConstants& constants)
{
    if (attribute == nullptr)
        throw CException("Attribute color empty - should be tested before calling function", __FILE__, __LINE__);
    const std::string text = ValueOf(*attribute);
    // Has to come before FindNamedColour, which hands the text to JUCE.
    if (!Ground::IsWellFormedUtf8(text))
        throw CException("Invalid colour for attribute " + NameOf(*attribute) + ": the text is not UTF-8", __FILE__,
                         __LINE__);
    juce::Colour named;
    // Names are matched against the text as written, before its constants are replaced, so a
    // constant whose value is a colour name is not recognised as one and is read as a number.
    if (FindNamedColour(text, named))
        return named;
    // An attribute that belongs to no element has a null parent; the log line then carries an
    // empty node name.
    const XmlNode* element = attribute->parent();
    return ColourFromHexString(Ground::ReplaceConstantsInAttribute(
        text, NameOf(*attribute), element == nullptr ? std::string() : NameOf(*element), constants, std::string()));
}

juce::Colour AColour::ColourFromStringOrDefault(const std::string& text)
{
    if (!Ground::IsWellFormedUtf8(text))
        return {};
    juce::Colour colour;
    if (FindNamedColour(text, colour))
        return colour;
    // Unlike ColourFromAttribute, this turns a text that is no number, or one too large for 32
    // bits, into the default colour.
    try
    {
        return ColourFromHexString(text);
    }
    catch (const std::exception&)
    {
        return {};
    }
}

juce::Colour AColour::ColourFromHexString(const std::string& text)
{
    // The top byte is alpha: "ff008ff7" is an opaque blue, while "008ff7" without it has alpha 0
    // and is fully transparent.
    return juce::Colour(ReadUInt32(text, 16));
}
} // namespace Quindel::JuceQuindelLib
