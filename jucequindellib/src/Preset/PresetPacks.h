#pragma once

#include "Preset/PresetData.h"

#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
// Preset packs: zip archives of stored files named pack + "/" + name, each
// holding a preset's text archive as a preset file holds it.

// Writes the presets in their order, a second one of the same pack and name
// left out, and one whose pack or name is not a plain file name left out and
// logged. The pack is built in memory and replaces what is at path only once
// it is whole; a folder at path is refused. False when nothing was written.
bool ExportPresets(const std::string& path, const std::vector<PresetData>& presets);

// Reads the presets of a pack in the order of its file names. Not a regular
// file: logged, an empty list. A malformed pack or a file that is no preset
// archive throws (CException or the archive library's exception).
std::vector<PresetData> ImportPresets(const std::string& path);
} // namespace Quindel::JuceQuindelLib
