#include "Preset/PresetFiles.h"

#include "Ground/FileReplacement.h"
#include "Ground/FileSyncBatch.h"
#include "Preset/PresetArchive.h"
#include "Preset/PresetLog.h"
#include "Preset/PresetSync.h"
#include "platform/OpenedFile.h"

#include <boost/filesystem/operations.hpp>
#include <boost/filesystem/path.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace fs = boost::filesystem;

namespace Quindel::JuceQuindelLib
{
namespace
{
// The last four components of a preset path and what lies above them.
struct PresetPathParts
{
    fs::path mRoot;
    std::array<fs::path, 4> mNames; // product, "Factory"/"User", pack, file name
};

bool IsNamedComponent(const fs::path& component)
{
    return !component.empty() && component != "." && component != ".." && component != "/";
}

PresetPathParts SplitPresetPath(const std::string& presetPath)
{
    PresetPathParts parts;
    fs::path rest(presetPath);
    for (auto name = parts.mNames.rbegin(); name != parts.mNames.rend(); ++name)
    {
        *name = rest.filename();
        if (!IsNamedComponent(*name))
            throw std::invalid_argument("not a preset path below a product folder: " + presetPath);
        rest = rest.parent_path();
    }
    parts.mRoot = rest;
    return parts;
}

void CreateMissingFolder(const fs::path& folder)
{
    if (!fs::exists(folder))
        fs::create_directories(folder);
}

// A batch of saves tests each folder once, not once per preset.
void CreatePresetFolder(const fs::path& folder)
{
    Ground::FileSyncBatch* const batch = Ground::FileSyncBatch::Current();
    const std::string name = folder.string();
    if (batch && batch->KnowsFolder(name))
        return;
    fs::create_directories(folder);
    if (batch)
        batch->AddKnownFolder(name);
}

// A name found free is placed as a new file; one that a file took meanwhile
// is replaced as an existing file, as the log line says.
bool PlacePresetText(const std::string& path, const std::string& text, bool knownMissing, std::error_code& error)
{
    if (knownMissing)
    {
        if (Ground::PlaceNewFileContent(path, text, error))
            return true;
        if (error != std::errc::file_exists)
            return false;
        LogPreset(CLog::kError, "The file exist but will be erased ", path);
    }
    // The preset folders are shared by the machine's users: a link another
    // user put at a preset's name is not written through.
    return Ground::ReplaceOwnFileContent(path, text, error);
}

// A folder that a batch of saves made or wrote into is not tested again, but
// it may be moved away meanwhile (a product folder moved mid-run): a save
// that finds it gone makes it again, once, as a save outside a batch does.
bool PlaceInFolderMadeAgain(const std::string& path, const std::string& text, std::error_code& error)
{
    const fs::path folder = fs::path(path).parent_path();
    boost::system::error_code made;
    if (error != std::errc::no_such_file_or_directory || folder.empty() || fs::exists(folder, made) ||
        !fs::create_directories(folder, made))
        return false;
    LogPreset(CLog::kWarning, "The folder ", folder.string(), " was gone while presets were saved into it: made again");
    return PlacePresetText(path, text, false, error);
}

// The whole archive goes to a twin beside the file and replaces it only once
// complete: a full disk or a size limit leaves the old preset as it was, and
// the log line says why.
bool WritePresetFile(const std::string& path, const PresetData& data, bool knownMissing, std::string& text)
{
    try
    {
        text = PresetArchiveText(data);
        LogPreset(CLog::kNotice, "save preset to file : ", path);
        std::error_code error;
        if (PlacePresetText(path, text, knownMissing, error) || PlaceInFolderMadeAgain(path, text, error))
            return true;
        const bool refused =
            error == std::errc::too_many_symbolic_link_levels || error == std::errc::operation_not_supported;
        LogPreset(CLog::kError, "Failed to write data to ", path,
                  " with error : ", refused ? "a link or not a regular file is there, left as it is" : error.message());
    }
    catch (const std::exception& error)
    {
        LogPreset(CLog::kError, "Failed to write data to ", path, " with error : ", error.what());
    }
    return false;
}

// Whether the file at path holds exactly these bytes: one open, one status
// and one read.
bool FileHoldsExactly(const std::string& path, const std::string& bytes)
{
    Platform::OpenedFile opened(path);
    if (!opened.IsRegular() || opened.GetSize() != bytes.size())
        return false;
    std::string content(bytes.size(), '\0');
    return opened.Read(content.data(), content.size()) == static_cast<std::int64_t>(content.size()) && content == bytes;
}

// Whether reading the archive written from data gives data back: strings,
// integers and normal or zero floats written with all their digits do. A
// value that is not finite fails to read and a subnormal one may read back
// otherwise, so those take the full read.
bool ArchiveReadsBackAsWritten(const PresetData& data)
{
    return std::all_of(data.mParamValues.begin(), data.mParamValues.end(),
                       [](const auto& value) { return value.second == 0.0f || std::isnormal(value.second); });
}

// The saved file is read again and compared with data. When it holds exactly
// the text just written and that text reads back as data, the comparison is
// known without parsing the text again.
bool CheckPresetFile(const std::string& path, const PresetData& data, const std::string& text)
{
    if (ArchiveReadsBackAsWritten(data) && FileHoldsExactly(path, text))
        return true;
    try
    {
        std::ifstream stream(path, std::ios::in | std::ios::binary);
        if (!stream.good())
            LogPreset(CLog::kError, "could not reopen preset after save for error checking: ", path);
        PresetData readBack;
        ReadPresetArchive(stream, readBack);
        if (data != readBack)
        {
            LogPreset(CLog::kError, "error while writing preset ", data.ToString());
            return false;
        }
        return true;
    }
    catch (const std::exception& error)
    {
        LogPreset(CLog::kError, "Failed to check for errors in file ", path, " with error : ", error.what());
    }
    catch (...)
    {
        LogPreset(CLog::kError, "Failed to check for errors in file ", path);
    }
    return false;
}
} // namespace

bool SavePresetToFile(const std::string& path, const PresetData& data)
{
    return SavePresetFile(path, data) == PresetSaveResult::kSaved;
}

PresetSaveResult SavePresetFile(const std::string& path, const PresetData& data)
{
    const fs::path filePath(path);
    Ground::FileSyncBatch* const batch = Ground::FileSyncBatch::Current();
    const bool knownMissing = batch && batch->KnowsMissing(path);
    if (knownMissing)
        batch->ForgetMissing(path);
    else if (fs::exists(filePath))
        LogPreset(CLog::kError, "The file exist but will be erased ", path);
    if (filePath.has_parent_path())
        CreatePresetFolder(filePath.parent_path());
    std::string text;
    if (!WritePresetFile(path, data, knownMissing, text))
        return PresetSaveResult::kNotWritten;
    return CheckPresetFile(path, data, text) ? PresetSaveResult::kSaved : PresetSaveResult::kCheckFailed;
}

bool LoadPresetFromFile(const std::string& path, PresetData& data, bool fixNameFromPath)
{
    try
    {
        std::ifstream stream(path, std::ios::in | std::ios::binary);
        ReadPresetArchive(stream, data);
        if (fixNameFromPath)
            SyncPresetIdWithPath(path, data.mId);
        if (data.mId.mIsFactory)
            LoadPresetInfoFile(path, data.mId);
        LogPreset(CLog::kInfo, "+ preset ", data.mId.mName, " in bank ", data.mId.mPack, " from file ", path);
        return true;
    }
    catch (...)
    {
        const fs::path filePath(path);
        LogPreset(CLog::kError, "Invalid preset : could not read data ", filePath.parent_path().filename().string(),
                  " ", filePath.filename().string());
        return false;
    }
}

bool ReadPresetDataId(const std::string& path, PresetDataId& id)
{
    try
    {
        std::ifstream stream(path, std::ios::in | std::ios::binary);
        PresetData data;
        PresetDataParseHelper helper{data};
        ReadPresetArchive(stream, helper);
        id = data.mId;
        SyncPresetIdWithPath(path, id);
        if (id.mIsFactory)
            LoadPresetInfoFile(path, id);
        return true;
    }
    catch (const std::exception&)
    {
        return false;
    }
}

std::string GetPresetInfoFilePath(const std::string& presetPath)
{
    const PresetPathParts parts = SplitPresetPath(presetPath);
    fs::path info = parts.mRoot / "FactoryEdit";
    for (std::size_t i = 0; i + 1 < parts.mNames.size(); ++i)
        info /= parts.mNames[i];
    info /= parts.mNames.back().string() + ".info";
    return info.string();
}

bool SavePresetInfoFile(const std::string& presetPath, const PresetDataId& id)
{
    try
    {
        const PresetPathParts parts = SplitPresetPath(presetPath);
        fs::path folder = parts.mRoot / "FactoryEdit";
        CreateMissingFolder(folder);
        for (std::size_t i = 0; i + 1 < parts.mNames.size(); ++i)
        {
            folder /= parts.mNames[i];
            CreateMissingFolder(folder);
        }
        const std::string infoPath = GetPresetInfoFilePath(presetPath);
        std::error_code error;
        if (Ground::ReplaceOwnFileContent(infoPath, PresetArchiveText(PresetDataFactoryModified{id.mIsFavourite}),
                                          error))
            return true;
        LogPreset(CLog::kError, "Failed to write data to ", infoPath);
        return false;
    }
    catch (const std::exception&)
    {
        return false;
    }
}

bool LoadPresetInfoFile(const std::string& presetPath, PresetDataId& id)
{
    try
    {
        std::ifstream stream(GetPresetInfoFilePath(presetPath), std::ios::in | std::ios::binary);
        PresetDataFactoryModified info;
        ReadPresetArchive(stream, info);
        id.mIsFavourite = info.mIsFavourite;
        return true;
    }
    catch (const std::exception&)
    {
        return false;
    }
}
} // namespace Quindel::JuceQuindelLib
