#pragma once

#include "Preset/PresetDataId.h"

#include <functional>
#include <string>

namespace Quindel
{
// Appends "_1", "_2", ... to the identifier's name until isFree accepts the
// path under productFolder that the name gives, and answers the number
// appended; the name stays unchanged (0) when isFree accepts its path at once.
unsigned NumberPresetName(const std::string& productFolder, JuceQuindelLib::PresetDataId& id,
                          const std::function<bool(const std::string& path)>& isFree);

// Appends "_1", "_2", ... to the identifier's name until no file exists at its
// path under productFolder, or until isEarlierResult accepts the file at the
// path reached: then the name stays on that file and the answer is true.
// Inside a FileSyncBatch the batch learns that a free path found is free, so
// that the save which follows does not test it again.
bool MakeUniquePresetName(const std::string& productFolder, JuceQuindelLib::PresetDataId& id,
                          const std::function<bool(const std::string& path)>& isEarlierResult);
} // namespace Quindel
