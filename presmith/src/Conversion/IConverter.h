#pragma once

#include "Conversion/ConvertedPreset.h"
#include "Preset/PresetData.h"

#include <cstddef>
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

    // Registers a found preset against the conversion history and appends it.
    void AddPreset(const ConvertedPreset& record);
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
    // Records the file at path, saved at saveTime, as the result of the
    // preset being built.
    void TakeEarlierResult(const std::string& path, std::uint64_t saveTime);

    // The destination paths the history names whose file the last scan found
    // with another save time: a user's save, or a run killed after writing.
    std::set<std::string> mSavedSinceRecorded;
    // Guards mPresets' size and statuses against the main thread's counts.
    mutable std::mutex mPresetsMutex;
};
} // namespace Quindel
