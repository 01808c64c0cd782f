/*
 * Swaps a leading placeholder for the system folder it stands for, using a fixed table of exact
 * texts.
 */
#include "UpdateManager/PathPlaceholders.h"

#include "core/PathHelpers.h"

#include <utility>

namespace Quindel::UpdateManager
{
namespace
{
const std::pair<const char*, KnownFolder> kPlaceholders[] = {
    {"<pf86>", KnownFolder::ProgramFilesX86},
    {"<pf64>", KnownFolder::ProgramFilesX64},
    {"<data>", KnownFolder::ProgramData},
    {"<user>", KnownFolder::Profile},
};
} // namespace

std::string ExpandPathPlaceholders(const std::string& path)
{
    if (path.empty() || path.front() != '<')
        return path;
    const std::size_t end = path.find('>');
    if (end == std::string::npos)
        return path;
    // The closing bracket belongs to the placeholder: "<data>\x" has it at index 5, which gives
    // "<data>" here and leaves "\x" to follow the folder.
    const std::string placeholder = path.substr(0, end + 1);
    for (const auto& [text, folder] : kPlaceholders)
    {
        std::string location;
        if (placeholder == text && GetKnownFolderPath(folder, location))
            return location + path.substr(end + 1);
    }
    return path;
}
} // namespace Quindel::UpdateManager
