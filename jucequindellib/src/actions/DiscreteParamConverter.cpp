/*
 * Turns the step of a discrete parameter into a text, a colour or a number and emits it as a
 * signal. Create reads the value type first and then one entry per child element, in document
 * order, so that an entry's position is the step it stands for. On a change the parameter's
 * normalized value is converted to a step, which picks the entry, and the type picks the signal.
 * The same path runs once after the GUI has loaded.
 */
#include "actions/DiscreteParamConverter.h"

#include "DeclarativeUI/Parameters/ParametersAttributes.h"
#include "DeclarativeUI/Reading/AttributeReader.h"
#include "Ground/TextConstants.h"
#include "LookAndFeel/AColour.h"
#include "core/CException.h"
#include "core/RuntimeConversions.h"

#include <array>
#include <cmath>

namespace Quindel::JuceQuindelLib
{
using namespace DeclarativeUI;

namespace
{
constexpr const char* kDiscreteParamConverterLocation = "jucequindellib/src/actions/DiscreteParamConverter";
constexpr const char* kDiscreteParamConverterCreatePlace = "Quindel::JuceQuindelLib::DiscreteParamConverter::Create";
constexpr const char* kTypeAttribute = "type";
constexpr const char* kChildElement = "child";
constexpr const char* kStringAttribute = "string";
constexpr const char* kColorAttribute = "color";
constexpr const char* kIntAttribute = "int";
// The type names in the order of ValueType.
constexpr std::array<const char*, 4> kTypeNames = {"string", "color", "int", "string_int"};
constexpr const char* kStringIntSignal = "StringIntChanged";
constexpr const char* kStringSignal = "StringChanged";
constexpr const char* kColorSignal = "ColorChanged";
constexpr const char* kIntSignal = "IntChanged";

// The position of the name is the type's number: "int" stands at index 2 and gives 2. The
// comparison is exact, including case.
std::int32_t TypeOf(const std::string& text)
{
    for (std::size_t type = 0; type < kTypeNames.size(); ++type)
        if (text == kTypeNames[type])
            return static_cast<std::int32_t>(type);
    throw CException("[DISCRETE PARAM CONVERTER] Unknown type " + text, kDiscreteParamConverterCreatePlace, __LINE__);
}

// Requires just the attributes the type uses: "string_int" needs both "string" and "int", while a
// "color" on such a child is ignored. Fields that are not read keep their defaults.
DiscreteParamConverter::StepValue ReadStep(const Ground::XmlNode& child, std::int32_t type,
                                           const UIBuildContext& context)
{
    const AttributeReader reader(child, context, Ground::NameOf(child), AttributeReader::OwnAttributesOnly{});
    DiscreteParamConverter::StepValue step;
    if (type == DiscreteParamConverter::kString || type == DiscreteParamConverter::kStringInt)
        step.text = Ground::ValueOf(reader.Require(kStringAttribute, kDiscreteParamConverterLocation, __LINE__));
    if (type == DiscreteParamConverter::kColor)
    {
        // Constants are replaced before the check, so a colour may be given by a constant, and the
        // text that is checked is the one emitted later.
        step.color = Ground::ReplaceConstantsInAttribute(
            Ground::ValueOf(reader.Require(kColorAttribute, kDiscreteParamConverterLocation, __LINE__)),
            kColorAttribute, Ground::NameOf(child), context.mTextConstants, std::string());
        // Only a check: the text is emitted as written.
        AColour::ColourFromHexString(step.color);
    }
    if (type == DiscreteParamConverter::kInt || type == DiscreteParamConverter::kStringInt)
        step.value =
            ReadInt32(Ground::ValueOf(reader.Require(kIntAttribute, kDiscreteParamConverterLocation, __LINE__)));
    return step;
}
} // namespace

DiscreteParamConverter::DiscreteParamConverter(const std::string& name, IParameterControllerGenerator* generator,
                                               std::int32_t paramId, std::int32_t type,
                                               const std::vector<StepValue>& stepValues)
    : IViewControlled(generator, paramId, nullptr), ISmartComponentListener(name), mType(type), mStepValues(stepValues)
{
    CheckParamIsDiscrete(paramId);
    // Only the plain int type can do without entries: each step then stands for its own index, so
    // 4 steps give 0, 1, 2 and 3.
    if (mType == kInt && mStepValues.empty())
    {
        const int nbSteps = GetParameterController(paramId)->GetNbSteps();
        for (int step = 0; step < nbSteps; ++step)
            mStepValues.push_back({{}, {}, step});
    }
    // Comes after the filling above, so that generated entries are counted too.
    CheckNbDiscreteValues(paramId, static_cast<unsigned>(mStepValues.size()));
    // All four signals are registered whatever the type is, though a converter emits only the one
    // that matches. The text and colour signals share a kind and differ by name.
    RegisterSignal(kStringIntSignal, kSignalStringInt, &mStringIntChanged);
    RegisterSignal(kStringSignal, kSignalString, &mStringChanged);
    RegisterSignal(kColorSignal, kSignalString, &mColorChanged);
    RegisterSignal(kIntSignal, kSignalInt, &mIntChanged);
}

DiscreteParamConverter::~DiscreteParamConverter() = default;

std::unique_ptr<DiscreteParamConverter>
DiscreteParamConverter::Create(const Ground::XmlNode& node, const std::string& name, const UIBuildContext& context)
{
    const std::int32_t paramId = GetParametersAttributes(node, name, context).mParamId;
    const AttributeReader reader(node, context, Ground::NameOf(node), AttributeReader::OwnAttributesOnly{});
    // The type has to be known before the children are read, as it decides which attributes they
    // need.
    const std::int32_t type =
        TypeOf(Ground::ValueOf(reader.Require(kTypeAttribute, kDiscreteParamConverterLocation, __LINE__)));
    std::vector<StepValue> steps;
    for (const Ground::XmlNode* child = node.first_node(); child != nullptr; child = child->next_sibling())
    {
        if (child->type() != rapidxml::node_element)
            continue;
        if (Ground::NameOf(*child) != kChildElement)
            throw CException("[DISCRETE PARAM CONVERTER] Unknown node " + Ground::NameOf(*child),
                             kDiscreteParamConverterCreatePlace, __LINE__);
        steps.push_back(ReadStep(*child, type, context));
    }
    return std::make_unique<DiscreteParamConverter>(name, context.mGenerator, paramId, type, steps);
}

std::optional<int> DiscreteParamConverter::StepOf(float value, int nbSteps)
{
    // Without this, the limit below would yield -1 for a parameter of 0 steps.
    if (nbSteps <= 0)
        return 0;
    const float product = static_cast<float>(nbSteps) * value;
    // Also refuses a value that is not a number.
    if (!(product > -1.0f))
        return std::nullopt;
    // Limiting before the cast matters: converting a float beyond the range of int is undefined.
    // Infinity ends up on the last step here.
    if (product >= static_cast<float>(nbSteps - 1))
        return nbSteps - 1;
    return static_cast<int>(std::trunc(product));
}

void DiscreteParamConverter::OnParameterChanged(std::int32_t)
{
    const IParameterController* controller = GetParameterController(0);
    const std::optional<int> step = StepOf(controller->GetValue(), controller->GetNbSteps());
    // Guards the index below: a value without a step, or a step beyond the entries, emits nothing.
    if (!step.has_value() || static_cast<std::size_t>(*step) >= mStepValues.size())
        return;
    const StepValue& entry = mStepValues[static_cast<std::size_t>(*step)];
    switch (mType)
    {
    case kString: mStringChanged(entry.text); break;
    case kColor: mColorChanged(entry.color); break;
    case kInt: mIntChanged(entry.value); break;
    case kStringInt: mStringIntChanged(entry.text, entry.value); break;
    default: break;
    }
}

// Emits the entry of the current step without waiting for a change, so that connected receivers
// start with the right value. OnParameterChanged ignores the id it is given.
void DiscreteParamConverter::InitAfterAllGUILoaded()
{
    OnParameterChanged(GetParamIdAt(0));
}
} // namespace Quindel::JuceQuindelLib
