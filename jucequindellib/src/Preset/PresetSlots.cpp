/*
 * Converts presets between single and multi form and edits single slots or parts of them. A slot's
 * data lies in two places that must change together: its entries in the slot lists, and the
 * parameter and text values whose keys carry its prefix. Each conversion checks its arguments
 * before it changes anything, so a false result leaves the preset as it was. Slots count from 1,
 * with 0 meaning the preset itself, whereas parts count from 0.
 */
#include "Preset/PresetData.h"

#include "Preset/PresetLog.h"
#include "Preset/PresetPrefixes.h"
#include "Preset/PresetProducts.h"

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr unsigned kMultiSlots = 2;

bool StartsWith(const std::string& text, const std::string& prefix)
{
    // A text shorter than the prefix compares unequal, so no length check is needed.
    return text.compare(0, prefix.size(), prefix) == 0;
}

// Keeps the keys that begin with from, with from replaced by to.
template <class Value>
void KeepPrefixed(std::map<std::string, Value>& values, const std::string& from, const std::string& to)
{
    // Map keys cannot be changed in place, so a new map is built. Keys that differ after the same
    // prefix still differ once it is replaced, so no entry is lost to a clash.
    std::map<std::string, Value> kept;
    for (auto& [key, value] : values)
        if (StartsWith(key, from))
            kept.emplace(to + key.substr(from.size()), std::move(value));
    values = std::move(kept);
}

template <class Value>
void DropPrefixed(std::map<std::string, Value>& values, const std::string& prefix)
{
    // Erasing invalidates the entry's iterator, so the loop goes on from the one erase returns.
    for (auto entry = values.begin(); entry != values.end();)
        entry = StartsWith(entry->first, prefix) ? values.erase(entry) : std::next(entry);
}

template <class Value>
void AddPrefix(std::map<std::string, Value>& values, const std::string& prefix)
{
    // The empty text is a prefix of every key, so nothing is dropped: with "_Slot1_", "Cutoff"
    // becomes "_Slot1_Cutoff".
    KeepPrefixed(values, "", prefix);
}

template <class Value>
void Merge(std::map<std::string, Value>& destination, const std::map<std::string, Value>& source)
{
    // The source wins where both have a key, and keys found only in the destination stay.
    for (const auto& [key, value] : source)
        destination[key] = value;
}
} // namespace

std::string PresetData::ToStringWithChildren() const
{
    std::string text = ToString();
    for (const PresetDataId& child : mSlotPresets)
        text += "\n Single - " + child.ToString();
    return text;
}

bool PresetData::ExtractSlotToSingle(PresetData& preset, unsigned slot)
{
    if (slot == 0)
    {
        LogPreset(CLog::kInfo, "Cannot convert slot 0 (Not supported) - ", preset.ToString());
        return false;
    }
    if (preset.mId.mInstrumentId != kMultiInstrument)
    {
        LogPreset(CLog::kError, "Can convert ONLY tonarium - ", preset.ToString());
        return false;
    }
    // A multi in mode 0 holds a single, which can only be on slot 1.
    if (preset.mId.mMode == 0 && slot != 1)
    {
        LogPreset(CLog::kError, "Cannot convert slot ", slot, " as the current slot is a Single - ", preset.ToString());
        return false;
    }
    if (slot > preset.mSlotPresets.size())
    {
        LogPreset(CLog::kError, "Trying to extract slot ", slot, " to single when preset only has ",
                  preset.mSlotPresets.size(), " children - ", preset.ToString());
        return false;
    }
    const std::size_t index = slot - 1;
    // Read before mSlotPresets is replaced by the slot's parts below, since the child's identifier
    // lives in that list.
    preset.mId = preset.mSlotPresets[index];
    // A multi read from a file may lack the parts list of a slot: it has none then.
    std::vector<PresetDataId> parts;
    if (index < preset.mSlotPresetLists.size())
        parts = preset.mSlotPresetLists[index];
    preset.mSlotPresets = std::move(parts);
    preset.mSlotPresetLists.resize(preset.mSlotPresets.size());
    const std::string prefix = GetSlotPrefix(slot);
    // For slot 2, "_Slot2_Cutoff" becomes "Cutoff", and the keys of the other slot are dropped
    // along with those that have no slot prefix.
    KeepPrefixed(preset.mParamValues, prefix, "");
    KeepPrefixed(preset.mTextValues, prefix, "");
    return true;
}

