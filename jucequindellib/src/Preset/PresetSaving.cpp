#include "Preset/IPresetManager.h"

#include "Preset/IPresetParamWrapper.h"
#include "Preset/PresetLog.h"
#include "Preset/PresetNames.h"
#include "Preset/PresetProducts.h"
#include "core/PathHelpers.h"

namespace Quindel::JuceQuindelLib
{
bool IPresetManager::SavePreset(const PresetData& preset, int slot)
{
    PresetDataId saved;
    const std::string path = WritePreset(preset, slot, saved);
    if (path.empty())
        return false;
    // The save time is read from the file; the row is written in a
    // transaction of its own.
    if (mPresetBrowserController)
        mPresetBrowserController->UpdatePreset(saved, path, 0, true);
    return true;
}

std::string IPresetManager::WritePreset(const PresetData& preset, int slot, PresetDataId& saved)
{
    PresetData copy = preset;
    // For slot 0 this only logs its refusal: the preset is saved whole.
    PresetData::ExtractSlotToSingle(copy, static_cast<unsigned>(slot));
    // Cleared after the extraction, so that a slot's factory preset is
    // stored as a user preset too.
    if (!CanSaveFactoryPresets())
        copy.mId.mIsFactory = false;
    const std::string folder = mPresetsFolder + GetPathSeparator() + GetProductFolderName(copy.mId.mInstrumentId);
    if (!copy.Save(folder))
    {
        LogPreset(CLog::kError, "could not save to file ", copy.ToString());
        return std::string();
    }
    saved = copy.mId;
    return copy.mId.GetFilePath(folder);
}

bool IPresetManager::SavePresetAs(const PresetData& preset, int slot)
{
    EnsurePresetParamWrapper();
    mPresetParamWrapper->BeforeCapturePreset();
    PresetData capture = mPresetParamWrapper->CaptureCurrentPreset(slot);
    capture.mId = preset.mId;
    capture.mSlotPresets = preset.mSlotPresets;
    capture.mSlotPresetLists = preset.mSlotPresetLists;
    if (!SavePreset(capture, slot))
        return false;
    ApplyPresetData(capture, static_cast<unsigned>(slot));
    return true;
}

std::string IPresetManager::MakeUniquePackName(const std::string& name)
{
    return MakeUniqueName(name, [this](const std::string& candidate)
                          { return mPresetBrowserController && mPresetBrowserController->PackExists(candidate); });
}

std::string IPresetManager::MakeUniquePresetName(const std::string& name)
{
    return MakeUniqueName(name,
                          [this](const std::string& candidate) {
                              return mPresetBrowserController && mPresetBrowserController->PresetNameExists(candidate);
                          });
}
} // namespace Quindel::JuceQuindelLib
