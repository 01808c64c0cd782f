#include "UpdateManager/CopyToFolder.h"

namespace Quindel::UpdateManager
{
namespace fs = std::filesystem;

namespace
{
// Copies one entry without its contents; false for a kind that cannot be copied.
bool CopyEntry(const fs::path& source, const fs::path& destination, const fs::file_status& status,
               std::error_code& error)
{
    if (fs::is_symlink(status))
        fs::copy_symlink(source, destination, error);
    else if (fs::is_regular_file(status))
        fs::copy_file(source, destination, fs::copy_options::none, error);
    else if (fs::is_directory(status))
        fs::create_directory(destination, error);
    else
        return false;
    return !error;
}
} // namespace

bool CopyToFolder(const fs::path& source, const fs::path& folder)
{
    std::error_code error;
    const fs::path destination = folder / source.filename();
    const fs::file_status existing = fs::symlink_status(destination, error);
    if (existing.type() == fs::file_type::not_found)
        error.clear();
    else if (!error)
        fs::remove_all(destination, error);
    if (error)
        return false;
    const fs::file_status status = fs::symlink_status(source, error);
    if (error || !CopyEntry(source, destination, status, error))
        return false;
    if (fs::is_directory(status))
    {
        // The entries' own results are not examined; a listing error is.
        for (fs::directory_iterator entry(source, error), end; !error && entry != end; entry.increment(error))
            CopyToFolder(entry->path(), destination);
    }
    return !error;
}
} // namespace Quindel::UpdateManager