bool PresetData::ConvertSingleToMulti(PresetData& preset, unsigned slot, std::int32_t multiMode)
{
    if (slot == 0)
    {
        LogPreset(CLog::kInfo, "Cannot load a preset on slot 0 ", preset.ToString());
        return false;
    }
    if (slot > kMultiSlots)
    {
        LogPreset(CLog::kError, "Cannot convert on slot bigger than 2 (tonarium slots nb)", preset.ToString());
        return false;
    }
    PresetDataId single = preset.mId;
    // The children must be taken out before the assign below overwrites the list. They become the
    // parts list of the chosen slot, while the other slot gets an empty identifier and no parts.
    std::vector<PresetDataId> children = std::move(preset.mSlotPresets);
    preset.mSlotPresets.assign(kMultiSlots, PresetDataId());
    preset.mSlotPresetLists.assign(kMultiSlots, {});
    preset.mSlotPresets[slot - 1] = std::move(single);
    preset.mSlotPresetLists[slot - 1] = std::move(children);
    preset.mId.mMode = multiMode;
    preset.mId.mInstrumentId = kMultiInstrument;
    const std::string prefix = GetSlotPrefix(slot);
    AddPrefix(preset.mParamValues, prefix);
    AddPrefix(preset.mTextValues, prefix);
    return true;
}

bool PresetData::MoveSlotParameters(PresetData& preset, int fromPart, int toPart)
{
    if (fromPart == toPart)
    {
        LogPreset(CLog::kInfo, "Do not convert when src and dest are identical");
        return false;
    }
    const std::int32_t instrument = preset.mId.mInstrumentId;
    // Part 0 serves only as a probe here: the prefix is empty just for instruments without parts.
    if (GetPartPrefix(0, instrument).empty())
    {
        LogPreset(CLog::kError, "Cannot convert slot when no instrument specified - ", preset.ToString());
        return false;
    }
    // Parts count from 0 but prefixes from 1, hence the + 1. Only the source part's keys survive:
    // values already under the target prefix, and those without a part prefix, are removed.
    const std::string source = GetPartPrefix(static_cast<unsigned>(fromPart + 1), instrument);
    const std::string target = GetPartPrefix(static_cast<unsigned>(toPart + 1), instrument);
    KeepPrefixed(preset.mParamValues, source, target);
    KeepPrefixed(preset.mTextValues, source, target);
    return true;
}

bool PresetData::RemoveSlot(PresetData& preset, unsigned slot)
{
    if (slot == 0)
    {
        LogPreset(CLog::kError, "This preset is a Single - cannot remove slot - ", preset.ToString());
        return false;
    }
    if (preset.mId.mInstrumentId != kMultiInstrument)
    {
        LogPreset(CLog::kError, "Can remove slot ONLY on tonarium - ", preset.ToString());
        return false;
    }
    if (slot > preset.mSlotPresets.size())
    {
        LogPreset(CLog::kError, "Trying to remove slot ", slot, " when preset only has ", preset.mSlotPresets.size(),
                  " children - ", preset.ToString());
        return false;
    }
    const std::size_t index = slot - 1;
    // The slot is emptied rather than erased, so the slots after it keep their numbers and still
    // match their key prefixes.
    preset.mSlotPresets[index] = PresetDataId();
    if (index < preset.mSlotPresetLists.size())
        preset.mSlotPresetLists[index].clear();
    const std::string prefix = GetSlotPrefix(slot);
    DropPrefixed(preset.mParamValues, prefix);
    DropPrefixed(preset.mTextValues, prefix);
    return true;
}

void PresetData::MergeParameters(PresetData& destination, const PresetData& source)
{
    Merge(destination.mParamValues, source.mParamValues);
    Merge(destination.mTextValues, source.mTextValues);
}

std::int32_t PresetData::GetInstrumentOnSlot(unsigned slot) const
{
    if (slot == 0)
        return mId.mInstrumentId;
    if (slot <= mSlotPresets.size())
        return mSlotPresets[slot - 1].mInstrumentId;
    LogPreset(CLog::kInfo, "Cannot get instrument on slot ", slot, " - only ", mSlotPresets.size(),
              " slots availables");
    return 0;
}

// A multi reports the instrument of its first slot, whatever the other slots hold.
std::int32_t PresetData::GetInstrument() const
{
    if (mId.mInstrumentId != kMultiInstrument)
        return mId.mInstrumentId;
    if (mSlotPresets.empty())
    {
        LogPreset(CLog::kError, "This preset is a Single of Tonarium, it should have children - ", ToString());
        return 0;
    }
    return mSlotPresets.front().mInstrumentId;
}
} // namespace Quindel::JuceQuindelLib
