/*
 * Applies edits to stored presets so that a preset's file and its Preset_Id row change together.
 * EditPreset handles one request and EditPresets a selection; both open a write transaction and
 * leave the work to EditOnePreset. That method checks the keys, finds and loads the file, plans
 * its new place, writes it and then updates the row. The file goes first because the row must not
 * name a preset that is not there yet, and the old bytes are held so that a failed row update can
 * be undone on disk.
 */
#include "PresetBrowser/PresetBrowserController.h"

#include "Ground/FileReplacement.h"
#include "Preset/PresetFiles.h"
#include "Preset/PresetLog.h"
#include "Preset/PresetProducts.h"
#include "PresetBrowser/DatabaseTransaction.h"
#include "PresetBrowser/PresetPath.h"
#include "PresetBrowser/SqlText.h"
#include "Resources/Resources.h"
#include "core/PathHelpers.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace Quindel::JuceQuindelLib
{
namespace
{
// kMultipleSelection in a field means "leave this value as it is". An empty text is not that
// marker, so an empty comment replaces the old one.
bool Keeps(const std::string& value)
{
    return value == kMultipleSelection;
}

// The key text that goes with a new name: empty (no change) or a number.
bool AcceptOptionalKey(const std::string& name, const std::string& key)
{
    // The key of a kept name goes unchecked because EditOnePreset then hands the row update an
    // empty text instead of it.
    return Keeps(name) || key.empty() || IsDecimalKey(key);
}

// An absolute stored path is the file itself; a relative one is looked up
// in the resources' folders.
bool FindStoredPresetFile(const std::string& stored, std::string& path)
{
    if (fs::path(stored).is_absolute())
    {
        // The error_code overload turns a failed lookup into false instead of an exception.
        std::error_code error;
        path = stored;
        return fs::is_regular_file(stored, error);
    }
    return CSingleton<Resources>::GetInstance()->FindFilePath(stored, path, false);
}

// Where an edited preset's file goes.
struct EditTarget
{
    std::string mName;
    // True only when the request names a pack and it differs from the one in the preset's own
    // data.
    bool mPackChanged = false;
    // The file changes its place: renamed or in another pack.
    bool mMoved = false;
    fs::path mFolder;
    // Equals the old path when the preset does not move, so the write then overwrites the file in
    // place.
    fs::path mPath;
};

// The target of the edit, or a refusal on the log: a name or pack that is
// not one path component, or a place another file already takes.
bool PlanTarget(const PresetEditRequest& request, const PresetDataId& id, const std::string& path,
                const std::string& presetsRoot, EditTarget& target)
{
    target.mName = Keeps(request.mName) ? id.mName : request.mName;
    const bool renamed = target.mName != id.mName;
    target.mPackChanged = !Keeps(request.mPackName) && request.mPackName != id.mPack;
    // The plain-name test guards the path built below: a name such as "a/b" would lead into
    // another folder. It is left out when neither name nor pack changes, so a preset with an
    // unusual old name can still have its other fields edited.
    if ((renamed || target.mPackChanged) &&
        (!IsSinglePathComponent(target.mName) || (target.mPackChanged && !IsSinglePathComponent(request.mPackName))))
    {
        LogPreset(CLog::kError, "Preset edit refused: the name '", target.mName, "' or the pack '", request.mPackName,
                  "' is not a plain file name. key_id=", request.mKey);
        return false;
    }
    // A new pack leads to root/product/Factory or User/pack; a rename alone stays in the folder
    // the file is in. Renaming "Bass" to "Lead" in folder X gives X/Lead.
    target.mFolder = target.mPackChanged ? fs::path(presetsRoot) / GetProductFolderName(id.mInstrumentId) /
                                               (id.mIsFactory ? "Factory" : "User") / request.mPackName
                                         : fs::path(path).parent_path();
    target.mPath = target.mFolder / target.mName;
    // For a target that does not exist yet, equivalent gives false, which counts as a move.
    std::error_code error;
    // A name that matches the file's own name on disk moves nothing.
    target.mMoved = (renamed || target.mPackChanged) && !fs::equivalent(target.mPath, path, error);
    if (target.mMoved && fs::exists(target.mPath, error))
    {
        LogPreset(CLog::kError, "Preset edit refused: ", target.mPath.string(),
                  " already exists. key_id=", request.mKey);
        return false;
    }
    if (!target.mMoved)
        target.mPath = path;
    return true;
}

// Every new value of the request; the comment and the characteristics only
// when they were edited.
void ApplyRequest(const PresetEditRequest& request, const EditTarget& target, PresetDataId& id)
{
    id.mName = target.mName;
    if (!Keeps(request.mSoundDesigner))
        id.mSoundDesigner = request.mSoundDesigner;
    if (!Keeps(request.mTypeName))
        id.mType = request.mTypeName;
    if (target.mPackChanged)
        id.mPack = request.mPackName;
    // "1" sets the flag and other text clears it; the marker leaves it alone.
    if (!Keeps(request.mFavourite))
        id.mIsFavourite = request.mFavourite == "1";
    if (request.mCommentEdited && !Keeps(request.mComment))
        id.mComment = request.mComment;
    // The list is replaced as a whole, not merged with the old one.
    if (request.mCharacteristicsEdited)
        id.mCharacteristics = request.mCharacteristics;
}

bool ReadBytes(const std::string& path, std::string& bytes)
{
    // Binary mode keeps the bytes exact for a later restore. A failed open sets failbit but not
    // badbit, so is_open is asked as well; an empty file still counts as read.
    std::ifstream stream(path, std::ios::in | std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    return !stream.bad() && stream.is_open();
}

// Puts the preset's file back as it was before WriteEditedPreset.
void RestoreEditedPreset(const std::string& oldPath, const std::string& oldBytes, const EditTarget& target)
{
    // The old file comes back first. If that fails, the moved copy stays, as it may be the only
    // one left.
    if (!Ground::ReplaceFileContent(oldPath, oldBytes))
    {
        LogPreset(CLog::kError, "Preset not restored: ", oldPath);
        return;
    }
    std::error_code error;
    if (target.mMoved)
        fs::remove(target.mPath, error);
}

// Writes the preset at its target; a moved preset is written whole at its
// new place before its old file goes, so a failed write leaves the old one.
bool WriteEditedPreset(const PresetData& data, const std::string& oldPath, const EditTarget& target)
{
    std::error_code error;
    if (target.mPackChanged)
    {
        fs::create_directories(target.mFolder, error);
        // A folder failure is only logged; the save that follows decides the result.
        if (error)
            LogPreset(CLog::kError, "Preset folder not created: ", target.mFolder.string(), " : ", error.message());
    }
    bool saved = false;
    // An exception from the save leaves saved false, so the caller gets the same answer as for a
    // refused write.
    try
    {
        saved = SavePresetToFile(target.mPath.string(), data);
    }
    catch (const std::exception& failure)
    {
        LogPreset(CLog::kError, "Preset not written: ", target.mPath.string(), " : ", failure.what());
    }
    if (saved && target.mMoved)
    {
        // An old file that can't be removed does not fail the edit, since the new one is already
        // complete.
        fs::remove(oldPath, error);
        if (error)
            LogPreset(CLog::kError, "Preset not removed: ", oldPath, " : ", error.message());
    }
    return saved;
}
} // namespace

bool PresetBrowserController::EditPreset(const PresetEditRequest& request)
{
    std::unique_ptr<DatabaseTransaction> transaction;
    if (BeginWriteTransaction(transaction, "Preset edit") != 0 || !EditOnePreset(request))
        return false;
    // BeginWriteTransaction can succeed without handing back a transaction; there is then nothing
    // to commit here.
    return !transaction || transaction->Commit() == 0;
}

// Neither begins nor commits a transaction, since its callers do that. A false return before
// WriteEditedPreset means the preset's file has not been touched.
bool PresetBrowserController::EditOnePreset(const PresetEditRequest& request)
{
    const std::string& key = request.mKey;
    // The keys are checked first because the preset key is pasted into the SQL text below.
    if (!AcceptKey(key, "EditPreset") || !AcceptOptionalKey(request.mPackName, request.mPackKey) ||
        !AcceptOptionalKey(request.mTypeName, request.mTypeKey))
    {
        LogPreset(CLog::kError, "Preset edit refused: a key is not a decimal integer. key_id=", key);
        return false;
    }
    const auto startTime = static_cast<std::uint64_t>(GetCurrentTimeSeconds());
    std::vector<std::string> stored;
    mPresetDatabase.GetDatabase().QueryList("SELECT file_path, sound_designer FROM Preset_Id WHERE key_id = " + key,
                                            stored);
    // One row of two columns arrives as two entries: the path, then the designer's key.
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
    EditTarget target;
    if (!LoadPresetFromFile(path, data, false) ||
        !PlanTarget(request, data.mId, path, mPresetDatabase.GetDatabaseFolder(), target))
        return false;
    std::error_code error;
    // Asked before the write, because equivalent needs the old file, which a move removes.
    const bool isCurrent =
        !mPresetDatabase.mCurrentPresetPath.empty() && fs::equivalent(path, mPresetDatabase.mCurrentPresetPath, error);
    const std::string soundDesigner =
        Keeps(request.mSoundDesigner) ? stored[1] : std::to_string(GetOrAddSoundDesignerKey(request.mSoundDesigner));

    // Read before anything is written, as a failed row update needs these bytes.
    std::string oldBytes;
    if (!ReadBytes(path, oldBytes))
    {
        LogPreset(CLog::kError, "Preset not readable: ", path, " key_id=", key);
        return false;
    }
    // Comes after PlanTarget, which compares the request with the old name and pack; applied
    // earlier, a rename would go unnoticed.
    ApplyRequest(request, target, data.mId);
    // The row keeps the file it had until the preset stands whole at its place.
    if (!WriteEditedPreset(data, path, target))
        return false;
    const std::string newPath = NormalizePresetPath(target.mPath.string());
    PresetRowUpdate update;
    update.mSoundDesigner = soundDesigner;
    update.mFavourite = data.mId.mIsFavourite;
    update.mUpdateFavourite = !Keeps(request.mFavourite);
    update.mComment = data.mId.mComment;
    update.mUpdateComment = request.mCommentEdited;
    update.mTime = startTime;
    ReadFileWriteTime(newPath, update.mTime);
    update.mMode = std::to_string(data.mId.mMode);
    // An empty text means no change. Setting only the type to key 7 gives mType "7" with mPack and
    // mName empty.
    update.mType = Keeps(request.mTypeName) ? std::string() : request.mTypeKey;
    update.mPack = Keeps(request.mPackName) ? std::string() : request.mPackKey;
    update.mName = Keeps(request.mName) ? std::string() : target.mName;
    update.mPath = newPath;
    if (UpdatePresetRow(key, update) != 0)
    {
        // The row still names the old file with its old content.
        RestoreEditedPreset(path, oldBytes, target);
        return false;
    }
    // Without the new path, later comparisons with the current preset would use a file that has
    // gone.
    if (isCurrent)
    {
        mPresetDatabase.mCurrentPreset = data.mId;
        mPresetDatabase.mCurrentPresetPath = newPath;
        mPresetDatabase.mCurrentIndex = -1;
    }
    return true;
}

// Applies one request to each selected key inside a single transaction and returns how many edits
// succeeded. The key in the request itself is ignored.
std::size_t PresetBrowserController::EditPresets(const PresetEditRequest& request,
                                                 const std::vector<std::string>& selectedKeys,
                                                 bool characteristicsEdited)
{
    std::unique_ptr<DatabaseTransaction> transaction;
    if (BeginWriteTransaction(transaction, "Preset edit") != 0)
        return 0;
    std::size_t written = 0;
    if (characteristicsEdited)
        AddCharacteristics(request.mCharacteristics);
    for (const std::string& key : selectedKeys)
    {
        // A fresh copy for each key, so settings made for one preset don't reach the next.
        PresetEditRequest edit = request;
        edit.mKey = key;
        // With three keys and the marker as comment this is false and the comments stay; with one
        // key it is true.
        edit.mCommentEdited = selectedKeys.size() == 1 || !Keeps(request.mComment);
        edit.mCharacteristicsEdited = characteristicsEdited;
        // One failure does not stop the rest: if the second of three fails, the result is 2.
        if (!EditOnePreset(edit))
            continue;
        ++written;
        if (characteristicsEdited)
            linkPresetToCharacteristics(request.mCharacteristics, key, false);
    }
    RemoveOrphanRows(false);
    if (transaction && transaction->Commit() != 0)
        LogPreset(CLog::kError, "Preset edit: the rows of ", written, " edited presets were not committed");
    RefreshResults();
    SavePlaylistsIfIdle();
    return written;
}
} // namespace Quindel::JuceQuindelLib
