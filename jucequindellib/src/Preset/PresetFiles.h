#pragma once

#include "Preset/PresetData.h"

#include <string>

namespace Quindel::JuceQuindelLib
{
// Writes data as a preset file at path, then reads it back once and compares.
// The file at path is replaced only once the new one is whole: a failed write
// leaves it as it was. Never deletes what it wrote. Throws only file-system
// errors of the existence test and the folder creation.
bool SavePresetToFile(const std::string& path, const PresetData& data);
// As SavePresetToFile, telling a failure before the file was replaced (the
// file at path as it was, the cause logged) from a replaced file that fails
// its check. A path the calling FileSyncBatch knows missing is placed as a
// new file; when a file has taken it meanwhile, that one is replaced as an
// existing file.
PresetSaveResult SavePresetFile(const std::string& path, const PresetData& data);

// Reads a preset file into data; with fixNameFromPath the stored name and pack
// follow the file's name and folder. False (logged) on any error.
bool LoadPresetFromFile(const std::string& path, PresetData& data, bool fixNameFromPath);

// Reads only the identifier of a preset file.
bool ReadPresetDataId(const std::string& path, PresetDataId& id);

// The favourite flag of a factory preset, kept in
// <root>/"FactoryEdit"/<product>/<Factory or User>/<pack>/<name>".info",
// which is replaced as a preset file is.
bool SavePresetInfoFile(const std::string& presetPath, const PresetDataId& id);
bool LoadPresetInfoFile(const std::string& presetPath, PresetDataId& id);

// The ".info" path of a preset file path; throws std::invalid_argument when
// the path has fewer than four named components.
std::string GetPresetInfoFilePath(const std::string& presetPath);
} // namespace Quindel::JuceQuindelLib
