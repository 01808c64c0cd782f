// Scan and convert of a generated old tree of 10,002 presets spread over the
// preset-file, folder and chunk-file families, as presets per second and as a
// ratio to copying the same tree with "cp -r"; peak memory of the process.
#include "ChunkPresetFixtures.h"
#include "Conversion/ConversionHistory.h"
#include "Driver/Converters.h"
#include "FolderFixtures.h"
#include "PresetFileFixtures.h"
#include "Resources/Resources.h"
#include "ScratchTree.h"

#include <benchmark/benchmark.h>
#include <boost/filesystem/operations.hpp>

#include <chrono>
#include <cstdlib>
#include <sys/resource.h>

namespace
{
namespace fs = boost::filesystem;
using namespace Quindel;

constexpr int kPresetsPerFamily = 3334;

void WriteGeneratedTree(const fs::path& maker)
{
    const RiffTest::Bytes varnet =
        RiffTest::PresetFile(RiffTest::VarnetPrui(RiffTest::VarnetValues::Example()),
                             RiffTest::VarnetVstp(RiffTest::VarnetValues::Example()),
                             RiffTest::VarnetProc(RiffTest::VarnetValues::Example()), "ZIPP");
    const std::vector<std::string> lines = {Fixtures::FormatOldValueLine("LEVEL", 0.5),
                                            Fixtures::FormatOldValueLine("DEPTH", 0.25)};
    for (int i = 0; i < kPresetsPerFamily; ++i)
    {
        const std::string name = "P" + std::to_string(i);
        const std::string bank = "Bank" + std::to_string(i / 100);
        Fixtures::WriteOldPresetFile(maker, "Ilvane V", "User",
                                     Fixtures::MakeOldPreset(name, bank, "Pad", {{"Volume", 0.5f}, {"Cutoff", 0.25f}}));
        Fixtures::WriteFolderPreset(maker, "Pellow V2", bank, "b", name, bank, "Pads", name, lines);
        const fs::path file = maker / "Varnet V" / "Preset Library" / "User" / bank / (name + ".vrnp");
        fs::create_directories(file.parent_path());
        RiffTest::WriteFile(file.string(), varnet);
    }
    for (const char* product : {"Ilvane V2", "Pellow V3", "Varn V2"})
        fs::create_directories(maker / "Presets" / product);
}

void BM_ScanAndConvertTree(benchmark::State& state)
{
    const Fixtures::ScratchTree tree;
    const fs::path maker = tree.Path() / "Quindel";
    const fs::path resources = tree.Path() / "resources";
    fs::create_directories(resources);
    CSingleton<Resources>::GetInstance()->SetResourcesFolder(resources.string());
    WriteGeneratedTree(maker);
    fs::create_directories(tree.Path() / "copies");

    double copySeconds = 0;
    double convertSeconds = 0;
    int presets = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        for (const char* product : {"Ilvane V2", "Pellow V3", "Varn V2"})
        {
            fs::remove_all(maker / "Presets" / product);
            fs::create_directories(maker / "Presets" / product);
        }
        fs::remove(resources / "converted.csv");
        // The old tree alone, before this run's results are written.
        const fs::path copy = tree.Path() / "copies" / "x";
        const std::string command = "cp -r '" + maker.string() + "' '" + copy.string() + "'";
        const auto start = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("cp -r failed");
        copySeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        fs::remove_all(copy);
        CSingleton<ConversionHistory>::Kill();
        Converters driver(maker.string(), (maker / "Presets").string());
        state.ResumeTiming();

        const auto convertStart = std::chrono::steady_clock::now();
        driver.ScanAll();
        driver.ConvertAll();
        convertSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - convertStart).count();
        presets = driver.GetConvertedCount() + driver.GetModifiedCount();
    }
    state.counters["presets"] = presets;
    state.counters["presets_per_second"] =
        benchmark::Counter(static_cast<double>(presets) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["ratio_to_cp"] = copySeconds > 0 ? convertSeconds / copySeconds : 0;
    rusage usage{};
    // The process's peak: the tree's generation and every run included.
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_mib"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_ScanAndConvertTree)->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime();
} // namespace

BENCHMARK_MAIN();
