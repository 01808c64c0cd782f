#include "core/CSingleton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <stdexcept>
#include <thread>
#include <vector>

namespace
{
struct Counted : Quindel::CSingleton<Counted>
{
    static inline std::atomic<int> constructed{0};
    static inline std::atomic<int> destroyed{0};
    Counted()
    {
        ++constructed;
        // Widen the window in which a racing thread could construct a second one.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ~Counted() override { ++destroyed; }
};

struct Failing : Quindel::CSingleton<Failing>
{
    static inline int attempts = 0;
    Failing()
    {
        if (++attempts == 1)
            throw std::runtime_error("first construction fails");
    }
};
} // namespace

TEST(CSingleton, RacingThreadsConstructExactlyOneInstance)
{
    Counted::Kill();
    Counted::constructed = 0;
    std::vector<std::thread> threads;
    std::vector<Counted*> seen(16, nullptr);
    std::atomic<bool> go{false};
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back(
            [&, i]
            {
                while (!go)
                    std::this_thread::yield();
                seen[i] = Counted::GetInstance();
            });
    go = true;
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(Counted::constructed, 1);
    for (Counted* instance : seen)
        EXPECT_EQ(instance, seen.front());
}

TEST(CSingleton, KillThenGetInstanceConstructsAnew)
{
    Counted::Kill();
    Counted::Kill(); // no instance: nothing happens
    Counted::constructed = 0;
    Counted::destroyed = 0;
    Counted::GetInstance();
    Counted::Kill();
    EXPECT_EQ(Counted::destroyed, 1);
    Counted::GetInstance();
    EXPECT_EQ(Counted::constructed, 2);
    Counted::Kill();
}

TEST(CSingleton, ThrowingConstructorLeavesNoInstanceAndLaterCallRetries)
{
    EXPECT_THROW(Failing::GetInstance(), std::runtime_error);
    Failing* instance = nullptr;
    EXPECT_NO_THROW(instance = Failing::GetInstance());
    EXPECT_NE(instance, nullptr);
    EXPECT_EQ(Failing::attempts, 2);
    Failing::Kill();
}

namespace
{
// Two singletons, the outer ending the inner in its destructor, as the look
// and feel ends the fonts and colours. Named in both orders below, so that at
// exit one inner instance is ended before its outer one.
template <int Pair>
struct Inner : Quindel::CSingleton<Inner<Pair>>
{
    static inline int alive = 0;
    Inner() { ++alive; }
    ~Inner() override
    {
        if (--alive < 0)
            std::_Exit(3);
    }
};

template <int Pair>
struct Outer : Quindel::CSingleton<Outer<Pair>>
{
    ~Outer() override
    {
        // An instance ended at exit is never handed out again: this one is alive.
        Inner<Pair>::GetInstance();
        if (Inner<Pair>::alive != 1)
            std::_Exit(4);
        Inner<Pair>::Kill();
        if (Inner<Pair>::alive != 0)
            std::_Exit(5);
    }
};

[[noreturn]] void LeaveSingletonsAliveAndExit()
{
    Inner<1>::GetInstance();
    Outer<1>::GetInstance();
    Outer<2>::GetInstance();
    Inner<2>::GetInstance();
    std::exit(0);
}
} // namespace

TEST(CSingleton, InstancesAliveAtExitEndInAnyOrder)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(LeaveSingletonsAliveAndExit(), ::testing::ExitedWithCode(0), "");
}
