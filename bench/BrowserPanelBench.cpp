// The browser panel's refresh with a new search (Refresh(true)) over a tree
// of PresetCount() presets indexed by the complete update: the search, the
// rows built from the results and handed to the list, the selection kept by
// key (two rows selected); one keystroke in the search field, against the
// sqlite3 program running its logged statements on the same file. Counters:
// rows, refreshes per second, the program's time and the ratio, peak memory.
#include "DatabaseBenchSupport.h"
#include "GuiBenchMain.h"
#include "PeakMemory.h"

#include "Preset/BasicPresetManager.h"
#include "PresetBrowser/Components/BrowserControllerAccess.h"
#include "PresetBrowser/Components/FilterCharacteristicsHolder.h"
#include "PresetBrowser/Components/PresetBrowser.h"
#include "PresetBrowser/Components/PresetBrowserResultListFooter.h"
#include "PresetBrowser/Components/SmartSearchBar.h"
#include "PresetBrowser/PlaylistComponent.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/TempFolder.h"
#include "widgets/buttons/Button.h"
#include "widgets/windows/ZoomableComponent.h"

#include <benchmark/benchmark.h>
#include <boost/any.hpp>

#include <iostream>
#include <memory>
#include <sstream>

using namespace Quindel;
using namespace Quindel::JuceQuindelLib;
using namespace Quindel::Testing;
using namespace Quindel::Bench;

namespace
{
// The panel with every child it attaches, as the builder would give them.
struct Panel
{
    Panel()
    {
        std::ostringstream sink;
        std::streambuf* const previous = std::cout.rdbuf(sink.rdbuf());
        mPresetManager.SetPresetBrowserController(mTree.Controller(true));
        std::cout.rdbuf(previous);
        PresetBrowserController* controller = &GetPresetBrowserController(mPresetManager);

        mBrowser = std::make_unique<PresetBrowser>("browser", mPresetManager);
        mBrowser->setBounds(0, 0, 800, 600);
        Adopt<SmartFilledComponent>("User Packs Filter", ListAttribute("Packs", "pack", "factory", "0"), controller);
        Adopt<SmartFilledComponent>("Factory Packs Filter", ListAttribute("Packs", "pack", "factory", "1"), controller);
        Adopt<SmartFilledComponent>("Types Filter", ListAttribute("Types", "type"), controller);
        Adopt<FilterCharacteristicsHolder>("Characteristics Filter", ListAttribute("Characteristics", ""), controller);
        Adopt<PlaylistComponent>("Playlists Filter", ListAttribute("Playlists", ""), controller);
        Adopt<Button>("clear_filter_button", false);
        const PresetBrowserResultList::Colours colours{};
        mList = Adopt<PresetBrowserResultList>("PRL Body", colours, "DejaVu Sans", 0.03f, 0.05f);
        mList->setBounds(0, 0, 400, 400);
        Adopt<PresetBrowserResultListHeader>("PRL Header", PresetBrowserResultListHeader::Colours{}, "DejaVu Sans",
                                             0.03f, 0.03f, 10.0f);
        Adopt<PresetBrowserResultListFooter>("PRL Footer", PresetBrowserResultListFooter::Colours{}, "DejaVu Sans",
                                             0.03f, 10.0f);
        Adopt<SmartSearchBar>("searchbar", TextBoxAttribute{}, 0);
        Adopt<ZoomableComponent>("Filter Viewport", "", "", false, true, false, false);
        mBrowser->AttachComponents();
        mBrowser->Refresh(true);
        mList->SetSelection({10, 20}, false);
    }

    template <typename Child, typename... Args>
    Child* Adopt(const std::string& name, Args&&... args)
    {
        auto child = std::make_unique<Child>(name, std::forward<Args>(args)...);
        Child* kept = child.get();
        mBrowser->addAndMakeVisible(kept);
        mBrowser->AddSmartChild(child.release());
        return kept;
    }

    PresetFileTree mTree;
    BasicPresetManager mPresetManager;
    std::unique_ptr<PresetBrowser> mBrowser;
    PresetBrowserResultList* mList = nullptr;
};

std::unique_ptr<Panel> gPanel;

void BM_RefreshWithSearch(benchmark::State& state)
{
    if (!gPanel)
        gPanel = std::make_unique<Panel>();
    for (auto _ : state)
        gPanel->mBrowser->Refresh(true);
    state.counters["rows"] = static_cast<double>(gPanel->mList->GetRows().size());
    state.counters["selected"] = static_cast<double>(gPanel->mList->GetSelection().size());
    state.counters["refreshes_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["peak_MB"] = PeakResidentMegabytes();
}

// One keystroke in the search field: the search bar's "UpdateResult" with a
// prefix every preset's name starts with, while the panel shows results.
void BM_KeystrokeMatchingEveryPreset(benchmark::State& state)
{
    if (!gPanel)
        gPanel = std::make_unique<Panel>();
    PresetBrowser& browser = *gPanel->mBrowser;
    auto& searchBar = dynamic_cast<SmartSearchBar&>(*browser.GetChild("searchbar", true));
    DeclarativeUI::SignalSlotEntry entry;
    if (!browser.GetSlot("UpdateResult", entry))
    {
        state.SkipWithError("no slot UpdateResult");
        return;
    }
    const auto slot = boost::any_cast<DeclarativeUI::Slot<void()>>(entry.mHandle);
    searchBar.SetTextValue("p");
    const RunAgainstCli times =
        TimeAgainstCli(state, gPanel->mTree.Database(), gPanel->mTree.mFolder.Path(), [&] { slot(); });
    searchBar.SetTextValue("");
    state.counters["rows"] = static_cast<double>(gPanel->mList->GetRows().size());
    state.counters["keystrokes_per_s"] = 1.0 / times.mOurs;
    state.counters["cli_ms"] = times.mCli * 1000.0;
    state.counters["ratio_to_cli"] = times.mCli / times.mOurs;
    state.counters["peak_MB"] = PeakResidentMegabytes();
}
} // namespace

BENCHMARK(BM_RefreshWithSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeystrokeMatchingEveryPreset)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    const TempFolder conf;
    SetLogThresholds(conf, "database notice\ntiming notice\n");
    return RunGuiBenchmarks(argc, argv, [] { gPanel.reset(); });
}
