// The preset database's write and lookup paths against the sqlite3 program
// running the same statements on a fresh file: UpdatePreset for every preset
// (a transaction each, then all in one), then GetFilePathById for every key.
// Counters: operations per second, the ratio to the program, peak memory.
#include "DatabaseBenchSupport.h"
#include "PeakMemory.h"

#include "Log/CLog.h"
#include "PresetBrowser/DatabaseTransaction.h"
#include "PresetBrowser/PresetBrowserController.h"
#include "Resources/Resources.h"
#include "TestSupport/FileBytes.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/TempFolder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>

using namespace Quindel;
using namespace Quindel::JuceQuindelLib;
using namespace Quindel::Testing;
using namespace Quindel::Bench;

namespace
{
// Each iteration sets up a fresh folder, database and controller with the clock paused, times the
// writes and lookups, then replays the logged statements through the program, again unclocked.
void RunPresets(benchmark::State& state, bool oneTransaction)
{
    const int count = PresetCount();
    for (auto _ : state)
    {
        state.PauseTiming();
        TempFolder folder;
        folder.Folder("db");
        std::filesystem::create_directories(folder / "Shared");
        std::filesystem::create_symlink(QUINDEL_SYSTEM_SQLITE, folder / "Shared/sqlite.dll");
        CSingleton<Resources>::GetInstance()->SetResourcesFolder(folder.Folder("res") + "/");
        // Keeps console output out of the benchmark's report. The old buffer must be put back
        // before sink goes out of scope, or std::cout would be left writing to a destroyed buffer.
        std::ostringstream sink;
        std::streambuf* const previous = std::cout.rdbuf(sink.rdbuf());
        LogCapture log;
        auto controller = std::make_unique<PresetBrowserController>(
            folder / "db/presets.db", std::vector<std::string>{"Corrix"}, "Corrix", false, false);
        PresetDataId id;
        id.mPack = "Basics";
        id.mInstrumentId = 7;
        id.mSoundDesigner = "Ana";
        id.mType = "Lead";
        id.mCharacteristics = {"Dark", "Soft"};
        // Drops what the construction logged, so the script starts with the timed statements.
        log.mLines.clear();
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        std::vector<std::int32_t> keys;
        {
            // Stays null when each update has its own transaction. The flag handed to UpdatePreset
            // is the opposite of oneTransaction, so it is false while this outer transaction is
            // open.
            std::unique_ptr<DatabaseTransaction> all;
            if (oneTransaction)
                all = std::make_unique<DatabaseTransaction>(controller->GetPresetDatabase().GetDatabase());
            for (int i = 0; i < count; ++i)
            {
                // Only the name and the path differ between presets: i = 3 gives "Preset 3" at
                // db/p/Preset 3.
                id.mName = "Preset " + std::to_string(i);
                keys.push_back(controller->UpdatePreset(id, folder / ("db/p/" + id.mName), 1, !oneTransaction));
            }
            // The commit falls inside the timed span, as its cost belongs to the writes, and comes
            // before the first lookup.
            if (all)
                all->Commit();
        }
        for (const std::int32_t key : keys)
            benchmark::DoNotOptimize(controller->GetFilePathById(std::to_string(key)));
        const double ours = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

        state.PauseTiming();
        // Taken before the controller goes, so nothing logged by its destruction gets into the
        // script.
        const std::string script = LoggedStatements(log.mLines);
        controller.reset();
        std::cout.rdbuf(previous);
        const double cli = ReplaySeconds(folder / "cli.db", folder / "cli.sql", script);
        // Every preset counts twice, for one update and one lookup: 1000 presets in 0.5 s are 4000
        // operations per second.
        state.counters["ops_per_s"] = 2.0 * count / ours;
        state.counters["cli_ops_per_s"] = 2.0 * count / cli;
        // Above 1 the controller is faster: 2 s for the program against 0.5 s here gives 4.
        state.counters["ratio_to_cli"] = cli / ours;
        state.counters["peak_MB"] = PeakResidentMegabytes();
        state.ResumeTiming();
    }
}

void BM_UpdatePresetOwnTransactions(benchmark::State& state)
{
    RunPresets(state, false);
}

void BM_UpdatePresetOneTransaction(benchmark::State& state)
{
    RunPresets(state, true);
}
} // namespace

BENCHMARK(BM_UpdatePresetOwnTransactions)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdatePresetOneTransaction)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return RunQuietBenchmarks(argc, argv);
}
