// Cost of the effect modules per 32-frame block, and of the line clearing at init; and the
// same effects rendered through the kernel's line and master slots, with the cost of a slot change.
#include <benchmark/benchmark.h>

#include <cmath>
#include <utility>
#include <vector>

#include "EffectSlotFixture.h"
#include "effects/EffectRig.h"
#include "engine/ModuleDispatch.h"
#include "engine/ModuleTypes.h"
#include "engine/ModuleWrappers.h"

namespace corrinv
{
namespace
{

struct EffectCase
{
    int type;
    std::size_t bytes;
    int words;
    std::vector<std::pair<int, int16_t>> parameters;
    int inputs; // audio inputs fed
    int firstAudioInput;
};

EffectCase Case(int type)
{
    switch (type)
    {
    case kTypeChor:
        return {type, sizeof(VoiceModuleWrapperE),
                20,   {{8, 11468}, {9, 8192}, {10, 9830}, {12, 13107}, {17, 6553}, {18, 12288}},
                2,    0};
    case kTypeDlay:
        return {type, sizeof(VoiceModuleWrapperF),
                21,   {{7, 11468}, {8, 11468}, {9, 9830}, {10, 9830}, {14, 14745}, {17, 8192}, {19, 12288}},
                2,    0};
    case kTypeFRev:
        return {type, sizeof(VoiceModuleWrapperF),
                17,   {{7, 13107}, {9, 13107}, {11, 1638}, {12, 6553}, {13, 3276}, {15, 12288}},
                2,    0};
    case kTypeADPh:
        return {type,
                sizeof(VoiceModuleWrapperA),
                30,
                {{8, 8192},
                 {9, 8192},
                 {10, 8192},
                 {11, 2},
                 {12, 8192},
                 {13, 8192},
                 {14, 8192},
                 {15, 8192},
                 {16, 2},
                 {17, 8192},
                 {25, 8192},
                 {28, 12288}},
                2,
                0};
    case kTypeAPhs:
        return {type, sizeof(VoiceModuleWrapperA),
                20,   {{7, 3}, {8, 8192}, {9, 8192}, {10, 8192}, {11, 8192}, {13, 8192}, {14, 2}, {18, 12288}},
                1,    0};
    case kTypeDist:
        return {type, sizeof(VoiceModuleWrapperA), 19, {{8, 8192}, {12, 1}, {14, 8192}, {15, 3276}, {17, 12288}}, 1, 0};
    case kTypePrEQ:
        return {type,
                sizeof(VoiceModuleWrapperC),
                25,
                {{7, 2621},
                 {8, 12000},
                 {9, 4915},
                 {10, 12000},
                 {11, 8192},
                 {12, 7864},
                 {13, 4000},
                 {14, 8192},
                 {15, 11468},
                 {16, 12000},
                 {17, 1},
                 {18, 1},
                 {19, 1},
                 {20, 1},
                 {21, 8192},
                 {23, 12288}},
                1,
                0};
    default: return {kTypeRMod, sizeof(VoiceModuleWrapperC), 18, {{7, 8192}, {8, 8192}, {15, 8192}, {16, 12288}}, 2, 0};
    }
}

void BM_EffectBlock(benchmark::State& state)
{
    const EffectCase c = Case(static_cast<int>(state.range(0)));
    EffectRig rig(c.type, c.bytes);
    rig.LoadAndInit(c.parameters, c.words);
    for (int k = 0; k < c.inputs; ++k)
        for (int n = 0; n < kBlockSize; ++n)
            rig.Source(k)[n] = 0.3f * std::sin(0.05f * (n + 7 * k));
    const int counts[16] = {1, c.inputs > 1 ? 1 : 0};
    for (auto _ : state)
    {
        rig.ProcessBlock(counts);
        benchmark::DoNotOptimize(rig.Output(0)[0]);
    }
    state.SetLabel(ModuleTypeCode(c.type));
}
BENCHMARK(BM_EffectBlock)
    ->Arg(kTypeChor)
    ->Arg(kTypeDlay)
    ->Arg(kTypeFRev)
    ->Arg(kTypeADPh)
    ->Arg(kTypeAPhs)
    ->Arg(kTypeDist)
    ->Arg(kTypePrEQ)
    ->Arg(kTypeRMod);

// An effect-slot type change initialises the new module, clearing its lines on the audio thread.
void BM_EffectInit(benchmark::State& state)
{
    const EffectCase c = Case(static_cast<int>(state.range(0)));
    EffectRig rig(c.type, c.bytes);
    rig.LoadAndInit(c.parameters, c.words);
    for (auto _ : state)
    {
        InitModule(rig.Module(), c.type, &rig.state, 0, &rig.context);
        benchmark::ClobberMemory();
    }
    state.SetLabel(ModuleTypeCode(c.type));
}
BENCHMARK(BM_EffectInit)->Arg(kTypeChor)->Arg(kTypeDlay)->Arg(kTypeFRev);

// Both parts layered with sustained notes; with busy slots, each part's two line slots and the
// two master slots hold an effect. The realtime counter is audio seconds rendered per second.
void BM_KernelSlotsBlock(benchmark::State& state)
{
    const int notes = static_cast<int>(state.range(0));
    const bool busy = state.range(1) != 0;
    test::EffectSlotKernel k;
    k.model.SetMultiMode(1);
    if (busy)
    {
        test::SelectLineEffect(k.model, 1, 0, test::kLineChorus);
        test::SelectLineEffect(k.model, 1, 1, test::kLineEqualiser);
        test::SelectLineEffect(k.model, 2, 0, test::kLineDistortion);
        test::SelectLineEffect(k.model, 2, 1, test::kLinePhaser);
        k.model.SetEffectType(0, test::kMasterDelay);
        k.model.SetEffectType(1, test::kMasterReverb);
    }
    k.Render(4);
    for (int i = 0; i < notes; ++i)
        k.Note(48 + 3 * i, 100);
    k.Render(64);
    float left[kBlockSize], right[kBlockSize];
    for (auto _ : state)
    {
        k.RenderBlock(left, right);
        benchmark::DoNotOptimize(left[0]);
    }
    state.counters["realtime"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kBlockSize / 44100.0, benchmark::Counter::kIsRate);
    state.SetLabel(busy ? "chorus+EQ, distortion+phaser, delay+reverb" : "empty slots");
}
BENCHMARK(BM_KernelSlotsBlock)->Args({1, 0})->Args({1, 1})->Args({8, 0})->Args({8, 1});

// Times one block that follows `change`, starting each time from the state `undo` leaves
// (undone and rendered outside the timing), with a note sounding throughout.
template <class Undo, class Change>
void TimeSlotChange(benchmark::State& state, test::EffectSlotKernel& k, Undo undo, Change change)
{
    k.Note(60, 100);
    k.Render(8);
    float left[kBlockSize], right[kBlockSize];
    for (auto _ : state)
    {
        state.PauseTiming();
        undo();
        k.RenderBlock(left, right);
        state.ResumeTiming();
        change();
        k.RenderBlock(left, right);
        benchmark::DoNotOptimize(left[0]);
    }
}

// Master slot 1 changes from bypass to the given effect: the new hosted module is taken and
// initialised (its lines cleared) on the audio thread.
void BM_MasterSlotTypeChange(benchmark::State& state)
{
    const int type = static_cast<int>(state.range(0));
    test::EffectSlotKernel k;
    TimeSlotChange(
        state, k, [&] { k.model.SetEffectType(0, test::kMasterNone); }, [&] { k.model.SetEffectType(0, type); });
    const char* names[] = {"bypass", "chorus", "delay", "reverb", "phaser"};
    state.SetLabel(names[type]);
}
BENCHMARK(BM_MasterSlotTypeChange)->DenseRange(test::kMasterNone, test::kMasterPhaser)->Unit(benchmark::kMicrosecond);

// Part 1's first line slot is rewired from no effect to the given one.
void BM_LineSlotChange(benchmark::State& state)
{
    const int effect = static_cast<int>(state.range(0));
    test::EffectSlotKernel k;
    TimeSlotChange(
        state, k, [&] { test::SelectLineEffect(k.model, 1, 0, test::kLineNone); },
        [&] { test::SelectLineEffect(k.model, 1, 0, effect); });
    const char* names[] = {"none", "chorus", "distortion", "equaliser", "phaser", "ring modulator"};
    state.SetLabel(names[effect]);
}
BENCHMARK(BM_LineSlotChange)->DenseRange(test::kLineChorus, test::kLineRingModulator)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace corrinv

BENCHMARK_MAIN();
