#include "Preset/PresetPacks.h"

#include "Ground/FileReplacement.h"
#include "Preset/PresetArchive.h"
#include "Preset/PresetLog.h"
#include "Zip/ZipFile.h"
#include "core/PathHelpers.h"

#include <boost/filesystem/operations.hpp>

#include <fstream>
#include <sstream>

namespace fs = boost::filesystem;

namespace Quindel::JuceQuindelLib
{
namespace
{
// Puts bytes at path through a twin created exclusively beside it: the file
// there stays as it was unless the whole new content could be written, and a
// link planted under a twin's name is never written through.
bool ReplaceFile(const std::string& path, const std::string& bytes)
{
    boost::system::error_code error;
    const bool existed = fs::exists(path, error);
    if (!Ground::ReplaceFileContent(path, bytes))
    {
        LogPreset(CLog::kError, "could not write the preset pack ", path);
        return false;
    }
    if (existed)
        LogPreset(CLog::kError, "This file is already existing, delete it before exporting: ", path);
    return true;
}

// The pack's entry name of a preset; empty when its pack or name would not
// stay one path component each on import.
std::string EntryName(const PresetDataId& id)
{
    if (!IsSinglePathComponent(id.mPack) || !IsSinglePathComponent(id.mName))
        return {};
    return id.mPack + "/" + id.mName;
}
} // namespace

bool ExportPresets(const std::string& path, const std::vector<PresetData>& presets)
{
    boost::system::error_code error;
    if (fs::is_directory(path, error))
    {
        LogPreset(CLog::kError, "can not export presets onto a folder : ", path);
        return false;
    }
    zip::ZipFile archive;
    for (const PresetData& preset : presets)
    {
        const std::string name = EntryName(preset.mId);
        if (name.empty())
        {
            LogPreset(CLog::kError, "not exported, its pack or name is not a plain file name : ", preset.ToString());
            continue;
        }
        if (archive.GetFiles().count(name) != 0)
            continue;
        std::stringstream text;
        WritePresetArchive(text, preset);
        if (!archive.AddFile(name, text))
            return false;
    }
    std::ostringstream bytes;
    zip::ZipFile::Save(bytes, archive);
    return ReplaceFile(path, bytes.str());
}

std::vector<PresetData> ImportPresets(const std::string& path)
{
    boost::system::error_code error;
    if (!fs::is_regular_file(path, error))
    {
        LogPreset(CLog::kError, "can only import regular files : ", path);
        return {};
    }
    std::ifstream stream(path, std::ios::in | std::ios::binary);
    const zip::ZipFile archive(stream);
    std::vector<PresetData> presets;
    presets.reserve(archive.GetFiles().size());
    for (const auto& file : archive.GetFiles())
    {
        std::istringstream text(file.second);
        PresetData preset;
        ReadPresetArchive(text, preset);
        presets.push_back(std::move(preset));
    }
    return presets;
}
} // namespace Quindel::JuceQuindelLib
