#include "Conversion/RegularFileWalk.h"

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <string>

namespace fs = boost::filesystem;

namespace Quindel
{
void ForEachRegularFile(const fs::path& folder, const std::function<void(const fs::path&)>& visit)
{
    for (const std::filesystem::directory_entry& entry : std::filesystem::recursive_directory_iterator(folder.string()))
    {
        if (entry.is_regular_file())
            visit(fs::path(entry.path().string()));
    }
}

std::vector<fs::path> ListRegularFiles(const fs::path& folder)
{
    std::vector<fs::path> files;
    ForEachRegularFile(folder, [&files](const fs::path& file) { files.push_back(file); });
    // Paths compare element by element. Every file lies below folder, joined
    // by single separators, so that order is the order of the texts with the
    // separator below every other character: one key per file instead of
    // walking both paths' elements at every comparison.
    std::vector<std::string> keys;
    keys.reserve(files.size());
    for (const fs::path& file : files)
    {
        std::string key = file.string();
        std::replace(key.begin(), key.end(), '/', '\0');
        keys.push_back(std::move(key));
    }
    std::vector<std::size_t> order(files.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    std::vector<fs::path> sorted;
    sorted.reserve(files.size());
    for (const std::size_t index : order)
        sorted.push_back(std::move(files[index]));
    return sorted;
}
} // namespace Quindel
