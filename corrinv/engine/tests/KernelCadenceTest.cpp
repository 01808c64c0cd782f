/*
 * Loads a voice patch and four modulation blocks into a kernel, plays a note and counts the
 * notifications by instance over a fixed number of blocks. Notifications are dispatched after each
 * block, and the totals are compared with the rate expected of each source.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "TestKernel.h"
#include "engine/KernelMessage.h"
#include "engine/SoftwareKernelListener.h"

namespace corrinv
{
namespace
{

// Counts module notifications by instance.
class CountingListener : public SoftwareKernelListener
{
public:
    void OnKernelNotification(int, int instance, int, const void*, int) override { ++counts[instance]; }
    void OnParameterDisplay(int, int, int, int, float, int32_t) override {}
    std::map<int, int> counts;
};

std::vector<int16_t> Parameters(int length, std::initializer_list<std::pair<int, int>> values)
{
    std::vector<int16_t> words(static_cast<size_t>(length), 0);
    for (const auto& [index, value] : values)
        words[static_cast<size_t>(index)] = static_cast<int16_t>(value);
    return words;
}

// The voice patch with the default program's modulation sources, rendered through the kernel.
TEST(KernelCadence, ModulationSourcesNotifyAtTheirRates)
{
    test::RecordingKernel kernel;
    CountingListener listener;
    kernel.AddListener(&listener);
    test::LoadVoicePatch(kernel, 1);
    std::vector<int16_t> sequencer =
        Parameters(417, {{7, 1}, {8, 1}, {9, 16384}, {10, 8}, {12, 31}, {14, 1}, {16, 1}, {17, 1}, {18, 24}});
    const std::pair<int, std::vector<int16_t>> blocks[] = {
        {23, Parameters(19, {{3, 8}, {15, 1}})},
        {24, sequencer},
        {25, Parameters(23, {})},
        {26, Parameters(17, {{3, 8},
                             {7, 327},
                             {8, 16384},
                             {9, 16384},
                             {10, 16384},
                             {11, 16384},
                             {12, 3},
                             {14, 1},
                             {15, 2},
                             {16, -1}})},
    };
    for (const auto& [instance, words] : blocks)
        kernel.PostMessage(KernelMessage::MakeModuleBlock(1, instance, words.data(), static_cast<int>(words.size())));
    // One block is rendered first so that the posted module blocks are taken up before the start
    // command and the note arrive.
    kernel.RenderBlock();
    const uint16_t start[2] = {0x22 | (1 << 8), 0};
    ASSERT_EQ(kernel.ExecuteCommands(start, 2), 0);
    kernel.HandleNote(0x90, 60, 100);
    constexpr int kBlocks = 51 * 11 * 2; // 1122 blocks, about 814 ms
    for (int block = 0; block < kBlocks; ++block)
    {
        kernel.RenderBlock();
        kernel.DispatchNotifications();
    }
    // 1122 is 22 times 51, so instance 23 must notify exactly 22 times; 1122 / 55 rounds down to
    // 20 for instance 25.
    EXPECT_EQ(listener.counts[23], kBlocks / 51);
    EXPECT_EQ(listener.counts[25], kBlocks / 55);
    // 240 bpm, two steps per beat: a step every 125 ms, plus the restart's.
    const int steps = static_cast<int>(kBlocks * 32.0 / 44100.0 * 1000.0 / 125.0);
    // The run lasts 814.1 ms and holds 6 whole steps of 125 ms; the restart's makes 7, and 6 or 8
    // pass as well.
    EXPECT_NEAR(listener.counts[24], steps + 1, 1);
    // The listener is declared after the kernel and so is destroyed first, which is why it is
    // taken off here.
    kernel.RemoveListener(&listener);
}

} // namespace
} // namespace corrinv
