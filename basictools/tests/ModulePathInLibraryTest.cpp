/*
 * Loads the probe library at run time and checks that the path it reports is the library's own
 * file, not the running test program.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <filesystem>

TEST(ModulePath, SharedLibraryReportsItsOwnFileNotTheExecutable)
{
    void* library = ::dlopen(MODULE_PATH_PROBE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << ::dlerror();
    using Probe = void (*)(char*, unsigned);
    auto probe = reinterpret_cast<Probe>(::dlsym(library, "ProbeModulePath"));
    ASSERT_NE(probe, nullptr);
    char path[4096] = {};
    probe(path, sizeof(path));
    EXPECT_EQ(std::filesystem::path(path), std::filesystem::canonical(MODULE_PATH_PROBE));
    ::dlclose(library);
}
