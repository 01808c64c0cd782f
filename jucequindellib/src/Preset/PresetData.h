#pragma once

#include "Preset/PresetDataId.h"

#include <map>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
// One preset: its normalised parameter values, text values, identifier and,
// for a multi, the identifiers of its parts.
class PresetData
{
public:
    // Writes the preset under root and checks it by reading it back; refuses
    // a preset without name or pack.
    bool Save(const std::string& root) const;

    // Removes the preset's file under root; only a regular file is removed.
    bool Delete(const std::string& root) const;

    std::string ToString() const { return mId.ToString(); }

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
