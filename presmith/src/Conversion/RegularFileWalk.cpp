#include "Conversion/RegularFileWalk.h"

#include <boost/filesystem/operations.hpp>

#include <algorithm>

namespace fs = boost::filesystem;

namespace Quindel
{
std::vector<fs::path> ListRegularFiles(const fs::path& folder)
{
    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator it(folder), end; it != end; ++it)
    {
        if (fs::is_regular_file(it->status()))
            files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}
} // namespace Quindel
