#include "PresetBrowser/PresetBrowserController.h"

#include "Preset/PresetData.h"
#include "Preset/PresetFiles.h"
#include "Preset/PresetLog.h"

namespace Quindel::JuceQuindelLib
{
std::int32_t PresetBrowserController::SetFavorite(const std::vector<std::string>& keys, bool favourite)
{
    const std::int32_t result = SetPresetsColumn(keys, "favorite", favourite ? "1" : "0");
    // The files follow the rows only: a refused or busy write leaves both as they were.
    if (result != 0)
        return result;
    for (const std::string& key : keys)
    {
        const std::string path = GetFilePathById(key);
        PresetData data;
        if (path.empty() || !LoadPresetFromFile(path, data, false))
        {
            LogPreset(CLog::kError, "Cannot read preset ", path);
            break;
        }
        data.mId.mIsFavourite = favourite;
        // A factory preset's file stays as shipped; its flag lives beside it.
        const bool written = data.mId.mIsFactory ? SavePresetInfoFile(path, data.mId) : SavePresetToFile(path, data);
        if (!written)
        {
            LogPreset(CLog::kError, "Cannot write preset ", path);
            break;
        }
    }
    return result;
}
} // namespace Quindel::JuceQuindelLib
