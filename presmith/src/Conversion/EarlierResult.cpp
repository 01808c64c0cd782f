#include "Conversion/EarlierResult.h"

#include "Preset/PresetArchive.h"

#include <exception>
#include <fstream>
#include <vector>

namespace Quindel
{
namespace
{
// The save times of stored, part by part, when the parts are as many.
void TakeSaveTimes(std::vector<JuceQuindelLib::PresetDataId>& parts,
                   const std::vector<JuceQuindelLib::PresetDataId>& stored)
{
    if (parts.size() != stored.size())
        return;
    for (std::size_t i = 0; i < parts.size(); ++i)
        parts[i].mSaveTime = stored[i].mSaveTime;
}
} // namespace

std::optional<std::uint64_t> FindEarlierResult(const std::string& path, const JuceQuindelLib::PresetData& data)
{
    JuceQuindelLib::PresetData stored;
    try
    {
        std::ifstream stream(path, std::ios::in | std::ios::binary);
        if (!stream)
            return std::nullopt;
        JuceQuindelLib::ReadPresetArchive(stream, stored);
    }
    catch (const std::exception&)
    {
        return std::nullopt;
    }
    // A conversion stamps its time into the preset and into its parts.
    JuceQuindelLib::PresetData expected = data;
    expected.mId.mSaveTime = stored.mId.mSaveTime;
    TakeSaveTimes(expected.mSlotPresets, stored.mSlotPresets);
    if (expected.mSlotPresetLists.size() == stored.mSlotPresetLists.size())
    {
        for (std::size_t i = 0; i < expected.mSlotPresetLists.size(); ++i)
            TakeSaveTimes(expected.mSlotPresetLists[i], stored.mSlotPresetLists[i]);
    }
    if (expected != stored)
        return std::nullopt;
    return stored.mId.mSaveTime;
}
} // namespace Quindel
