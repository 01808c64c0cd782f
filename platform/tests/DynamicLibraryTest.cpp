/*
 * Loads two small probe libraries through DynamicLibrary and checks lookup, replacement, failure
 * and release. Both export the same function with a different answer, so its result tells which
 * one is in use. Release is checked from outside the class, by asking the dynamic loader whether
 * the file is still resident.
 */
#include "platform/DynamicLibrary.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

using Quindel::Platform::DynamicLibrary;

namespace
{
bool IsResident(const char* path)
{
    // RTLD_NOLOAD loads nothing and gives a handle only for a library already resident. That
    // handle adds a reference, which must be closed or the check itself would keep the library
    // loaded.
    void* const handle = ::dlopen(path, RTLD_NOW | RTLD_NOLOAD);
    if (handle != nullptr)
        ::dlclose(handle);
    return handle != nullptr;
}
} // namespace

TEST(DynamicLibrary, ResolvesAnExportOfTheLoadedLibrary)
{
    DynamicLibrary library;
    ASSERT_TRUE(library.LoadLibrary(PROBE_ONE, false));
    const auto probe = library.GetFunction<int()>("ProbeValue");
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe(), 1);
    EXPECT_FALSE(library.GetFunction<int()>("NotExported"));
}

TEST(DynamicLibrary, LoadingAnotherLibraryReleasesTheFirst)
{
    DynamicLibrary library;
    ASSERT_TRUE(library.LoadLibrary(PROBE_ONE, false));
    ASSERT_TRUE(IsResident(PROBE_ONE));
    ASSERT_TRUE(library.LoadLibrary(PROBE_TWO, true));
    EXPECT_FALSE(IsResident(PROBE_ONE));
    EXPECT_EQ(library.GetFunction<int()>("ProbeValue")(), 2);
}

TEST(DynamicLibrary, MissingFileLeavesNothingLoaded)
{
    DynamicLibrary library;
    ASSERT_TRUE(library.LoadLibrary(PROBE_ONE, false));
    // A failed load still drops the library held before.
    EXPECT_FALSE(library.LoadLibrary("/nonexistent/veroz.dll", false));
    EXPECT_FALSE(library.IsLoaded());
    EXPECT_FALSE(IsResident(PROBE_ONE));
    EXPECT_FALSE(library.GetFunction<int()>("ProbeValue"));
}

TEST(DynamicLibrary, UnloadAndDestructionReleaseTheLibrary)
{
    {
        DynamicLibrary library;
        ASSERT_TRUE(library.LoadLibrary(PROBE_ONE, false));
        library.Unload();
        EXPECT_FALSE(library.IsLoaded());
        EXPECT_FALSE(IsResident(PROBE_ONE));
        // Left loaded on purpose, so that the destructor has to release it at the end of the
        // block.
        ASSERT_TRUE(library.LoadLibrary(PROBE_TWO, false));
    }
    EXPECT_FALSE(IsResident(PROBE_TWO));
}
