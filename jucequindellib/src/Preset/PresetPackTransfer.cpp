#include "Preset/IPresetManager.h"

#include "Ground/FileSyncBatch.h"
#include "Preset/IPresetParamWrapper.h"
#include "Preset/PresetLog.h"
#include "Preset/PresetPacks.h"

#include <algorithm>

namespace Quindel::JuceQuindelLib
{
bool IPresetManager::ExportPresets(const std::string& path, const std::vector<PresetData>& presets)
{
    std::vector<PresetData> exported = presets;
    if (mPresetParamWrapper)
    {
        mPresetParamWrapper->BeforeCapturePreset();
        const PresetDataId& current = mCurrentPreset.mId;
        const auto found =
            std::find_if(exported.begin(), exported.end(),
                         [&current](const PresetData& preset)
                         { return preset.mId.mPack == current.mPack && preset.mId.mName == current.mName; });
        if (found != exported.end())
            *found = mPresetParamWrapper->CaptureCurrentPreset(0);
    }
    return JuceQuindelLib::ExportPresets(path, exported);
}

std::vector<PresetData> IPresetManager::ImportPresets(const std::string& path)
{
    std::vector<PresetData> presets = JuceQuindelLib::ImportPresets(path);
    if (presets.empty())
        return presets;
    const auto known = [this](const PresetData& preset) { return !FindPresetFile(preset.mId).empty(); };
    std::string pack = presets.front().mId.mPack;
    if (std::any_of(presets.begin(), presets.end(), known))
        pack = MakeUniquePackName(pack);
    // The new files of the pack are synced together once all are written.
    DeclarativeUI::FileSyncBatch batch;
    for (PresetData& preset : presets)
    {
        preset.mId.mPack = pack;
        if (known(preset))
            preset.mId.mName = MakeUniquePresetName(preset.mId.mName);
        preset.mId.mIsFactory = false;
        // A pack or name that is not a plain file name is refused by the
        // save, so nothing lands outside the presets folder.
        if (!SavePreset(preset, 0))
            LogPreset(CLog::kError, "Import : could not save to file ", preset.ToString());
    }
    if (!batch.Sync())
        LogPreset(CLog::kError, "Import : could not sync the imported presets of pack ", pack);
    if (mPresetBrowserController)
        mPresetBrowserController->RefreshResults();
    return presets;
}
} // namespace Quindel::JuceQuindelLib
