/*
 * Turns the attributes of one XML element into the geometry, images, flags and drawables of a
 * component. GetSmartComponentAttribute runs the helpers in a fixed order, and they share a reader
 * for the element, a private copy of the build context whose numeric constants gain the layout
 * macros, and a Bounds that each step refines. The size starts from the component or its
 * background image, an offset replaces it with the previous sibling's, and explicit x, y, w and h
 * win over both. After setBounds come the steps that need the final size, ending with the nested
 * graphics. A failure throws CException, so the steps after it do not run.
 */
#include "DeclarativeUI/Components/SmartComponent.h"

#include "DeclarativeUI/Components/ComponentImages.h"
#include "DeclarativeUI/Drawables/DrawableLine.h"
#include "DeclarativeUI/Reading/AttributeReader.h"
#include "Ground/BoolAttributes.h"
#include "Ground/TruncatedInt.h"
#include "Ground/XmlDocumentReading.h"
#include "LookAndFeel/Images/ImageFiles.h"
#include "LookAndFeel/Images/QuindelImageManager.h"
#include "core/CException.h"

#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <sstream>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
namespace
{
constexpr const char* kSmartComponentLocation = "DeclarativeUI/SmartComponent";
constexpr const char* kGraphicsLocation =
    "Quindel::JuceQuindelLib::DeclarativeUI::SmartComponent::GetSmartComponentAttribute";

// Serves both as the attribute name and as the key under which SetImage and GetImageSize find the
// image; the same holds for the hover name.
constexpr const char* kBgImage = "bg-image";
constexpr const char* kBgImageHover = "bg-image-hover";
constexpr const char* kOffsetX = "offset-x";
constexpr const char* kOffsetY = "offset-y";
constexpr const char* kX = "x";
constexpr const char* kY = "y";
constexpr const char* kW = "w";
constexpr const char* kH = "h";
constexpr const char* kCheckBounds = "check-bounds";
constexpr const char* kShouldSaveBounds = "should-save-bounds";
constexpr const char* kIsResizing = "is-resizing";
constexpr const char* kSaveBufferToImage = "save-buffer-to-image";
constexpr const char* kIsOpaque = "is-opaque";
constexpr const char* kAlphaHitTest = "alpha-hit-test";
constexpr const char* kAlphaHitTestThreshold = "alpha-hit-test-threshold";
constexpr const char* kInterceptMouse = "intercept-mouse";
constexpr const char* kAllowClickOnChildren = "allow-click-on-children";
constexpr const char* kFgColor = "fg-color";
constexpr const char* kHoverColor = "hover-color";
constexpr const char* kDisableColor = "disable-color";
constexpr const char* kDisable = "disable";
constexpr const char* kUrl = "url";
constexpr const char* kTooltip = "tooltip";
constexpr const char* kHide = "hide";
constexpr const char* kHideIfHosted = "hide-if-hosted";
constexpr const char* kDropShadow = "dropshadow";
constexpr const char* kGraphics = "graphics";
constexpr const char* kTitle = "title";
constexpr const char* kDrawableElement = "drawable";
constexpr const char* kLineElement = "line";

// Names that expressions in the attributes can use; their values are stored next to the other
// numeric constants of the local context copy.
constexpr const char* kParentWidth = "PW";
constexpr const char* kParentHeight = "PH";
constexpr const char* kPreviousLeft = "PXB";
constexpr const char* kPreviousRight = "PXE";
constexpr const char* kPreviousTop = "PYB";
constexpr const char* kPreviousBottom = "PYE";
// Has two meanings in turn: the width left in the parent while w is read, then the height left
// while h is read.
constexpr const char* kFill = "FILL";
// Marks a coordinate or macro without a value and is tested by exact equality, so it must stay a
// number that a double holds exactly.
constexpr double kNotGiven = -1.0;

// Formats a number for the error texts. The classic locale keeps the point as decimal separator
// whatever the global locale is, so 12.5 gives "12.500000".
std::string Fixed(double value)
{
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << std::fixed << std::setprecision(6) << value;
    return text.str();
}

// The rectangle while it is being worked out, in doubles so that fractions survive until
// setBounds. The position starts as not given; the size is always filled in by ReadBackgroundImage
// before anything reads it.
struct Bounds
{
    double mX = kNotGiven;
    double mY = kNotGiven;
    double mW = 0.0;
    double mH = 0.0;
};

// The macros of the parent and of the previous sibling.
void BindNeighbourMacros(SmartComponent& component, std::map<std::string, double>& macros)
{
    juce::Component* parent = component.getParentComponent();
    if (parent == nullptr)
        return;
    // Taken from the parent's current size, so the parent must have its own bounds before the
    // attributes of its children are read.
    macros[kParentWidth] = parent->getWidth();
    macros[kParentHeight] = parent->getHeight();
    auto* smartParent = dynamic_cast<SmartComponent*>(parent);
    // The component itself is not registered yet, so the last added child is the sibling before
    // it. For a first child the four sibling macros keep whatever the context copy held.
    if (smartParent == nullptr || smartParent->GetChildCount() == 0)
        return;
    const SmartComponent* previous = smartParent->GetLastAddedChild();
    if (previous == nullptr)
        throw CException("Error when getting previous component of component " + component.getName().toStdString(),
                         kSmartComponentLocation, __LINE__);
    // A sibling at x 10 with width 50 gives PXB 10 and PXE 60; the end is the first pixel after
    // the sibling, so placing at PXE leaves no gap.
    macros[kPreviousLeft] = previous->getX();
    macros[kPreviousRight] = previous->getX() + previous->getWidth();
    macros[kPreviousTop] = previous->getY();
    macros[kPreviousBottom] = previous->getY() + previous->getHeight();
}

// The background image; W and H from it, else the current size.
void ReadBackgroundImage(const AttributeReader& reader, SmartComponent& component, Bounds& bounds)
{
    bounds.mW = component.getWidth();
    bounds.mH = component.getHeight();
    if (!reader.Has(kBgImage))
        return;
    const std::string path = reader.ReplacedText(kBgImage);
    if (!component.SetImage(kBgImage, path))
        throw CException("Can't find background image " + reader.Text(kBgImage) + " for component " +
                             component.getName().toStdString(),
                         kSmartComponentLocation, __LINE__);
    component.SetSizeFromImage(kBgImage);
    // The hover image starts as the same picture; ReadBehaviour replaces it later if the element
    // names its own.
    component.SetImage(kBgImageHover, path);
    int width = 0;
    int height = 0;
    // An unknown image size counts as 0 by 0, which ReadSize refuses unless an offset or explicit
    // w and h supply a size.
    if (!component.GetImageSize(kBgImage, width, height))
        width = height = 0;
    bounds.mW = width;
    bounds.mH = height;
    // For an SVG the drawable's own bounds replace the image's whole-number size and may be
    // fractional. Without a drawable the image size stays.
    if (IsSvgFile(path))
        if (const juce::Drawable* drawable = CSingleton<QuindelImageManager>::GetInstance()->GetDrawable(path))
        {
            bounds.mW = drawable->getDrawableBounds().getWidth();
            bounds.mH = drawable->getDrawableBounds().getHeight();
        }
}

// Places the component relative to the previous sibling and takes over its size, replacing one
// from the background image. With a sibling at 10, 20 sized 50 by 30, offset-x 5 alone gives x 65,
// y 20; offset-y 5 alone gives x 10, y 55; both give 65, 55.
void ReadOffsets(const AttributeReader& reader, std::map<std::string, double>& macros, Bounds& bounds)
{
    const bool hasOffsetX = reader.Has(kOffsetX);
    const bool hasOffsetY = reader.Has(kOffsetY);
    if (!hasOffsetX && !hasOffsetY)
        return;
    // With no sibling, all four edges become 0, so offsets count from the parent's corner and the
    // size becomes 0, leaving w and h to be given explicitly. A macro missing from the map also
    // reads as 0 through operator[].
    if (macros[kPreviousLeft] == kNotGiven)
        for (const char* macro : {kPreviousLeft, kPreviousTop, kPreviousRight, kPreviousBottom})
            macros[macro] = 0.0;
    bounds.mX = hasOffsetX ? reader.Expression(kOffsetX) + macros[kPreviousRight] : macros[kPreviousLeft];
    bounds.mY = hasOffsetY ? macros[kPreviousBottom] + reader.Expression(kOffsetY) : macros[kPreviousTop];
    bounds.mW = macros[kPreviousRight] - macros[kPreviousLeft];
    bounds.mH = macros[kPreviousBottom] - macros[kPreviousTop];
}

// One coordinate: required while it is not given by an offset. "0/0" or
// "1/0" is no place, whatever the bounds checking.
double ReadPosition(const AttributeReader& reader, const char* name, double current, const std::string& message)
{
    if (current == kNotGiven)
        reader.Require(name, kSmartComponentLocation, __LINE__);
    const double position = reader.Has(name) ? reader.Expression(name) : current;
    // A finite negative position passes here; whether it is allowed is decided by CheckBounds,
    // which can be switched off.
    if (!std::isfinite(position))
        throw CException(message, kSmartComponentLocation, __LINE__);
    return position;
}

// Without the attribute the current size stands, be it the component's own, the image's or the
// sibling's. Unlike the position, the result must be above zero even when bounds checking is off.
double ReadSize(const AttributeReader& reader, const char* name, double current, const std::string& message)
{
    if (current == kNotGiven)
        reader.Require(name, kSmartComponentLocation, __LINE__);
    const double size = reader.Has(name) ? reader.Expression(name) : current;
    // Written as a negated comparison because NaN fails every comparison and is caught that way;
    // infinity needs the second test.
    if (!(size > 0.0) || !std::isfinite(size))
        throw CException(message, kSmartComponentLocation, __LINE__);
    return size;
}

// x must be read before w, and y before h, since FILL depends on them. In a parent of 400 by 300
// with x 30 and y 20, FILL is 370 for w and 280 for h. The second value stays bound for the
// drawables read later.
void ReadPositionAndSize(const AttributeReader& reader, const std::string& name, std::map<std::string, double>& macros,
                         Bounds& bounds)
{
    bounds.mX = ReadPosition(reader, kX, bounds.mX, "Position X is negative for component " + name);
    bounds.mY = ReadPosition(reader, kY, bounds.mY, "Position Y is negative for component " + name);
    macros[kFill] = macros[kParentWidth] - bounds.mX;
    bounds.mW = ReadSize(reader, kW, bounds.mW, "Width is negative or null for component " + name);
    macros[kFill] = macros[kParentHeight] - bounds.mY;
    bounds.mH = ReadSize(reader, kH, bounds.mH, "Height is negative or null for component " + name);
}

// Runs before CheckBounds so that the element's own check-bounds already applies to it. An absent
// attribute leaves the component's setting untouched.
void ReadFlags(const AttributeReader& reader, SmartComponent& component)
{
    if (reader.Has(kCheckBounds))
        component.SetCheckBounds(reader.Bool(kCheckBounds));
    if (reader.Has(kShouldSaveBounds))
        component.SetShouldSaveBounds(reader.Bool(kShouldSaveBounds));
    if (reader.Has(kIsResizing))
        component.SetIsResizing(reader.Bool(kIsResizing));
    if (reader.Has(kSaveBufferToImage))
        SetBufferedToBoundedImage(component, reader.Bool(kSaveBufferToImage));
    if (reader.Has(kIsOpaque))
        component.setOpaque(reader.Bool(kIsOpaque));
}

// Compared before truncation, so a child may end exactly at the edge.
void CheckBounds(const SmartComponent& component, const std::string& name, const Bounds& bounds)
{
    const juce::Component* parent = component.getParentComponent();
    if (!component.GetCheckBounds() || parent == nullptr)
        return;
    if (bounds.mX < 0.0)
        throw CException("Position X is negative for component " + name, kSmartComponentLocation, __LINE__);
    if (bounds.mY < 0.0)
        throw CException("Position Y is negative for component " + name, kSmartComponentLocation, __LINE__);
    const std::string parentName = parent->getName().toStdString();
    // In a parent 100 wide, x 50.5 with w 49.5 ends at 100 and fits, while x 50.7 with w 49.5 ends
    // at 100.2 and throws, although the whole-number parts alone would fit.
    if (bounds.mX + bounds.mW > parent->getWidth())
        throw CException("Horizontal Bounds Failure: " + name + " (x:" + Fixed(bounds.mX) + ",w:" + Fixed(bounds.mW) +
                             ")" + " Parent : " + parentName + " (w:" + std::to_string(parent->getWidth()) + ")\n",
                         kSmartComponentLocation, __LINE__);
    if (bounds.mY + bounds.mH > parent->getHeight())
        throw CException("Vertical Bounds Failure: " + name + " (y:" + Fixed(bounds.mY) + ",h:" + Fixed(bounds.mH) +
                             ")" + " Parent : " + parentName + " (h:" + std::to_string(parent->getHeight()) + ")\n",
                         kSmartComponentLocation, __LINE__);
}

void ReadBehaviour(const AttributeReader& reader, SmartComponent& component, const std::string& name)
{
    // Kept for the components that test their images' pixels.
    if (reader.Has(kAlphaHitTest))
        component.SetAlphaHitTest(reader.Bool(kAlphaHitTest));
    // A fraction of full alpha rather than a byte value, like the member's default of 64/255,
    // about 0.25.
    if (reader.Has(kAlphaHitTestThreshold))
        component.SetAlphaHitTestThreshold(static_cast<float>(reader.LeadingNumber(kAlphaHitTestThreshold, 0.0)));
    // Only a false intercept-mouse has an effect. The children then lose their clicks too, unless
    // allow-click-on-children is given and true; that attribute is not looked at otherwise.
    if (reader.Has(kInterceptMouse) && !reader.Bool(kInterceptMouse))
        component.setInterceptsMouseClicks(false,
                                           reader.Has(kAllowClickOnChildren) && reader.Bool(kAllowClickOnChildren));
    if (reader.Has(kBgImageHover) && !component.SetImage(kBgImageHover, reader.ReplacedText(kBgImageHover)))
        throw CException("Can't find background image hover " + reader.Text(kBgImageHover) + " for component " + name,
                         kSmartComponentLocation, __LINE__);
    if (reader.Has(kFgColor))
        component.SetForegroundColour(reader.Colour(kFgColor));
    if (reader.Has(kHoverColor))
        component.SetHoverColour(reader.Colour(kHoverColor));
    if (reader.Has(kDisableColor))
        component.SetDisableColour(reader.Colour(kDisableColor));
    if (reader.Has(kDisable))
        component.setEnabled(!reader.Bool(kDisable));
    if (reader.Has(kUrl))
        component.SetUrl(reader.Text(kUrl));
    if (reader.Has(kTooltip))
        component.SetTooltip(reader.Text(kTooltip));
    // Unlike the other flags, hide may also be resolved through the numeric constants, which here
    // include the layout macros.
    if (reader.Has(kHide) && GetBoolAttributeOrConstant(reader.Find(kHide), name, reader.Context().mNumericConstants))
        component.CloseComponent("");
    // hide-if-hosted counts only while the context says hosted; hide applies in both cases.
    if (reader.Context().mFlags.mHosted && reader.Has(kHideIfHosted) && reader.Bool(kHideIfHosted))
        component.CloseComponent("");
}

void ReadGraphics(const Ground::XmlNode& element, SmartComponent& component, const UIBuildContext& context)
{
    // Only the first graphics element is read; further ones are passed over.
    const Ground::XmlNode* graphics = element.first_node(kGraphics);
    if (graphics == nullptr)
        return;
    for (const Ground::XmlNode* child = graphics->first_node(); child != nullptr; child = child->next_sibling())
    {
        // Skips nodes that are not elements, such as text or comments between the drawables.
        if (child->type() != rapidxml::node_element)
            continue;
        const AttributeReader reader(*child, context, component.getName().toStdString());
        // Checked before the element's type, so an unknown element without a title is reported for
        // the missing title.
        reader.Require(kTitle, kSmartComponentLocation, __LINE__);
        const std::string title = reader.ReplacedText(kTitle);
        // The length is passed because rapidxml names need not end with a null character.
        const std::string type(child->name(), child->name_size());
        if (type == kDrawableElement)
        {
            auto drawable = std::make_unique<ADrawable>(title);
            // The box is handed over before the attributes are read and is the component's final
            // size, which is why graphics come after setBounds.
            drawable->SetParentBounds(component.getWidth(), component.getHeight());
            ADrawable::GetDrawableAttribute(*child, *drawable, context, false);
            // Ownership moves to the component. Drawables are added in document order, which is
            // also the order in which they are drawn.
            component.AddDrawable(std::move(drawable));
        }
        else if (type == kLineElement)
        {
            auto line = std::make_unique<DrawableLine>(title);
            line->SetParentBounds(component.getWidth(), component.getHeight());
            DrawableLine::GetDrawableLineAttribute(*child, *line, context);
            component.AddDrawable(std::move(line));
        }
        else
            throw CException("Unknown drawable type : " + type + " for drawable " + title, kGraphicsLocation, __LINE__);
    }
}
} // namespace

