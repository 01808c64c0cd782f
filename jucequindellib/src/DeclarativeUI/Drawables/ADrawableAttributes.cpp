// The reading of a drawable's attributes from its element.
#include "DeclarativeUI/Drawables/ADrawable.h"
#include "DeclarativeUI/Reading/AttributeReader.h"

#include "LookAndFeel/AFont.h"
#include "core/CException.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
namespace
{
constexpr const char* kAttributeLocation = "Quindel::JuceQuindelLib::ADrawable::GetDrawableAttribute";
constexpr const char* kJustificationLocation = "Quindel::JuceQuindelLib::ADrawable::GetJustificationFromAttribute";
constexpr const char* kCornerLocation = "Quindel::JuceQuindelLib::ADrawable::GetCornerFromAttribute";

// Attribute names.
constexpr const char* kX = "x";
constexpr const char* kY = "y";
constexpr const char* kW = "w";
constexpr const char* kH = "h";
constexpr const char* kBgColor = "bg-color";
constexpr const char* kBgGradient = "bg-gradient";
constexpr const char* kGradDown = "grad-down";
constexpr const char* kGradientColor = "gradient-color";
constexpr const char* kGradientSize = "gradient-size";
constexpr const char* kText = "text";
constexpr const char* kUppercase = "uppercase";
constexpr const char* kTextJustify = "text-justify";
constexpr const char* kTextX = "text-x";
constexpr const char* kTextW = "text-w";
constexpr const char* kTextY = "text-y";
constexpr const char* kTextH = "text-h";
constexpr const char* kFont = "font";
constexpr const char* kFontSize = "fontsize";
constexpr const char* kBold = "bold";
constexpr const char* kItalic = "italic";
constexpr const char* kUnderline = "underline";
constexpr const char* kResizeFont = "resize-font";
constexpr const char* kTextColor = "text-color";
constexpr const char* kTextColorStyle = "text-color-style";
constexpr const char* kTextDisplay = "text-display";
constexpr const char* kTextRotate = "text-rotate";
constexpr const char* kTextMultiline = "text-multiline";
constexpr const char* kTextFitted = "text-fitted";
constexpr const char* kFittedMaxLines = "fitted-max-lines";
constexpr const char* kBorder = "border";
constexpr const char* kBorderColor = "border-color";
constexpr const char* kBorderThickness = "border-thickness";
constexpr const char* kRoundedCorners = "rounded-corners";
constexpr const char* kRoundedCornersSize = "rounded-corners-size";

constexpr float kDegreesToRadians = juce::MathConstants<float>::pi / 180.0f;

// ": "value"." ending the parsers' messages.
std::string Quoted(const char* value)
{
    return std::string(": \"") + value + "\".";
}

// strtol with base 0; true when it read a number or consumed characters.
bool ReadNumber(const char* value, long& number)
{
    // Base 0 lets the prefix choose: "0x10" reads as 16 and "010" as 8. Text after the digits is
    // not refused, so "3px" reads as 3.
    char* end = nullptr;
    number = std::strtol(value, &end, 0);
    // With no digits at all strtol leaves end at value, which is how "0" (true) is told from "l"
    // or an empty text (false).
    return number != 0 || end != value;
}

// The bold font, when its typeface has a bold style.
juce::Font Boldened(const juce::Font& font, const std::string& drawableName)
{
    // The style name must be "bold" as a whole, in any case; a typeface offering only "Bold
    // Italic" does not pass. A missing style is an error that lists the styles there are, so the
    // text is not silently shown in regular type.
    const juce::StringArray styles = font.getAvailableStyles();
    for (const juce::String& style : styles)
        if (style.equalsIgnoreCase("bold"))
            return font.boldened();
    const std::string typeface = font.getTypefacePtr()->getName().toStdString();
    throw CException("Component: " + drawableName + ", bold type not available for the following font : " + typeface +
                         "<Regular>" + " Available: [" + styles.joinIntoString(", ").toStdString() + "]",
                     kAttributeLocation, __LINE__);
}

void ReadBackground(const AttributeReader& reader, ADrawable& drawable)
{
    // The other gradient attributes count only beside bg-gradient; without it the drawable keeps
    // the gradient it had.
    if (!reader.Has(kBgGradient))
        return;
    // Parts that are not given fall back to no downward direction, no colour and size 0.
    drawable.SetGradient(
        reader.Bool(kBgGradient), reader.Has(kGradDown) && reader.Bool(kGradDown),
        reader.Has(kGradientColor) ? reader.Colour(kGradientColor) : Ground::kNoColour,
        reader.Has(kGradientSize)
            ? reader.DrawingNumber(kGradientSize, reader.Expression(kGradientSize), Ground::kDrawingFraction, 0.0f)
            : 0.0f);
}

void ReadTextArea(const AttributeReader& reader, ADrawable& drawable)
{
    // The setters take pixels; the fractions of truncated pixels are stored.
    if (reader.Has(kTextX))
        drawable.SetTextX(reader.Truncated(kTextX, Ground::kPixelRange));
    if (reader.Has(kTextW))
        drawable.SetTextWidth(reader.Truncated(kTextW, Ground::kPixelRange));
    if (reader.Has(kTextY))
        drawable.SetTextY(reader.Truncated(kTextY, Ground::kPixelRange));
    if (reader.Has(kTextH))
        drawable.SetTextHeight(reader.Truncated(kTextH, Ground::kPixelRange));
}

void ReadFont(const AttributeReader& reader, ADrawable& drawable)
{
    // The named font is stored first so that GetFont below returns it as the base for size and
    // style; without a font attribute the base is the font the drawable already has.
    if (reader.Has(kFont))
        drawable.SetFont(CSingleton<AFont>::GetInstance()->GetFont(reader.ReplacedText(kFont)));
    // This is the font at the drawable's current height, so a missing fontsize keeps the size now
    // shown.
    juce::Font font = drawable.GetFont();
    if (reader.Has(kFontSize))
        font = font.withPointHeight(reader.DrawingNumber(kFontSize, reader.Expression(kFontSize), Ground::kDrawingSize,
                                                         font.getHeightInPoints()));
    if (reader.Has(kBold) && reader.Bool(kBold))
        font = Boldened(font, drawable.GetName());
    if (reader.Has(kItalic))
        font.setItalic(reader.Bool(kItalic));
    if (reader.Has(kUnderline))
        font.setUnderline(reader.Bool(kUnderline));
    if (reader.Has(kResizeFont))
        drawable.SetResizeFont(reader.Bool(kResizeFont));
    // Storing the finished font also derives its scale anew: 10 points in a drawable 40 high give
    // 0.25, and at a height of 80 GetFont then returns 20 points.
    drawable.SetFont(font);
}

// fitted-max-lines counts only beside text-fitted. With neither of the two mode attributes the
// drawable keeps the modes it has.
void ReadTextLines(const AttributeReader& reader, ADrawable& drawable)
{
    const bool hasMultiline = reader.Has(kTextMultiline);
    const bool hasFitted = reader.Has(kTextFitted);
    // Both attributes may be present; only both being true is an error.
    if (hasMultiline && hasFitted && reader.Bool(kTextMultiline) && reader.Bool(kTextFitted))
        throw CException("Component: " + drawable.GetName() + ", " + kTextMultiline + " and " + kTextFitted +
                             " are exclusive.",
                         kAttributeLocation, __LINE__);
    if (hasMultiline)
        drawable.SetTextMultiline(reader.Bool(kTextMultiline));
    else if (hasFitted && reader.Has(kFittedMaxLines))
        drawable.SetTextFitted(reader.Bool(kTextFitted), reader.Truncated(kFittedMaxLines));
    else if (hasFitted)
        drawable.SetTextFitted(reader.Bool(kTextFitted), -1);
}

void ReadText(const AttributeReader& reader, ADrawable& drawable)
{
    if (reader.Has(kText))
    {
        drawable.SetText(reader.ReplacedText(kText));
        drawable.SetJustification(juce::Justification::centred);
    }
    if (reader.Has(kUppercase))
        drawable.SetUppercase(1);
    // Without text-justify the text is centred, also when the drawable had another justification
    // before.
    drawable.SetJustification(reader.Has(kTextJustify) ? ADrawable::GetJustificationFromAttribute(
                                                             reader.Text(kTextJustify).c_str(), drawable.GetName())
                                                       : juce::Justification::centred);
    ReadTextArea(reader, drawable);
    ReadFont(reader, drawable);
    if (reader.Has(kTextColor))
        drawable.SetTextColour(reader.Colour(kTextColor));
    // Read after text-color because setting a style looks its colour up at once and stores it as
    // the text colour: with both attributes, the style's colour is the one that stays.
    if (reader.Has(kTextColorStyle))
        drawable.SetTextColourStyle(reader.Text(kTextColorStyle), reader.Context().mCurrentSkin);
    if (reader.Has(kTextDisplay))
        drawable.SetTextDisplay(reader.Bool(kTextDisplay));
    // The attribute is in degrees and the setter takes radians: 90 becomes about 1.57.
    if (reader.Has(kTextRotate))
        drawable.SetTextRotation(
            reader.DrawingNumber(kTextRotate, reader.LeadingNumber(kTextRotate, 0.0), Ground::kDrawingDegrees, 0.0f) *
            kDegreesToRadians);
    ReadTextLines(reader, drawable);
}
} // namespace

