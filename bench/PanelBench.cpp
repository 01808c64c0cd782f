// The main panel over a generated old tree of 10,002 presets (three
// instruments; QUINDEL_BENCH_PRESETS sets the presets per instrument), in one
// bank per instrument and in 100: the timer tick that fills the tree after
// the scan (ShowSummary), and one paint of the filled tree with every row open.
#include "GeneratedTree.h"
#include "PanelHarness.h"
#include "PeakMemory.h"

#include "GuiBenchMain.h"

#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace
{
using namespace Quindel;
using Quindel::PanelTest::PanelFolders;

int PresetsPerInstrument()
{
    const char* const count = std::getenv("QUINDEL_BENCH_PRESETS");
    return count != nullptr ? std::atoi(count) : 3334;
}

// A generated tree and a panel over it, for one bank count at a time (the
// panel's folders are the process's ProgramData and resources folder).
class ScannedPanel
{
public:
    static ScannedPanel& Get(int banks)
    {
        if (sCurrent == nullptr || sCurrent->mBanks != banks)
        {
            sCurrent.reset();
            sCurrent.reset(new ScannedPanel(banks));
        }
        return *sCurrent;
    }
    // Before JUCE shuts down.
    static void Release() { sCurrent.reset(); }

    // Scans; the tick that sees the end is the last before the tree is filled.
    void ScanUntilFilling()
    {
        PanelTest::Click(*mPanel, PanelTest::ButtonChild(*mPanel, PCComponent::kScanName));
        PanelTest::WaitUntilFinished(*mPanel);
        mPanel->timerCallback();
    }

    PCComponent& Panel() { return *mPanel; }

private:
    explicit ScannedPanel(int banks) : mBanks(banks)
    {
        Fixtures::WriteGeneratedTree(mFolders.mMaker, PresetsPerInstrument(), banks);
        mPanel = PanelTest::MakePanel();
    }

    static inline std::unique_ptr<ScannedPanel> sCurrent;
    int mBanks;
    PanelFolders mFolders;
    std::unique_ptr<PCComponent> mPanel;
};

void OpenAll(juce::TreeViewItem& row)
{
    row.setOpen(true);
    for (int index = 0; index < row.getNumSubItems(); ++index)
        OpenAll(*row.getSubItem(index));
}

// The tick after the scan's end: the worker joined and every row made.
void BM_ShowSummaryAfterScan(benchmark::State& state)
{
    ScannedPanel& scanned = ScannedPanel::Get(static_cast<int>(state.range(0)));
    Bench::ResetPeakMemory();
    for (auto _ : state)
    {
        state.PauseTiming();
        scanned.ScanUntilFilling();
        state.ResumeTiming();
        scanned.Panel().timerCallback();
    }
    state.counters["presets"] = scanned.Panel().GetConverters().GetSelectedCount();
    state.counters["peak_rss_mib"] = Bench::PeakResidentMegabytes();
}

// One paint of the visible part of the filled tree, every row open.
void BM_PaintOpenedTree(benchmark::State& state)
{
    ScannedPanel& scanned = ScannedPanel::Get(static_cast<int>(state.range(0)));
    scanned.ScanUntilFilling();
    scanned.Panel().timerCallback();
    TreeView& tree = PanelTest::Tree(scanned.Panel());
    OpenAll(*tree.GetRootItem());
    // The size the shipped window description gives the tree.
    tree.setSize(760, 410);
    tree.ResizeChildren();
    // The tree lays its rows out from a queued message.
    juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
    for (auto _ : state)
        benchmark::DoNotOptimize(tree.createComponentSnapshot(tree.getLocalBounds()));
    state.counters["rows"] = tree.GetInnerTree().getNumRowsInTree();
    state.counters["pixels"] = tree.getWidth() * tree.getHeight();
}
// Both benchmarks of one bank count after each other: one tree at a time.
BENCHMARK(BM_ShowSummaryAfterScan)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_PaintOpenedTree)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
BENCHMARK(BM_ShowSummaryAfterScan)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_PaintOpenedTree)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
} // namespace

int main(int argc, char** argv)
{
    return Bench::RunGuiBenchmarks(argc, argv, [] { ScannedPanel::Release(); });
}
