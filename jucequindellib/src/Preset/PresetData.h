#pragma once

#include "Preset/PresetDataId.h"

#include <map>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
// How a preset save ended.
enum class PresetSaveResult
{
    kSaved,
    // Refused or failed before the file was replaced: the file at the
    // preset's path is as it was, nothing of the save remains.
    kNotWritten,
    // The file at the preset's path was replaced but does not read back as
    // the preset.
    kCheckFailed,
};

// One preset: its normalised parameter values, text values, identifier and,
// for a multi, the identifiers of its parts.
class PresetData
{
public:
    // Writes the preset under root and checks it by reading it back; refuses
    // a preset without name or pack, or whose name or pack is not a single
    // path component.
    bool Save(const std::string& root) const;
    // As Save, telling a save that replaced nothing from one whose file fails
    // its check.
    PresetSaveResult SaveFile(const std::string& root) const;

    // Removes the preset's file under root; only a regular file is removed.
    bool Delete(const std::string& root) const;

    std::string ToString() const { return mId.ToString(); }
    // The description, then "\n Single - " and each child's description.
    std::string ToStringWithChildren() const;

    // Conversions between singles, slots and parts. Each answers true when
    // it changed the preset; a refusal is logged and changes nothing.

    // The preset of a slot of a multi becomes the whole preset.
    static bool ExtractSlotToSingle(PresetData& preset, unsigned slot);
    // A single becomes the content of one slot (1 or 2) of a new multi.
    static bool ConvertSingleToMulti(PresetData& preset, unsigned slot, std::int32_t multiMode);
    // Keeps only the values of part fromPart, moved to part toPart's keys.
    static bool MoveSlotParameters(PresetData& preset, int fromPart, int toPart);
    // Empties a slot of a multi: its id, its children and its values.
    static bool RemoveSlot(PresetData& preset, unsigned slot);
    // Writes every value of source into destination.
    static void MergeParameters(PresetData& destination, const PresetData& source);

    // Slot 0: the preset's instrument; slot n: child n-1's; 0 beyond.
    std::int32_t GetInstrumentOnSlot(unsigned slot) const;
    // The instrument that sounds: a multi's first child's.
    std::int32_t GetInstrument() const;

    // Identifiers equal, parameter values within 1e-5 under the same names,
    // texts and both slot lists equal. Logs the first differing parameter.
    bool operator==(const PresetData& other) const;
    bool operator!=(const PresetData& other) const { return !(*this == other); }

    std::map<std::string, float> mParamValues;
    std::map<std::string, std::string> mTextValues;
    PresetDataId mId;
    std::vector<PresetDataId> mSlotPresets;
    std::vector<std::vector<PresetDataId>> mSlotPresetLists;
};
} // namespace Quindel::JuceQuindelLib