void ADrawable::GetDrawableAttribute(const Ground::XmlNode& element, ADrawable& drawable, const UIBuildContext& context,
                                     bool skipBounds)
{
    // The parent's size gives the default bounds just below and is what pixels are divided by to
    // become fractions, so it has to be there before anything is read.
    drawable.CheckParentBounds();
    const AttributeReader reader(element, context, drawable.GetName());

    // The defaults cover the whole parent and do not depend on each other: in a parent of 400 by
    // 300, x="100" alone gives 100, 0, 400, 300, the width staying 400.
    int bounds[] = {0, 0, drawable.GetParentWidth(), drawable.GetParentHeight()};
    const char* const boundNames[] = {kX, kY, kW, kH};
    for (std::size_t index = 0; index < 4 && !skipBounds; ++index)
        bounds[index] = reader.TruncatedOr(boundNames[index], bounds[index], Ground::kPixelRange);
    // Has to come before the font, border and corner are read, since each of those is stored as a
    // part of the drawable's own width or height.
    drawable.SetRelBounds(bounds[0], bounds[1], bounds[2], bounds[3]);

    if (reader.Has(kBgColor))
        drawable.mBackgroundColour = reader.Colour(kBgColor);
    ReadBackground(reader, drawable);
    ReadText(reader, drawable);

    if (reader.Has(kBorder))
        drawable.mBorder = reader.Bool(kBorder);
    if (reader.Has(kBorderColor))
    {
        // A colour or a thickness is enough to switch the border on, and as both are read after
        // the border attribute, they also win over border="false".
        drawable.mBorder = true;
        drawable.mBorderColour = reader.Colour(kBorderColor);
    }
    if (reader.Has(kBorderThickness))
    {
        drawable.mBorder = true;
        // Stored as a part of the drawable's width: 2 pixels at a width of 100 give 0.02, which is
        // 4 pixels once the drawable is 200 wide.
        drawable.mBorderRel =
            reader.DrawingNumber(kBorderThickness, reader.Expression(kBorderThickness), Ground::kDrawingSize, 1.0f) /
            drawable.DrawableWidth();
    }
    else if (drawable.mBorder)
    {
        // A border without a thickness is one pixel at the present width, for example 0.005 at a
        // width of 200, and it grows with the drawable like a given one.
        drawable.mBorderRel = 1.0f / drawable.DrawableWidth();
    }
    // These flags choose which corners are round, not how much: without rounded-corners-size the
    // size stays as it was.
    if (reader.Has(kRoundedCorners))
        drawable.mCornerFlags = GetCornerFromAttribute(reader.Text(kRoundedCorners).c_str(), element.name());
    if (reader.Has(kRoundedCornersSize))
    {
        // A size alone means all four corners. With rounded-corners present, the flags just read
        // are kept, even when they are 0.
        if (!reader.Has(kRoundedCorners))
            drawable.mCornerFlags = kCornerAll;
        // The setter divides by the drawable's width, so 10 pixels at a width of 200 are kept as
        // 0.05.
        drawable.SetRoundedCornersSize(reader.DrawingNumber(kRoundedCornersSize, reader.Expression(kRoundedCornersSize),
                                                            Ground::kDrawingSize, 0.0f));
    }
}

