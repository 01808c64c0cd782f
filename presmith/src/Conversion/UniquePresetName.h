#pragma once

#include "Preset/PresetDataId.h"

#include <string>

namespace Quindel
{
// Appends "_1", "_2", ... to the identifier's name until no file exists at its
// path under productFolder. Inside a FileSyncBatch the batch learns that the
// path found is free, so that the save which follows does not test it again.
void MakeUniquePresetName(const std::string& productFolder, JuceQuindelLib::PresetDataId& id);
} // namespace Quindel
