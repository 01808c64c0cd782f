// The preset loader's pack menu (PresetPopupMenu::Show without showing) over
// a tree of PresetCount() presets indexed by the complete update, for every
// mode and instrument and for the single presets of one instrument, with the
// "FILTER" submenu over a search of 100 rows and over one that matched every
// preset; each with its list queries asked afresh (a build after the presets
// changed) and with the answers the menu kept (a menu opened again), against
// the sqlite3 program running the statements of a fresh build on the same
// file, its start-up taken off. Counters: items per build, entries per
// second, the program's time and the ratio to it, peak memory.
#include "DatabaseBenchSupport.h"
#include "GuiBenchMain.h"
#include "PeakMemory.h"

#include "Preset/BasicPresetManager.h"
#include "PresetBrowser/Components/BrowserControllerAccess.h"
#include "PresetBrowser/Loaders/PresetPopupMenu.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/TempFolder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <sstream>

using namespace Quindel;
using namespace Quindel::JuceQuindelLib;
using namespace Quindel::Testing;
using namespace Quindel::Bench;

namespace
{
constexpr std::size_t kSearchRows = 100;

// The indexed tree held by a preset manager, with a search of its first rows.
struct IndexedManager
{
    IndexedManager()
    {
        std::ostringstream sink;
        std::streambuf* const previous = std::cout.rdbuf(sink.rdbuf());
        mManager.SetPresetBrowserController(mTree.Controller(true));
        std::cout.rdbuf(previous);
        PresetBrowserController& controller = GetPresetBrowserController(mManager);
        std::vector<PresetResult>& results = controller.GetPresetDatabase().mResults;
        for (const PresetDataId& preset :
             controller.GetPresetList(PresetPopupMenu::kAllModes, PresetPopupMenu::kAllInstruments))
        {
            if (results.size() == kSearchRows)
                break;
            PresetResult row;
            row.mPreset = preset;
            results.push_back(row);
        }
    }

    PresetFileTree mTree;
    BasicPresetManager mManager;
};

std::unique_ptr<IndexedManager> gIndexed;

IndexedManager& Indexed()
{
    if (!gIndexed)
        gIndexed = std::make_unique<IndexedManager>();
    return *gIndexed;
}

// The current slot shows a preset of the instrument (0: every instrument).
// A build with kept answers follows one that asked the database.
void RunBuild(benchmark::State& state, std::int32_t mode, std::int32_t instrument)
{
    IndexedManager& indexed = Indexed();
    PresetDataId shown;
    shown.mInstrumentId = instrument;
    indexed.mManager.SetCurrentPresetDataId(shown);
    PresetPopupMenu menu(indexed.mManager, mode);
    const bool afresh = state.range(0) == 0;
    const RunAgainstCli times =
        TimeAgainstCli(state, indexed.mTree.Database(), indexed.mTree.mFolder.Path(),
                       [&]
                       {
                           if (afresh)
                               menu.OnPresetListChanged();
                           benchmark::DoNotOptimize(menu.Show(PresetPopupMenu::kPackMenu, false));
                       });
    state.SetLabel(afresh ? "queries asked" : "answers kept");
    state.counters["items"] = static_cast<double>(menu.GetItems().size());
    state.counters["items_per_s"] = static_cast<double>(menu.GetItems().size()) / times.mOurs;
    state.counters["cli_ms"] = times.mCli * 1000.0;
    state.counters["ratio_to_cli"] = times.mCli / times.mOurs;
    state.counters["peak_MB"] = PeakResidentMegabytes();
}

void BM_PackMenuOfEveryPreset(benchmark::State& state)
{
    RunBuild(state, PresetPopupMenu::kAllModes, 0);
}

void BM_PackMenuOfOneInstrumentsSingles(benchmark::State& state)
{
    RunBuild(state, PresetPopupMenu::kSingleMode, 7);
}

// After a search that every preset matched: each type menu's "FILTER" holds
// them all.
void BM_PackMenuAfterAFullSearch(benchmark::State& state)
{
    PresetBrowserController& controller = GetPresetBrowserController(Indexed().mManager);
    std::vector<PresetResult>& results = controller.GetPresetDatabase().mResults;
    const std::vector<PresetResult> kept = results;
    results.clear();
    for (const PresetDataId& preset :
         controller.GetPresetList(PresetPopupMenu::kAllModes, PresetPopupMenu::kAllInstruments))
    {
        PresetResult row;
        row.mPreset = preset;
        results.push_back(row);
    }
    RunBuild(state, PresetPopupMenu::kAllModes, 0);
    results = kept;
}
} // namespace

BENCHMARK(BM_PackMenuOfEveryPreset)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PackMenuOfOneInstrumentsSingles)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PackMenuAfterAFullSearch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    const TempFolder conf;
    SetLogThresholds(conf, "database notice\ntiming warning\n");
    return RunGuiBenchmarks(argc, argv, [] { gIndexed.reset(); });
}
