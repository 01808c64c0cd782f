#pragma once

#include "Preset/PresetData.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Quindel
{
// The save time of the preset file at path when it holds data, all but the
// save times (its own and its parts'): the result of a run that ended before
// its history named it.
// Nothing when the file differs or cannot be read as a preset.
std::optional<std::uint64_t> FindEarlierResult(const std::string& path, const JuceQuindelLib::PresetData& data);
} // namespace Quindel
