/*
 * Brings preset paths to one stored form, tells preset files from dot files by name, and reads
 * write times, reporting file system errors through error codes instead of exceptions.
 */
#include "PresetBrowser/PresetPath.h"

#include "core/PathHelpers.h"

#include <boost/filesystem.hpp>

namespace Quindel::JuceQuindelLib
{
std::string NormalizePresetPath(const std::string& path)
{
    boost::system::error_code error;
    const boost::filesystem::path canonical = boost::filesystem::canonical(path, error);
    std::string normalized = error ? path : canonical.string();
    NormalizeDriveLetter(normalized);
    return normalized;
}

bool IsPresetFileName(const std::string& name)
{
    // The size test guards the index and lets a lone "." pass.
    return !(name.size() >= 2 && name[0] == '.');
}

bool ReadFileWriteTime(const std::string& path, std::uint64_t& seconds)
{
    boost::system::error_code error;
    const std::time_t time = boost::filesystem::last_write_time(path, error);
    // A time before 1970 would wrap to a huge unsigned number.
    if (error || time < 0)
        return false;
    seconds = static_cast<std::uint64_t>(time);
    return true;
}
} // namespace Quindel::JuceQuindelLib
