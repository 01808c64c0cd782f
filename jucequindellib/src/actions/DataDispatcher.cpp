/*
 * Carries a source parameter's value over to target parameters whenever a change is notified.
 * Create reads the XML element into a list of blocks and the parameter ids to be controlled;
 * whether the element has child elements decides the mode. OnParameterChanged then either sets one
 * discrete target to the source's step plus an offset, or walks the block list and cuts the
 * source's data into pieces. Both paths write under the mDispatching flag, which stops the
 * notifications of their own writes from starting another dispatch.
 */
#include "actions/DataDispatcher.h"

#include "DeclarativeUI/Components/NormalizedValues.h"
#include "DeclarativeUI/Parameters/ParametersAttributes.h"
#include "DeclarativeUI/Reading/AttributeReader.h"
#include "Ground/LibraryLog.h"
#include "Log/CLog.h"
#include "core/CException.h"
#include "core/RuntimeConversions.h"

#include <cmath>
#include <cstring>

namespace Quindel::JuceQuindelLib
{
using namespace DeclarativeUI;

namespace
{
constexpr const char* kBlocksPlace = "Quindel::JuceQuindelLib::DataDispatcher::GetDispatchDataBlocks";
constexpr int kUnknownNodeLine = 129;
constexpr const char* kBlockElement = "data_block";
constexpr const char* kForwardToAttribute = "forward_to";
constexpr const char* kSkipAttribute = "skip";
constexpr const char* kBlockSizeAttribute = "block_size";
constexpr const char* kIfDestEqualsAttribute = "if_dest_equals";
constexpr const char* kDestOffsetAttribute = "dest_offset";
// Both the size of a block that names none and the size by which DispatchData recognises a float.
constexpr std::int32_t kFloatBlockSize = 4;
constexpr const char* kShortDataMessage = "Data Dispatcher : there is more target blocks than available data !";

bool IsElement(const Ground::XmlNode& node)
{
    return node.type() == rapidxml::node_element;
}

// Text and comment nodes are passed over, so an element that contains nothing but white space
// counts as childless and selects step mode.
const Ground::XmlNode* FirstElement(const Ground::XmlNode& node)
{
    const Ground::XmlNode* child = node.first_node();
    while (child != nullptr && !IsElement(*child))
        child = child->next_sibling();
    return child;
}

// Bytes counted backwards would read before or after the source's data.
std::int32_t BlockSize(const AttributeReader& reader, const char* attribute, std::int32_t absent)
{
    const std::int32_t size = reader.LeadingInteger(attribute, absent);
    if (size < 0)
        throw CException("[DATA DISPATCHER] Negative " + std::string(attribute) + " " + std::to_string(size),
                         kBlocksPlace, __LINE__);
    return size;
}

std::int32_t TargetOf(const Ground::XmlNode& node, const std::string& element, const AttributeReader& reader,
                      const UIBuildContext& context)
{
    return GetParamIdFromAttributes(node, element, reader.Own(kForwardToAttribute), context).mParamId;
}

// The default stands in for a missing attribute only; one that is present but does not read as a
// finite float throws.
float FloatAttribute(const AttributeReader& reader, const char* attribute, float absent)
{
    const Ground::XmlAttribute* value = reader.Own(attribute);
    return value == nullptr ? absent : ReadFiniteFloat(Ground::ValueOf(*value));
}
} // namespace

// paramIds must not be empty, as its first entry becomes the source.
DataDispatcher::DataDispatcher(const std::string& name, IParameterControllerGenerator* generator,
                               const std::vector<std::int32_t>& paramIds, std::vector<DataBlock> blocks, bool dataMode,
                               float ifDestEquals, float destOffset)
    : IViewControlled(generator, paramIds, nullptr), ISmartComponentListener(name), mSourceId(paramIds.front()),
      mDataMode(dataMode), mBlocks(std::move(blocks)), mIfDestEquals(ifDestEquals), mDestOffset(destOffset)
{
}

std::unique_ptr<DataDispatcher> DataDispatcher::Create(const Ground::XmlNode& node, const std::string& name,
                                                       const UIBuildContext& context)
{
    const std::int32_t source = GetParametersAttributes(node, name, context).mParamId;
    std::vector<DataBlock> blocks;
    GetDispatchDataBlocks(node, context, blocks);
    std::vector<std::int32_t> paramIds{source};
    // Skip blocks stay in the block list, where their size counts, but kSkipBlock is no parameter
    // id and must not reach the controlled parameters.
    for (const DataBlock& block : blocks)
        if (block.mTargetId != kSkipBlock)
            paramIds.push_back(block.mTargetId);
    const AttributeReader reader(node, context, Ground::NameOf(node), AttributeReader::OwnAttributesOnly{});
    const float ifDestEquals = FloatAttribute(reader, kIfDestEqualsAttribute, kNoCondition);
    const float destOffset = FloatAttribute(reader, kDestOffsetAttribute, 0.0f);
    return std::make_unique<DataDispatcher>(name, context.mGenerator, paramIds, std::move(blocks),
                                            FirstElement(node) != nullptr, ifDestEquals, destOffset);
}

void DataDispatcher::GetDispatchDataBlocks(const Ground::XmlNode& node, const UIBuildContext& context,
                                           std::vector<DataBlock>& blocks)
{
    if (FirstElement(node) == nullptr)
    {
        const AttributeReader reader(node, context, Ground::NameOf(node), AttributeReader::OwnAttributesOnly{});
        // Step mode uses just the target of this block, not its size. The entry also guarantees
        // that DispatchStep finds a front element.
        blocks.push_back({TargetOf(node, Ground::NameOf(node), reader, context), kFloatBlockSize});
        return;
    }
    for (const Ground::XmlNode* child = FirstElement(node); child != nullptr; child = child->next_sibling())
    {
        if (!IsElement(*child))
            continue;
        const std::string element = Ground::NameOf(*child);
        if (element != kBlockElement)
            throw CException("[DATA DISPATCHER] Unknown node " + element, kBlocksPlace, kUnknownNodeLine);
        const AttributeReader reader(*child, context, element, AttributeReader::OwnAttributesOnly{});
        // "skip" wins over "forward_to": its value is the number of bytes to pass over, and no
        // target is read.
        if (reader.Own(kSkipAttribute) != nullptr)
            blocks.push_back({kSkipBlock, BlockSize(reader, kSkipAttribute, 0)});
        else
            blocks.push_back(
                {TargetOf(*child, element, reader, context), BlockSize(reader, kBlockSizeAttribute, kFloatBlockSize)});
    }
}

// In step mode a change of the target counts as well as one of the source, so a target moved
// elsewhere is brought back to the wanted step, if the condition allows. Data mode reacts to the
// source alone.
void DataDispatcher::OnParameterChanged(std::int32_t paramId)
{
    if (mDispatching)
        return;
    // The setter restores the flag when the scope ends, even if a write throws; otherwise the
    // dispatcher would stay silent from then on.
    const juce::ScopedValueSetter<bool> dispatching(mDispatching, true);
    if (!mDataMode)
        DispatchStep();
    else if (paramId == mSourceId)
        DispatchData();
}

// With the source on step 2 and an offset of 1.5, the offset is cut to 1 and the target goes to
// step 3. A target of 4 steps takes that; with the source on step 3 the wanted step 4 is out of
// range and is reported instead. Offsets are cut towards zero, so -1.5 counts as -1.
void DataDispatcher::DispatchStep()
{
    const std::int32_t target = mBlocks.front().mTargetId;
    IParameterController* controller = GetParameterController(target);
    if (!controller->IsDiscrete())
        return;
    const int current = controller->GetStepIndex();
    // Tests the target's step before the move: with a condition of 2, a target on step 1 is left
    // alone.
    if (mIfDestEquals != kNoCondition && static_cast<float>(current) != mIfDestEquals)
        return;
    // In double, so that no offset overflows the step arithmetic.
    const double want = static_cast<double>(GetParameterController(mSourceId)->GetStepIndex()) +
                        std::trunc(static_cast<double>(mDestOffset));
    if (static_cast<double>(current) == want)
        return;
    const int nbSteps = controller->GetNbSteps();
    // Written as a negated range test so that a wanted step that is not a number is refused too. A
    // target of 0 steps has an empty range and refuses every step.
    if (!(want >= 0.0 && want <= static_cast<double>(nbSteps - 1)))
    {
        // Writing a step the target cannot take would be undone by its own
        // notification, again and again: nothing is written.
        ReportUnreachableStep(want, nbSteps);
        return;
    }
    mUnreachableReported = false;
    // The cast loses nothing: the wanted step is a whole number and was just found to lie within
    // the target's steps.
    SetParamValue(target, IndexToNormalized(static_cast<int>(want), nbSteps), true);
}

void DataDispatcher::ReportUnreachableStep(double want, int nbSteps)
{
    if (mUnreachableReported)
        return;
    mUnreachableReported = true;
    CSingleton<CLog>::GetInstance()->LogWarning(Ground::kParametersLog, "Data Dispatcher ", GetListenerName(),
                                                " : step ", want, " does not exist on a target of ", nbSteps, " steps");
}

// Cuts pieces in block order. For 12 bytes and the blocks skip 4, float 4, float 4, the floats
// come from bytes 4 to 7 and 8 to 11. When the data runs out the loop stops: pieces already
// written stay, later targets keep their values.
void DataDispatcher::DispatchData()
{
    // A copy: a write may replace the source's bytes while they are cut.
    const JuceQuindelLib::DataBlock view = GetParameterController(mSourceId)->GetData();
    // Without data both ends are null, which gives an empty vector and avoids adding a size to a
    // null pointer.
    const std::vector<char> data(view.mData, view.mData == nullptr ? view.mData : view.mData + view.mSize);
    const std::uint64_t available = data.size();
    // Counted in units of four bytes, hence the factor 4 wherever a byte position is needed.
    std::uint64_t offset = 0;
    for (const DataBlock& block : mBlocks)
    {
        const auto size = static_cast<std::uint64_t>(block.mSize);
        if (block.mTargetId != kSkipBlock)
        {
            if (offset * 4 + size > available)
            {
                CSingleton<CLog>::GetInstance()->LogError(Ground::kParametersLog, kShortDataMessage);
                break;
            }
            const char* bytes = data.data() + offset * 4;
            if (block.mSize == kFloatBlockSize)
            {
                float value = 0.0f;
                // Copying the bytes avoids reading a float through a char pointer, which the
                // aliasing and alignment rules do not allow.
                std::memcpy(&value, bytes, sizeof value);
                SetParamValue(block.mTargetId, value, true);
            }
            else
                GetParameterController(block.mTargetId)
                    ->SetData({bytes, static_cast<std::uint32_t>(block.mSize)}, true);
        }
        offset += size / 4;
        // Catches a skip block that runs past the end, since skips bypass the check above.
        // Reaching the end exactly is no error.
        if (offset * 4 > available)
        {
            CSingleton<CLog>::GetInstance()->LogError(Ground::kParametersLog, kShortDataMessage);
            break;
        }
    }
}
} // namespace Quindel::JuceQuindelLib
