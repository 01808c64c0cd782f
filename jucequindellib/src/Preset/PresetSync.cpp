#include "Preset/PresetSync.h"

#include "DeclarativeUI/FileReplacement.h"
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
// The corrected preset replaces the file only once it is written whole.
void RewritePresetFile(const std::string& path, const PresetData& data)
{
    LogPreset(CLog::kNotice, "save preset to file : ", path);
    if (!DeclarativeUI::ReplaceFileContent(path, PresetArchiveText(data)))
        throw std::runtime_error("could not rewrite the preset " + path);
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
