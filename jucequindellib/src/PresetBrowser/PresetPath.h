#pragma once

#include <cstdint>
#include <string>

namespace Quindel::JuceQuindelLib
{
// The canonical absolute form of an existing preset file's path (resolved
// against the working folder), else the path as given; a drive letter is
// upper-cased. Preset rows are stored and looked up by this form.
std::string NormalizePresetPath(const std::string& path);

// False for the names the index passes over: those beginning with "." (two
// characters or more) are a pack folder's companions (".info"), and
// "<name>.saving<digits>" is the twin of a save that never finished; neither
// is a preset.
bool IsPresetFileName(const std::string& name);

// The file's last-write time in seconds since 1970; false when it cannot be read.
bool ReadFileWriteTime(const std::string& path, std::uint64_t& seconds);
} // namespace Quindel::JuceQuindelLib
