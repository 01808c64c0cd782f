/*
 * Caches what the controller answers to the menu's pack, type and preset queries in three maps,
 * one per kind of question. Follow comes first: it ties the cache to a controller, mode,
 * instrument and row version. A getter then looks up its key and asks the controller only on a
 * miss, so mController must be set by then. The returned references point into map nodes, which
 * stay put while other answers are added and end with Clear.
 */
#include "PresetBrowser/Loaders/PresetMenuQueries.h"

#include "PresetBrowser/PresetBrowserController.h"

namespace Quindel::JuceQuindelLib
{
namespace
{
// The factory kind that lists every pack.
constexpr std::int32_t kPresetMenuQueriesAnyPack = 2;
} // namespace

void PresetMenuQueries::Follow(PresetBrowserController& controller, std::int32_t mode, std::uint32_t instrument)
{
    const Database::RowsVersion version = controller.GetPresetDatabase().GetDatabase().GetRowsVersion();
    if (&controller == mController && mode == mMode && instrument == mInstrument && version == mVersion)
        return;
    // Clear comes before the new values because it also resets mController.
    Clear();
    mController = &controller;
    mMode = mode;
    mInstrument = instrument;
    mVersion = version;
}

void PresetMenuQueries::Clear()
{
    // A null controller matches no argument of Follow, so the next Follow sets up all four values
    // again.
    mController = nullptr;
    mPackNames.clear();
    mTypeNames.clear();
    mPresets.clear();
}

const std::vector<std::string>& PresetMenuQueries::PackNames(std::int32_t factoryKind)
{
    auto found = mPackNames.find(factoryKind);
    if (found == mPackNames.end())
        found = mPackNames.emplace(factoryKind, mController->GetPackNames(factoryKind, mMode, mInstrument)).first;
    return found->second;
}

const std::vector<std::string>& PresetMenuQueries::TypeNamesOfPack(const std::string& pack, std::int32_t factoryKind)
{
    auto key = std::make_pair(pack, factoryKind);
    auto found = mTypeNames.find(key);
    if (found == mTypeNames.end())
        found =
            mTypeNames.emplace(std::move(key), mController->GetTypeNamesOfPack(mMode, pack, factoryKind, mInstrument))
                .first;
    return found->second;
}

const PresetMenuQueries::Presets& PresetMenuQueries::PresetItems(const std::string& pack, std::int32_t factoryKind,
                                                                 const std::string& type)
{
    auto key = std::make_tuple(pack, factoryKind, type);
    auto found = mPresets.find(key);
    if (found != mPresets.end())
        return found->second;
    Presets presets;
    // Only the wholly unrestricted question uses the plain list; an empty pack with a type, for
    // example, still goes through the filter.
    presets.mPresets = pack.empty() && type.empty() && factoryKind == kPresetMenuQueriesAnyPack
                           ? mController->GetPresetList(mMode, mInstrument)
                           : mController->GetFilteredPresetList(mMode, pack, factoryKind, type, mInstrument);
    // Names are converted once here, index for index with mPresets, so that menu building can
    // reuse them.
    presets.mNames.reserve(presets.mPresets.size());
    for (const PresetDataId& preset : presets.mPresets)
        presets.mNames.emplace_back(preset.mName);
    return mPresets.emplace(std::move(key), std::move(presets)).first->second;
}
} // namespace Quindel::JuceQuindelLib
