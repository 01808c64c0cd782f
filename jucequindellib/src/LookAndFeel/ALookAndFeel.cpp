/*
 * Builds the program's JUCE look from three sources: a table of colour identifiers, a set of named
 * float constants and the fonts that AFont supplies. Construction fills all three with defaults,
 * so the object can be used before a description is read. InitFromXML then changes the named
 * colours in AColour and the constants here, and ends with ApplyColours, which copies the named
 * colours into JUCE's own identifiers. That copy is why a later change in AColour shows in JUCE
 * widgets only after another ApplyColours. The glow and whole-line helpers draw only from their
 * arguments.
 */
#include "LookAndFeel/ALookAndFeel.h"

#include "Ground/LenientNumbers.h"
#include "Ground/XmlDocumentReading.h"
#include "Log/CLog.h"
#include "LookAndFeel/AColour.h"
#include "LookAndFeel/AFont.h"
#include "LookAndFeel/CurveColourIds.h"
#include "LookAndFeel/LookConstants.h"
#include "core/CException.h"

#include <limits>

namespace Quindel::JuceQuindelLib
{
using Ground::RequiredAttribute;
using Ground::ValueOf;
using Ground::XmlNode;
using TextConstants = Ground::TextConstantMap;

namespace
{
// SetConstant reports this place too, since InitFromXML is its only caller.
constexpr const char* kInitFromXmlPlace = "Quindel::JuceQuindelLib::ALookAndFeel::InitFromXML";
// The attributes of the "lookandfeel" element's "colour", "constants" and "skin" children.
constexpr const char* kNameAttribute = "name";
constexpr const char* kValueAttribute = "value";
// The default text font: any TrueType file of the "fonts/" folder serves.
constexpr const char* kDefaultFontFile = "DejaVuSans.ttf";
constexpr const char* kIconFontFile = "fontawesome-webfont.ttf";
constexpr float kDefaultFontHeight = 22.0f;
// Applies to the fallback only; a loaded icon font keeps the height AFont gives it.
constexpr float kIconFontFallbackHeight = 15.0f;

// The JUCE colour identifiers that the look sets: a named colour, or a fixed value.
struct ColourEntry
{
    int mColourId;
    // Null selects mArgb; otherwise the colour is looked up in AColour at each ApplyColours.
    const char* mNamedColour;
    juce::uint32 mArgb;
};

// A row uses one source only: the 0 beside a name is never read. Fixed values are alpha, red,
// green, blue, so 0xff111111 is an opaque dark grey, while 0x00000000 has alpha 0 and leaves an
// outline invisible.
const ColourEntry kColourTable[] = {
    {juce::PopupMenu::backgroundColourId, "popupmenu-bg", 0},
    {juce::PopupMenu::headerTextColourId, "popupmenu-text", 0},
    {juce::PopupMenu::textColourId, "popupmenu-text", 0},
    {juce::PopupMenu::highlightedBackgroundColourId, "popupmenu-active-bg", 0},
    {juce::PopupMenu::highlightedTextColourId, "popupmenu-active-text", 0},
    {juce::TextButton::buttonColourId, nullptr, 0xff111111},
    {juce::TextButton::textColourOffId, nullptr, 0xffffffff},
    {juce::TextButton::textColourOnId, nullptr, 0xff99b9e7},
    {juce::ComboBox::outlineColourId, nullptr, 0x00000000},
    {juce::ComboBox::backgroundColourId, "combobox-bg", 0},
    {juce::ComboBox::textColourId, "combobox-text", 0},
    {juce::ComboBox::buttonColourId, "combobox-text", 0},
    {juce::ComboBox::arrowColourId, "combobox-text", 0},
    {juce::Label::textColourId, nullptr, 0xffd3d3d3},
    {juce::TextEditor::backgroundColourId, nullptr, 0xff000000},
    {juce::TextEditor::outlineColourId, nullptr, 0xff808080},
    {juce::TextEditor::focusedOutlineColourId, nullptr, 0xffd3d3d3},
    {juce::TextEditor::shadowColourId, nullptr, 0xff555555},
    {juce::TextEditor::highlightColourId, nullptr, 0xffffffff},
    {juce::TextEditor::highlightedTextColourId, nullptr, 0xff000000},
    {juce::TextEditor::textColourId, nullptr, 0xffffffff},
    {juce::CaretComponent::caretColourId, nullptr, 0xffffffff},
    {juce::TooltipWindow::backgroundColourId, nullptr, 0xff103d6a},
    {juce::TooltipWindow::textColourId, nullptr, 0xffd3d3d3},
    {juce::TooltipWindow::outlineColourId, nullptr, 0xff9ae6ff},
    {juce::ScrollBar::backgroundColourId, nullptr, 0xff0a0a0a},
    {juce::ScrollBar::thumbColourId, nullptr, 0xff5a5a5a},
    {juce::ScrollBar::trackColourId, nullptr, 0xff000000},
    {juce::Slider::textBoxOutlineColourId, nullptr, 0x00000000},
    {kCurvePreviewColourId, nullptr, 0xffff00ff},
};

// The look constants with their defaults and the values their drawing can
// use: corners and insets are pixels; the two-triangle mark is any number,
// which the leading-number reader already keeps finite.
struct LookConstantEntry
{
    // Also the key in mConstants: a name missing from this table is refused by SetConstant.
    const char* mName;
    float mDefault;
    LookConstantRange mRange;
};
// The lower end is lowest(), because min() is the smallest positive float and would shut out 0,
// the default of "combo-two-triangles".
constexpr LookConstantRange kAnyFloat{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max()};
const LookConstantEntry kLookConstants[] = {
    {"combo-roundedcorner", 5.0f, kLookPixelRange},   {"combo-two-triangles", 0.0f, kAnyFloat},
    {"combo-txt-padding", 2.0f, kLookPixelRange},     {"scrollbar-roundedcorner", 0.0f, kLookPixelRange},
    {"scrollbar-thumbindent", 2.0f, kLookPixelRange},
};

// The glow's passes under the line, widest first: alpha and share of the glow width.
const std::pair<float, float> kGlowPasses[] = {{0.02f, 1.0f}, {0.04f, 0.8f}, {0.06f, 0.65f}, {0.1f, 0.4f}};

void LogDescriptionError(const std::exception& error)
{
    CSingleton<CLog>::GetInstance()->LogError("description", error.what());
}
} // namespace

ALookAndFeel::ALookAndFeel()
{
    setUsingNativeAlertWindows(true);
    ApplyColours();
    // These entries also declare which names exist, so they must be in place before InitFromXML
    // reaches a "constants" child.
    for (const LookConstantEntry& constant : kLookConstants)
        mConstants[constant.mName] = constant.mDefault;
    // A virtual call inside a constructor runs this class's version, so an override in a derived
    // class has no say in the first default font.
    mDefaultFont = GetDefaultFont();
}

ALookAndFeel::~ALookAndFeel()
{
    CSingleton<AColour>::Kill();
    CSingleton<AFont>::Kill();
}

// The result is true on each normal return; errors leave as exceptions, so a caller learns nothing
// from testing for false.
bool ALookAndFeel::InitFromXML(const XmlNode* node, const TextConstants& constants)
{
    if (node != nullptr)
    {
        for (const XmlNode* child = node->first_node(); child != nullptr; child = child->next_sibling())
        {
            // Comments and text between the elements are nodes as well; without this skip they
            // would end in the invalid-node exception below.
            if (child->type() != rapidxml::node_element)
                continue;
            // The length is passed because rapidxml names need not end in a zero byte.
            const std::string element(child->name(), child->name_size());
            if (element == "user_togglebutton")
            {
                // The element's presence is enough: its attributes are not read, and no other
                // child switches the flag back.
                mUseDefaultToggleButton = false;
            }
            else if (element == "colour")
            {
                const std::string name =
                    ValueOf(RequiredAttribute(*child, kNameAttribute, kInitFromXmlPlace, __LINE__));
                // Both attributes are fetched before the colour is set, so a missing value throws
                // with the named colour unchanged.
                const auto& value = RequiredAttribute(*child, kValueAttribute, kInitFromXmlPlace, __LINE__);
                AColour& colours = *CSingleton<AColour>::GetInstance();
                colours.SetColour(name, AColour::ColourFromAttribute(&value, constants));
            }
            else if (element == "constants")
            {
                const std::string name =
                    ValueOf(RequiredAttribute(*child, kNameAttribute, kInitFromXmlPlace, __LINE__));
                SetConstant(name, ValueOf(RequiredAttribute(*child, kValueAttribute, kInitFromXmlPlace, __LINE__)));
            }
            else if (element == "skin")
            {
                // Called for its check alone: a skin without a name throws before AddSkin sees the
                // element.
                RequiredAttribute(*child, kNameAttribute, kInitFromXmlPlace, __LINE__);
                CSingleton<AColour>::GetInstance()->AddSkin(child, constants);
            }
            else
            {
                throw CException("[XML] Invalid Node in LookAndFeel: " + element, __FILE__, __LINE__);
            }
        }
    }
    // Runs after the loop so that a colour set by any child, whatever its position, reaches the
    // JUCE identifiers.
    ApplyColours();
    return true;
}

void ALookAndFeel::SetConstant(const std::string& name, const std::string& value)
{
    const auto found = mConstants.find(name);
    if (found == mConstants.end())
        throw CException("Attribute " + name + " not initialized on lookandfeel CTOR", kInitFromXmlPlace, __LINE__);
    const float read = Ground::ReadLeadingDecimalFloat(value);
    // An out-of-range value is not clamped to the nearest limit: "combo-roundedcorner" goes back
    // to 5, even if an earlier child had set it to another valid number.
    for (const LookConstantEntry& constant : kLookConstants)
        if (name == constant.mName && !IsWithinLookRange(read, constant.mRange))
        {
            CSingleton<CLog>::GetInstance()->LogError("description", "look constant ",
                                                      LookConstantOutsideText(name, value, constant.mRange),
                                                      ": the default ", LookNumberText(constant.mDefault), " is used");
            found->second = constant.mDefault;
            return;
        }
    found->second = read;
}

float ALookAndFeel::GetConstant(const std::string& name) const
{
    // Comes before the lookup, so names that are no constant are noted too.
    LookConstantNamesRecording::Note(LookConstantNamesRecording::Kind::Look, name);
    const auto found = mConstants.find(name);
    return found == mConstants.end() ? 0.0f : found->second;
}

juce::Font ALookAndFeel::GetIconFont()
{
    try
    {
        // AFont caches successful loads only, so while the file cannot be loaded each call tries
        // again and logs again.
        return CSingleton<AFont>::GetInstance()->GetFont(kIconFontFile);
    }
    catch (const CException& error)
    {
        LogDescriptionError(error);
        return juce::Font(kIconFontFallbackHeight);
    }
}

juce::Font ALookAndFeel::GetDefaultFont()
{
    try
    {
        // withHeight returns a changed copy, which leaves the font in AFont's cache at its own
        // height.
        return CSingleton<AFont>::GetInstance()->GetFont(kDefaultFontFile).withHeight(kDefaultFontHeight);
    }
    catch (const CException& error)
    {
        LogDescriptionError(error);
        return juce::Font(kDefaultFontHeight);
    }
}

void ALookAndFeel::SetDefaultFont(const juce::Font& font)
{
    // GetDefaultFont does not read this member; it asks AFont anew and merely supplies the
    // starting value in the constructor.
    mDefaultFont = font;
}

void ALookAndFeel::DrawGlow(juce::Graphics& g, juce::Path path, float lineThickness, float glowThickness,
                            juce::Colour colour)
{
    // The strokes overlap, so the glow grows denser towards the line. With a glowThickness of 10
    // the widths are 10, 8, 6.5 and 4, and at the centre the four alphas add up to about 0.2 (1 -
    // 0.98 * 0.96 * 0.94 * 0.9).
    for (const auto& [alpha, share] : kGlowPasses)
    {
        // withAlpha replaces the colour's own alpha, so a translucent colour glows as strongly as
        // an opaque one; only the final line keeps its alpha.
        g.setColour(colour.withAlpha(alpha));
        g.strokePath(path, juce::PathStrokeType(share * glowThickness, juce::PathStrokeType::curved,
                                                juce::PathStrokeType::rounded));
    }
    g.setColour(colour);
    g.strokePath(path, juce::PathStrokeType(lineThickness));
}

void ALookAndFeel::DrawWholeLine(juce::Graphics& g, const std::string& text, const juce::Font& font,
                                 juce::Colour colour, juce::Rectangle<float> area, juce::Justification justification)
{
    juce::GlyphArrangement glyphs;
    // The origin is provisional: justifyGlyphs moves the finished line into the area.
    glyphs.addLineOfText(font, juce::String::fromUTF8(text.c_str()), 0.0f, 0.0f);
    glyphs.justifyGlyphs(0, glyphs.getNumGlyphs(), area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                         justification);
    // Gives the caller its previous colour back when the method ends.
    const juce::Graphics::ScopedSaveState state(g);
    g.setColour(colour);
    glyphs.draw(g);
}

void ALookAndFeel::ApplyColours()
{
    const AColour& colours = *CSingleton<AColour>::GetInstance();
    // Each row is written again on each call, so a colour set elsewhere on this object for a
    // listed identifier is lost.
    for (const ColourEntry& entry : kColourTable)
        setColour(entry.mColourId,
                  entry.mNamedColour != nullptr ? colours.GetColour(entry.mNamedColour) : juce::Colour(entry.mArgb));
}
} // namespace Quindel::JuceQuindelLib
