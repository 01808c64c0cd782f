/*
 * Maps modulation slots onto a run of parameters and turns parameter changes back into slot
 * signals. Create checks the slot count and the id range, then hands consecutive ids to the
 * constructor, which divides them into slots. Reads ask the parameter controllers each time, as no
 * slot value is stored here. Writes go through SetStepIndex, while change notices arrive in
 * OnParameterChanged, which works out the slot from the id. The private helpers rely on their
 * callers having checked the slot.
 */
#include "modulations/ModulationsCache.h"

#include "DeclarativeUI/Components/NormalizedValues.h"
#include "DeclarativeUI/Parameters/ParametersAttributes.h"
#include "DeclarativeUI/Reading/AttributeReader.h"
#include "Ground/LibraryLog.h"
#include "Ground/LocatedLog.h"
#include "core/CException.h"

#include <cstdint>
#include <limits>

namespace Quindel::JuceQuindelLib
{
using namespace DeclarativeUI;

namespace
{
constexpr const char* kModulationsCacheLocation = "jucequindellib/src/modulations/ModulationsCache";
constexpr const char* kNbSlotsAttribute = "nb-slots";
constexpr const char* kQuantizeAttribute = "quantize";

// The ids F .. F + count - 1; only F for a cache of no slot, which the
// binding needs and which is never read.
std::vector<std::int32_t> ConsecutiveIds(std::int32_t first, int count)
{
    if (count == 0)
        return {first};
    std::vector<std::int32_t> ids;
    ids.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        ids.push_back(first + i);
    return ids;
}

void CheckSlotCount(int nbSlots, int paramsPerSlot, std::int32_t firstId, const std::string& name)
{
    // Bounding the count first also keeps the int product nbSlots * paramsPerSlot in Create small,
    // at most 400000.
    if (nbSlots < 0 || nbSlots > ModulationsCache::kMaxSlots)
        throw CException("Invalid " + std::string(kNbSlotsAttribute) + " " + std::to_string(nbSlots) + " for " + name +
                             " (0 to " + std::to_string(ModulationsCache::kMaxSlots) + ")",
                         kModulationsCacheLocation, __LINE__);
    // One past the last id, in 64 bits so that the sum cannot overflow: 8 slots of 3 from id 100
    // give 124, and the last id used is 123.
    const std::int64_t last = static_cast<std::int64_t>(firstId) + static_cast<std::int64_t>(nbSlots) * paramsPerSlot;
    if (last - 1 > std::numeric_limits<std::int32_t>::max())
        throw CException("The parameters of " + name + " from " + std::to_string(firstId) +
                             " reach past the largest parameter id",
                         kModulationsCacheLocation, __LINE__);
}
} // namespace

// The division drops the remainder: the single id held by a cache of no slot gives 1 / 3 = 0
// slots, and 7 ids would give 2. A paramsPerSlot of 0 or less gives no slots instead of dividing
// by zero.
ModulationsCache::ModulationsCache(IParameterControllerGenerator* generator, const std::vector<std::int32_t>& paramIds,
                                   int paramsPerSlot)
    : IViewControlled(generator, paramIds, nullptr), mParamsPerSlot(paramsPerSlot),
      mNbSlots(paramsPerSlot > 0 ? static_cast<int>(paramIds.size()) / paramsPerSlot : 0)
{
    // The signals are registered by address, which holds because they are members and the cache
    // cannot be copied. Their int argument is the slot.
    RegisterSignal(kDestinationSignal, kSignalInt, &mDestinationChanged);
    RegisterSignal(kSourceSignal, kSignalInt, &mSourceChanged);
}

ModulationsCache::~ModulationsCache()
{
    mSourceChanged.disconnect_all_slots();
    mDestinationChanged.disconnect_all_slots();
}

std::unique_ptr<ModulationsCache> ModulationsCache::Create(const Ground::XmlNode& node, const std::string& name,
                                                           const UIBuildContext& context)
{
    const AttributeReader reader(node, context, name, AttributeReader::OwnAttributesOnly{});
    // Without this check a missing count could not be told from a count of 0, which is valid.
    reader.Require(kNbSlotsAttribute, kModulationsCacheLocation, __LINE__);
    const int nbSlots = reader.LeadingInteger(kNbSlotsAttribute, 0);
    const int paramsPerSlot = reader.BoolOr(kQuantizeAttribute, false) ? kParamsPerSlotWithQuantize : kParamsPerSlot;
    const std::int32_t firstId = GetParametersAttributes(node, name, context).mParamId;
    // Has to come before the ids are built, as ConsecutiveIds adds in 32 bits and reserves room
    // for the whole run.
    CheckSlotCount(nbSlots, paramsPerSlot, firstId, name);
    return std::make_unique<ModulationsCache>(context.mGenerator, ConsecutiveIds(firstId, nbSlots * paramsPerSlot),
                                              paramsPerSlot);
}

void ModulationsCache::OnParameterChanged(std::int32_t paramId)
{
    if (!mActive || mNbSlots == 0)
        return;
    // With first id 100 and 3 parameters per slot, id 104 has offset 4, so slot 1; it equals that
    // slot's destination id and mDestinationChanged(1) is emitted. Id 105, the amount, matches
    // neither test and emits nothing. The division presumes consecutive ids, and comparing with
    // the bound ids keeps a list with gaps from announcing the wrong parameter.
    const std::int64_t offset = static_cast<std::int64_t>(paramId) - GetParamIdAt(0);
    if (offset < 0 || offset >= static_cast<std::int64_t>(mNbSlots) * mParamsPerSlot)
        return;
    const int slot = static_cast<int>(offset / mParamsPerSlot);
    if (paramId == GetParamIdAt(slot * mParamsPerSlot + kSourceParam))
        mSourceChanged(slot);
    else if (paramId == GetParamIdAt(slot * mParamsPerSlot + kDestinationParam))
        mDestinationChanged(slot);
}

bool ModulationsCache::SetSlot(int slot, int sourceIndex, int destinationIndex)
{
    // Checked here and not through IsSlotInRange, so a slot out of range gives false without a log
    // entry.
    if (slot < 0 || slot >= mNbSlots)
        return false;
    // The source goes first, so code reacting to its change may still read the old destination.
    SetSourceIndex(slot, sourceIndex);
    SetDestinationIndex(slot, destinationIndex);
    return true;
}

bool ModulationsCache::ClearSlot(int slot)
{
    return SetSlot(slot, 0, 0);
}

int ModulationsCache::GetFirstFreeSlot()
{
    for (int slot = 0; slot < mNbSlots; ++slot)
        if (!IsSlotUsed(slot))
            return slot;
    return -1;
}

bool ModulationsCache::IsSlotUsed(int slot)
{
    if (!IsSlotInRange(slot, "IsSlotUsed"))
        return false;
    // Compares the raw values, not the step indexes: a tiny value such as 0.001 makes the slot
    // used, whatever index it maps to.
    return GetSlotValue(slot, kSourceParam) != 0.0f || GetSlotValue(slot, kDestinationParam) != 0.0f;
}

int ModulationsCache::GetSourceIndex(int slot)
{
    return IsSlotInRange(slot, "GetSourceIndex") ? GetStepIndex(slot, kSourceParam) : 0;
}

int ModulationsCache::GetDestinationIndex(int slot)
{
    return IsSlotInRange(slot, "GetDestinationIndex") ? GetStepIndex(slot, kDestinationParam) : 0;
}

void ModulationsCache::SetSourceIndex(int slot, int index)
{
    if (IsSlotInRange(slot, "SetSourceIndex"))
        SetStepIndex(slot, kSourceParam, index);
}

void ModulationsCache::SetDestinationIndex(int slot, int index)
{
    if (IsSlotInRange(slot, "SetDestinationIndex"))
        SetStepIndex(slot, kDestinationParam, index);
}

int ModulationsCache::GetNbDestinations()
{
    // Without slots GetParamId would give -1, which names no parameter to ask for its steps.
    if (mNbSlots == 0)
        return -1;
    return GetParameterController(GetParamId(0, kDestinationParam))->GetNbSteps();
}

std::int32_t ModulationsCache::GetParamId(int slot, int indexInSlot) const
{
    if (!IsSlotInRange(slot, "GetParamId"))
        return -1;
    // Index 3, quantize, passes only when slots have 4 parameters. Slot 2, index 1 is then
    // position 2 * 4 + 1 = 9 in the bound ids.
    if (indexInSlot < 0 || indexInSlot >= mParamsPerSlot)
    {
        Ground::LogLocated(Ground::kGuiLog, CLog::kError, QUINDEL_HERE, "No parameter ", indexInSlot, " in a slot of ",
                           mParamsPerSlot, " parameters");
        return -1;
    }
    return GetParamIdAt(slot * mParamsPerSlot + indexInSlot);
}

bool ModulationsCache::IsSlotInRange(int slot, const char* operation) const
{
    if (slot >= 0 && slot < mNbSlots)
        return true;
    Ground::LogLocated(Ground::kGuiLog, CLog::kError, QUINDEL_HERE, "ModulationsCache::", operation, " - no slot ",
                       slot, " (", mNbSlots, " slots)");
    return false;
}

int ModulationsCache::GetStepIndex(int slot, int indexInSlot)
{
    // The -1 of GetParamId is not tested here, so slot and index have to be in range already.
    IParameterController* controller = GetParameterController(GetParamId(slot, indexInSlot));
    return NormalizedToIndex(controller->GetValue(), controller->GetNbSteps());
}

// The edit gesture is the written parameter's own, so that a host sees it on
// the parameter that changes.
void ModulationsCache::SetStepIndex(int slot, int indexInSlot, int index)
{
    const std::int32_t paramId = GetParamId(slot, indexInSlot);
    IParameterController* controller = GetParameterController(paramId);
    // Converted before the gesture opens, so BeginEdit and EndEdit enclose nothing but the write.
    const float value = IndexToNormalized(index, controller->GetNbSteps());
    controller->BeginEdit();
    SetParamValue(paramId, value, true);
    controller->EndEdit();
}

float ModulationsCache::GetSlotValue(int slot, int indexInSlot)
{
    // The normalised value as it stands, without rounding to a step, which the exact test against
    // 0.0 in IsSlotUsed needs.
    return GetParameterController(GetParamId(slot, indexInSlot))->GetValue();
}
} // namespace Quindel::JuceQuindelLib
