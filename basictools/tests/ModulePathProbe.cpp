/*
 * Exports an unmangled function, so dlsym can find it, that copies the library's own path into the
 * caller's buffer.
 */
#include "core/PathHelpers.h"

#include <cstring>

extern "C" __attribute__((visibility("default"))) void ProbeModulePath(char* out, unsigned size)
{
    const std::string path = Quindel::GetDyLibFullPath();
    std::strncpy(out, path.c_str(), size - 1);
    out[size - 1] = '\0';
}
