#include "Conversion/IConverter.h"

#include "Conversion/ConversionHistory.h"
#include "Conversion/ConversionJournal.h"
#include "Conversion/ConverterConstants.h"
#include "Conversion/EarlierResult.h"
#include "Conversion/FileNameFilter.h"
#include "Conversion/UniquePresetName.h"
#include "Ground/FileSyncBatch.h"
#include "Preset/PresetFiles.h"
#include "Preset/PresetLog.h"

#include <boost/filesystem/operations.hpp>
#include <boost/filesystem/path.hpp>
#include <boost/locale/encoding_utf.hpp>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>
#include <stdexcept>

namespace Quindel
{
using JuceQuindelLib::LogPreset;

namespace
{
std::string OutOfRangeMessage(const std::string& name, float value)
{
    std::ostringstream message;
    message << "Trying to set value " << std::fixed << std::setprecision(6) << value << " for param " << name
            << " which is not between 0 and 1";
    return message.str();
}

// The pack a preset is saved under: an empty one becomes the default pack.
// The history is looked up under the same pack, so a re-run finds the result.
std::string PackToSave(const std::string& pack)
{
    return pack.empty() ? std::string(kDefaultPack) : pack;
}
} // namespace

IConverter::IConverter(const std::wstring& sourceRoot, const std::wstring& destinationRoot)
    : mSourceRoot(sourceRoot), mDestinationRoot(destinationRoot)
{
}

std::string IConverter::GetProductFolder() const
{
    const std::string root = boost::locale::conv::utf_to_utf<char>(mDestinationRoot);
    return (boost::filesystem::path(root) / GetNewProductName()).string();
}

void IConverter::AddPreset(const ConvertedPreset& record)
{
    JuceQuindelLib::PresetDataId id;
    id.mIsFactory = false;
    id.mPack = FilterPathComponent(PackToSave(record.mBank), kMaxPackLength);
    id.mName = FilterPresetName(record.mName, kMaxNameLength);
    const std::string destination = id.GetFilePath(GetProductFolder());

    ConvertedPreset added = record;
    const std::optional<std::uint64_t> recorded = ConversionHistory::GetInstance()->Find(destination);
    if (recorded && boost::filesystem::exists(destination) && JuceQuindelLib::ReadPresetDataId(destination, id))
    {
        added.mSelected = false;
        // A newer save time means the user saved the result since: keep it.
        added.mAlreadyConverted = id.mSaveTime <= *recorded;
        if (id.mSaveTime != *recorded)
            mSavedSinceRecorded.insert(destination);
    }
    const std::lock_guard<std::mutex> lock(mPresetsMutex);
    mPresets.push_back(added);
}

void IConverter::ClearPresets()
{
    mSavedSinceRecorded.clear();
    const std::lock_guard<std::mutex> lock(mPresetsMutex);
    mPresets.clear();
}

void IConverter::SetPresetStatus(std::size_t index, std::int32_t status)
{
    const std::lock_guard<std::mutex> lock(mPresetsMutex);
    mPresets.at(index).mStatus = status;
}

std::int32_t IConverter::GetPresetStatus(const ConvertedPreset& record) const
{
    const std::lock_guard<std::mutex> lock(mPresetsMutex);
    return record.mStatus;
}

int IConverter::CountPresets(std::int32_t status) const
{
    const std::lock_guard<std::mutex> lock(mPresetsMutex);
    return static_cast<int>(std::count_if(mPresets.begin(), mPresets.end(),
                                          [status](const ConvertedPreset& preset)
                                          { return preset.mStatus == status; }));
}

int IConverter::GetConvertedCount() const
{
    return CountPresets(kStatusConverted);
}

int IConverter::GetModifiedCount() const
{
    return CountPresets(kStatusModified);
}

int IConverter::GetFailedCount() const
{
    return CountPresets(kStatusFailed);
}

int IConverter::GetSelectedCount() const
{
    const std::lock_guard<std::mutex> lock(mPresetsMutex);
    return static_cast<int>(std::count_if(mPresets.begin(), mPresets.end(),
                                          [](const ConvertedPreset& preset) { return preset.mSelected; }));
}

void IConverter::ResetResults()
{
    const std::lock_guard<std::mutex> lock(mPresetsMutex);
    for (ConvertedPreset& preset : mPresets)
        preset.mStatus = kStatusNotConverted;
}

bool IConverter::TrySetNormalizedValue(const std::string& name, float value)
{
    if (value < 0.0f || value > 1.0f)
    {
        LogPreset(CLog::kError, OutOfRangeMessage(name, value));
        return false;
    }
    if (std::isnan(value))
    {
        LogPreset(CLog::kWarning, "Param ", name, " is NaN ");
        value = 0.0f;
    }
    mPresetData.mParamValues[name] = value;
    return true;
}

void IConverter::SetNormalizedValue(const std::string& name, float value)
{
    if (!TrySetNormalizedValue(name, value))
        throw std::runtime_error(OutOfRangeMessage(name, value));
}

int IConverter::SaveConvertedPreset(const std::string& productFolder, bool keepName)
{
    int result = kStatusConverted;
    JuceQuindelLib::PresetDataId& id = mPresetData.mId;
    if (id.mComment.empty())
        id.mComment = kDefaultComment;
    id.mPack = PackToSave(id.mPack);

    const auto clean = [&result](std::string& text, const std::string& cleaned)
    {
        if (cleaned == text)
            return;
        text = cleaned;
        result = kStatusModified;
    };
    const std::string oldName = id.mName;
    clean(id.mName, FilterPresetName(id.mName, kMaxNameLength));
    if (id.mName != oldName)
        LogPreset(CLog::kWarning, "The preset name ", oldName, " is saved as ", id.mName);
    clean(id.mSoundDesigner, FilterFileNameCharacters(id.mSoundDesigner, kMaxSoundDesignerLength, false));
    clean(id.mType, FilterFileNameCharacters(id.mType, kMaxTypeLength, false));
    clean(id.mPack, FilterPathComponent(id.mPack, kMaxPackLength));

    ConversionHistory& history = *ConversionHistory::GetInstance();
    std::uint64_t earlierSaveTime = 0;
    // A file at a taken name that holds this very preset was written by a run
    // that ended before its history named it (or named this save): it is the
    // result, not a reason for a copy. A file the history names is read only
    // when the scan found it saved since: one that still carries the recorded
    // time is an earlier result of another preset.
    const auto isEarlierResult = [this, &history, &earlierSaveTime](const std::string& path)
    {
        if (history.Find(path) && mSavedSinceRecorded.count(path) == 0)
            return false;
        const std::optional<std::uint64_t> found = FindEarlierResult(path, mPresetData);
        earlierSaveTime = found.value_or(0);
        return found.has_value();
    };
    if (!keepName && MakeUniquePresetName(productFolder, id, isEarlierResult))
    {
        TakeEarlierResult(id.GetFilePath(productFolder), earlierSaveTime);
        return result;
    }

    // A save at a path the history names is noted before the file changes:
    // a run killed after its rename still tells the next run which save time
    // is its own. A new file no history names needs no note: the next run
    // finds it unrecorded, converts the preset again and takes the file.
    const std::string path = id.GetFilePath(productFolder);
    ConversionJournal* const journal = ConversionJournal::Current();
    if (journal && history.Find(path))
        journal->Note(path, id.mSaveTime);
    const JuceQuindelLib::PresetSaveResult saved = mPresetData.SaveFile(productFolder);
    if (saved == JuceQuindelLib::PresetSaveResult::kSaved)
    {
        history.Record(path, id.mSaveTime);
        return result;
    }
    // A save that failed before its rename replaced nothing: the file there,
    // an earlier result or none, is as it was. Only a file the save put in
    // place and that reads back wrong is removed.
    if (saved == JuceQuindelLib::PresetSaveResult::kCheckFailed)
    {
        try
        {
            mPresetData.Delete(productFolder);
        }
        catch (const std::exception& error)
        {
            LogPreset(CLog::kError, "Failed to delete result of the failed conversion of ", path, " : ", error.what());
        }
    }
    return kStatusFailed;
}

void IConverter::TakeEarlierResult(const std::string& path, std::uint64_t saveTime)
{
    LogPreset(CLog::kNotice, "Taking the earlier result at ", path, " as this conversion's");
    mPresetData.mId.mSaveTime = saveTime;
    ConversionHistory::GetInstance()->Record(path, saveTime);
    // The run that wrote it may not have synced it: the batch's sync, before
    // the history names it, covers it too.
    if (JuceQuindelLib::Ground::FileSyncBatch* const batch = JuceQuindelLib::Ground::FileSyncBatch::Current())
        batch->AddUnsyncedFile(boost::filesystem::path(path).parent_path().string());
}
} // namespace Quindel
