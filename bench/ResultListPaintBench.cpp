// One paint of the browser's result list in its zoomable viewport at 100
// and at 10,000 rows: the list draws only the rows the viewport shows, so
// both take about the same time (rows_drawn says how many were drawn).
#include "GuiBenchMain.h"

#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "PresetBrowser/Components/PresetBrowserResultList.h"
#include "widgets/windows/ZoomableComponent.h"

#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace Quindel::JuceQuindelLib;

constexpr int kWidth = 300;
constexpr int kHeight = 400;

DeclarativeUI::UIBuildContext LookContext()
{
    DeclarativeUI::UIBuildContext context;
    context.mTextConstants = {{"BROWSER_FONT", "DejaVu Sans"},      {"BROWSER_GLOB_COLOR_1", "FFE0E0E0"},
                              {"BROWSER_GLOB_COLOR_2", "FF808080"}, {"BROWSER_GLOB_COLOR_3", "FF202020"},
                              {"BROWSER_GLOB_COLOR_6", "FFFFFFFF"}, {"BROWSER_SPEC_COLOR_2", "FF40C040"},
                              {"BROWSER_SPEC_COLOR_3", "FF3040C0"}, {"BROWSER_SPEC_COLOR_4", "FF603030"}};
    context.mNumericConstants = {{"BROWSER_LINE_HEIGHT", 20.0}, {"BROWSER_FONTSIZE_TEXT", 13.0}};
    return context;
}

// The list of that many rows, shown by a zoomable viewport of 400 pixels.
class ListInViewport
{
public:
    explicit ListInViewport(int rows) : mZoom("zoom", "PRL Body", "", false, false, false, false)
    {
        const Ground::XmlNode node(rapidxml::node_element);
        std::unique_ptr<PresetBrowserResultList> list =
            PresetBrowserResultList::Create(node, "PRL Body", LookContext());
        mList = list.get();
        mZoom.setSize(kWidth, kHeight);
        mList->setSize(kWidth, kHeight);
        mZoom.addAndMakeVisible(*mList);
        mZoom.AddSmartChild(list.release());
        mZoom.UpdateAfterChildrenLoading();
        mList->UpdateAfterChildrenLoading();
        std::vector<PresetBrowserResultList::Row> shown;
        for (int i = 0; i < rows; ++i)
            shown.push_back({"Preset " + std::to_string(i), "Bank " + std::to_string(i % 7), false, i % 5 == 0});
        mList->SetRows(shown);
        mList->SetSelection({rows / 2}, true);
    }

    PresetBrowserResultList& List() { return *mList; }

private:
    ZoomableComponent mZoom;
    PresetBrowserResultList* mList = nullptr;
};

void BM_PaintResultList(benchmark::State& state)
{
    ListInViewport shown(static_cast<int>(state.range(0)));
    juce::Image image(juce::Image::ARGB, kWidth, kHeight, true);
    for (auto _ : state)
    {
        juce::Graphics g(image);
        // The view shows the rows around the selected middle one.
        g.setOrigin(0, -shown.List().RowY(static_cast<int>(state.range(0)) / 2));
        shown.List().PaintContent(g);
    }
    state.counters["rows_drawn"] = shown.List().LastVisibleRow() - shown.List().FirstVisibleRow() + 1;
}
BENCHMARK(BM_PaintResultList)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond)->UseRealTime();
} // namespace

int main(int argc, char** argv)
{
    return Quindel::Bench::RunGuiBenchmarks(argc, argv);
}
