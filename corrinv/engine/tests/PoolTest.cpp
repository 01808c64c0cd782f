/*
 * Checks the fixed-size pools that modules and signal buffers come from. Each hands out its slots
 * until none is left, then gives nothing, and ignores the return of anything that is not in use.
 * The module pools keep a free list whose last returned slot goes out first.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/ModulePools.h"
#include "engine/OutputPort.h"
#include "engine/SignalBufferPool.h"

namespace corrinv
{
namespace
{

TEST(ModulePool, HandsOutEverySlotOnceThenNull)
{
    ModulePool<VoiceModuleWrapperB, 170> pool;
    std::set<void*> seen;
    for (int i = 0; i < 170; ++i)
    {
        void* object = pool.Allocate();
        ASSERT_NE(object, nullptr);
        // The set turns down an address it already holds, so this fails if a slot is given out
        // twice.
        EXPECT_TRUE(seen.insert(object).second);
    }
    EXPECT_EQ(pool.Allocate(), nullptr);
    EXPECT_EQ(pool.FreeCount(), 0);
}

TEST(ModulePool, ReusesTheLastFreedFirst)
{
    ModulePool<VoiceModuleWrapperA, 4> pool;
    void* a = pool.Allocate();
    void* b = pool.Allocate();
    // b is freed last and so heads the free list, with a behind it.
    pool.Free(a);
    pool.Free(b);
    EXPECT_EQ(pool.Allocate(), b);
    EXPECT_EQ(pool.Allocate(), a);
}

TEST(ModulePool, DoubleFreeAndForeignPointersChangeNothing)
{
    ModulePool<VoiceModuleWrapperA, 4> pool;
    void* a = pool.Allocate();
    pool.Allocate();
    pool.Free(a);
    pool.Free(a);
    int outside = 0;
    pool.Free(&outside);
    pool.Free(static_cast<char*>(a) + 1);
    // Two of the four slots were taken, and only the first Free counts: 2 + 1 = 3. The repeated
    // one, the outside address and the address one byte into a slot are ignored.
    EXPECT_EQ(pool.FreeCount(), 3);
    EXPECT_EQ(pool.Allocate(), a);
    // Had the second Free put the slot on the list twice, a would be handed out again here while
    // still in use.
    EXPECT_NE(pool.Allocate(), a);
}

TEST(ModulePool, DumpFreeListText)
{
    ModulePool<VoiceModuleWrapperC, 170> fresh;
    testing::internal::CaptureStdout();
    fresh.DumpFreeList();
    // At most ten entries of the free list are written before the -1, but the size counts all 170.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "[Free 0] - 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, -1 - size 170\n");

    ModulePool<VoiceModuleWrapperF, 5> small;
    void* first = small.Allocate();
    small.Allocate();
    small.Free(first);
    testing::internal::CaptureStdout();
    small.DumpFreeList();
    // Slots 0 and 1 were taken and 0 came back, so it leads the list and only 1 is absent.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "[Free 0] - 0, 2, 3, 4, -1 - size 4\n");
}

TEST(ModulePools, SevenPoolsWithTheirSizes)
{
    ModulePools pools;
    const int sizes[kModulePoolCount] = {64, 170, 170, 170, 170, 68, 5};
    for (int n = 0; n < kModulePoolCount; ++n)
        EXPECT_EQ(pools.Pool(n)->FreeCount(), sizes[n]) << n;
    EXPECT_EQ(pools.Pool(7), nullptr);
    EXPECT_EQ(pools.AllocateForType(45), nullptr); // PgHd has no pool
}

TEST(SignalBufferPool, The257thNewOutputFindsNoBufferUntilOneIsReleased)
{
    SignalBufferPool pool;
    static OutputPort ports[257];
    for (OutputPort& port : ports)
        port.Init(&pool);
    for (int i = 0; i < 256; ++i)
    {
        ports[i].Acquire();
        ASSERT_NE(ports[i].Buffer(), nullptr) << i;
    }
    ports[256].Acquire();
    EXPECT_EQ(ports[256].Buffer(), nullptr);
    // The reference is counted even though the pool had no buffer left, so a user of a port must
    // check Buffer() and not the count.
    EXPECT_EQ(ports[256].ReferenceCount(), 1);
    ports[3].Release();
    OutputPort late;
    late.Init(&pool);
    late.Acquire();
    EXPECT_NE(late.Buffer(), nullptr);
    late.Reset();
    for (OutputPort& port : ports)
        port.Reset();
    // Only a full count shows that each of the 256 buffers came back exactly once.
    EXPECT_EQ(pool.FreeCount(), 256);
}

TEST(SignalBufferPool, PushOfAFreeOrForeignNumberIsIgnored)
{
    SignalBufferPool pool;
    // In a new pool 5 is already free, while 300 and -1 lie outside the 256 buffers. That Pop then
    // gives 0 shows that 5 was not put on top.
    pool.Push(5);
    pool.Push(300);
    pool.Push(-1);
    EXPECT_EQ(pool.FreeCount(), 256);
    EXPECT_EQ(pool.Pop(), 0);
    EXPECT_EQ(pool.GetBuffer(256), nullptr);
}

} // namespace
} // namespace corrinv
