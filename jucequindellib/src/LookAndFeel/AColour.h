#pragma once

#include "Ground/TextConstants.h"
#include "Ground/XmlTypes.h"
#include "core/CSingleton.h"

#include <juce_graphics/juce_graphics.h>

#include <map>
#include <string>

namespace Quindel::JuceQuindelLib
{
// The process-wide table of the program's named colours (a fixed vocabulary
// with built-in defaults) and of its skins (named sets of style colours), and
// the reading of colour values written in descriptions.
class AColour : public CSingleton<AColour>
{
public:
    ~AColour() override = default;

    // The named colour's value; an unknown name is logged and reads as opaque red.
    juce::Colour GetColour(const std::string& name) const;
    // Changes a declared named colour; throws CException for an unknown name.
    void SetColour(const std::string& name, juce::Colour colour);

    // Reads a "skin" element: its "style" children from the first one on.
    void AddSkin(const Ground::XmlNode* skin, const Ground::TextConstantMap& constants);
    // Throws CException when the skin or its style was never declared.
    juce::Colour GetStyleColour(const std::string& skin, const std::string& style) const;

    // A JUCE colour name, or hexadecimal ARGB after the text constants in it
    // are replaced (a text they make too long is refused with an error line
    // and read as empty, transparent black); a null attribute, or a text that
    // is not UTF-8, throws CException (the latter naming the attribute).
    static juce::Colour ColourFromAttribute(const Ground::XmlAttribute* attribute,
                                            const Ground::TextConstantMap& constants);
    // A JUCE colour name or hexadecimal ARGB; the default colour (transparent
    // black) when the text is neither, or is not UTF-8.
    static juce::Colour ColourFromStringOrDefault(const std::string& text);
    // Hexadecimal ARGB read like the 32-bit run-time's stoul: invalid_argument
    // or out_of_range with its texts.
    static juce::Colour ColourFromHexString(const std::string& text);

private:
    friend class CSingleton<AColour>;
    AColour();

    std::map<std::string, juce::Colour> mColours;
    std::map<std::string, std::map<std::string, juce::Colour>> mSkins;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AColour)
};
} // namespace Quindel::JuceQuindelLib
