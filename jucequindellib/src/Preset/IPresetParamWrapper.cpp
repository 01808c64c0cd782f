/*
 * Builds the operations on whole presets, slots and parts out of the per-parameter virtuals that a
 * derived wrapper supplies. Saving walks a list of ids and fills a PresetData; loading walks one
 * in LoadParams and looks up each parameter's key. The part operations first rework the preset
 * with PresetData's static helpers, then load the target part's ids only.
 */
#include "Preset/IPresetParamWrapper.h"

#include "Preset/IPresetManager.h"
#include "Preset/PresetProducts.h"

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr std::int32_t kSlotMultiMode = 2;
constexpr unsigned kMultiSlots = 2;
} // namespace

std::vector<std::int32_t> IPresetParamWrapper::GetParamsOfSlot(int part, int currentSlot)
{
    std::vector<std::int32_t> ids;
    for (const std::int32_t paramId : GetAllParamIds(currentSlot))
        if (GetParamSlot(paramId) == part)
            ids.push_back(paramId);
    return ids;
}

// Only values are filled in; the id and children stay at their defaults, and CopyPart sets them
// afterwards.
PresetData IPresetParamWrapper::SavePresetParams(int part, int currentSlot)
{
    PresetData preset;
    for (const std::int32_t paramId : GetParamsOfSlot(part, currentSlot))
        SaveParamToPreset(preset, paramId);
    return preset;
}

bool IPresetParamWrapper::LoadAllParams(const PresetData& preset, int slot)
{
    // For kMultiInstrument, mode 0 with slot 2 takes the ids of slot 0, while mode 1 takes those
    // of slot 2.
    const bool singleOfMulti = preset.mId.mInstrumentId == kMultiInstrument && preset.mId.mMode == 0;
    LoadParams(preset, GetAllParamIds(singleOfMulti ? 0 : slot));
    return true;
}

PresetData IPresetParamWrapper::CaptureCurrentPreset(int slot)
{
    // Works on a copy, so the manager's preset is unchanged. Identity, children and entries
    // outside this slot's ids carry over as they are.
    PresetData preset = mPresetManager.GetCurrentPresetData();
    for (const std::int32_t paramId : GetAllParamIds(slot))
        SaveParamToPreset(preset, paramId);
    return preset;
}

bool IPresetParamWrapper::LoadPresetIdOnSlot(const PresetDataId& id, int part, int currentSlot)
{
    PresetData preset;
    mPresetManager.ReadPresetData(id, preset);
    // The values go from part 0 to the target part before loading, because the load looks them up
    // by the target parameters' names.
    PresetData::MoveSlotParameters(preset, 0, part);
    PresetData::ConvertSingleToMulti(preset, static_cast<unsigned>(currentSlot), kSlotMultiMode);
    LoadParams(preset, GetParamsOfSlot(part, currentSlot));
    return true;
}

bool IPresetParamWrapper::CopyPart(int fromPart, int toPart, int currentSlot)
{
    // Taken from the live parameters, so edits not yet saved are copied too.
    PresetData preset = SavePresetParams(fromPart, currentSlot);
    if (currentSlot != 0)
    {
        // Inside slot 2 the extraction refuses (the copy is a single), so the
        // keys keep their slot prefix and no part key is found: nothing is copied.
        preset.mId.mInstrumentId = kMultiInstrument;
        preset.mSlotPresets.assign(kMultiSlots, PresetDataId());
        preset.mSlotPresetLists.assign(kMultiSlots, {});
        PresetData::ExtractSlotToSingle(preset, static_cast<unsigned>(currentSlot));
    }
    preset.mId = mPresetManager.GetCurrentSlotPresetDataId();
    PresetData::MoveSlotParameters(preset, fromPart, toPart);
    PresetData::ConvertSingleToMulti(preset, static_cast<unsigned>(currentSlot), kSlotMultiMode);
    // The other parts keep their values, as only the target part's ids are loaded.
    LoadParams(preset, GetParamsOfSlot(toPart, currentSlot));
    return true;
}

// The ids decide what is set: an entry whose key matches none of them is ignored, and an id
// without an entry leaves its parameter alone.
void IPresetParamWrapper::LoadParams(const PresetData& preset, const std::vector<std::int32_t>& paramIds)
{
    for (const std::int32_t paramId : paramIds)
        LoadParamFromPreset(preset, paramId);
}
} // namespace Quindel::JuceQuindelLib
