// The browser's preset lists over an indexed database: every preset
// (GetPresetList(2, 20)) and a list filtered by mode, pack, factory kind,
// type and instrument, against the sqlite3 program running the same logged
// statements (count, then rows) on the same file, without its start-up time. Counters: rows per list,
// lists per second, the ratio to the program, peak memory.
#include "DatabaseBenchSupport.h"
#include "PeakMemory.h"

#include "Preset/PresetDataId.h"
#include "PresetBrowser/DatabaseTransaction.h"
#include "PresetBrowser/PresetBrowserController.h"
#include "Resources/Resources.h"
#include "TestSupport/TempFolder.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <sstream>

using namespace Quindel;
using namespace Quindel::JuceQuindelLib;
using namespace Quindel::Testing;
using namespace Quindel::Bench;

namespace
{
constexpr std::int32_t kInstruments[] = {7, 8, 13, 4};

// A database of PresetCount() presets of four instruments, seven packs and
// five types, indexed through UpdatePreset in one transaction.
struct IndexedDatabase
{
    IndexedDatabase()
    {
        std::filesystem::create_directories(mFolder / "Shared");
        std::filesystem::create_symlink(QUINDEL_SYSTEM_SQLITE, mFolder / "Shared/sqlite.dll");
        CSingleton<Resources>::GetInstance()->SetResourcesFolder(mFolder.Folder("res") + "/");
        mFolder.Folder("preset");
        std::ostringstream sink;
        std::streambuf* const previous = std::cout.rdbuf(sink.rdbuf());
        mController = std::make_unique<PresetBrowserController>(
            mFolder / "preset/presets.db", std::vector<std::string>{"Corrix", "Varn", "Sollex", "Dravik"}, "Corrix",
            false, false);
        {
            DatabaseTransaction transaction(mController->GetPresetDatabase().GetDatabase());
            for (int n = 0; n < PresetCount(); ++n)
            {
                PresetDataId id;
                id.mInstrumentId = kInstruments[n % 4];
                id.mName = "Preset " + std::to_string(n);
                id.mPack = "Pack " + std::to_string(n % 7);
                id.mIsFactory = n % 3 == 0;
                id.mSoundDesigner = "Designer " + std::to_string(n % 11);
                id.mType = "Type " + std::to_string(n % 5);
                id.mMode = n % 2;
                id.mCharacteristics = {"Dark"};
                mController->UpdatePreset(id, mFolder / ("preset/files/" + id.mName), 1, false);
            }
            transaction.Commit();
        }
        std::cout.rdbuf(previous);
    }

    TempFolder mFolder;
    std::unique_ptr<PresetBrowserController> mController;
};

IndexedDatabase& Database()
{
    static IndexedDatabase database;
    return database;
}

void RunList(benchmark::State& state, const std::function<std::size_t(PresetBrowserController&)>& list)
{
    IndexedDatabase& database = Database();
    std::size_t rows = 0;
    const RunAgainstCli times = TimeAgainstCli(state, database.mFolder / "preset/presets.db", database.mFolder.Path(),
                                               [&] { rows = list(*database.mController); });
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["lists_per_s"] = 1.0 / times.mOurs;
    state.counters["cli_lists_per_s"] = 1.0 / times.mCli;
    state.counters["ratio_to_cli"] = times.mCli / times.mOurs;
    state.counters["peak_MB"] = PeakResidentMegabytes();
}

void BM_PresetListOfEveryPreset(benchmark::State& state)
{
    RunList(state, [](PresetBrowserController& controller) { return controller.GetPresetList(2, 20).size(); });
}

void BM_FilteredPresetList(benchmark::State& state)
{
    RunList(state, [](PresetBrowserController& controller)
            { return controller.GetFilteredPresetList(0, "Pack 3", 1, "Type 2", 7).size(); });
}
} // namespace

BENCHMARK(BM_PresetListOfEveryPreset)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilteredPresetList)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return RunQuietBenchmarks(argc, argv);
}
