// The button element's attributes and its factory.
#include "widgets/buttons/Button.h"

#include "DeclarativeUI/Reading/AttributeReader.h"
#include "core/CException.h"

#include <memory>

namespace Quindel::JuceQuindelLib
{
using DeclarativeUI::AttributeReader;
using Ground::kNoColour;

namespace
{
constexpr const char* kImagePath = "img-path";
constexpr const char* kNoHoverImage = "no-hover-img";
constexpr const char* kMonostable = "monostable";
constexpr const char* kTriggerOnMouseDown = "istrigonmousedown";
constexpr const char* kTextActive = "text-active";
constexpr const char* kTextColourActive = "text-color-active";
constexpr const char* kTextColourHover = "text-color-hover";
constexpr const char* kBackgroundActive = "bg-active-color";
constexpr const char* kIconFont = "icon-font";
constexpr const char* kIconFontSize = "icon-fontsize";
constexpr const char* kIconText = "icon-text";
constexpr const char* kIconMargin = "icon-margin";
constexpr const char* kIconMarginBefore = "icon-margin-before";
constexpr const char* kIconMarginAfter = "icon-margin-after";
constexpr const char* kVerticalIcon = "vertical-icon";
constexpr const char* kTextBeforeIcon = "text-before-icon";

constexpr const char* kIconButtonElement = "icon-button";
constexpr const char* kHoverWord = "Hover";
constexpr const char* kOnSuffix = "On.png";
constexpr const char* kOffSuffix = "Off.png";

constexpr const char* kButtonAttributesCreatePlace = "Quindel::JuceQuindelLib::Button::Create";
constexpr int kButtonAttributesCreateLine = 585;
constexpr const char* kTogglePlace = "Quindel::JuceQuindelLib::Button::GetToggleAttribute";
constexpr int kTextColourActiveLine = 479;
constexpr int kTextColourHoverLine = 490;
constexpr int kBackgroundActiveLine = 501;
constexpr const char* kIconPlace = "Quindel::JuceQuindelLib::Button::GetIconAttribute";
constexpr int kIconMarginLine = 544;

// A state colour; transparent white means "not set" and cannot be asked for.
void ReadStateColour(const AttributeReader& reader, const char* name, int line, juce::Colour& colour)
{
    // An absent attribute leaves the colour at its "not set" value, which
    // UpdateAfterChildrenLoading later replaces with the loaded colour for the active text and
    // background.
    if (!reader.Has(name))
        return;
    const juce::Colour read = reader.Colour(name);
    // An explicit transparent white would look exactly like a missing attribute later on and be
    // silently replaced or ignored, so it is refused here.
    if (read == kNoColour)
        throw CException(std::string("Cannot use transparentwhite colour for attribute ") + name + " on component " +
                             reader.Element().name() + "as it is the default value",
                         kTogglePlace, line);
    colour = read;
}

void ReadImages(const AttributeReader& reader, ToggleAttribute& attribute)
{
    if (reader.Has(kImagePath))
    {
        // The path is a prefix: "play" gives "playOn.png" and "playOff.png", and for the hovered
        // forms "playHoverOn.png" and "playHoverOff.png".
        const std::string path = reader.ReplacedText(kImagePath);
        // With the flag set the inserted word is empty, so the hovered names equal the plain ones,
        // "playOn.png" and "playOff.png".
        const std::string hover = reader.Has(kNoHoverImage) && reader.Bool(kNoHoverImage) ? "" : kHoverWord;
        attribute.mOnImage = path + kOnSuffix;
        attribute.mOffImage = path + kOffSuffix;
        attribute.mHoverOnImage = path + hover + kOnSuffix;
        attribute.mHoverOffImage = path + hover + kOffSuffix;
    }
    // The single attributes override the names built from the path. Each of these two also sets
    // its hovered form, so the hover attributes have to be read after them to win. With the prefix
    // "a" and an off image "b.png", both off forms become "b.png" while the on forms stay
    // "aOn.png" and "aHoverOn.png".
    if (reader.Has(Button::kImageOn))
        attribute.mOnImage = attribute.mHoverOnImage = reader.ReplacedText(Button::kImageOn);
    if (reader.Has(Button::kImageOff))
        attribute.mOffImage = attribute.mHoverOffImage = reader.ReplacedText(Button::kImageOff);
    if (reader.Has(Button::kImageHoverOff))
        attribute.mHoverOffImage = reader.ReplacedText(Button::kImageHoverOff);
    if (reader.Has(Button::kImageHoverOn))
        attribute.mHoverOnImage = reader.ReplacedText(Button::kImageHoverOn);
}

// Pixels, held to the renderer's range; one that is not finite leaves the
// margin unset. The layout bounds them together to the button's width.
float ReadMargin(const AttributeReader& reader, const char* name)
{
    return reader.DrawingNumber(name, reader.Expression(name), Ground::kDrawingOffset, IconAttribute::kUnsetMargin);
}
} // namespace

ToggleAttribute Button::GetToggleAttribute(const Ground::XmlNode& node, const DeclarativeUI::UIBuildContext& context)
{
    const AttributeReader reader(node, context, node.name());
    ToggleAttribute attribute;
    ReadImages(reader, attribute);
    if (reader.Has(kMonostable))
    {
        // A monostable button is on while held, so it has to react at the press; the flag is
        // therefore switched on with it.
        attribute.mIsToggle = !reader.Bool(kMonostable);
        if (!attribute.mIsToggle)
            attribute.mTriggerOnMouseDown = true;
    }
    // Read after the monostable default, so that an explicit value has the last word.
    if (reader.Has(kTriggerOnMouseDown))
        attribute.mTriggerOnMouseDown = reader.Bool(kTriggerOnMouseDown);
    // An empty active text switches the text swap in SetToggleState off.
    attribute.mActiveText = reader.Text(kTextActive);
    ReadStateColour(reader, kTextColourActive, kTextColourActiveLine, attribute.mActiveTextColour);
    ReadStateColour(reader, kTextColourHover, kTextColourHoverLine, attribute.mHoverTextColour);
    ReadStateColour(reader, kBackgroundActive, kBackgroundActiveLine, attribute.mActiveBackgroundColour);
    return attribute;
}

IconAttribute Button::GetIconAttribute(const Ground::XmlNode& node, const DeclarativeUI::UIBuildContext& context)
{
    const AttributeReader reader(node, context, node.name());
    IconAttribute icon;
    // The flag opens the icon paths of Button; without it UpdateIconLayout returns at once.
    icon.mHasIcon = true;
    if (reader.Has(kIconFont))
        icon.mFontName = reader.ReplacedText(kIconFont);
    // Still a plain size here; UpdateAfterChildrenLoading divides it by the button's width. The
    // default is handed in as the fallback.
    if (reader.Has(kIconFontSize))
        icon.mFontSize = reader.DrawingNumber(kIconFontSize, reader.DecimalNumber(kIconFontSize), Ground::kDrawingSize,
                                              icon.mFontSize);
    icon.mIconText = reader.Text(kIconText);
    // Both are looked up before the common margin, so the conflict is found whichever side was
    // given.
    const bool before = reader.Has(kIconMarginBefore);
    const bool after = reader.Has(kIconMarginAfter);
    if (reader.Has(kIconMargin))
    {
        // A common margin next to a single side would be ambiguous, so the pair is refused. The
        // two single sides may be given together or alone.
        if (before || after)
            throw CException(std::string(node.name()) + ": Can't set " + kIconMargin + " if " + kIconMarginBefore +
                                 " or " + kIconMarginAfter + " is set.",
                             kIconPlace, kIconMarginLine);
        icon.mMarginBefore = icon.mMarginAfter = ReadMargin(reader, kIconMargin);
        icon.mMarginsAreRelative = false;
    }
    if (before)
        icon.mMarginBefore = ReadMargin(reader, kIconMarginBefore);
    if (after)
        icon.mMarginAfter = ReadMargin(reader, kIconMarginAfter);
    // One flag covers both margins: giving one side also takes the other, still at its default,
    // out of relative mode.
    if (before || after)
        icon.mMarginsAreRelative = false;
    if (reader.Has(kVerticalIcon))
        icon.mVerticalIcon = reader.Bool(kVerticalIcon);
    if (reader.Has(kTextBeforeIcon))
        icon.mTextBeforeIcon = reader.Bool(kTextBeforeIcon);
    return icon;
}

std::unique_ptr<Button> Button::Create(const Ground::XmlNode& node, const std::string& name,
                                       const DeclarativeUI::UIBuildContext& context)
{
    // Read before construction, because the constructor needs to know whether this is a toggle
    // button.
    const ToggleAttribute attribute = GetToggleAttribute(node, context);
    auto button = std::make_unique<Button>(name, attribute.mIsToggle);
    button->ApplyToggleAttribute(attribute, "Can't find image for button " + name, kButtonAttributesCreatePlace,
                                 kButtonAttributesCreateLine, true);
    // Comes after the toggle attributes: the size of the on image is then set before the icon is
    // laid out, and the look's background and hover colours are applied last.
    if (std::string(node.name()) == kIconButtonElement)
        button->SetIconAttribute(GetIconAttribute(node, context));
    return button;
}

void Button::ApplyToggleAttribute(const ToggleAttribute& attribute, const std::string& missingImageMessage,
                                  const char* place, int line, bool allStateLooks)
{
    const std::pair<const char*, const std::string*> images[] = {{kImageOn, &attribute.mOnImage},
                                                                 {kImageOff, &attribute.mOffImage},
                                                                 {kImageHoverOn, &attribute.mHoverOnImage},
                                                                 {kImageHoverOff, &attribute.mHoverOffImage}};
    // An empty path means that the state has no image and is skipped; a path that was given but
    // cannot be set ends the creation, and the caller's unique_ptr frees the button.
    for (const auto& [key, path] : images)
        if (!path->empty() && !SetImage(key, *path))
            throw CException(missingImageMessage, place, line);
    // The on image alone decides the size; the other three are not consulted.
    SetSizeFromImage(kImageOn);
    SetClickOnMouseDown(attribute.mTriggerOnMouseDown);
    mUseStateTextColours = true;
    // May still be "not set" here; UpdateAfterChildrenLoading then fills in the loaded text
    // colour.
    mActiveTextColour = attribute.mActiveTextColour;
    if (mToggleState)
        SetTextColour(mActiveTextColour);
    // A caller that stops here keeps mUseStateBackgroundColours as it was, false by default, so a
    // state change leaves the background and hover colours alone.
    if (!allStateLooks)
        return;
    mHoverTextColour = attribute.mHoverTextColour;
    // Set even without an active background colour: after loading both states then hold the same
    // background, and switching shows no difference in it.
    mUseStateBackgroundColours = true;
    mActiveBackgroundColour = attribute.mActiveBackgroundColour;
    mActiveText = attribute.mActiveText;
}
} // namespace Quindel::JuceQuindelLib
