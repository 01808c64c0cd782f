// The instrument's processor on the real engine: CPU time per 32-frame block
// against the real-time budget, the state and converter paths, construction
// and resident memory. Ends with one summary line to compare runs by.
#include "BlockTimes.h"
#include "ProcessorSummary.h"

#include "processor/CorrinVProcessor.h"
#include "processor/tests/BusiestSettings.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

using Quindel::Processor::CorrinVProcessor;
using Quindel::Processor::ParameterChange;
using Quindel::Processor::ParameterInfo;
using Quindel::Processor::ProcessData;
using Quindel::Processor::ProcessorEvent;
using Quindel::Processor::Test::kLineEffectTypes;
using Quindel::Processor::Test::kMasterEffectTypes;
using Quindel::Processor::Test::SetBusiest;
using Quindel::Processor::Test::SetEveryEffectSlot;

namespace
{
// Goes into both the processor's setup and the reported figures, so the two cannot disagree.
constexpr double kSampleRate = 44100.0;
// Indices for SetParameter. The loop in FullState overwrites those below 1000, so it reaches this
// one but not kPolyphony.
constexpr uint32_t kArpeggioMode = 974;
constexpr uint32_t kPolyphony = 1010;
constexpr uint32_t kFirstPartSequencerMode = 579;
constexpr float kReverb = 0.75f;

// A caller's block of two channels, with room for the events of one call.
class HostBlock
{
public:
    // mData points into this object's own buffers, so a copy would still play into the original's.
    // Both channels have the same length, which is also the frame count of each call.
    explicit HostBlock(uint32_t frames) : mLeft(frames), mRight(frames)
    {
        mOutputs = {mLeft.data(), mRight.data()};
        mData.outputs = mOutputs.data();
        mData.outputCount = 2;
        mData.frames = frames;
        mMidi.reserve(64);
    }

    void Note(uint8_t status, uint8_t key, uint8_t velocity)
    {
        // Packs the three MIDI bytes with the status lowest: 0x90, key 36 and velocity 100 become
        // 0x642490. The pointer is taken again after each push because the vector may have moved
        // its storage.
        mMidi.push_back(ProcessorEvent{static_cast<uint32_t>(status | key << 8 | velocity << 16), 0, 0});
        mData.midi = mMidi.data();
        mData.midiCount = static_cast<uint32_t>(mMidi.size());
    }

    ProcessData& Data() { return mData; }

