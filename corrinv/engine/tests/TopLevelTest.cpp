/*
 * Drives a whole kernel through its top-level patch and checks what comes out: the stereo master,
 * the trigger gate, the pool counts and the started parts. TargetKernel stands in for the voices
 * by filling the parts' render targets just before the base post-render step, so a test can
 * predict the output sample by sample. Tests change settings by executing whole module blocks or
 * single parameter commands, then render one 32-sample block and read the results. Commands run
 * through ExecuteCommands have taken effect by the next Render, which the expected values rely on.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TestKernel.h"
#include "engine/KeyTriggerModule.h"
#include "engine/ModuleDispatch.h"
#include "engine/ModuleTypes.h"
#include "engine/MultiSettings.h"

namespace corrinv
{
namespace
{

// Writes known samples into the parts' render targets, as voices would.
class TargetKernel : public CorrinVKernel
{
public:
    TargetKernel() { Initialize(); }
    ~TargetKernel() override { Terminate(); }
    // The targets are filled before the base call, so the work the base does in this step already
    // sees this block's samples.
    void PostRender() override
    {
        float* const* targets = GetRenderTargets();
        // Targets 0 and 1 are left and right of part 1, 8 and 9 those of part 2; the master tests
        // below sum them in these pairs.
        for (int t : {0, 1, 8, 9})
            if (targets[t] != nullptr)
                for (int i = 0; i < 32; ++i)
                    targets[t][i] = Sample(t, i);
        CorrinVKernel::PostRender();
    }
    // The value depends on both target and position and is never zero, so a swapped channel, a
    // shifted block or a silent part changes the result. Target 0 starts at 0.003 and target 8 at
    // 0.027.
    static float Sample(int target, int i) { return 0.001f * static_cast<float>((target + 1) * (i + 3)); }

    void Render(float* left, float* right)
    {
        float* outputs[2] = {left, right};
        Process(nullptr, 0, 2, outputs, 32);
    }

    void LoadMixer(const std::vector<std::pair<int, int>>& parameters)
    {
        // Replaces the whole mixer block: an index missing from the list is sent as 0, not left at
        // its former value. Where an index occurs twice, the later pair wins.
        std::vector<int16_t> block(29, 0);
        for (const auto& [p, v] : parameters)
            block[static_cast<size_t>(p)] = static_cast<int16_t>(v);
        const KernelMessage m = KernelMessage::MakeModuleBlock(0, 34, block.data(), 29);
        ExecuteCommands(m.words, m.wordCount);
    }
};

const std::vector<std::pair<int, int>> kPassThrough = {{7, 16384},  {11, 16384}, {8, 16384},  {12, 16384},
                                                       {23, 16384}, {24, 16384}, {27, 16384}, {28, 16384}};

// The positions are sorted before the comparison, so this pins which modules the top patch
// processes, not the sequence they run in. The slots must already have an output with one
// reference before any block is loaded.
TEST(TopLevel, TopPatchOrderAndMasterBuffers)
{
    TargetKernel kernel;
    EXPECT_EQ(kernel.BuildStatus(), 0);
    const ModuleManager& top = kernel.TopManager();
    ASSERT_EQ(top.Count(), 16);
    std::vector<int> order;
    for (int p = 0; p < top.ModuleCount(); ++p)
        order.push_back(top.ModuleAt(p));
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, (std::vector<int>{34, 35, 36, 37, 39}));
    for (int slot = 35; slot <= 37; ++slot)
    {
        ASSERT_NE(GetModuleOutput(kernel.TopPatchObject(slot), 0), nullptr) << slot;
        EXPECT_EQ(GetModuleOutput(kernel.TopPatchObject(slot), 0)->ReferenceCount(), 1);
    }
}

TEST(TopLevel, MasterIsBothPartsThroughBypassedSlots)
{
    TargetKernel kernel;
    kernel.LoadMixer(kPassThrough);
    float left[32], right[32];
    kernel.Render(left, right);
    // 2.8183829 is 10^(9/20), a gain of 9 dB. At i = 0 the left output is (0.003 + 0.027) x
    // 2.8183829, about 0.0846.
    for (int i = 0; i < 32; ++i)
    {
        EXPECT_FLOAT_EQ(left[i], (TargetKernel::Sample(0, i) + TargetKernel::Sample(8, i)) * 2.8183829f) << i;
        EXPECT_FLOAT_EQ(right[i], (TargetKernel::Sample(1, i) + TargetKernel::Sample(9, i)) * 2.8183829f) << i;
    }
}

TEST(TopLevel, PartLevelZeroSilencesItsSends)
{
    TargetKernel kernel;
    auto parameters = kPassThrough;
    // With 9 and 10 raised as well, part 1 would still reach the master through these paths if its
    // level did not act on them.
    parameters.push_back({9, 16384});
    parameters.push_back({10, 16384});
    // Index 0 here is the position in the list, not in the block; the entry for word 7 must stay
    // first in kPassThrough for this to hit the right one.
    parameters[0] = {7, 0}; // part 1 level
    kernel.LoadMixer(parameters);
    float left[32], right[32];
    kernel.Render(left, right);
    for (int i = 0; i < 32; ++i)
        EXPECT_FLOAT_EQ(left[i], TargetKernel::Sample(8, i) * 2.8183829f) << i;
}

TEST(TopLevel, KeyTriggerGateStates)
{
    TargetKernel kernel;
    auto gate = [&] { return GetModuleOutput(kernel.TopPatchObject(32), 0)->Gate(); };
    float left[32], right[32];
    std::vector<int> seen;
    // The gate gives 1 for the block where the trigger rises, 2 while it is held, 3 for the block
    // where it falls and 0 after that. The repeated 16384 and 0 show that 1 and 3 last one block.
    const int16_t triggers[] = {0, 16384, 16384, 0, 0};
    for (int16_t t : triggers)
    {
        const KernelMessage m = KernelMessage::MakeModuleParameter(0, 32, 5, t, -1);
        kernel.ExecuteCommands(m.words, m.wordCount);
        kernel.Render(left, right);
        seen.push_back(gate());
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 0}));
    kernel.TopTriggerOn();
    kernel.Render(left, right);
    EXPECT_EQ(gate(), 1);
    kernel.Render(left, right);
    EXPECT_EQ(gate(), 2);
    // Sent while the gate is held at 2. A changed value of 14745 starts a new 1, whereas the
    // repeated 16384 in the loop above moved on to 2.
    const KernelMessage higher = KernelMessage::MakeModuleParameter(0, 32, 5, static_cast<int16_t>(0.9 * 16384), -1);
    kernel.ExecuteCommands(higher.words, higher.wordCount);
    kernel.Render(left, right);
    EXPECT_EQ(gate(), 1);
    // The start values -1 and 11 differ from what parameter 5 reports, so they reveal whether the
    // call wrote anything. They are set again before parameter 4, which must leave both untouched.
    float display = -1.0f;
    int unit = 11;
    kernel.SetTopModuleParameter(32, 5, 16384, &display, &unit);
    EXPECT_EQ(unit, 8);
    EXPECT_FLOAT_EQ(display, 1.0f);
    display = -1.0f;
    unit = 11;
    kernel.SetTopModuleParameter(32, 4, 16384, &display, &unit);
    EXPECT_EQ(unit, 11);
    EXPECT_FLOAT_EQ(display, -1.0f);
}

KernelMessage SlotBlock(int instance, int hostedType)
{
    std::vector<int16_t> block(40, 0);
    // The hosted type sits in the high byte of word 11, so type 5 would be stored as 0x0500; the
    // low byte stays 0.
    block[11] = static_cast<int16_t>(hostedType << 8);
    return KernelMessage::MakeModuleBlock(0, instance, block.data(), 40);
}

TEST(TopLevel, SlotReloadSwapsItsHostedModule)
{
    TargetKernel kernel;
    const int freeA = kernel.Pools().Pool(1)->FreeCount();
    const int freeF = kernel.Pools().Pool(6)->FreeCount();
    KernelMessage delay = SlotBlock(35, kTypeDlay);
    kernel.ExecuteCommands(delay.words, delay.wordCount);
    // Swapping bypass for delay gives one block back to pool 1 and takes one from pool 6. The swap
    // back must restore both counts, which shows that neither direction leaks a block.
    EXPECT_EQ(kernel.Pools().Pool(1)->FreeCount(), freeA + 1);
    EXPECT_EQ(kernel.Pools().Pool(6)->FreeCount(), freeF - 1);
    KernelMessage bypass = SlotBlock(35, kTypeByps);
    kernel.ExecuteCommands(bypass.words, bypass.wordCount);
    EXPECT_EQ(kernel.Pools().Pool(6)->FreeCount(), freeF);
    EXPECT_EQ(kernel.Pools().Pool(1)->FreeCount(), freeA);
    // The hosted module has been replaced twice by now, yet the slot's outputs must still have a
    // buffer and a single reference, as at start-up.
    for (int output = 0; output < 2; ++output)
    {
        const OutputPort* port = GetModuleOutput(kernel.TopPatchObject(35), output);
        ASSERT_NE(port, nullptr);
        EXPECT_EQ(port->ReferenceCount(), 1);
        EXPECT_NE(port->Buffer(), nullptr);
    }
    // Slot 3 keeps its bypass; only its header is written.
    const int freeAfter = kernel.Pools().Pool(6)->FreeCount();
    KernelMessage third = SlotBlock(37, kTypeDlay);
    kernel.ExecuteCommands(third.words, third.wordCount);
    EXPECT_EQ(kernel.Pools().Pool(6)->FreeCount(), freeAfter);
    kernel.LoadMixer(kPassThrough);
    float left[32], right[32];
    kernel.Render(left, right);
    // Sample 4 is 0.007 from part 1 plus 0.063 from part 2, so about 0.197 after the gain; audio
    // still passes all slots after the swaps.
    EXPECT_FLOAT_EQ(left[4], (TargetKernel::Sample(0, 4) + TargetKernel::Sample(8, 4)) * 2.8183829f);
}

TEST(TopLevel, MultKeyRangesAndStartFlags)
{
    TargetKernel kernel;
    std::vector<int16_t> block(47, 0);
    // The parts' words lie ten apart: 7, 15 and 16 for part 1 match 17, 25 and 26 for part 2, as
    // start flag, low key and high key.
    block[7] = 1; // part 1 start flag
    block[15] = 60;
    block[16] = 127;
    block[17] = 0; // part 2 not started by a top-level start
    block[25] = 0;
    block[26] = 59;
    const KernelMessage multi = KernelMessage::MakeModuleBlock(0, 33, block.data(), 47);
    kernel.ExecuteCommands(multi.words, multi.wordCount);
    EXPECT_EQ(kernel.ProgramAt(0)->Settings().lowKey, 60);
    EXPECT_EQ(kernel.ProgramAt(0)->Settings().highKey, 127);
    EXPECT_EQ(kernel.ProgramAt(1)->Settings().highKey, 59);
    // The ranges are set before the patches are loaded because LoadVoicePatch leaves them alone.
    // It posts its connection lists rather than executing them, and a block is rendered before the
    // start commands.
    test::LoadVoicePatch(kernel, 1);
    test::LoadVoicePatch(kernel, 2);
    float left[32], right[32];
    kernel.Render(left, right);
    // The high byte of the start word picks the part. With 0 the start flags decide, so part 2
    // stays stopped; with 2 (word 0x0222) part 2 starts although its flag is 0.
    const uint16_t startAll[2] = {0x22, 0};
    kernel.ExecuteCommands(startAll, 2);
    EXPECT_TRUE(kernel.ProgramAt(0)->Started());
    EXPECT_FALSE(kernel.ProgramAt(1)->Started());
    const uint16_t startTwo[2] = {0x22 | (2 << 8), 0};
    kernel.ExecuteCommands(startTwo, 2);
    // Key 50 lies in part 2's range 0-59 and key 70 in part 1's range 60-127, so each note adds a
    // voice to one part and leaves the other's count as it was.
    kernel.HandleNote(0x90, 50, 100);
    EXPECT_EQ(kernel.ProgramAt(0)->VoiceCount(), 0);
    EXPECT_EQ(kernel.ProgramAt(1)->VoiceCount(), 1);
    kernel.HandleNote(0x90, 70, 100);
    EXPECT_EQ(kernel.ProgramAt(0)->VoiceCount(), 1);
    EXPECT_EQ(kernel.ProgramAt(1)->VoiceCount(), 1);
}

} // namespace
} // namespace corrinv
