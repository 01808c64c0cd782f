#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Quindel::JuceQuindelLib
{
class PresetDataId;

// The preset manager's view of the stored presets' index (the browser
// controller over the preset database): what a save, a pack import and a
// file lookup ask of it.
class IPresetIndex
{
public:
    virtual ~IPresetIndex() = default;

    // Registers the saved preset's file; the preset's key. A time of 0 reads
    // the file's time.
    virtual std::int32_t UpdatePreset(const PresetDataId& id, const std::string& filePath, std::uint64_t time,
                                      bool ownTransaction) = 0;
    // Registers saved presets' files (each with its file's time) in one
    // transaction of their own.
    virtual void UpdatePresets(const std::vector<std::pair<PresetDataId, std::string>>& saved) = 0;
    // The file of the preset with the id's name, instrument and pack; empty
    // when none is stored.
    virtual std::string GetPresetFilePath(const PresetDataId& id) = 0;
    virtual bool PresetNameExists(const std::string& name) = 0;
    virtual bool PackExists(const std::string& name) = 0;
    // Shows what changed on disk in the browser's lists and results.
    virtual void RefreshResults() = 0;
};
} // namespace Quindel::JuceQuindelLib
