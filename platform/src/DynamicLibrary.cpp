/*
 * Wraps the dlopen family of calls around one handle, which is null whenever nothing is loaded.
 */
#include "platform/DynamicLibrary.h"

#include <dlfcn.h>

namespace Quindel::Platform
{
DynamicLibrary::~DynamicLibrary()
{
    Unload();
}

bool DynamicLibrary::LoadLibrary(const char* path, bool)
{
    // Done before loading, so a failed load leaves nothing loaded, and functions taken from the
    // earlier library must no longer be called.
    Unload();
    mHandle = ::dlopen(path, RTLD_NOW | RTLD_LOCAL);
    return mHandle != nullptr;
}

void DynamicLibrary::Unload()
{
    if (mHandle != nullptr)
        ::dlclose(mHandle);
    mHandle = nullptr;
}

void* DynamicLibrary::GetSymbol(const char* name) const
{
    return mHandle != nullptr ? ::dlsym(mHandle, name) : nullptr;
}
} // namespace Quindel::Platform
