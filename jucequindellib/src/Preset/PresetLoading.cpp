/*
 * Loads presets through the parameter wrapper and keeps mCurrentPreset in step with what was
 * loaded. The wrapper goes first, and the record is updated only when it reports success. Reading
 * a preset's data or testing its existence starts from FindPresetFile, where an empty path means
 * that no file was found.
 */
#include "Preset/IPresetManager.h"

#include "Log/CTiming.h"
#include "Preset/IPresetParamWrapper.h"
#include "Preset/PresetFiles.h"
#include "Preset/PresetLog.h"
#include "Preset/ScopedLoading.h"

namespace Quindel::JuceQuindelLib
{
bool IPresetManager::LoadPreset(const PresetData& preset, int slot)
{
    EnsurePresetParamWrapper();
    // The wrapper gets this call before the name and pack are tested, so it also gets it for a
    // preset that is then refused.
    mPresetParamWrapper->BeforeLoadPreset();
    if (preset.mId.mName.empty() || preset.mId.mPack.empty())
    {
        LogPreset(CLog::kError, "can not load a preset that has no bank nor preset name : ", preset.ToString());
        return false;
    }
    const CTiming timing("IPresetManager: Load Preset " + preset.ToStringWithChildren(), true);
    if (!mPresetParamWrapper->LoadAllParams(preset, slot))
        return false;
    ApplyPresetData(preset, static_cast<unsigned>(slot));
    return true;
}

void IPresetManager::ApplyPresetData(const PresetData& preset, unsigned slot)
{
    if (slot == 0)
    {
        mCurrentPreset = preset;
        // Keeps one child list per slot. Files older than version 3 carry no lists, so a preset
        // with two slots read from one gets two empty lists here.
        mCurrentPreset.mSlotPresetLists.resize(mCurrentPreset.mSlotPresets.size());
        mModified = false;
    }
    else if (preset.mId.mMode == 0)
    {
        mCurrentPreset = preset;
        mModified = false;
    }
    else
    {
        if (mCurrentPreset.mSlotPresets.empty())
            PresetData::ConvertSingleToMulti(mCurrentPreset, slot, preset.mId.mMode);
        mCurrentPreset.mSlotPresetLists.resize(mCurrentPreset.mSlotPresets.size());
        // The slot is emptied before the merge because merging only writes the values the new
        // preset has; old values under other keys would otherwise stay.
        PresetData::RemoveSlot(mCurrentPreset, slot);
        // Slot 0 was handled above, so this cannot wrap: slot 1 gives index 0.
        const std::size_t index = slot - 1;
        // Only a slot both presets have is taken over.
        if (index < preset.mSlotPresets.size() && index < mCurrentPreset.mSlotPresets.size())
            mCurrentPreset.mSlotPresets[index] = preset.mSlotPresets[index];
        if (index < preset.mSlotPresetLists.size() && index < mCurrentPreset.mSlotPresetLists.size())
            mCurrentPreset.mSlotPresetLists[index] = preset.mSlotPresetLists[index];
        PresetData::MergeParameters(mCurrentPreset, preset);
    }
    PostNotification(kPresetChanged);
}

bool IPresetManager::LoadPresetIdOnSlot(const PresetDataId& id, unsigned part)
{
    // Copied once, so the loading scope and the wrapper get the same slot even if mCurrentSlot
    // changes during the load.
    const unsigned slot = mCurrentSlot;
    const ScopedLoading loading(*this, static_cast<int>(slot));
    EnsurePresetParamWrapper();
    const bool loaded = mPresetParamWrapper->LoadPresetIdOnSlot(id, static_cast<int>(part), static_cast<int>(slot));
    // Fetched after the load, since a reference taken earlier would dangle if loading rebuilt the
    // lists.
    std::vector<PresetDataId>& children = GetCurrentChildren();
    if (loaded && part < children.size())
        children[part] = id;
    return loaded;
}

bool IPresetManager::ReadPresetData(const PresetDataId& id, PresetData& out)
{
    const std::string path = FindPresetFile(id);
    // A failed read can leave out partly filled, so use it only when this returns true.
    return !path.empty() && LoadPresetFromFile(path, out, true);
}

bool IPresetManager::PresetExists(const PresetDataId& id)
{
    // The file is not parsed here, so true does not promise that ReadPresetData will succeed.
    return !FindPresetFile(id).empty();
}
} // namespace Quindel::JuceQuindelLib
