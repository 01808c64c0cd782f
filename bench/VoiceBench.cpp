// CPU time of one 32-frame block of the engine with 1, 8 and 32 voices of the default voice
// blocks; the real-time budget at 44.1 kHz is 725.6 us per block.
#include <benchmark/benchmark.h>

#include "DefaultVoiceBlocks.h"
#include "TestKernel.h"
#include "engine/KernelMessage.h"
#include "engine/PatchInstanceTable.h"

namespace
{

void RenderVoices(benchmark::State& state)
{
    corrinv::test::RecordingKernel kernel;
    corrinv::test::LoadVoicePatch(kernel, 1);
    for (const auto& block : corrinv::test::DefaultVoiceBlocks())
        kernel.PostMessage(corrinv::KernelMessage::MakeModuleBlock(1, block.instance, block.words.data(),
                                                                   static_cast<int>(block.words.size())));
    kernel.RenderBlock();
    const uint16_t start[2] = {0x22 | (1 << 8), 0};
    kernel.ExecuteCommands(start, 2);
    const int voices = static_cast<int>(state.range(0));
    for (int v = 0; v < voices; ++v)
        kernel.HandleNote(0x90, 40 + v, 100);
    for (auto _ : state)
        kernel.RenderBlock();
    state.counters["budget_us"] = 725.6;
}

BENCHMARK(RenderVoices)->Arg(1)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
