// Damaged states and programs from outside, and callers that post while nothing renders: the
// engine keeps sounding finite samples, never crashes and never stalls a call.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "EffectSlotFixture.h"
#include "ProgramModelFixture.h"
#include "engine/EffectSlotModule.h"
#include "engine/KernelMessage.h"
#include "engine/ModuleDispatch.h"
#include "engine/ModuleTypes.h"

namespace corrinv
{
namespace
{

using Clock = std::chrono::steady_clock;

constexpr int kSampleRate = 44100;
constexpr int kBlocksPerSecond = kSampleRate / 32;
constexpr int kSlotWords = 40;
constexpr int kHostedTypeWord = 11;
constexpr int kHostedSyncWord = 10 + 18; // the delay's sync, as the slot's parameter
// Far above one block, even under the sanitizers, and below the poster's 50 ms wait.
constexpr auto kCallBound = std::chrono::milliseconds(40);

// A block's cost is the CPU time of the rendering thread: on a loaded machine the wall clock
// also counts the time the thread waited to be scheduled.
std::chrono::nanoseconds ThreadCpuTime()
{
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// Types a slot cannot host: vocabulary types without behaviour, the slot's own type, line
// effects, and numbers outside the vocabulary.
const int kUnhostableTypes[] = {2, 23, 25, 30, 36, 39, 41, 13, 32, 49, 0, 63, 64, 200, 255};

class DamagedState : public testing::Test
{
protected:
    void SetUp() override
    {
        // Oscillators seed their phase from the counter: read at the block's start, every
        // run renders the same samples, however long the thread waited to be scheduled.
        kernel.MutableContext().readPerformanceCounter = test::BlockStartCounter;
        test::SeedContext() = &kernel.Context();
        kernel.Initialize();
        model.Initialize();
        RenderBlocks(1);
    }
    void TearDown() override
    {
        kernel.Terminate();
        test::SeedContext() = nullptr;
    }

    // Renders blocks; every sample must be finite and every call bounded in time.
    void RenderBlocks(int blocks)
    {
        for (int b = 0; b < blocks; ++b)
        {
            float left[32] = {}, right[32] = {};
            float* outputs[2] = {left, right};
            const auto start = ThreadCpuTime();
            kernel.Process(nullptr, 0, 2, outputs, 32);
            const auto took = ThreadCpuTime() - start;
            ASSERT_LT(took, kCallBound) << "block " << b;
            blockPeak = 0.0f;
            for (int i = 0; i < 32; ++i)
            {
                ASSERT_TRUE(std::isfinite(left[i]) && std::isfinite(right[i])) << "block " << b << " frame " << i;
                peak = std::max(peak, std::fabs(left[i]));
                last = std::fabs(left[i]) + std::fabs(right[i]);
                blockPeak = std::max(blockPeak, last);
            }
        }
    }

    // Ten seconds with a chord held for the first five.
    void RenderTenSecondsOfNotes()
    {
        for (int key : {48, 60, 64, 67})
            kernel.HandleNote(0x90, key, 100);
        RenderBlocks(5 * kBlocksPerSecond);
        for (int key : {48, 60, 64, 67})
            kernel.HandleNote(0x80, key, 0);
        RenderBlocks(5 * kBlocksPerSecond);
    }

    // The model's block of slot 0..2.
    int16_t* SlotWords(int slot)
    {
        int count = 0;
        return model.GetModuleParameters(0, 35 + slot, &count);
    }

    int HostedType(int instance) const
    {
        return static_cast<const EffectSlotModule*>(kernel.TopPatchObject(instance))->hostedType;
    }

    CorrinVKernel kernel;
    CorrinKernelProgram model{&kernel};
    float peak = 0.0f;
    float last = 0.0f;
    // The loudest frame (both sides) of the last block rendered.
    float blockPeak = 0.0f;
};

TEST_F(DamagedState, AStateNamingTypesNoSlotCanHostLoadsBypassesWithALogLine)
{
    for (int type : kUnhostableTypes)
    {
        SCOPED_TRACE("type " + std::to_string(type));
        for (int slot = 0; slot < 3; ++slot)
        {
            model.SetEffectType(slot, 2);
            SlotWords(slot)[kHostedTypeWord] = static_cast<int16_t>(type << 8 | slot);
        }
        test::ByteInputStream in(test::Written(model, 0));
        testing::internal::CaptureStdout();
        ASSERT_EQ(model.ReadProgram(0, in), 0);
        const std::string log = testing::internal::GetCapturedStdout();
        for (int slot = 1; slot <= 3; ++slot)
            EXPECT_NE(log.find("Effect slot " + std::to_string(slot) + ": type " + std::to_string(type) +
                               " cannot be hosted, bypass loaded instead"),
                      std::string::npos)
                << log;
        RenderBlocks(2);
        EXPECT_EQ(HostedType(35), kTypeByps);
        EXPECT_EQ(HostedType(36), kTypeByps);
        EXPECT_EQ(model.GetEffectType(0), 0);
    }
    RenderTenSecondsOfNotes();
    EXPECT_GT(peak, 0.01f);
}

// The kernel checks what a command names as well, whoever posts it.
TEST_F(DamagedState, ASlotBlockOfAnyTypeHostsThatTypeOnlyWhenTheSlotCanHostIt)
{
    for (int type = 0; type < 256; ++type)
    {
        SCOPED_TRACE("type " + std::to_string(type));
        for (int instance : {35, 36})
        {
            std::vector<int16_t> block(kSlotWords, 0);
            block[kHostedTypeWord] = static_cast<int16_t>(type << 8);
            const KernelMessage message = KernelMessage::MakeModuleBlock(0, instance, block.data(), kSlotWords);
            kernel.PostMessage(message);
        }
        kernel.HandleNote(0x90, 60, 100);
        RenderBlocks(3);
        kernel.HandleNote(0x80, 60, 0);
        EXPECT_EQ(HostedType(35), IsHostableEffectType(type) ? type : kTypeByps);
        EXPECT_EQ(HostedType(36), IsHostableEffectType(type) ? type : kTypeByps);
    }
    RenderTenSecondsOfNotes();
}

// A slot whose pool is empty hosts nothing; the mixer ends its block there and the master
// pair is silent instead of holding (and the kernel amplifying) the previous block.
TEST_F(DamagedState, ASlotThatHostsNothingSilencesTheMasterInsteadOfGrowingIt)
{
    for (int slot : {0, 1})
    {
        SCOPED_TRACE("slot " + std::to_string(slot + 1));
        kernel.HandleNote(0x90, 60, 100);
        RenderBlocks(20);
        ASSERT_GT(peak, 0.01f);
        std::vector<void*> taken;
        ModulePoolBase* pool = kernel.Pools().Pool(ModuleTypePool(kTypeDlay));
        while (void* object = pool->Allocate())
            taken.push_back(object);
        std::vector<int16_t> block(kSlotWords, 0);
        block[kHostedTypeWord] = static_cast<int16_t>(kTypeDlay << 8);
        kernel.PostMessage(KernelMessage::MakeModuleBlock(0, 35 + slot, block.data(), kSlotWords));
        RenderBlocks(1);
        ASSERT_EQ(GetModuleOutput(kernel.TopPatchObject(35 + slot), 0), nullptr);
        RenderBlocks(10 * kBlocksPerSecond);
        EXPECT_EQ(last, 0.0f);
        for (void* object : taken)
            pool->Free(object);
        kernel.HandleNote(0x80, 60, 0);
        model.SetEffectType(slot, 0);
        peak = 0.0f;
    }
}

// Sync on at tempo 0 asks the delay for an infinite time: the echoes must survive it and come
// back at a real tempo.
TEST_F(DamagedState, TheDelayKeepsItsEchoesThroughATempoOfZeroWithSyncOn)
{
    model.SetEffectType(0, 2);
    SlotWords(0)[kHostedSyncWord] = 1;
    model.SendModule(0, 35);
    kernel.SetTempo(0.0f);
    RenderTenSecondsOfNotes();
    kernel.SetTempo(120.0f);
    kernel.HandleNote(0x90, 60, 100);
    RenderBlocks(kBlocksPerSecond / 4);
    kernel.HandleNote(0x80, 60, 0);
    // Two seconds after a quarter-second note, the delay's echoes still sound.
    RenderBlocks(2 * kBlocksPerSecond);
    float echoes = 0.0f;
    for (int b = 0; b < kBlocksPerSecond; ++b)
    {
        RenderBlocks(1);
        echoes = std::max(echoes, blockPeak);
    }
    EXPECT_GT(echoes, 1e-4f);
}

// A caller that posts while no thread renders (audio stopped after it once ran elsewhere)
// waits at most once, then makes room itself until rendering resumes.
TEST_F(DamagedState, PostsWithNoThreadRenderingNeverStall)
{
    std::thread([this] { RenderBlocks(1); }).join();
    int slowCalls = 0;
    const auto start = Clock::now();
    for (int n = 0; n < 1200; ++n)
    {
        const auto before = Clock::now();
        model.SetModuleParameter(1, 5, 7, static_cast<int16_t>(n), -1, -1);
        if (Clock::now() - before >= kCallBound)
            ++slowCalls;
    }
    EXPECT_LE(slowCalls, 1);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(2));
    // Rendering resumes on this thread and takes what is still queued.
    RenderBlocks(10);
    EXPECT_EQ(kernel.PendingMessageCount(), 0);
    RenderTenSecondsOfNotes();
}

} // namespace
} // namespace corrinv
