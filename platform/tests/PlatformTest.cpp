/*
 * Exercises four small parts of the platform layer: the floating-point control word, thread ids,
 * the wall clock and the known folders. The tests share no fixture. Those that change state of the
 * thread or the process either put it back afterwards or do their work on a thread of their own.
 */
#include "platform/Clock.h"
#include "platform/FloatingPoint.h"
#include "platform/KnownFolders.h"
#include "platform/ThreadId.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

using namespace Quindel::Platform;

TEST(FloatingPoint, ScopedFlushSetsFlushToZeroAndRestoresTheSavedWord)
{
    const std::uint32_t before = GetFloatingPointControl();
    {
        const ScopedFlushDenormals flush;
        EXPECT_TRUE(AreDenormalsFlushed());
        // Both this value and the product, about 1e-41, lie below the smallest normal float, about
        // 1.18e-38. Volatile makes the multiplication happen at run time, under the control word
        // then in force, instead of being folded by the compiler.
        volatile float tiny = 1e-38f;
        volatile float result = tiny * 1e-3f; // a denormal result
        EXPECT_EQ(result, 0.0f);
    }
    EXPECT_EQ(GetFloatingPointControl(), before);
    // The same product must survive now that the guard is gone.
    volatile float tiny = 1e-38f;
    volatile float result = tiny * 1e-3f;
    EXPECT_GT(result, 0.0f);
}

TEST(FloatingPoint, ScopedFlushCanEndWithTheDefaultDenormalControl)
{
    constexpr std::uint32_t kFlushBits = 0x8040;
    constexpr std::uint32_t kRoundUp = 0x4000;
    std::uint32_t after = 0;
    // The control word belongs to a thread, so the changed rounding ends with this one and does
    // not reach other tests.
    std::thread(
        [&]
        {
            // The flush bits are already on when the guard saves the word, so merely restoring it
            // would leave them on.
            SetFloatingPointControl(kDefaultFloatingPointControl | kFlushBits | kRoundUp);
            {
                const ScopedFlushDenormals flush(ScopedFlushDenormals::OnExit::kDefaultDenormals);
                EXPECT_TRUE(AreDenormalsFlushed());
            }
            after = GetFloatingPointControl();
        })
        .join();
    // The flush bits must be gone and the rounding mode kept. The low six bits are left out of the
    // comparison.
    EXPECT_EQ(after & ~0x3Fu, kDefaultFloatingPointControl | kRoundUp);
}

TEST(ThreadId, DiffersBetweenThreads)
{
    const auto mine = GetCurrentThreadId();
    std::uint32_t other = 0;
    std::thread([&] { other = GetCurrentThreadId(); }).join();
    EXPECT_NE(mine, 0u);
    EXPECT_NE(mine, other);
}

TEST(Clock, TicksAreHundredNanosecondsSince1970)
{
    const auto seconds = GetWallClockSeconds();
    const auto ticks = GetWallClockTicks();
    // Ten million ticks of 100 ns make a second. The tolerance covers the time between the two
    // readings and the cut-off fraction.
    EXPECT_NEAR(static_cast<double>(ticks) / 1e7, static_cast<double>(seconds), 2.0);
    // Two clocks that both gave 0 would agree above, so the value itself is checked too.
    EXPECT_GT(seconds, 1'700'000'000u);
}

TEST(KnownFolders, EveryFolderHasAnOverrideVariable)
{
    for (auto folder : {KnownFolder::ProgramData, KnownFolder::ProgramFilesX86, KnownFolder::ProgramFilesX64,
                        KnownFolder::Downloads, KnownFolder::Desktop, KnownFolder::Documents,
                        KnownFolder::RoamingAppData, KnownFolder::Temp, KnownFolder::Profile})
    {
        const std::string variable = std::string("QUINDEL_FOLDER_") + GetKnownFolderName(folder);
        ::setenv(variable.c_str(), "/tmp", 1);
        EXPECT_EQ(GetKnownFolder(folder), std::optional<std::string>("/tmp")) << variable;
        ::unsetenv(variable.c_str());
    }
}

// The 64-bit program folder is refused to this program unless it is given;
// the profile is the home folder.
TEST(KnownFolders, ProgramFilesX64HasNoDefaultAndProfileIsHome)
{
    ::unsetenv("QUINDEL_FOLDER_PROGRAMFILESX64");
    ::unsetenv("QUINDEL_FOLDER_PROFILE");
    EXPECT_EQ(GetKnownFolder(KnownFolder::ProgramFilesX64), std::nullopt);

    const char* home = std::getenv("HOME");
    // Copied before setenv replaces the variable the pointer came from.
    const std::string saved = home != nullptr ? home : "";
    ::setenv("HOME", "/tmp/", 1);
    // The trailing slash of HOME is taken off.
    EXPECT_EQ(GetKnownFolder(KnownFolder::Profile), std::optional<std::string>("/tmp"));
    if (home != nullptr)
        ::setenv("HOME", saved.c_str(), 1);
    else
        ::unsetenv("HOME");
}
