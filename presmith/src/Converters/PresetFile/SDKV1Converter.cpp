/*
 * Turns the previous edition's preset files into presets of the new product. Scan lists the
 * readable user files as records, and Convert later works through those records, so a scan has to
 * come first. Each conversion loads its file again into the shared mPresetData, which the
 * adapting, voice and saving steps then use in turn; presets are therefore handled one at a time.
 */
#include "Converters/PresetFile/SDKV1Converter.h"

#include "Conversion/ConverterConstants.h"
#include "Conversion/RegularFileWalk.h"
#include "Log/CLog.h"
#include "Preset/PresetFiles.h"
#include "Preset/PresetProducts.h"

#include <boost/filesystem/operations.hpp>

namespace fs = boost::filesystem;

namespace Quindel
{
namespace
{
constexpr const char* kVoicePrefix = "Voice1_";
// Must equal the length of kVoicePrefix, since it is used both to compare and to cut the prefix
// off.
constexpr std::size_t kVoicePrefixLength = 7;

bool StartsWithVoicePrefix(const std::string& name)
{
    // A name shorter than the prefix compares unequal instead of throwing. "Voice10_Pan" does not
    // match either, because its seventh character is "0", not "_".
    return name.compare(0, kVoicePrefixLength, kVoicePrefix) == 0;
}

// A voice names its file by two texts of the multi; they must stay one plain
// folder and one plain file name, so that the look-up cannot leave the
// old presets folder.
bool IsPlainPathComponent(const std::string& text)
{
    return !text.empty() && text != "." && text != ".." && text.find('/') == std::string::npos &&
           text.find('\\') == std::string::npos;
}
} // namespace

SDKV1Converter::SDKV1Converter(const std::wstring& sourceRoot, const std::wstring& destinationRoot)
    : IConverter(sourceRoot, destinationRoot)
{
}

// Does nothing by default; a product whose parameter names changed overrides it.
void SDKV1Converter::AdaptPresetData(JuceQuindelLib::PresetData&) {}

fs::path SDKV1Converter::GetOldPresetRoot() const
{
    return fs::path(mSourceRoot) / GetOldProductName() / "preset";
}

void SDKV1Converter::Scan()
{
    // Cleared before the folder checks, so a repeated scan makes no duplicates and a missing
    // folder leaves an empty list.
    ClearPresets();
    const fs::path userFolder = GetOldPresetRoot() / "User";
    if (!fs::exists(userFolder) || !fs::exists(fs::path(GetProductFolder())))
        return;

    for (const fs::path& file : ListRegularFiles(userFolder))
    {
        JuceQuindelLib::PresetData loaded;
        // An unreadable file gets no record, so it does not show up as a failure.
        if (!JuceQuindelLib::LoadPresetFromFile(file.string(), loaded, false))
            continue;
        ConvertedPreset record;
        record.mSourcePath = file.wstring();
        record.mName = loaded.mId.mName;
        record.mBank = loaded.mId.mSoundDesigner;
        record.mType = loaded.mId.mType;
        AddPreset(record);
    }
}

void SDKV1Converter::Convert()
{
    // Without the product folder the records keep the status they had.
    if (!fs::exists(fs::path(GetProductFolder())))
        return;
    // Taken once, so all presets of one run carry the same save time.
    const std::uint64_t saveTime = static_cast<std::uint64_t>(JuceQuindelLib::GetCurrentTimeSeconds());
    const std::string version =
        std::to_string(JuceQuindelLib::GetProductMajorVersion(static_cast<unsigned>(GetInstrumentId())));

    for (std::size_t index = 0; index < mPresets.size(); ++index)
    {
        const ConvertedPreset record = mPresets[index];
        SetPresetStatus(index, ConvertPreset(record, saveTime, version));
    }
}

std::int32_t SDKV1Converter::ConvertPreset(const ConvertedPreset& record, std::uint64_t saveTime,
                                           const std::string& version)
{
    const fs::path source(record.mSourcePath);
    // A preset that is unticked, or whose file has gone since the scan, counts as not converted
    // rather than failed.
    if (!record.mSelected || !fs::exists(source))
        return kStatusNotConverted;

    // Starts from an empty preset so that nothing of the previous one carries over.
    mPresetData = JuceQuindelLib::PresetData();
    if (!JuceQuindelLib::LoadPresetFromFile(source.string(), mPresetData, false))
        return kStatusFailed;
    AdaptPresetData(mPresetData);

    std::int32_t status = kStatusConverted;
    if (mPresetData.mId.mMode == 1)
    {
        status = PullInVoices();
        if (status == kStatusFailed)
            return kStatusFailed;
    }

    JuceQuindelLib::PresetDataId& id = mPresetData.mId;
    // Name, type and bank come from the scan's record, not from the file just loaded; the bank
    // fills both the designer and the pack.
    id.mIsFactory = false;
    id.mName = record.mName;
    id.mType = record.mType;
    id.mSoundDesigner = record.mBank;
    id.mPack = record.mBank;
    id.mSaveTime = saveTime;
    id.mVersion = version;
    id.mInstrumentId = GetInstrumentId();
    id.mComment = kDefaultComment;

    const int saved = SaveConvertedPreset(GetProductFolder(), record);
    // A successful save must not hide that a voice parameter was refused: modified plus converted
    // gives modified. Any other save result, such as a failure, is returned as it is.
    return (status == kStatusModified && saved == kStatusConverted) ? kStatusModified : saved;
}

std::int32_t SDKV1Converter::PullInVoices()
{
    std::int32_t status = kStatusConverted;
    std::vector<JuceQuindelLib::PresetDataId>& voices = mPresetData.mSlotPresets;
    for (std::size_t k = 0; k < voices.size(); ++k)
    {
        voices[k].mInstrumentId = GetInstrumentId();
        const std::optional<fs::path> file = FindVoiceFile(voices[k]);
        if (!file)
        {
            CSingleton<CLog>::GetInstance()->LogError("preset", "Voice preset not found: ", voices[k].mSoundDesigner,
                                                      "/", voices[k].mName, " in multi ", mPresetData.mId.mName);
            // One missing voice fails the whole multi, before anything is saved.
            return kStatusFailed;
        }
        JuceQuindelLib::PresetData voice;
        if (!JuceQuindelLib::LoadPresetFromFile(file->string(), voice, false))
            return kStatusFailed;

        // Slots count from 0 and prefixes from 1: for k = 2, "Voice1_X" in the voice file becomes
        // "Voice3_X" in the multi.
        const std::string prefix = "Voice" + std::to_string(k + 1) + "_";
        for (const auto& [name, value] : voice.mParamValues)
        {
            // A refused parameter only marks the multi as modified, and the rest are still taken.
            // Names without the prefix are skipped.
            if (StartsWithVoicePrefix(name) && !TrySetNormalizedValue(prefix + name.substr(kVoicePrefixLength), value))
                status = kStatusModified;
        }
        for (const auto& [name, text] : voice.mTextValues)
        {
            if (StartsWithVoicePrefix(name))
                mPresetData.mTextValues[prefix + name.substr(kVoicePrefixLength)] = text;
        }
    }
    return status;
}

std::optional<fs::path> SDKV1Converter::FindVoiceFile(const JuceQuindelLib::PresetDataId& voice) const
{
    if (!IsPlainPathComponent(voice.mSoundDesigner) || !IsPlainPathComponent(voice.mName))
        return std::nullopt;
    // "User" comes first, so a user's preset wins over a factory one of the same bank and name.
    for (const char* folder : {"User", "Factory"})
    {
        const fs::path file = GetOldPresetRoot() / folder / voice.mSoundDesigner / voice.mName;
        if (fs::exists(file))
            return file;
    }
    return std::nullopt;
}
} // namespace Quindel
