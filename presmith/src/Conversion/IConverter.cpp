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

// The name the conversion of record gives it, before the plan's number.
std::string IConverterPlannedBaseName(const ConvertedPreset& record)
{
    if (record.mPlannedNumber == 0)
        return record.mPlannedName;
    const std::size_t suffix = 1 + std::to_string(record.mPlannedNumber).size();
    return record.mPlannedName.substr(0, record.mPlannedName.size() - suffix);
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
    AddPreset(record, record.mName);
}

void IConverter::AddPreset(const ConvertedPreset& record, const std::string& fileName)
{
    JuceQuindelLib::PresetDataId id;
    id.mIsFactory = false;
    id.mPack = FilterPathComponent(PackToSave(record.mBank), kMaxPackLength);
    id.mName = FilterPresetName(fileName, kMaxNameLength);
    const std::string productFolder = GetProductFolder();

    ConvertedPreset added = record;
    const auto [destination, number] = mNamePlan.Plan(productFolder, id);
    added.mPlannedName = id.mName;
    added.mPlannedNumber = number;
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
    mNamePlan.ClearPlan();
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
    return SavePreset(productFolder, keepName, nullptr);
}

int IConverter::SaveConvertedPreset(const std::string& productFolder, const ConvertedPreset& record)
{
    return SavePreset(productFolder, record.mAlreadyConverted, &record);
}

int IConverter::SavePreset(const std::string& productFolder, bool keepName, const ConvertedPreset* record)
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
    // The scan's plan holds when the conversion names the preset as the scan
    // did.
    const bool planned = record != nullptr && !record->mPlannedName.empty() &&
                         id.mName == IConverterPlannedBaseName(*record) &&
                         id.mPack == FilterPathComponent(PackToSave(record->mBank), kMaxPackLength);
    const bool taken = planned ? PlaceInPlannedFile(productFolder, *record, keepName, isEarlierResult, earlierSaveTime)
                               : !keepName && MakeUniquePresetName(productFolder, id, isEarlierResult);
    const std::string path = id.GetFilePath(productFolder);
    if (taken)
    {
        TakeEarlierResult(path, earlierSaveTime);
        NoteResultFile(path, record);
        return result;
    }

    // A save at a path the history names is noted before the file changes:
    // a run killed after its rename still tells the next run which save time
    // is its own. A new file no history names needs no note: the next run
    // finds it unrecorded, converts the preset again and takes the file.
    ConversionJournal* const journal = ConversionJournal::Current();
    if (journal && history.Find(path))
        journal->Note(path, id.mSaveTime);
    const JuceQuindelLib::PresetSaveResult saved = mPresetData.SaveFile(productFolder);
    if (saved == JuceQuindelLib::PresetSaveResult::kSaved)
    {
        history.Record(path, id.mSaveTime);
        NoteResultFile(path, record);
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

bool IConverter::PlaceInPlannedFile(const std::string& productFolder, const ConvertedPreset& record, bool keepName,
                                    const std::function<bool(const std::string& path)>& isEarlierResult,
                                    std::uint64_t& earlierSaveTime)
{
    JuceQuindelLib::PresetDataId& id = mPresetData.mId;
    id.mName = record.mPlannedName;
    const std::string planned = id.GetFilePath(productFolder);
    JuceQuindelLib::Ground::FileSyncBatch* const batch = JuceQuindelLib::Ground::FileSyncBatch::Current();
    if (!mNamePlan.IsWrittenForAnother(planned, record.mSourcePath))
    {
        // Unchanged since the scan, or since this converter's last run wrote
        // it (the window converts again without a scan): the record's own.
        if (keepName || IsUnchangedResult(planned))
            return false;
        if (!boost::filesystem::exists(planned))
        {
            if (batch)
                batch->AddMissingFile(planned);
            return false;
        }
        if (isEarlierResult(planned))
            return true;
    }
    // The plan cannot hold: the "_1" rule from the name, past the files of
    // the other records. A file no other record owns that holds this preset
    // is its result of an earlier run that went the same way.
    id.mName = IConverterPlannedBaseName(record);
    bool earlier = false;
    NumberPresetName(productFolder, id,
                     [&](const std::string& path)
                     {
                         if (path == planned || mNamePlan.IsPlanned(path) ||
                             mNamePlan.IsWrittenForAnother(path, record.mSourcePath))
                             return false;
                         if (!boost::filesystem::exists(path))
                             return true;
                         const std::optional<std::uint64_t> found = FindEarlierResult(path, mPresetData);
                         earlier = found.has_value();
                         earlierSaveTime = found.value_or(0);
                         return earlier;
                     });
    if (!earlier && batch)
        batch->AddMissingFile(id.GetFilePath(productFolder));
    return earlier;
}

void IConverter::NoteResultFile(const std::string& path, const ConvertedPreset* record)
{
    // A record's planned file is its own by the plan.
    if (record != nullptr && boost::filesystem::path(path).filename().string() != record->mPlannedName)
        mNamePlan.NoteWritten(path, record->mSourcePath);
}

bool IConverter::IsUnchangedResult(const std::string& path) const
{
    const std::optional<std::uint64_t> recorded = ConversionHistory::GetInstance()->Find(path);
    if (!recorded || mSavedSinceRecorded.count(path) != 0)
        return false;
    JuceQuindelLib::PresetDataId stored;
    return boost::filesystem::exists(path) && JuceQuindelLib::ReadPresetDataId(path, stored) &&
           stored.mSaveTime <= *recorded;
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