int ADrawable::GetJustificationFromAttribute(const char* value, const std::string& drawableName)
{
    long number = 0;
    // A number is taken as the finished JUCE flags, so none of the checks on letters below apply
    // to it.
    if (ReadNumber(value, number))
        return static_cast<int>(number);
    const std::size_t length = std::strlen(value);
    // An empty text arrives here too, since ReadNumber finds nothing in it, and it is an error,
    // not a request for the default.
    if (length == 0 || length > 2)
        throw CException("Bad justification type for drawable " + drawableName + Quoted(value), kJustificationLocation,
                         __LINE__);
    // Letters may come in either order, with at most one for each direction; a direction without a
    // letter is centred. "rt" gives right and top, "l" gives left and vertically centred, and "c"
    // is centred both ways.
    int flags = 0;
    int horizontal = 0;
    int vertical = 0;
    for (std::size_t index = 0; index < length; ++index)
    {
        // The cast matters for bytes above 127: where char is signed they would be negative, and
        // tolower is undefined for those.
        const char flag = static_cast<char>(std::tolower(static_cast<unsigned char>(value[index])));
        switch (flag)
        {
        case 'l': flags |= juce::Justification::left, ++horizontal; break;
        case 'r': flags |= juce::Justification::right, ++horizontal; break;
        case 'j': flags |= juce::Justification::horizontallyJustified, ++horizontal; break;
        case 't': flags |= juce::Justification::top, ++vertical; break;
        case 'b': flags |= juce::Justification::bottom, ++vertical; break;
        // It sets no flag and is not counted, as the centring is added after the loop. So "lc"
        // means the same as "l", and "cc" the same as "c".
        case 'c': break;
        default:
            throw CException(std::string("Unknown justification flag '") + flag + "' for drawable " + drawableName +
                                 Quoted(value),
                             kJustificationLocation, __LINE__);
        }
    }
    // Letters are counted, not distinct flags, so "ll" is refused just as "lr" is.
    if (horizontal > 1)
        throw CException("2 horizontal flags in justification type for drawable " + drawableName + Quoted(value),
                         kJustificationLocation, __LINE__);
    if (horizontal == 0)
        flags |= juce::Justification::horizontallyCentred;
    if (vertical > 1)
        throw CException("2 vertical flags in justification type for drawable " + drawableName + Quoted(value),
                         kJustificationLocation, __LINE__);
    if (vertical == 0)
        flags |= juce::Justification::verticallyCentred;
    return flags;
}

