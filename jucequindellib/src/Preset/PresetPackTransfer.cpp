#include "Preset/IPresetManager.h"

#include "Ground/FileSyncBatch.h"
#include "Preset/IPresetParamWrapper.h"
#include "Preset/PresetLog.h"
#include "Preset/PresetNames.h"
#include "Preset/PresetPacks.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>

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
    // The presets saved so far are indexed only once synced: until then they
    // are known here as the index would know them.
    std::set<std::pair<std::int32_t, std::string>> imported;
    std::set<std::string> importedNames;
    const auto known = [this, &imported](const PresetData& preset) {
        return imported.count({preset.mId.mInstrumentId, preset.mId.mName}) != 0 || !FindPresetFile(preset.mId).empty();
    };
    const auto nameExists = [this, &importedNames](const std::string& name)
    {
        return importedNames.count(name) != 0 ||
               (mPresetBrowserController && mPresetBrowserController->PresetNameExists(name));
    };
    std::string pack = presets.front().mId.mPack;
    if (std::any_of(presets.begin(), presets.end(), known))
        pack = MakeUniquePackName(pack);
    std::vector<std::pair<PresetDataId, std::string>> saved;
    bool synced = false;
    {
        // The new files of the pack are synced together once all are written.
        Ground::FileSyncBatch batch;
        for (PresetData& preset : presets)
        {
            preset.mId.mPack = pack;
            if (known(preset))
                preset.mId.mName = MakeUniqueName(preset.mId.mName, nameExists);
            preset.mId.mIsFactory = false;
            // A pack or name that is not a plain file name is refused by the
            // save, so nothing lands outside the presets folder.
            PresetDataId savedId;
            const std::string savedPath = WritePreset(preset, 0, savedId);
            if (savedPath.empty())
            {
                LogPreset(CLog::kError, "Import : could not save to file ", preset.ToString());
                continue;
            }
            imported.insert({savedId.mInstrumentId, savedId.mName});
            importedNames.insert(savedId.mName);
            saved.emplace_back(savedId, savedPath);
        }
        synced = batch.Sync();
    }
    // A crash before the sync may lose the files: the index names none of
    // them before it has succeeded.
    if (!synced)
        LogPreset(CLog::kError, "Import : could not sync the imported presets of pack ", pack,
                  ", they are not indexed");
    else if (mPresetBrowserController && !saved.empty())
        mPresetBrowserController->UpdatePresets(saved);
    if (mPresetBrowserController)
        mPresetBrowserController->RefreshResults();
    return presets;
}
} // namespace Quindel::JuceQuindelLib
