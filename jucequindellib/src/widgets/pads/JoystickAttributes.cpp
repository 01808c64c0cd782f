// The joystick's attributes and the factory of "joystick".
#include "widgets/pads/Joystick.h"

#include "DeclarativeUI/Parameters/ParametersAttributes.h"
#include "DeclarativeUI/Reading/AttributeReader.h"
#include "Midi/IMidiAssignmentManager.h"
#include "core/CException.h"
#include "core/PathHelpers.h"
#include "core/RuntimeConversions.h"
#include "widgets/buttons/ApplyViewControlledAttributes.h"
#include "widgets/sliders/MappingAttributes.h"

#include <algorithm>
#include <optional>

namespace Quindel::JuceQuindelLib
{
using DeclarativeUI::AttributeReader;

namespace
{
constexpr const char* kJoystickImageCount = "image-nb";
constexpr const char* kJoystickMappingPrecision = "mapping-precision";
constexpr const char* kJoystickRotate = "rotate";

constexpr const char* kJoystickAttributePlace = "Quindel::JuceQuindelLib::Joystick::GetJoystickAttribute";
constexpr const char* kJoystickCreatePlace = "Quindel::JuceQuindelLib::Joystick::Create";

// The number that begins the text after the last "_" of the path without
// its extension (the whole path without "_"), else "image-nb".
int JoystickFrameCount(const AttributeReader& reader, const std::string& path)
{
    // For "stick_25.png" the suffix is "25" and the count 25. The search runs over the whole path,
    // so when the file name has no underscore, one in a folder name is used instead.
    const std::string stem = RemoveExtension(path);
    const std::size_t underscore = stem.rfind('_');
    const std::string suffix = underscore == std::string::npos ? stem : stem.substr(underscore + 1);
    try
    {
        const int count = ReadInt32(suffix);
        // A negative number is no count either and falls through to the attribute, just as a
        // suffix that fails to convert does.
        if (count >= 0)
            return count;
    }
    catch (const std::exception&)
    {
        // No count in the file name: the description gives it.
    }
    // Reached only without a usable count in the path, and then the attribute is required. A
    // negative one becomes 0, with which FrameIndexOf gives 1 and PaintContent draws nothing.
    return std::max(0, reader.Integer(reader.Require(kJoystickImageCount, kJoystickAttributePlace, __LINE__)));
}
} // namespace

JoystickAttribute Joystick::GetJoystickAttribute(const Ground::XmlNode& node,
                                                 const DeclarativeUI::UIBuildContext& context)
{
    const AttributeReader reader(node, context, node.name());
    JoystickAttribute attribute;
    attribute.mImagePath = reader.ReplacedText(kImageKey);
    // Without an image the count stays 0 and "image-nb" is not asked for.
    if (!attribute.mImagePath.empty())
        attribute.mFrameCount = JoystickFrameCount(reader, attribute.mImagePath);
    // One mapping serves both axes. When none is given, mHasMapping stays false and the
    // constructor keeps the mappings of the parameters.
    if (std::optional<MappingTools::Mapping> mapping = ReadMappingAttributes(reader, kJoystickAttributePlace))
    {
        attribute.mMappingX = *mapping;
        attribute.mMappingY = *mapping;
        attribute.mHasMapping = true;
    }
    // The fallback -1 is the value on which the constructor leaves the precision alone.
    attribute.mMappingPrecision = reader.LeadingInteger(kJoystickMappingPrecision, -1);
    attribute.mRotate = reader.BoolOr(kJoystickRotate, false);
    return attribute;
}

std::unique_ptr<Joystick> Joystick::Create(const Ground::XmlNode& node, const std::string& name,
                                           IMidiAssignmentManager* midiManager,
                                           const DeclarativeUI::UIBuildContext& context)
{
    const DeclarativeUI::ParametersAttributes parameters = DeclarativeUI::GetParametersAttributes(node, name, context);
    // Read before the joystick is made, so a failing attribute throws with nothing built yet.
    const JoystickAttribute attribute = GetJoystickAttribute(node, context);
    auto joystick =
        std::make_unique<Joystick>(name, attribute, context.mGenerator, DeclarativeUI::ParameterList(parameters));
    // A description without an image is accepted and gives a joystick without a strip; only a
    // named strip that fails to load throws, and the unique_ptr then frees the joystick.
    if (!attribute.mImagePath.empty() &&
        !joystick->SetImageStrip(kImageKey, attribute.mImagePath, static_cast<unsigned>(attribute.mFrameCount)))
        throw CException("Can't find image " + attribute.mImagePath + " for joystick " + name, kJoystickCreatePlace,
                         __LINE__);
    // Has to follow SetImageStrip, because the size comes from a frame of the stored strip.
    joystick->SetSizeFromImage(kImageKey);
    joystick->InitMidiAssignables(midiManager, joystick.get());
    RegisterParamTooltip(context, parameters, *joystick);
    return joystick;
}
} // namespace Quindel::JuceQuindelLib
