/*
 * Creates the folder when it is missing and then judges what stands at the path, so a folder just
 * made and one found there pass the same checks.
 */
#include "platform/PrivateFolder.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace Quindel::Platform
{
namespace
{
// The error text must be empty on entry, because the result is read from it.
bool CheckExisting(const std::string& path, std::string& error)
{
    struct stat status
    {
    };
    // lstat looks at a link itself, so a link to a folder is refused as not a folder.
    if (::lstat(path.c_str(), &status) != 0)
    {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    if (!S_ISDIR(status.st_mode))
        error = path + " is not a folder";
    else if (status.st_uid != ::geteuid())
        error = path + " belongs to another user";
    else if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        error = path + " is writable by other users";
    return error.empty();
}
} // namespace

bool EnsurePrivateFolder(const std::string& path, std::string& error)
{
    error.clear();
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    std::error_code code;
    if (!parent.empty())
        std::filesystem::create_directories(parent, code);
    if (code)
    {
        error = parent.string() + ": " + code.message();
        return false;
    }
    // A name that exists already is no failure yet; the check below decides whether it will do.
    if (::mkdir(path.c_str(), S_IRWXU) != 0 && errno != EEXIST)
    {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    return CheckExisting(path, error);
}
} // namespace Quindel::Platform
