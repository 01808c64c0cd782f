#pragma once

#include <boost/filesystem/path.hpp>

#include <functional>
#include <vector>

namespace Quindel
{
// Calls visit with every regular file below folder, at any depth, in the
// order the folders list them. The listing tells each entry's type, so only a
// link is asked for the status of what it points at. Directory links are not
// followed. File-system errors of the walk are thrown.
void ForEachRegularFile(const boost::filesystem::path& folder,
                        const std::function<void(const boost::filesystem::path&)>& visit);

// Every regular file below folder, at any depth, sorted by path so that scans
// list presets in the same order on every system. Directory links are not
// followed. File-system errors of the walk are thrown.
std::vector<boost::filesystem::path> ListRegularFiles(const boost::filesystem::path& folder);
} // namespace Quindel
