#pragma once

#include <cstdint>
#include <string>

namespace Quindel::JuceQuindelLib
{
// The canonical absolute form of an existing preset file's path (resolved
// against the working folder), else the path as given; a drive letter is
// upper-cased. Preset rows are stored and looked up by this form.
std::string NormalizePresetPath(const std::string& path);

// The file's last-write time in seconds since 1970; false when it cannot be read.
bool ReadFileWriteTime(const std::string& path, std::uint64_t& seconds);
} // namespace Quindel::JuceQuindelLib