    // Runs one call; the events are handed over once.
    void Process(CorrinVProcessor& processor)
    {
        processor.Process(mData);
        mMidi.clear();
        // Only the notes are dropped. Parameter changes set through Data() stay in place and would
        // be passed again by the next call, so their array must outlive it.
        mData.midiCount = 0;
    }

private:
    std::vector<float> mLeft;
    std::vector<float> mRight;
    std::array<float*, 2> mOutputs{};
    std::vector<ProcessorEvent> mMidi;
    ProcessData mData;
};

// Lets engine time pass without timing it; the audio is thrown away. 200 blocks are 6400 frames,
// about 145 ms at 44100 Hz.
void RunBlocks(CorrinVProcessor& processor, int blocks)
{
    HostBlock block(32);
    for (int i = 0; i < blocks; ++i)
        block.Process(processor);
}

std::unique_ptr<CorrinVProcessor> MakeProcessor()
{
    auto processor = std::make_unique<CorrinVProcessor>();
    processor->Initialize(nullptr);
    Quindel::Processor::ProcessSetup setup{};
    setup.sampleRate = static_cast<float>(kSampleRate);
    processor->Setup(setup);
    // The parts start in the first blocks; notes before that are not heard.
    RunBlocks(*processor, 8);
    return processor;
}

// Starts count notes in a single block, two semitones apart from key 36, so 32 notes end at key
// 98. More than 46 would leave the MIDI key range. No note-off is sent: the keys are still down
// when the caller starts timing, 200 blocks later.
void HoldNotes(CorrinVProcessor& processor, int count)
{
    HostBlock block(32);
    for (int i = 0; i < count; ++i)
        block.Note(0x90, static_cast<uint8_t>(36 + i * 2), 100);
    block.Process(processor);
    RunBlocks(processor, 200);
}

// Times every host call; the figures are per 32-frame block of it.
void TimeCalls(benchmark::State& state, CorrinVProcessor& processor, uint32_t hostFrames, const char* key)
{
    // The block is allocated ahead of the loop, and Start and Stop enclose nothing but the call,
    // so neither allocation nor the loop's own work enters the figures. The key names the result
    // in the summary line and has to differ from case to case.
    HostBlock block(hostFrames);
    Bench::BlockTimes times(hostFrames);
    for (auto _ : state)
    {
        times.Start();
        block.Process(processor);
        times.Stop();
    }
    times.Report(state, kSampleRate);
    Bench::ProcessorSummary::Get().AddBlock(key, times, kSampleRate);
    Bench::ProcessorSummary::Get().AddValue("clock_us", times.Clock());
}

// No note is ever sent, which gives the engine's base cost to set the other cases against.
void Idle(benchmark::State& state)
{
    auto processor = MakeProcessor();
    RunBlocks(*processor, 200);
    TimeCalls(state, *processor, 32, "idle");
}

void Voices(benchmark::State& state)
{
    auto processor = MakeProcessor();
    const auto voices = static_cast<int>(state.range(0));
    // The default program plays 8 voices a part; the multi setting allows all 32. A play-mode
    // change ends the part's notes, so the notes come a few blocks later.
    processor->SetParameter(kPolyphony, 1.0f);
    RunBlocks(*processor, 8);
    HoldNotes(*processor, voices);
    // The labels follow the registered arguments 1, 8 and 32; any other count would be reported as
    // "32v".
    TimeCalls(state, *processor, 32, voices == 1 ? "1v" : voices == 8 ? "8v" : "32v");
}

// The slots are filled before the notes start, so the effects have already run on sounding voices
// for 200 blocks when timing begins.
void AllEffectSlots(benchmark::State& state)
{
    auto processor = MakeProcessor();
    SetEveryEffectSlot(*processor);
    HoldNotes(*processor, 8);
    TimeCalls(state, *processor, 32, "fx");
}

// The case users hit: both parts layered (each key plays on both), 32 voices, every line
// and master slot busy.
void FullLayered(benchmark::State& state)
{
    auto processor = MakeProcessor();
    SetBusiest(*processor);
    RunBlocks(*processor, 8);
    // 16 keys on two layered parts make the 32 voices.
    HoldNotes(*processor, 16);
    TimeCalls(state, *processor, 32, "full");
}

// Both modes are switched on before the notes, with blocks in between as in Voices. The four keys
// stay held to give the arpeggiator something to play throughout the timing.
void ArpeggiatorAndSequencer(benchmark::State& state)
{
    auto processor = MakeProcessor();
    processor->SetParameter(kArpeggioMode, 0.25f);
    processor->SetParameter(kFirstPartSequencerMode, 0.25f);
    RunBlocks(*processor, 8);
    HoldNotes(*processor, 4);
    TimeCalls(state, *processor, 32, "arpseq");
}

// After the notes end, the reverb's tail decays towards denormal numbers.
void ReverbTail(benchmark::State& state)
{
    auto processor = MakeProcessor();
    processor->SetParameter(kMasterEffectTypes[0], kReverb);
    processor->SetParameter(kMasterEffectTypes[1], kReverb);
    HoldNotes(*processor, 8);
    HostBlock release(32);
    // Must name the same eight keys as HoldNotes, 36 to 50 in steps of two, or some notes would go
    // on sounding and hide the tail.
    for (int i = 0; i < 8; ++i)
        release.Note(0x80, static_cast<uint8_t>(36 + i * 2), 0);
    release.Process(*processor);
    // 64000 frames, about 1.45 s of decay, pass before the first timed call.
    RunBlocks(*processor, 2000);
    TimeCalls(state, *processor, 32, "tail");
}

// The notes are started in 32-frame blocks whatever the argument; only the timed calls use the
// host's size.
void HostBlockSize(benchmark::State& state)
{
    auto processor = MakeProcessor();
    HoldNotes(*processor, 8);
    const auto frames = static_cast<uint32_t>(state.range(0));
    static const std::array<const char*, 4> kKeys = {"h1", "h64", "h512", "h4096"};
    // A size added to the registered arguments needs its own key here, as anything unlisted is
    // labelled "h4096".
    const char* key = frames == 1 ? kKeys[0] : frames == 64 ? kKeys[1] : frames == 512 ? kKeys[2] : kKeys[3];
    TimeCalls(state, *processor, frames, key);
}

// 256 parameter changes in one call, the ring's per-block share.
void CommandBurst(benchmark::State& state)
{
    auto processor = MakeProcessor();
    HostBlock block(32);
    std::vector<ParameterChange> changes(256);
    int round = 0;
    const Bench::LoopTimer timer;
    for (auto _ : state)
    {
        // 256 changes over 100 indices: 0 to 55 come three times, the rest twice. Values run from
        // 0 to 0.99 and move on by 0.01 each round, so a call does not just repeat the one before.
        // Filling the array is part of the measured loop.
        for (uint32_t i = 0; i < changes.size(); ++i)
            changes[i] = ParameterChange{i % 100, 0, static_cast<float>((round + i) % 100) / 100.0f};
        block.Data().parameterChanges = changes.data();
        block.Data().parameterChangeCount = static_cast<uint32_t>(changes.size());
        block.Process(*processor);
        ++round;
    }
    Bench::ProcessorSummary::Get().AddMilliseconds("burst", timer.MillisecondsPer(state));
}

// A line slot changing its effect, which clears the slot's line.
void EffectTypeChange(benchmark::State& state)
{
    auto processor = MakeProcessor();
    HoldNotes(*processor, 8);
    HostBlock block(32);
    ParameterChange change{kLineEffectTypes[0], 0, 0.0f};
    int round = 0;
    const Bench::LoopTimer timer;
    for (auto _ : state)
    {
        // Cycles through 0, 0.2, 0.4, 0.6, 0.8 and 1, then back to 0, so two calls in a row never
        // ask for the same value.
        change.value = static_cast<float>(round++ % 6) / 5.0f;
        block.Data().parameterChanges = &change;
        block.Data().parameterChangeCount = 1;
        block.Process(*processor);
    }
    Bench::ProcessorSummary::Get().AddMilliseconds("fxchange", timer.MillisecondsPer(state));
}

// Builds a state with varied values for the two state benchmarks. The loop runs after the effect
// slots are set and gives each index one of seven values from 0 to 6/7; index 974, for example,
// gets 1/7.
std::vector<uint8_t> FullState()
{
    auto processor = MakeProcessor();
    SetEveryEffectSlot(*processor);
    for (uint32_t i = 0; i < 1000; ++i)
        processor->SetParameter(i, static_cast<float>(i % 7) / 7.0f);
    RunBlocks(*processor, 4);
    uint32_t size = 0;
    // Without a buffer the call only yields the size; the second call then fills a vector of
    // exactly that size.
    processor->GetState(nullptr, &size);
    std::vector<uint8_t> state(size);
    processor->GetState(state.data(), &size);
    return state;
}

// The state comes from another processor, already destroyed by then. The same bytes are loaded
// every time, with no block run between loads.
void SetState(benchmark::State& state)
{
    const std::vector<uint8_t> full = FullState();
    auto processor = MakeProcessor();
    const Bench::LoopTimer timer;
    for (auto _ : state)
        processor->SetState(full.data(), static_cast<uint32_t>(full.size()));
    state.counters["state_bytes"] = static_cast<double>(full.size());
    Bench::ProcessorSummary::Get().AddMilliseconds("setstate", timer.MillisecondsPer(state));
}

// What the converter asks of the engine per preset: the state, every value
// and name, one block.
void ConverterPerPreset(benchmark::State& state)
{
    const std::vector<uint8_t> full = FullState();
    auto processor = MakeProcessor();
    HostBlock block(32);
    ParameterInfo info{};
    // Summing the values and handing the total to DoNotOptimize after the loop keeps the reads
    // from being optimised away.
    float sink = 0.0f;
    const Bench::LoopTimer timer;
    for (auto _ : state)
    {
        processor->SetState(full.data(), static_cast<uint32_t>(full.size()));
        for (uint32_t i = 0; i < processor->GetParameterCount(); ++i)
        {
            float value = 0.0f;
            processor->GetParameter(i, &value);
            processor->GetParameterName(i, &info);
            sink += value;
        }
        block.Process(*processor);
    }
    benchmark::DoNotOptimize(sink);
    Bench::ProcessorSummary::Get().AddMilliseconds("preset", timer.MillisecondsPer(state));
}

// Times MakeProcessor as a whole, including its setup and first 8 blocks, and the destruction at
// the end of each iteration.
void Construction(benchmark::State& state)
{
    const double before = Bench::ResidentMegabytes();
    double grown = 0.0;
    const Bench::LoopTimer timer;
    for (auto _ : state)
    {
        auto processor = MakeProcessor();
        // Read while the processor is still alive. Each iteration overwrites the figure, so the
        // last one is reported, always against the level before the first construction.
        grown = Bench::ResidentMegabytes() - before;
        benchmark::DoNotOptimize(processor.get());
    }
    state.counters["resident_MB"] = grown;
    Bench::ProcessorSummary::Get().AddMilliseconds("ctor", timer.MillisecondsPer(state));
    Bench::ProcessorSummary::Get().AddValue("rss_MB", grown);
}

BENCHMARK(Idle)->Unit(benchmark::kMicrosecond);
BENCHMARK(Voices)->Arg(1)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);
BENCHMARK(AllEffectSlots)->Unit(benchmark::kMicrosecond);
BENCHMARK(FullLayered)->Unit(benchmark::kMicrosecond);
BENCHMARK(ArpeggiatorAndSequencer)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReverbTail)->Unit(benchmark::kMicrosecond);
BENCHMARK(HostBlockSize)->Arg(1)->Arg(64)->Arg(512)->Arg(4096)->Unit(benchmark::kMicrosecond);
BENCHMARK(CommandBurst)->Unit(benchmark::kMicrosecond);
BENCHMARK(EffectTypeChange)->Unit(benchmark::kMicrosecond);
BENCHMARK(SetState)->Unit(benchmark::kMillisecond);
BENCHMARK(ConverterPerPreset)->Unit(benchmark::kMillisecond);
// A fixed count, so the library does not choose the number of constructions.
BENCHMARK(Construction)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The cases add their figures as they run, so the summary can only be printed after them.
    Bench::ProcessorSummary::Get().Print();
    return 0;
}
