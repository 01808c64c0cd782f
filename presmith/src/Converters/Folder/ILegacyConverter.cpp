#include "Converters/Folder/ILegacyConverter.h"

#include "Conversion/ConverterConstants.h"
#include "Conversion/RegularFileWalk.h"
#include "Converters/Folder/ParametresParser.h"
#include "Preset/PresetLog.h"
#include "Preset/PresetProducts.h"

#include <boost/filesystem.hpp>
#include <boost/locale/encoding_utf.hpp>

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace Quindel
{
namespace
{
namespace fs = boost::filesystem;

std::string Narrow(const std::wstring& text)
{
    return boost::locale::conv::utf_to_utf<char>(text);
}

std::wstring Wide(const fs::path& path)
{
    return boost::locale::conv::utf_to_utf<wchar_t>(path.string());
}

void LogConversionError(const std::string& text, const std::wstring& sourcePath, const std::string& detail = {})
{
    if (detail.empty())
        JuceQuindelLib::LogPreset(CLog::kError, text, Narrow(sourcePath));
    else
        JuceQuindelLib::LogPreset(CLog::kError, text, Narrow(sourcePath), " : ", detail);
}

// The first line of a name file that the presets of one folder share: the
// walk meets a bank's presets one after another, so the last folder's answer
// is kept instead of reading its file again for every preset.
class ILegacyConverterSharedName
{
public:
    explicit ILegacyConverterSharedName(const char* fileName) : mFileName(fileName) {}

    bool Read(const fs::path& folder, std::string& line)
    {
        if (!mHasFolder || folder != mFolder)
        {
            mFolder = folder;
            mHasFolder = true;
            mLine.clear();
            mRead = ReadFirstLine(Wide(folder / mFileName), mLine);
        }
        line = mLine;
        return mRead;
    }

private:
    const char* mFileName;
    fs::path mFolder;
    std::string mLine;
    bool mHasFolder = false;
    bool mRead = false;
};
} // namespace

ILegacyConverter::ILegacyConverter(const std::wstring& sourceRoot, const std::wstring& destinationRoot,
                                   const LegacyInstrumentTables& tables)
    : IConverter(sourceRoot, destinationRoot), mTables(tables)
{
}

void ILegacyConverter::Scan()
{
    ClearPresets();
    const fs::path oldPresets = fs::path(Narrow(mSourceRoot)) / GetOldProductName() / "save";
    if (!fs::exists(oldPresets) || !fs::exists(GetProductFolder()))
        return;
    const auto& factoryPacks = GetFactoryPacks();
    ILegacyConverterSharedName packName("NomPreset");
    ILegacyConverterSharedName bankName("NomBanque");
    ForEachRegularFile(oldPresets,
                       [&](const fs::path& file)
                       {
                           if (file.filename().string() != "Parametres")
                               return;
                           const fs::path presetFolder = file.parent_path();
                           const fs::path bankFolder = presetFolder.parent_path();
                           const fs::path packFolder = bankFolder.parent_path();
                           ConvertedPreset record;
                           record.mSourcePath = Wide(file);
                           if (!packName.Read(packFolder, record.mBank))
                               return;
                           if (std::find(factoryPacks.begin(), factoryPacks.end(), record.mBank) != factoryPacks.end())
                               return;
                           if (!ReadFirstLine(Wide(presetFolder / "NomInstrument"), record.mName) ||
                               !bankName.Read(bankFolder, record.mType))
                               return;
                           AddPreset(record);
                       });
}

void ILegacyConverter::Convert()
{
    const std::string productFolder = GetProductFolder();
    if (!fs::exists(productFolder))
        return;
    const std::int64_t now = JuceQuindelLib::GetCurrentTimeSeconds();
    const std::string version =
        std::to_string(JuceQuindelLib::GetProductMajorVersion(static_cast<unsigned>(GetInstrumentId())));
    for (std::size_t index = 0; index < GetPresets().size(); ++index)
        ConvertRecord(index, productFolder, now, version);
}

void ILegacyConverter::ConvertRecord(std::size_t index, const std::string& productFolder, std::int64_t now,
                                     const std::string& version)
{
    const ConvertedPreset record = GetPresets()[index];
    if (!record.mSelected || !fs::exists(Narrow(record.mSourcePath)))
    {
        SetPresetStatus(index, kStatusNotConverted);
        return;
    }
    if (!LoadGuarded(record.mSourcePath))
    {
        SetPresetStatus(index, kStatusFailed);
        return;
    }
    StampPresetDataId(record, now, version);
    SetPresetStatus(index, SaveConvertedPreset(productFolder, record));
}

bool ILegacyConverter::LoadGuarded(const std::wstring& sourcePath)
{
    try
    {
        if (!LoadLegacyPreset(sourcePath))
        {
            LogConversionError("Failed to convert preset ", sourcePath);
            return false;
        }
        AdaptPresetData();
        return true;
    }
    catch (const fs::filesystem_error& error)
    {
        LogConversionError("Something went wrong with file manipulation ", sourcePath, error.what());
    }
    catch (const std::exception& error)
    {
        LogConversionError("Something went wrong while converting ", sourcePath, error.what());
    }
    return false;
}

void ILegacyConverter::StampPresetDataId(const ConvertedPreset& record, std::int64_t now, const std::string& version)
{
    JuceQuindelLib::PresetDataId& id = mPresetData.mId;
    id.mIsFactory = false;
    id.mName = record.mName;
    id.mType = record.mType;
    id.mSoundDesigner = record.mBank;
    id.mPack = record.mBank;
    id.mSaveTime = static_cast<std::uint64_t>(now);
    id.mVersion = version;
    id.mInstrumentId = GetInstrumentId();
    id.mComment = kDefaultComment;
    // Every folder preset is saved as a single; a hook's multi mode is overridden.
    id.mMode = 0;
}

bool ILegacyConverter::LoadLegacyPreset(const std::wstring& parametresPath)
{
    mPresetData = JuceQuindelLib::PresetData();
    if (!ReadLines(parametresPath))
        return false;
    // Saving a preset of which nothing could be read would report garbage as
    // a success.
    if (ParseParametres(mLines, *this, ParsedValues{mPresetData.mParamValues, mPresetData.mTextValues}) == 0)
        throw std::runtime_error("the file holds no readable parameter value");
    return true;
}

bool ILegacyConverter::ReadLines(const std::wstring& parametresPath)
{
    mLines.clear();
    if (!ReadParametresLines(parametresPath, mLines))
        return false;
    return ReadExtraLines(parametresPath);
}
} // namespace Quindel
