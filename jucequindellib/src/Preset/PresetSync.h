#pragma once

#include "Preset/PresetDataId.h"

#include <string>

namespace Quindel::JuceQuindelLib
{
// Makes the identifier's name and pack follow the file's name and folder;
// when they differ, the file is rewritten with them. Reading errors reach
// the caller; a file that cannot be rewritten is logged and left whole.
void SyncPresetIdWithPath(const std::string& path, PresetDataId& id);
} // namespace Quindel::JuceQuindelLib
