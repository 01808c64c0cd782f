#include "PresetBrowser/PresetBrowserController.h"

#include "Preset/PresetFiles.h"
#include "Preset/PresetLog.h"
#include "Preset/PresetProducts.h"
#include "PresetBrowser/PresetPath.h"
#include "PresetBrowser/SqlText.h"
#include "Resources/Resources.h"
#include "core/PathHelpers.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace Quindel::JuceQuindelLib
{
namespace
{
bool Keeps(const std::string& value)
{
    return value == kMultipleSelection;
}

// An absolute stored path is the file itself; a relative one is looked up
// in the resources' folders.
bool FindStoredPresetFile(const std::string& stored, std::string& path)
{
    if (fs::path(stored).is_absolute())
    {
        std::error_code error;
        path = stored;
        return fs::is_regular_file(stored, error);
    }
    return CSingleton<Resources>::GetInstance()->FindFilePath(stored, path, false);
}

bool AcceptOptionalKey(const std::string& key)
{
    return key.empty() || IsDecimalKey(key);
}
} // namespace

bool PresetBrowserController::EditPreset(const PresetEditRequest& request)
{
    const std::string& key = request.mKey;
    if (!AcceptKey(key, "EditPreset") || !AcceptOptionalKey(request.mPackKey) || !AcceptOptionalKey(request.mTypeKey))
    {
        LogPreset(CLog::kError, "Preset edit refused: a key is not a decimal integer. key_id=", key);
        return false;
    }
    const std::uint64_t startTime = static_cast<std::uint64_t>(GetCurrentTimeSeconds());
    Database& database = mPresetDatabase.GetDatabase();
    std::vector<std::string> stored;
    database.QueryList("SELECT file_path, sound_designer FROM Preset_Id WHERE key_id = " + key, stored);
    if (stored.size() != 2)
    {
        LogPreset(CLog::kError, "Preset not found in DB. key_id=", key);
        return false;
    }
    std::string path;
    if (!FindStoredPresetFile(stored[0], path))
    {
        LogPreset(CLog::kError, "Preset path not exiting. key_id=", key);
        return false;
    }

    PresetData data;
    if (!LoadPresetFromFile(path, data, false))
        return false;
    std::error_code error;
    const bool isCurrent =
        !mPresetDatabase.mCurrentPresetPath.empty() && fs::equivalent(path, mPresetDatabase.mCurrentPresetPath, error);

    // Where the file goes, checked before anything moves: the name and the
    // pack become path components, and no other preset is overwritten.
    const std::string name = Keeps(request.mName) ? data.mId.mName : request.mName;
    const bool renamed = name != data.mId.mName;
    const bool packChanged = !Keeps(request.mPackName) && request.mPackName != data.mId.mPack;
    if (renamed || packChanged)
    {
        if (!IsSinglePathComponent(name) || (packChanged && !IsSinglePathComponent(request.mPackName)))
        {
            LogPreset(CLog::kError, "Preset edit refused: the name '", name, "' or the pack '", request.mPackName,
                      "' is not a plain file name. key_id=", key);
            return false;
        }
    }
    const fs::path folder = packChanged ? fs::path(mPresetDatabase.GetDatabaseFolder()) /
                                              GetProductFolderName(data.mId.mInstrumentId) /
                                              (data.mId.mIsFactory ? "Factory" : "User") / request.mPackName
                                        : fs::path(path).parent_path();
    const fs::path newPath = folder / name;
    // A name that only matches the file's own name on disk moves nothing.
    const bool moved = (renamed || packChanged) && !fs::equivalent(newPath, path, error);
    if (moved && fs::exists(newPath, error))
    {
        LogPreset(CLog::kError, "Preset edit refused: ", newPath.string(), " already exists. key_id=", key);
        return false;
    }

    const std::string soundDesigner =
        Keeps(request.mSoundDesigner) ? stored[1] : std::to_string(GetOrAddSoundDesignerKey(request.mSoundDesigner));

    PresetDataId& id = data.mId;
    id.mName = name;
    if (!Keeps(request.mSoundDesigner))
        id.mSoundDesigner = request.mSoundDesigner;
    if (!Keeps(request.mTypeName))
        id.mType = request.mTypeName;
    if (packChanged)
        id.mPack = request.mPackName;
    if (!Keeps(request.mFavourite))
        id.mIsFavourite = request.mFavourite == "1";
    if (request.mCommentEdited && !Keeps(request.mComment))
        id.mComment = request.mComment;
    if (request.mCharacteristicsEdited)
        id.mCharacteristics = request.mCharacteristics;

    if (packChanged)
    {
        fs::create_directories(folder, error);
        if (error)
            LogPreset(CLog::kError, "Preset folder not created: ", folder.string(), " : ", error.message());
    }
    // A renamed or moved preset is written whole at its new place before
    // its old file goes: a failed write leaves the old file and the row.
    const std::string savedPath = moved ? newPath.string() : path;
    bool saved = false;
    try
    {
        saved = SavePresetToFile(savedPath, data);
    }
    catch (const std::exception& failure)
    {
        LogPreset(CLog::kError, "Preset not written: ", savedPath, " : ", failure.what());
    }
    if (!saved)
        return false;
    if (moved)
    {
        fs::remove(path, error);
        if (error)
            LogPreset(CLog::kError, "Preset not removed: ", path, " : ", error.message());
    }

    const std::string normalizedPath = NormalizePresetPath(savedPath);
    if (isCurrent)
    {
        mPresetDatabase.mCurrentPreset = id;
        mPresetDatabase.mCurrentPresetPath = normalizedPath;
        mPresetDatabase.mCurrentIndex = -1;
    }

    PresetRowUpdate update;
    update.mSoundDesigner = soundDesigner;
    update.mFavourite = id.mIsFavourite;
    update.mUpdateFavourite = !Keeps(request.mFavourite);
    update.mComment = id.mComment;
    update.mUpdateComment = request.mCommentEdited;
    update.mTime = startTime;
    ReadFileWriteTime(savedPath, update.mTime);
    update.mMode = std::to_string(id.mMode);
    update.mType = Keeps(request.mTypeName) ? std::string() : request.mTypeKey;
    update.mPack = Keeps(request.mPackName) ? std::string() : request.mPackKey;
    update.mName = Keeps(request.mName) ? std::string() : name;
    update.mPath = normalizedPath;
    UpdatePresetRow(key, update);
    return true;
}

void PresetBrowserController::EditPresets(const PresetEditRequest& request,
                                          const std::vector<std::string>& selectedKeys, bool characteristicsEdited)
{
    if (characteristicsEdited)
        AddCharacteristics(request.mCharacteristics);
    for (const std::string& key : selectedKeys)
    {
        PresetEditRequest edit = request;
        edit.mKey = key;
        edit.mCommentEdited = selectedKeys.size() == 1 || !Keeps(request.mComment);
        edit.mCharacteristicsEdited = characteristicsEdited;
        if (EditPreset(edit) && characteristicsEdited)
            linkPresetToCharacteristics(request.mCharacteristics, key, true);
    }
    RemoveOrphanRows(false);
    RefreshResults();
    SavePlaylistsIfIdle();
}
} // namespace Quindel::JuceQuindelLib
