// MIDI configuration files of 1,000 and 30,000 configurations loaded by the
// manager, against Python's xml.etree parsing the same file and reading the
// same attributes (timed inside Python, so that its start-up is not counted);
// the build of a modulation cache of 1,000 and 16,000 slots with its links,
// and one search for a free slot over all of them: time per slot.
#include "ParameterTestSupport.h"
#include "PeakMemory.h"
#include "TestSupport/FileBytes.h"
#include "TestSupport/ShellCommand.h"
#include "TestSupport/TempFolder.h"

#include "Midi/MidiConfigManager.h"
#include "modulations/ModulationsCache.h"
#include "modulations/MultiModulationsCache.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace Quindel;
using namespace Quindel::JuceQuindelLib;

// Configurations of one assignment each (channel-major, as the writer puts
// them), the last one selected.
std::string ConfigurationFile(int count)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<rootnode>\n\t<defaultmidiconfig name=\"C" +
                       std::to_string(count - 1) + "\"/>\n";
    for (int i = 0; i < count; ++i)
        text += "\t<midiconfig name=\"C" + std::to_string(i) + "\">\n\t\t<assignment controller=\"" +
                std::to_string(i % 130) + "\" channel=\"" + std::to_string(i % 16) + "\" paramid=\"" +
                std::to_string(i) + "\" min=\"0.000000\" max=\"1.000000\" isrelative=\"0\"/>\n\t</midiconfig>\n";
    return text + "</rootnode>\n";
}

// The seconds of one parse by Python, averaged over repetitions it times itself.
double PythonSecondsPerLoad(benchmark::State& state, const std::string& path, int repetitions)
{
    const std::string script =
        "import sys, time, xml.etree.ElementTree as E\n"
        "n = int(sys.argv[2]); start = time.perf_counter()\n"
        "for _ in range(n):\n"
        "    root = E.parse(sys.argv[1]).getroot()\n"
        "    for c in root.iter('midiconfig'):\n"
        "        name = c.get('name')\n"
        "        for a in c.iter('assignment'):\n"
        "            v = (int(a.get('controller')), int(a.get('channel')), int(a.get('paramid')),\n"
        "                 float(a.get('min')), float(a.get('max')), int(a.get('isrelative')))\n"
        "print((time.perf_counter() - start) / n)\n";
    const Quindel::Testing::CommandResult result = Quindel::Testing::RunShellCommand(
        std::string(QUINDEL_PYTHON) + " -c " + Quindel::Testing::ShellQuoted(script) + " " +
        Quindel::Testing::ShellQuoted(path) + " " + std::to_string(repetitions));
    if (result.mExitCode != 0)
    {
        state.SkipWithError(("python3 failed: " + result.mOutput).c_str());
        return 0;
    }
    return std::stod(result.mOutput);
}

void BM_LoadMidiConfigurations(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    Quindel::Testing::TempFolder folder;
    const std::string path = folder.File("configs.xml");
    const std::string text = ConfigurationFile(count);
    Quindel::Testing::WriteFile(path, text);
    // The first load grows the heap to its size; it is not timed.
    MidiConfigManager().LoadMIDIConfigs(path);
    Bench::ResetPeakMemory();
    double seconds = 0;
    for (auto _ : state)
    {
        MidiConfigManager manager;
        const auto start = std::chrono::steady_clock::now();
        if (!manager.LoadMIDIConfigs(path))
            state.SkipWithError("the load failed");
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(manager.GetMidiConfigNb());
    }
    const double ours = seconds / static_cast<double>(state.iterations());
    const double python = PythonSecondsPerLoad(state, path, count >= 10000 ? 3 : 20);
    state.counters["file_kB"] = static_cast<double>(text.size()) / 1000.0;
    state.counters["us_per_config"] = ours * 1e6 / count;
    state.counters["python_us_per_config"] = python * 1e6 / count;
    state.counters["ratio_to_python"] = python > 0 ? ours / python : 0;
    state.counters["peak_rss_mib"] = Bench::PeakResidentMegabytes();
}
BENCHMARK(BM_LoadMidiConfigurations)->Arg(1000)->Arg(30000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The default parameter model, as a plug-in without its own would use.
using JuceQuindelLib::Testing::BasicControllers;

constexpr std::int32_t kFirstId = 100000;

// Every slot used (source on step 1) but the last.
std::unique_ptr<MultiModulationsCache> BuildCaches(BasicControllers& generator, int nbSlots)
{
    const int count = nbSlots * ModulationsCache::kParamsPerSlot;
    std::vector<std::int32_t> ids;
    ids.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        ids.push_back(kFirstId + i);
    std::vector<std::unique_ptr<ModulationsCache>> caches;
    caches.push_back(std::make_unique<ModulationsCache>(&generator, ids, ModulationsCache::kParamsPerSlot));
    return std::make_unique<MultiModulationsCache>("MultiModulations", nullptr, &generator, std::move(caches));
}

void DeclareSlots(int nbSlots)
{
    ParameterDescriptor choice;
    choice.mIsDiscrete = true;
    choice.mTextArray.assign(5, "step");
    for (int slot = 0; slot < nbSlots; ++slot)
    {
        const std::int32_t source = kFirstId + slot * ModulationsCache::kParamsPerSlot;
        choice.mValue = slot + 1 < nbSlots ? 0.25f : 0.0f;
        BasicParametersDescriptors::GetInstance()->DeclareParameter(source, choice);
        choice.mValue = 0.0f;
        BasicParametersDescriptors::GetInstance()->DeclareParameter(source + 1, choice);
        BasicParametersDescriptors::GetInstance()->DeclareParameter(source + 2, ParameterDescriptor());
    }
}

// CPU seconds of the calling thread: the machine's other work does not count.
double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void ReportPerSlot(benchmark::State& state, double seconds, int nbSlots)
{
    state.counters["us_per_slot"] = seconds * 1e6 / (static_cast<double>(state.iterations()) * nbSlots);
}

void BM_BuildModulationCache(benchmark::State& state)
{
    const int nbSlots = static_cast<int>(state.range(0));
    DeclareSlots(nbSlots);
    BasicControllers generator;
    // The first build grows the heap to its size; it is not timed.
    BuildCaches(generator, nbSlots).reset();
    double seconds = 0;
    for (auto _ : state)
    {
        const double start = ThreadSeconds();
        auto caches = BuildCaches(generator, nbSlots);
        seconds += ThreadSeconds() - start;
        benchmark::DoNotOptimize(caches.get());
        state.PauseTiming();
        caches.reset();
        state.ResumeTiming();
    }
    ReportPerSlot(state, seconds, nbSlots);
}
BENCHMARK(BM_BuildModulationCache)->Arg(1000)->Arg(16000)->Unit(benchmark::kMillisecond);

void BM_FirstFreeSlot(benchmark::State& state)
{
    const int nbSlots = static_cast<int>(state.range(0));
    DeclareSlots(nbSlots);
    BasicControllers generator;
    const auto caches = BuildCaches(generator, nbSlots);
    const double start = ThreadSeconds();
    for (auto _ : state)
        benchmark::DoNotOptimize(caches->GetActiveCache()->GetFirstFreeSlot());
    ReportPerSlot(state, ThreadSeconds() - start, nbSlots);
}
BENCHMARK(BM_FirstFreeSlot)->Arg(1000)->Arg(16000)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
