#pragma once

#include <functional>

namespace Quindel::Platform
{
// Loads a shared library at run time and resolves its exports by name.
class DynamicLibrary
{
public:
    DynamicLibrary() = default;
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;
    ~DynamicLibrary();

    // Releases a library loaded before, then loads path (symbols resolved at
    // once, kept local to the library). True when it is loaded. The flag is
    // accepted for the callers' sake and not used.
    bool LoadLibrary(const char* path, bool flag = false);

    // The export of that name as a function of the given signature; empty
    // when the name is not exported or nothing is loaded.
    template <typename Signature>
    std::function<Signature> GetFunction(const char* name, bool = false) const
    {
        void* const symbol = GetSymbol(name);
        if (symbol == nullptr)
            return {};
        return std::function<Signature>(reinterpret_cast<Signature*>(symbol));
    }

    void Unload();
    bool IsLoaded() const { return mHandle != nullptr; }

private:
    void* GetSymbol(const char* name) const;

    void* mHandle = nullptr;
};
} // namespace Quindel::Platform
