#include "Converters/ChunkFile/IWLV1Converter.h"

#include "Conversion/ConverterConstants.h"
#include "Conversion/FileNameFilter.h"
#include "Conversion/Riff/JucedFileInputStream.h"
#include "Preset/PresetLog.h"
#include "Preset/PresetProducts.h"
#include "platform/PrivateTempCopy.h"

#include <boost/locale/encoding_utf.hpp>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <optional>

namespace Quindel
{
namespace fs = std::filesystem;
using JuceQuindelLib::LogPreset;

namespace
{
std::string Narrow(const std::wstring& text)
{
    return boost::locale::conv::utf_to_utf<char>(text);
}

std::wstring Wide(const std::string& text)
{
    return boost::locale::conv::utf_to_utf<wchar_t>(text);
}

// Directory entries sorted by name, so that scans are repeatable.
std::vector<fs::directory_entry> SortedEntries(const fs::path& folder)
{
    std::vector<fs::directory_entry> entries{fs::directory_iterator(folder), fs::directory_iterator()};
    std::sort(entries.begin(), entries.end(),
              [](const fs::directory_entry& a, const fs::directory_entry& b) { return a.path() < b.path(); });
    return entries;
}

// Whether a path needs the temporary copy: it holds a byte outside the
// file-name character set and the path characters.
bool NeedsTempCopy(const std::string& path)
{
    return FilterFileNameCharacters(path, path.size(), true) != path;
}

// The root chunk of a preset file; throws what the load raises.
void LoadRoot(const std::string& path, PresetRiffChunk& root)
{
    const juce::String name = juce::String::fromUTF8(path.c_str());
    JucedFileInputStream stream(juce::File::isAbsolutePath(name)
                                    ? juce::File(name)
                                    : juce::File::getCurrentWorkingDirectory().getChildFile(name));
    root.LoadFile(&stream, -1);
}
} // namespace

IWLV1Converter::IWLV1Converter(const std::wstring& sourceRoot, const std::wstring& destinationRoot)
    : IConverter(sourceRoot, destinationRoot)
{
}

RiffChunkId IWLV1Converter::GetChunkIdForType(std::int32_t chunkType)
{
    switch (chunkType)
    {
    case 0: return RiffChunkId('V', 'S', 'T', 'P');
    case 1: return RiffChunkId('P', 'R', 'U', 'I');
    case 2: return RiffChunkId('P', 'R', 'O', 'C');
    default: return RiffChunkId('E', 'R', 'R', 'O');
    }
}

void IWLV1Converter::Scan()
{
    ClearPresets();
    const fs::path oldFolder = Narrow(mSourceRoot) + "/" + GetOldProductName() + "/Preset Library/User";
    if (!fs::exists(oldFolder))
        return;
    if (!fs::exists(Narrow(mDestinationRoot) + "/" + GetNewProductName()))
        return;
    const std::string extension = "." + GetChunkId();
    for (const fs::directory_entry& bank : SortedEntries(oldFolder))
    {
        if (!bank.is_directory())
            continue;
        for (const fs::directory_entry& file : SortedEntries(bank.path()))
            if (file.is_regular_file() && file.path().extension().string() == extension)
                ScanFile(file.path().string(), bank.path().filename().string());
    }
}

void IWLV1Converter::ScanFile(const std::string& path, const std::string& bank)
{
    std::optional<Platform::PrivateTempCopy> copy;
    std::string toRead = path;
    if (NeedsTempCopy(path))
    {
        copy.emplace(path, kTempEntryName);
        if (!copy->IsValid())
        {
            LogPreset(CLog::kError, "Error : ", copy->GetError(), " when copying ", path, " to \"", copy->GetPath(),
                      "\"");
            return;
        }
        toRead = copy->GetPath();
    }
    PresetRiffChunk root;
    try
    {
        LoadRoot(toRead, root);
    }
    catch (const std::exception& error)
    {
        LogPreset(CLog::kError, "Error: Unable to load : ", toRead, " - ", error.what());
        return;
    }
    ReadChunkParameters(&root, 1);

    ConvertedPreset record;
    record.mName = fs::path(path).stem().string();
    record.mSourcePath = Wide(path);
    record.mBank = bank;
    record.mType = mPresetData.mId.mType;
    AddPreset(record);
}

void IWLV1Converter::Convert()
{
    const std::string productFolder = GetProductFolder();
    if (!fs::exists(productFolder))
        return;
    const auto saveTime = static_cast<std::uint64_t>(JuceQuindelLib::GetCurrentTimeSeconds());
    const std::string version =
        std::to_string(JuceQuindelLib::GetProductMajorVersion(static_cast<unsigned>(GetInstrumentId())));
    for (std::size_t index = 0; index < GetPresets().size(); ++index)
    {
        const ConvertedPreset record = GetPresets()[index];
        SetPresetStatus(index, ConvertRecord(record, productFolder, saveTime, version));
    }
}

int IWLV1Converter::ConvertRecord(const ConvertedPreset& record, const std::string& productFolder,
                                  std::uint64_t saveTime, const std::string& version)
{
    if (!record.mSelected)
        return kStatusNotConverted;
    const std::string path = Narrow(record.mSourcePath);
    if (!fs::exists(path))
        return kStatusNotConverted;
    try
    {
        if (!NeedsTempCopy(path))
            LoadPresetFromChunkFile(path, std::string());
        else
        {
            const Platform::PrivateTempCopy copy(path, kTempEntryName);
            if (!copy.IsValid())
            {
                LogPreset(CLog::kError, "Something went wrong with file manipulation ", path, " : ", copy.GetError());
                return kStatusFailed;
            }
            LoadPresetFromChunkFile(path, copy.GetPath());
        }
    }
    catch (const fs::filesystem_error& error)
    {
        LogPreset(CLog::kError, "Something went wrong with file manipulation ", path, " : ", error.what());
        return kStatusFailed;
    }
    catch (const std::exception& error)
    {
        LogPreset(CLog::kError, "Something went wrong while converting ", path, " : ", error.what());
        return kStatusFailed;
    }

    JuceQuindelLib::PresetDataId& id = mPresetData.mId;
    id.mIsFactory = false;
    id.mPack = record.mBank.empty() ? std::string(kDefaultPack) : record.mBank;
    id.mSaveTime = saveTime;
    id.mVersion = version;
    id.mComment = kDefaultComment;
    return SaveConvertedPreset(productFolder, record);
}

void IWLV1Converter::LoadPresetFromChunkFile(const std::string& presetPath, const std::string& toRead)
{
    const std::string& file = toRead.empty() ? presetPath : toRead;
    PresetRiffChunk root;
    try
    {
        LoadRoot(file, root);
    }
    catch (const std::exception& error)
    {
        // A damaged file fails its preset rather than converting what was
        // read before the damage.
        std::cout << "Error: Unable to load : " << file << " - " << error.what() << std::endl;
        throw;
    }
    const PresetRiffChunk* presetChunk = root.FindPresetChunk();

    mPresetData = JuceQuindelLib::PresetData();
    JuceQuindelLib::PresetDataId& id = mPresetData.mId;
    id.mMode = 0;
    id.mPack = kDefaultPack;
    id.mSoundDesigner = fs::path(presetPath).parent_path().filename().string();
    id.mName = fs::path(presetPath).stem().string();
    id.mIsFactory = false;
    id.mInstrumentId = GetInstrumentId();

    ReadChunkParameters(&root, 1);
    ReadChunkParameters(presetChunk, 0);
    ReadChunkParameters(presetChunk, 2);
}

int IWLV1Converter::ReadChunkParameters(const PresetRiffChunk* chunk, std::int32_t chunkType)
{
    const RiffChunkId subId = GetChunkIdForType(chunkType);
    const PresetRiffChunk* sub = chunk != nullptr ? chunk->FindPresetChild(subId, false) : nullptr;
    if (sub == nullptr)
    {
        std::cout << "Error: Unable to find the subchunk" << std::endl;
        return 0;
    }
    const std::uint8_t* values = sub->GetValueData();
    if (values == nullptr)
        return 0;
    ChunkValueCursor cursor(values, static_cast<std::size_t>(sub->GetValueSize()));
    const std::vector<std::string>& names = GetParameterNames(chunkType);
    for (unsigned index = 0; index < names.size(); ++index)
        SetParameterFromChunk(cursor, chunkType, index);
    if (cursor.Overran())
        LogPreset(CLog::kWarning, "Sub-chunk ", std::string(reinterpret_cast<const char*>(subId.Bytes()), 4),
                  " holds fewer than its ", names.size(), " values; the missing ones are left out");
    return static_cast<int>(names.size());
}
} // namespace Quindel