void SmartComponent::GetSmartComponentAttribute(const Ground::XmlNode& element, SmartComponent& component,
                                                const UIBuildContext& context)
{
    const std::string name = component.getName().toStdString();
    // The layout macros live in this copy only.
    UIBuildContext local = context;
    // The reader gets the local copy, not the caller's context, because the macros bound and
    // rebound below must be visible to its expressions.
    const AttributeReader reader(element, local, name);
    BindNeighbourMacros(component, local.mNumericConstants);
    Bounds bounds;
    ReadBackgroundImage(reader, component, bounds);
    ReadOffsets(reader, local.mNumericConstants, bounds);
    ReadPositionAndSize(reader, name, local.mNumericConstants, bounds);
    ReadFlags(reader, component);
    CheckBounds(component, name, bounds);
    // Fractions are dropped only here, after the bounds check has seen the exact values.
    component.setBounds(Ground::TruncatedInt(bounds.mX), Ground::TruncatedInt(bounds.mY),
                        Ground::TruncatedInt(bounds.mW), Ground::TruncatedInt(bounds.mH));
    ReadBehaviour(reader, component, name);
    if (reader.Has(kDropShadow) && reader.Bool(kDropShadow))
        component.SetDropShadow(true);
    // The component is its own drawable, so its own size serves as the box that drawable lies in.
    component.SetParentBounds(component.getWidth(), component.getHeight());
    ADrawable::GetDrawableAttribute(element, component, local, true);
    // Receives the local context, so nested drawables can use the layout macros as well.
    ReadGraphics(element, component, local);
}
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
