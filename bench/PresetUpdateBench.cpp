// The complete database update of a preset tree (several instruments and
// packs), from an empty database and again after touching 1 % of the files,
// against the sqlite3 program running the same logged statements on a copy
// of the database as it was before the update. Counters: presets per second,
// the ratio to the program, peak memory.
#include "DatabaseBenchSupport.h"
#include "PeakMemory.h"

#include "PresetBrowser/PresetBrowserController.h"
#include "TestSupport/LogCapture.h"

#include <benchmark/benchmark.h>
#include <boost/filesystem.hpp>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <sstream>

using namespace Quindel;
using namespace Quindel::JuceQuindelLib;
using namespace Quindel::Testing;
using namespace Quindel::Bench;

namespace
{
// The copy the program replays on: the database before the update.
void CopyDatabase(const PresetFileTree& tree)
{
    std::filesystem::copy_file(tree.Database(), tree.mFolder / "cli.db",
                               std::filesystem::copy_options::overwrite_existing);
}

void RunUpdate(benchmark::State& state, bool touched)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        std::ostringstream sink;
        std::streambuf* const previous = std::cout.rdbuf(sink.rdbuf());
        PresetFileTree tree;
        tree.Controller(false).reset();
        int changed = static_cast<int>(tree.mFiles.size());
        if (touched)
        {
            tree.Controller(true).reset();
            changed = 0;
            for (std::size_t n = 0; n < tree.mFiles.size(); n += 100, ++changed)
                boost::filesystem::last_write_time(tree.mFiles[n],
                                                   boost::filesystem::last_write_time(tree.mFiles[n]) + 10);
        }
        CopyDatabase(tree);
        LogCapture log;
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        auto controller = tree.Controller(true);
        const double ours = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

        state.PauseTiming();
        controller.reset();
        std::cout.rdbuf(previous);
        const double cli =
            ReplaySeconds(tree.mFolder / "cli.db", tree.mFolder / "cli.sql", LoggedStatements(log.mLines));
        const double presets = static_cast<double>(tree.mFiles.size());
        state.counters["presets_per_s"] = presets / ours;
        state.counters["changed"] = changed;
        state.counters["cli_presets_per_s"] = presets / cli;
        state.counters["ratio_to_cli"] = cli / ours;
        state.counters["peak_MB"] = PeakResidentMegabytes();
        state.ResumeTiming();
    }
}

void BM_CompleteUpdateFromEmpty(benchmark::State& state)
{
    RunUpdate(state, false);
}

void BM_CompleteUpdateAfterTouchingOnePercent(benchmark::State& state)
{
    RunUpdate(state, true);
}
} // namespace

BENCHMARK(BM_CompleteUpdateFromEmpty)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompleteUpdateAfterTouchingOnePercent)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return RunQuietBenchmarks(argc, argv);
}
