// The preset loader's pack menu (PresetPopupMenu::Show without showing) over
// a tree of PresetCount() presets indexed by the complete update, for every
// mode and instrument and for the single presets of one instrument, with the
// "FILTER" submenu over a search of 100 rows and over one that matched every
// preset. Counters: items per build, submenus' entries per second, peak
// memory.
#include "DatabaseBenchSupport.h"
#include "GuiBenchMain.h"
#include "PeakMemory.h"

#include "Preset/BasicPresetManager.h"
#include "Preset/Components/PresetPopupMenu.h"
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
        PresetBrowserController& controller = mManager.GetPresetBrowserController();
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
void RunBuild(benchmark::State& state, std::int32_t mode, std::int32_t instrument)
{
    IndexedManager& indexed = Indexed();
    PresetDataId shown;
    shown.mInstrumentId = instrument;
    indexed.mManager.SetCurrentPresetDataId(shown);
    PresetPopupMenu menu(indexed.mManager, mode);
    for (auto _ : state)
        benchmark::DoNotOptimize(menu.Show(PresetPopupMenu::kPackMenu, false));
    state.counters["items"] = static_cast<double>(menu.GetItems().size());
    state.counters["items_per_s"] =
        benchmark::Counter(static_cast<double>(menu.GetItems().size()), benchmark::Counter::kIsIterationInvariantRate);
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
    PresetBrowserController& controller = Indexed().mManager.GetPresetBrowserController();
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

BENCHMARK(BM_PackMenuOfEveryPreset)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PackMenuOfOneInstrumentsSingles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PackMenuAfterAFullSearch)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    const TempFolder conf;
    SetLogThresholds(conf, "database notice\ntiming warning\n");
    return RunGuiBenchmarks(argc, argv, [] { gIndexed.reset(); });
}
