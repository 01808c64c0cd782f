#pragma once

#include <boost/filesystem/path.hpp>

#include <vector>

namespace Quindel
{
// Every regular file below folder, at any depth, sorted by path so that scans
// list presets in the same order on every system. Directory links are not
// followed. File-system errors of the walk are thrown.
std::vector<boost::filesystem::path> ListRegularFiles(const boost::filesystem::path& folder);
} // namespace Quindel
