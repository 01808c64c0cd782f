#pragma once

#include "Preset/PresetDataId.h"
#include "PresetBrowser/Database.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace Quindel::JuceQuindelLib
{
class PresetBrowserController;

// The answers of the preset menu's list queries for one mode and instrument,
// kept while the database holds the same rows: the menu of ten thousand
// presets asks a hundred of them, and a menu opened again asks none.
class PresetMenuQueries
{
public:
    // The presets of a list with their names as the menu shows them.
    struct Presets
    {
        std::vector<PresetDataId> mPresets;
        std::vector<juce::String> mNames;
    };

    // Drops the answers unless they came from this controller, mode and
    // instrument and the rows have not changed since.
    void Follow(PresetBrowserController& controller, std::int32_t mode, std::uint32_t instrument);
    void Clear();

    // The controller's GetPackNames of the factory kind.
    const std::vector<std::string>& PackNames(std::int32_t factoryKind);
    // The controller's GetTypeNamesOfPack.
    const std::vector<std::string>& TypeNamesOfPack(const std::string& pack, std::int32_t factoryKind);
    // GetPresetList for no pack, no type and any pack kind, else
    // GetFilteredPresetList.
    const Presets& PresetItems(const std::string& pack, std::int32_t factoryKind, const std::string& type);

private:
    PresetBrowserController* mController = nullptr;
    std::int32_t mMode = 0;
    std::uint32_t mInstrument = 0;
    Database::RowsVersion mVersion;
    std::map<std::int32_t, std::vector<std::string>> mPackNames;
    std::map<std::pair<std::string, std::int32_t>, std::vector<std::string>> mTypeNames;
    std::map<std::tuple<std::string, std::int32_t, std::string>, Presets> mPresets;
};
} // namespace Quindel::JuceQuindelLib
