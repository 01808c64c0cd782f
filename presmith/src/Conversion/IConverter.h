#pragma once

#include "Conversion/ConvertedPreset.h"
#include "Conversion/PresetNamePlan.h"
#include "Preset/PresetData.h"

#include <cstddef>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace Quindel
{
// The converter of one instrument: finds its old presets (Scan) and converts
// the selected ones (Convert). The base keeps the found presets, the preset
// being built and the shared steps of a conversion.
class IConverter
{
public:
    IConverter(const std::wstring& sourceRoot, const std::wstring& destinationRoot);

    virtual void Scan() = 0;
    virtual void Convert() = 0;
    virtual std::string GetOldProductName() const = 0;
    virtual int GetInstrumentId() const = 0;
    virtual std::string GetNewProductName() const = 0;

    // Registers a found preset against the conversion history and appends
    // it, judged by the file planned for it (see PresetNamePlan).
    void AddPreset(const ConvertedPreset& record);
    // As AddPreset, for a converter whose conversion names the preset
    // fileName, not after the record's name.
    void AddPreset(const ConvertedPreset& record, const std::string& fileName);
    // Empties the found presets (each scan starts with it).
    void ClearPresets();

    // Read from the main thread only while no job runs; the counts and
    // SetPresetStatus may be used meanwhile.
    std::vector<ConvertedPreset>& GetPresets() { return mPresets; }
    const std::vector<ConvertedPreset>& GetPresets() const { return mPresets; }
    void SetPresetStatus(std::size_t index, std::int32_t status);
    // The status of one of this converter's records, read under the same lock.
    std::int32_t GetPresetStatus(const ConvertedPreset& record) const;

    int GetConvertedCount() const;
    int GetModifiedCount() const;
    int GetFailedCount() const;
    int GetSelectedCount() const;
    void ResetResults();

    // The record that stands for the whole instrument in the selection tree.
    ConvertedPreset& GetInstrumentEntry() { return mInstrumentEntry; }

    // Stores a normalised value in the preset being built; a value outside
    // 0..1 is refused (logged, false), NaN is stored as 0 (logged).
    bool TrySetNormalizedValue(const std::string& name, float value);
    // As TrySetNormalizedValue, but a refusal throws std::runtime_error.
    void SetNormalizedValue(const std::string& name, float value);

    // Saves the preset being built under productFolder; returns the status for
    // its record: kStatusConverted, kStatusModified or kStatusFailed.
    int SaveConvertedPreset(const std::string& productFolder, bool keepName);
    // As SaveConvertedPreset for record (keepName is its already-converted
    // flag), into the file the scan planned for it when the preset being
    // built has the name the scan planned from. The planned file is
    // overwritten when the record's earlier result there is unchanged since,
    // and a file a run wrote for another record is never overwritten or
    // taken; where a file of the user's own holds the planned name, the "_1"
    // rule goes past the files planned for the other records.
    int SaveConvertedPreset(const std::string& productFolder, const ConvertedPreset& record);

    // <destination root>/<new product name>, narrow.
    std::string GetProductFolder() const;

protected:
    // Converters are held by value and destroyed as their own class.
    ~IConverter() = default;

    ConvertedPreset mInstrumentEntry;
    JuceQuindelLib::PresetData mPresetData;
    std::wstring mSourceRoot;
    std::wstring mDestinationRoot;
    std::vector<ConvertedPreset> mPresets;

private:
    int CountPresets(std::int32_t status) const;
    int SavePreset(const std::string& productFolder, bool keepName, const ConvertedPreset* record);
    // Names the preset being built for the file of record's plan that it is
    // saved into; true when that file already holds its result (taken, with
    // its save time in earlierSaveTime).
    bool PlaceInPlannedFile(const std::string& productFolder, const ConvertedPreset& record, bool keepName,
                            const std::function<bool(const std::string& path)>& isEarlierResult,
                            std::uint64_t& earlierSaveTime);
    // Keeps path, saved or taken for record, from the other records.
    void NoteResultFile(const std::string& path, const ConvertedPreset* record);
    // Whether the history names path and the file there still carries a
    // save time no later than the recorded one.
    bool IsUnchangedResult(const std::string& path) const;
    // Records the file at path, saved at saveTime, as the result of the
    // preset being built.
    void TakeEarlierResult(const std::string& path, std::uint64_t saveTime);

    // The destination paths the history names whose file the last scan found
    // with another save time: a user's save, or a run killed after writing.
    std::set<std::string> mSavedSinceRecorded;
    PresetNamePlan mNamePlan;
    // Guards mPresets' size and statuses against the main thread's counts.
    mutable std::mutex mPresetsMutex;
};
} // namespace Quindel
