#pragma once

#include "Preset/PresetDataId.h"

#include <cstdint>
#include <string>

namespace Quindel::JuceQuindelLib
{
// One row of the last search: the preset, its key in Preset_Id and its file.
struct PresetResult
{
    const PresetDataId& GetPresetDataId() const { return mPreset; }

    PresetDataId mPreset;
    std::int32_t mKey = 0;
    std::string mFilePath;
};
} // namespace Quindel::JuceQuindelLib
