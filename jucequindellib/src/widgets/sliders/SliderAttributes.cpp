// The slider elements' attributes and the factory of "knob" and "fader".
#include "widgets/sliders/Slider.h"

#include "DeclarativeUI/Parameters/ParametersAttributes.h"
#include "DeclarativeUI/Reading/AttributeReader.h"
#include "DeclarativeUI/Signals/SignalLogCategories.h"
#include "Ground/BoolAttributes.h"
#include "Ground/TruncatedInt.h"
#include "Log/CLog.h"
#include "Midi/IMidiAssignmentManager.h"
#include "core/CException.h"
#include "core/RuntimeConversions.h"
#include "widgets/buttons/ApplyViewControlledAttributes.h"
#include "widgets/sliders/MappingAttributes.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <utility>

namespace Quindel::JuceQuindelLib
{
using DeclarativeUI::AttributeReader;

namespace
{
constexpr const char* kStyle = "style";
constexpr const char* kInnerWidth = "inner-width";
constexpr const char* kShift = "shift-px";
constexpr const char* kReverse = "style-reverse";
constexpr const char* kCircular = "circular";
constexpr const char* kFineTune = "fine-tune";
constexpr const char* kFollowMouse = "follow-mouse";
constexpr const char* kImageCount = "image-nb";
constexpr const char* kShowGhost = "show-ghost";
constexpr const char* kMappingPrecision = "mapping-precision";
constexpr const char* kFineMappingPrecision = "mapping-precision-finetune";
// 17 for the usual 64-bit double.
constexpr int kMostShownDecimals = std::numeric_limits<double>::max_digits10;
constexpr const char* kResetDelay = "automatic-reset-ms";
constexpr const char* kFaderCursorSize = "fader-cursor-size";
constexpr const char* kDiscreteValueOffset = "discrete-value-offset";
constexpr const char* kOrigin = "origin";
constexpr const char* kFocusedBackground = "focused-bg-color";
constexpr const char* kFocusedBorder = "focused-border-color";
constexpr const char* kTypeValue = "type-value";

constexpr const char* kSliderAttributesPlace = "Quindel::JuceQuindelLib::Slider::GetSliderAttribute";
constexpr const char* kCreatePlace = "Quindel::JuceQuindelLib::Slider::Create";

// The style names a description may give; anything else is a knob.
constexpr std::array<std::pair<const char*, SliderStyle>, 8> kStyleNames = {{
    {"kVerticalFader", kVerticalFader},
    {"kVerticalBar", kVerticalBar},
    {"kVerticalFaderAndBar", kVerticalFaderAndBar},
    {"kHorizontalFader", kHorizontalFader},
    {"kHorizontalBar", kHorizontalBar},
    {"kHorizontalFaderAndBar", kHorizontalFaderAndBar},
    {"kDraggableText", kDraggableText},
    {"kDraggableIcon", kDraggableIcon},
}};

// Names must match the table exactly, including case. A missing attribute gives the knob silently,
// an unknown name gives it with a warning in the log.
SliderStyle ReadStyle(const AttributeReader& reader)
{
    if (!reader.Has(kStyle))
        return kRotaryKnob;
    const std::string text = reader.Text(kStyle);
    for (const auto& [name, style] : kStyleNames)
        if (text == name)
            return style;
    CSingleton<CLog>::GetInstance()->LogWarning(DeclarativeUI::kDescriptionLog, "unknown style :", text,
                                                ", set it to default value kRotaryKnob");
    return kRotaryKnob;
}

// "image-nb", else the number after the last "_" of the path.
int ReadImageCount(const AttributeReader& reader, const std::string& path)
{
    if (reader.Has(kImageCount))
    {
        // An unreadable explicit count ends as 0, a single image; the path is not tried as a
        // second source.
        try
        {
            return ReadInt32(reader.ReplacedText(kImageCount));
        }
        catch (const std::exception&)
        {
            return 0;
        }
    }
    const std::size_t underscore = path.rfind('_');
    // A path ending in "knob_64" yields "64". Without an underscore the whole path is tried as the
    // number.
    const std::string suffix = underscore == std::string::npos ? path : path.substr(underscore + 1);
    try
    {
        return ReadInt32(suffix);
    }
    catch (const std::exception&)
    {
        // Reached only when the count attribute is absent, so Require raises the CException that
        // names it; the return after it merely completes the function.
        reader.Require(kImageCount, kSliderAttributesPlace, __LINE__);
        return 0;
    }
}

void ReadMapping(const AttributeReader& reader, SliderAttribute& attribute)
{
    // Without mapping attributes mHasMapping stays false, and SetSliderAttribute then keeps the
    // parameter's own mapping. Errors in the range or curve pass through to the caller.
    if (std::optional<MappingTools::Mapping> mapping = ReadMappingAttributes(reader, kSliderAttributesPlace))
    {
        attribute.mMapping = *mapping;
        attribute.mHasMapping = true;
    }
}
} // namespace

SliderAttribute Slider::GetSliderAttribute(const Ground::XmlNode& node, const DeclarativeUI::UIBuildContext& context)
{
    const AttributeReader reader(node, context, node.name());
    SliderAttribute attribute;
    attribute.mStyle = ReadStyle(reader);
    if (reader.Has(kInnerWidth))
    {
        const auto width = static_cast<float>(reader.LeadingNumber(kInnerWidth, 1.0));
        // The width is a fraction, not a percentage: 0.8 is kept, while 80, a negative number or
        // NaN gives the full thickness of 1.
        attribute.mInnerWidth = width >= 0.0f && width <= 1.0f ? width : 1.0f;
    }
    if (reader.Has(kShift))
        attribute.mShift = reader.WholeNumber(kShift, reader.LeadingNumber(kShift, 0.0), Ground::kPixelRange);
    // The struct's initial values serve as the defaults for the flags, so fine tuning is on unless
    // the description turns it off, and the other three are off unless it turns them on.
    attribute.mReverse = reader.BoolOr(kReverse, attribute.mReverse);
    attribute.mCircular = reader.BoolOr(kCircular, attribute.mCircular);
    attribute.mFineTune = reader.BoolOr(kFineTune, attribute.mFineTune);
    attribute.mFollowMouse = reader.BoolOr(kFollowMouse, attribute.mFollowMouse);
    attribute.mImagePath = reader.ReplacedText(kImageKey);
    // The count is read only when there is a path, so a slider without an image is not asked for
    // one.
    if (!attribute.mImagePath.empty())
        attribute.mImageCount = ReadImageCount(reader, attribute.mImagePath);
    // Unlike the flags above, this one may also name a numeric constant of the build context,
    // hence the separate call.
    if (const Ground::XmlAttribute* ghost = reader.Find(kShowGhost))
        attribute.mShowGhost = DeclarativeUI::GetBoolAttributeOrConstant(ghost, node.name(), context.mNumericConstants);
    ReadMapping(reader, attribute);
    // No float shows more decimals than a double's longest form; beyond it
    // ten to the precision is no longer finite.
    attribute.mMappingPrecision = std::min(reader.LeadingInteger(kMappingPrecision, -1), kMostShownDecimals);
    // The cap leaves -1 untouched, so "not given" can still be told apart afterwards; a request
    // for 40 decimals becomes 17.
    attribute.mFineMappingPrecision = std::min(reader.LeadingInteger(kFineMappingPrecision, -1), kMostShownDecimals);
    // -1 stands for "not given" and makes SetSliderAttribute leave the timer's delay alone.
    attribute.mResetDelay = reader.TruncatedOr(kResetDelay, -1);
    attribute.mFaderCursorSize = reader.TruncatedOr(kFaderCursorSize, 0, Ground::kPixelRange);
    attribute.mDiscreteValueOffset = reader.TruncatedOr(kDiscreteValueOffset, 0);
    // Taken as the expression evaluates; no limit to 0 ... 1 is applied here.
    if (reader.Has(kOrigin))
        attribute.mOrigin = static_cast<float>(reader.Expression(kOrigin));
    return attribute;
}

void Slider::LoadImage(const SliderAttribute& attribute, const std::string& kind, const char* place)
{
    // No path is a valid case: the slider simply has no stored image.
    if (attribute.mImagePath.empty())
        return;
    // Counts of 0 and 1, and negative ones, load a single image, so the cast to unsigned below
    // only sees numbers from 2 upwards.
    const bool strip = attribute.mImageCount >= 2;
    const bool loaded =
        strip ? SetImageStrip(kImageKey, attribute.mImagePath, static_cast<unsigned>(attribute.mImageCount))
              : SetImage(kImageKey, attribute.mImagePath);
    // Fails the build instead of leaving a slider without its picture; the message names the path,
    // the kind of element and the component.
    if (!loaded)
        throw CException(std::string(strip ? "Can't find image strip " : "Can't find image ") + attribute.mImagePath +
                             " for " + kind + " " + getName().toStdString(),
                         place, __LINE__);
}

std::unique_ptr<Slider> Slider::Create(const Ground::XmlNode& node, const std::string& name,
                                       IMidiAssignmentManager* midiManager,
                                       const DeclarativeUI::UIBuildContext& context)
{
    const AttributeReader reader(node, context, node.name());
    const DeclarativeUI::ParametersAttributes parameters = DeclarativeUI::GetParametersAttributes(node, name, context);
    // Kept in a local because it is needed twice: the constructor copies the settings, and
    // LoadImage needs the path, which the slider does not store from it.
    const SliderAttribute attribute = GetSliderAttribute(node, context);
    // The unique_ptr owns the slider from here on, so an exception in a later step destroys it.
    // The constructor itself throws for a discrete offset on a continuous parameter.
    auto slider = std::make_unique<Slider>(name, attribute, context.mGenerator, parameters.mParamId);
    slider->LoadImage(attribute, "slider", kCreatePlace);
    // The two colours work as a pair; one given alone is ignored and the editor keeps its look.
    if (reader.Has(kFocusedBackground) && reader.Has(kFocusedBorder))
        slider->SetFocusedColours(reader.Colour(kFocusedBackground), reader.Colour(kFocusedBorder));
    // Presence of the attribute is what counts; its text is not read here.
    slider->SetTypingEnabled(reader.Has(kTypeValue));
    // Must follow LoadImage, since the size comes from the image stored under this key.
    slider->SetSizeFromImage(kImageKey);
    // This call and the next receive a plain pointer; ownership stays with the unique_ptr returned
    // to the caller.
    ApplyViewControlledAttributes(node, name, context, parameters, slider.get());
    slider->InitMidiAssignables(midiManager, slider.get());
    return slider;
}
} // namespace Quindel::JuceQuindelLib
