#include "Preset/PresetSync.h"

#include "Preset/PresetArchive.h"
#include "Preset/PresetLog.h"

#include <boost/filesystem/operations.hpp>
#include <boost/filesystem/path.hpp>

#include <fstream>
#include <stdexcept>

namespace fs = boost::filesystem;

namespace Quindel::JuceQuindelLib
{
namespace
{
// Writes the corrected preset beside the file and renames it over the file,
// so that a failing write never leaves a damaged preset in its place.
void RewritePresetFile(const std::string& path, const PresetData& data)
{
    const std::string temporaryPath = path + ".sync-tmp";
    std::ofstream stream(temporaryPath, std::ios::out | std::ios::binary | std::ios::trunc);
    if (!stream.good())
    {
        LogPreset(CLog::kError, "could not reopen preset for save for error checking permissions: ", path);
        return;
    }
    LogPreset(CLog::kNotice, "save preset to file : ", path);
    try
    {
        WritePresetArchive(stream, data);
        stream.close();
        if (stream.fail())
            throw std::runtime_error("could not write " + temporaryPath);
        fs::rename(temporaryPath, path);
    }
    catch (...)
    {
        boost::system::error_code ignored;
        fs::remove(temporaryPath, ignored);
        throw;
    }
}
} // namespace

void SyncPresetIdWithPath(const std::string& path, PresetDataId& id)
{
    const fs::path filePath(path);
    const std::string fileName = filePath.filename().string();
    const std::string folderName = filePath.parent_path().filename().string();
    if (id.mName == fileName && id.mPack == folderName)
        return;

    PresetData data;
    {
        std::ifstream stream(path, std::ios::in | std::ios::binary);
        ReadPresetArchive(stream, data);
    }
    data.mId.mName = fileName;
    data.mId.mPack = folderName;
    RewritePresetFile(path, data);
    id.mName = fileName;
    id.mPack = folderName;
}
} // namespace Quindel::JuceQuindelLib
