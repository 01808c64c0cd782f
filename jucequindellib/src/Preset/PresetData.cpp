/*
 * Guards how a preset is written to and removed from disk, and decides when two presets count as
 * equal. Saving tests the identifier, then hands the path built from it to SavePresetFile, whose
 * check after writing may fall back on the comparison below. Deleting builds its path the same
 * way, so it finds the file that a save with the same root and identifier made.
 */
#include "Preset/PresetData.h"

#include "Preset/PresetFiles.h"
#include "Preset/PresetLog.h"
#include "core/PathHelpers.h"

#include <boost/filesystem/operations.hpp>

#include <cmath>

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr double kParamTolerance = 0.00001;
}

bool PresetData::Save(const std::string& root) const
{
    return SaveFile(root) == PresetSaveResult::kSaved;
}

PresetSaveResult PresetData::SaveFile(const std::string& root) const
{
    // Without a name the path would end at the pack folder instead of a file.
    if (mId.mName.empty() || mId.mPack.empty())
    {
        LogPreset(CLog::kError, "can not save a preset that has no pack nor preset name : ", ToString());
        return PresetSaveResult::kNotWritten;
    }
    // The pack and the name each name one folder entry: the file never
    // lands outside its Factory or User folder.
    if (!IsSinglePathComponent(mId.mName) || !IsSinglePathComponent(mId.mPack))
    {
        LogPreset(CLog::kError, "can not save a preset whose pack or name is not a plain file name : ", ToString());
        return PresetSaveResult::kNotWritten;
    }
    return SavePresetFile(mId.GetFilePath(root), *this);
}

bool PresetData::Delete(const std::string& root) const
{
    if (mId.mName.empty() || mId.mPack.empty())
    {
        LogPreset(CLog::kError, "can not delete a preset that has no bank nor preset name : ", ToString());
        return false;
    }
    const std::string path = mId.GetFilePath(root);
    // symlink_status describes the entry itself: a link to a regular file is reported as a link
    // and so is not removed.
    const boost::filesystem::file_status status = boost::filesystem::symlink_status(path);
    if (boost::filesystem::is_regular_file(status))
    {
        // This overload throws filesystem_error when the removal fails, so the caller gets an
        // exception then, not false.
        boost::filesystem::remove(path);
        LogPreset(CLog::kError, "File deleted : ", path);
        return true;
    }
    // A folder or link in the preset's place is not the preset: it stays.
    if (boost::filesystem::exists(status))
    {
        LogPreset(CLog::kError, "Not deleted, not a regular file : ", path);
        return false;
    }
    LogPreset(CLog::kError, "The file does not exist : ", ToString());
    return false;
}

bool PresetData::operator==(const PresetData& other) const
{
    // Equal sizes let the loop test one end iterator for both maps. The maps are sorted by key, so
    // equal key sets line up pair by pair.
    if (mId != other.mId || mParamValues.size() != other.mParamValues.size())
        return false;
    for (auto mine = mParamValues.begin(), theirs = other.mParamValues.begin(); mine != mParamValues.end();
         ++mine, ++theirs)
    {
        // A NaN makes this false, so a preset holding one does not even equal its own copy.
        const bool close = std::fabs(static_cast<double>(mine->second) - theirs->second) < kParamTolerance;
        if (mine->first != theirs->first || !close)
        {
            LogPreset(CLog::kInfo, "Preset are different ", mine->first, " : ", mine->second, " =/= ", theirs->first,
                      " : ", theirs->second);
            return false;
        }
    }
    return mTextValues == other.mTextValues && mSlotPresets == other.mSlotPresets &&
           mSlotPresetLists == other.mSlotPresetLists;
}
} // namespace Quindel::JuceQuindelLib
