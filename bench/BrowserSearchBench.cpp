// The browser's filtered search (filterPresetList with its match marks for
// the five filter lists) over a tree of PresetCount() presets indexed by the
// complete update: no filter, one pack, two characteristics and a search
// text, against the sqlite3 program running the same logged statements on
// the same file, its start-up taken off. Counters: result rows, searches per
// second, the ratio to the program, peak memory.
#include "DatabaseBenchSupport.h"
#include "GuiBenchMain.h"
#include "PeakMemory.h"

#include "PresetBrowser/Components/EditableSmartFilledComponent.h"
#include "PresetBrowser/Components/FilterCharacteristicsHolder.h"
#include "PresetBrowser/Components/SmartFilledComponent.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/TempFolder.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <iostream>
#include <memory>
#include <sstream>

using namespace Quindel;
using namespace Quindel::JuceQuindelLib;
using namespace Quindel::Testing;
using namespace Quindel::Bench;

namespace
{
// The indexed tree with the browser's filter lists attached and filled.
struct Browser
{
    // The initialisers follow the order of the member declarations: the tree first, then the
    // controller made from it, then the lists, which take the controller's pointer.
    Browser()
        : mController(QuietController()),
          mFactoryPacks("Factory Packs Filter", ListAttribute("Packs", "pack", "factory", "1"), mController.get()),
          mUserPacks("User Packs Filter", ListAttribute("Packs", "pack", "factory", "0"), mController.get()),
          mTypes("Types Filter", ListAttribute("Types", "type"), mController.get()),
          mCharacteristics("Characteristics Filter", ListAttribute("Characteristics", ""), mController.get()),
          mPlaylists("Playlists Filter", ListAttribute("Playlists", ""), mController.get()),
          mInstruments("Instruments Filter", ListAttribute("Instruments", "instrument_key"), mController.get())
    {
        // The casts give the braces a single element type; with pointers to different classes the
        // type of the list could not be deduced.
        for (SmartFilledComponent* list :
             {&mFactoryPacks, &mUserPacks, &mTypes, static_cast<SmartFilledComponent*>(&mCharacteristics),
              static_cast<SmartFilledComponent*>(&mPlaylists), &mInstruments})
        {
            list->setBounds(0, 0, 300, 200);
            list->setVisible(true);
        }
        mController->AttachFilterLists(&mFactoryPacks, &mUserPacks, &mTypes, &mCharacteristics, &mPlaylists);
        mController->SetInstrumentsFilter(&mInstruments, nullptr);
        // Comes last, once the lists are attached to the controller.
        mController->RefreshResults();
    }

    // Runs from the constructor's initialiser list, when only mTree exists, so it must not touch
    // any other member.
    std::unique_ptr<PresetBrowserController> QuietController() const
    {
        std::ostringstream sink;
        // Standard output goes to a local buffer while the controller is built. The old buffer has
        // to be put back before sink goes out of scope, or std::cout would write to a destroyed
        // stream.
        std::streambuf* const previous = std::cout.rdbuf(sink.rdbuf());
        auto controller = mTree.Controller(true);
        std::cout.rdbuf(previous);
        return controller;
    }

    // The benchmarks share one Browser, so a pack or characteristic left selected by one would
    // narrow the search of the next.
    void ClearFilters()
    {
        for (SmartFilledComponent* list : {&mFactoryPacks, &mUserPacks, &mTypes,
                                           static_cast<SmartFilledComponent*>(&mCharacteristics), &mInstruments})
            list->ClearSelection();
    }

    // The order matters at the end too: members are destroyed in reverse, so the lists go before
    // the controller whose pointer they were given, and the tree goes last.
    PresetFileTree mTree;
    std::unique_ptr<PresetBrowserController> mController;
    SmartFilledComponent mFactoryPacks;
    SmartFilledComponent mUserPacks;
    SmartFilledComponent mTypes;
    FilterCharacteristicsHolder mCharacteristics;
    EditableSmartFilledComponent mPlaylists;
    SmartFilledComponent mInstruments;
};

std::unique_ptr<Browser> gBrowser;

// Builds the tree on first use and then returns the same one, so the presets are indexed once for
// all the benchmarks.
Browser& TheBrowser()
{
    if (!gBrowser)
        gBrowser = std::make_unique<Browser>();
    return *gBrowser;
}

// filter sets the lists up; text is the search text.
void RunSearch(benchmark::State& state, const std::function<void(Browser&)>& filter, const std::string& text)
{
    // Fetching the browser, clearing the old selection and applying the new one happen before the
    // timing, so the timed function holds nothing but the search.
    Browser& browser = TheBrowser();
    browser.ClearFilters();
    filter(browser);
    const RunAgainstCli times =
        TimeAgainstCli(state, browser.mTree.Database(), browser.mTree.mFolder.Path(),
                       [&] { browser.mController->filterPresetList(text, false, 1, false, 2, false); });
    state.counters["rows"] = static_cast<double>(browser.mController->GetResults().size());
    // The times are seconds per search: 0.004 for ours and 0.010 for the program give 250 and 100
    // searches per second and a ratio of 2.5. A ratio above 1 means that ours is faster.
    state.counters["searches_per_s"] = 1.0 / times.mOurs;
    state.counters["cli_searches_per_s"] = 1.0 / times.mCli;
    state.counters["ratio_to_cli"] = times.mCli / times.mOurs;
    state.counters["peak_MB"] = PeakResidentMegabytes();
}

// The empty function leaves the lists as ClearFilters left them, and the empty text adds no search
// term.
void BM_SearchWithoutFilter(benchmark::State& state)
{
    RunSearch(
        state, [](Browser&) {}, "");
}

void BM_SearchOnePack(benchmark::State& state)
{
    RunSearch(
        state, [](Browser& browser) { browser.mFactoryPacks.SetActiveNames({"Pack 3"}); }, "");
}

void BM_SearchTwoCharacteristics(benchmark::State& state)
{
    // Both names are made active in one call on the same list, so the search sees them together.
    RunSearch(
        state,
        [](Browser& browser) {
            browser.mCharacteristics.SetActiveNames({"Dark", "Char 4"});
        },
        "");
}

void BM_SearchText(benchmark::State& state)
{
    RunSearch(
        state, [](Browser&) {}, "preset 12");
}
} // namespace

// The order of registration is free, since RunSearch sets up its own filters each time.
BENCHMARK(BM_SearchWithoutFilter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchOnePack)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchTwoCharacteristics)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchText)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Lives until main returns, so the folder exists throughout the run.
    const TempFolder conf;
    SetLogThresholds(conf, "database notice\ntiming notice\n");
    // The callback destroys the shared browser explicitly, rather than leaving its components to
    // the destruction of globals after main.
    return RunGuiBenchmarks(argc, argv, [] { gBrowser.reset(); });
}
