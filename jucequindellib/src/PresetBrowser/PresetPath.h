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
// characters or more), a pack folder's companions (".info") and the twins of
// saves under way or never finished, are no presets. Any other name is one,
// whatever it ends with ("Lead.saving0", "Bass.tmp").
bool IsPresetFileName(const std::string& name);

// The file's last-write time in seconds since 1970; false when it cannot be read.
bool ReadFileWriteTime(const std::string& path, std::uint64_t& seconds);
} // namespace Quindel::JuceQuindelLib
