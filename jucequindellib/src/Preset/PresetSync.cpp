#include "Preset/PresetSync.h"

#include "Ground/FileReplacement.h"
#include "Preset/PresetArchive.h"
#include "Preset/PresetLog.h"

#include <boost/filesystem/operations.hpp>
#include <boost/filesystem/path.hpp>

#include <fstream>

namespace fs = boost::filesystem;

namespace Quindel::JuceQuindelLib
{
namespace
{
// The corrected preset replaces the file only once it is written whole. A
// file that cannot be rewritten (a read-only factory folder) stays as it was
// and still loads: the identifier follows its path all the same.
void RewritePresetFile(const std::string& path, const PresetData& data)
{
    LogPreset(CLog::kNotice, "save preset to file : ", path);
    if (!Ground::ReplaceFileContent(path, PresetArchiveText(data)))
        LogPreset(CLog::kError, "could not reopen preset for save for error checking permissions: ", path);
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
