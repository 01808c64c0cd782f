/*
 * Asks the dynamic linker which module holds an address and makes its file name absolute, falling
 * back to the executable behind /proc/self/exe.
 */
#include "platform/ModulePath.h"

#include <climits>
#include <cstdlib>
#include <dlfcn.h>
#include <unistd.h>

namespace Quindel::Platform
{
namespace
{
std::string ExecutablePath()
{
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    // readlink writes no terminating null, so the length marks the end.
    return length > 0 ? std::string(buffer, static_cast<size_t>(length)) : std::string();
}

std::string Resolved(const char* path)
{
    char buffer[PATH_MAX];
    return ::realpath(path, buffer) != nullptr ? std::string(buffer) : std::string();
}
} // namespace

std::string GetModulePathOfAddress(const void* address)
{
    Dl_info info{};
    if (::dladdr(address, &info) == 0 || info.dli_fname == nullptr || info.dli_fname[0] == '\0')
        return ExecutablePath();
    // Empty when the linker's name leads to no existing file.
    const std::string path = Resolved(info.dli_fname);
    return path.empty() ? ExecutablePath() : path;
}
} // namespace Quindel::Platform