int ADrawable::GetCornerFromAttribute(const char* value, const std::string& name)
{
    long number = 0;
    // The number is a switch and not a set of flags: 1 gives all corners, while 0 and 15 both give
    // none.
    if (ReadNumber(value, number))
        return number == 1 ? kCornerAll : 0;
    const std::size_t length = std::strlen(value);
    if (length == 0 || length > 2)
        throw CException("Bad corner flag for drawable " + name + Quoted(value), kCornerLocation, __LINE__);
    // The flags name sides, and a side rounds both of its corners. "tl" gives 1 + 4 = 5, which
    // leaves only the bottom right corner square; "tb" gives 3, which rounds all four. Repeated or
    // opposite letters are therefore accepted here, unlike in the justification.
    int flags = 0;
    for (std::size_t index = 0; index < length; ++index)
    {
        const char flag = static_cast<char>(std::tolower(static_cast<unsigned char>(value[index])));
        switch (flag)
        {
        case 'a': flags |= kCornerAll; break;
        case 't': flags |= kCornerTop; break;
        case 'b': flags |= kCornerBottom; break;
        case 'l': flags |= kCornerLeft; break;
        case 'r': flags |= kCornerRight; break;
        default:
            throw CException(std::string("Unknown Corner flag '") + flag + "' for drawable " + name + Quoted(value),
                             kCornerLocation, __LINE__);
        }
    }
    return flags;
}
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
