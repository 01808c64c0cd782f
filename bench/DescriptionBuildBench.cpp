// The build of a generated description of 2,000 components (drawables,
// bounds expressions, one included file) into a fresh root: time per build
// and the peak resident memory; then the first paint of the built root into
// an image. And the text constants of one attribute: a chain of constants
// each naming the next four times, replaced until the text passes its bound.
#include "PeakMemory.h"
#include "TestSupport/TempFolder.h"

#include "Builder/UIBuilder.h"
#include "DeclarativeUI/Components/SmartComponent.h"
#include "Ground/TextConstants.h"
#include "Midi/BasicMidiAssignmentManager.h"

#include "GuiBenchMain.h"

#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <fstream>
#include <memory>
#include <string>

namespace
{
using Quindel::CSingleton;
using Quindel::JuceQuindelLib::BasicMidiAssignmentManager;
using Quindel::JuceQuindelLib::IParameterController;
using Quindel::JuceQuindelLib::DeclarativeUI::IViewControlled;
using Quindel::JuceQuindelLib::DeclarativeUI::SmartComponent;
using Quindel::JuceQuindelLib::DeclarativeUI::UIBuilder;

// With 50 cells in a row the sum below is 39 + 1950 + 1 + 10 = 2000. Rows are 25 high, so 39 of
// them end at 975, where the included container starts; a new row count also needs a new y in
// Description, which is written there as a literal.
constexpr int kRows = 39;
constexpr int kPerRow = 50;
constexpr int kIncluded = 10;
// Rows, their cells, the included file's container and its cells.
constexpr int kComponents = kRows + kRows * kPerRow + 1 + kIncluded;
constexpr int kRootWidth = 2000;
constexpr int kRootHeight = 1000;

// Hands the root's address to UIBuilder, so the benchmarks below let go of the builder before the
// root.
class BenchBuilder : public UIBuilder
{
public:
    explicit BenchBuilder(SmartComponent& root)
        : UIBuilder(nullptr, CSingleton<BasicMidiAssignmentManager>::GetInstance(), &root, 0)
    {
    }
    // The generated cells name no parameter, so the build gets by without a controller.
    std::unique_ptr<IParameterController> CreateParameterController(std::int32_t, SmartComponent*,
                                                                    IViewControlled*) override
    {
        return nullptr;
    }
};

// Only index 0 carries x, y, w and h; later cells give just an offset-x, so the cells of a row
// have to be written in rising order from 0. Every fifth cell also gets a drawable and a line:
// indices 0, 5, ... 45, which is 10 of the 50 in a row. These graphics are not part of
// kComponents.
std::string Cell(const std::string& title, int index)
{
    std::string cell =
        "<label title=\"" + title + "\" " + (index == 0 ? "x=\"0\" y=\"1\" w=\"PW/60\" h=\"PH-2\"" : "offset-x=\"1\"") +
        " bg-color=\"ff203040\" border=\"1\" border-color=\"ff8090a0\" text=\"" + std::to_string(index) + "\"";
    if (index % 5 != 0)
        return cell + "/>";
    return cell + "><graphics><drawable title=\"d\" x=\"2\" y=\"2\" w=\"PW-4\" h=\"PH/2\" bg-color=\"80ffffff\"/>"
                  "<line title=\"l\" x1=\"0\" x2=\"PW\" y1=\"PH\" y2=\"0\"/></graphics></label>";
}

// The description files of the run, written once.
struct Description
{
    Description()
    {
        std::string body;
        for (int row = 0; row < kRows; ++row)
        {
            // The y stays an expression for the builder to work out: row 3 is written as "3 * 25",
            // which is 75.
            body += "<label title=\"row" + std::to_string(row) + "\" x=\"0\" y=\"" + std::to_string(row) +
                    " * 25\" w=\"FILL\" h=\"25\">";
            for (int index = 0; index < kPerRow; ++index)
                body += Cell("r" + std::to_string(row) + "c" + std::to_string(index), index);
            body += "</label>";
        }
        body += "<xmlfile_component title=\"included\" filename=\"included.xml\"/>";
        std::string included;
        for (int index = 0; index < kIncluded; ++index)
            included += Cell("inc" + std::to_string(index), index);
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a build reads it. It lies beside main.xml, which names it without a folder.
        std::ofstream(mFolder / "included.xml")
            << "<rootnode><components x=\"0\" y=\"975\" w=\"FILL\" h=\"25\">" << included << "</components></rootnode>";
        std::ofstream(mPath) << "<rootnode><components x=\"0\" y=\"0\" w=\"" << kRootWidth << "\" h=\"" << kRootHeight
                             << "\">" << body << "</components></rootnode>";
    }

    // Must stay declared before mPath, whose initialiser uses it. The constructor's body runs
    // after both are set.
    Quindel::Testing::TempFolder mFolder;
    std::string mPath = mFolder / "main.xml";
};

// Written on the first call and kept until the program ends, so the benchmarks share one pair of
// files.
const Description& Files()
{
    static const Description files;
    return files;
}

// Builds the description into root; false when the build failed.
bool BuildInto(SmartComponent& root, std::unique_ptr<BenchBuilder>& builder)
{
    root.setSize(kRootWidth, kRootHeight);
    builder = std::make_unique<BenchBuilder>(root);
    // The builder must list exactly one entry more than kComponents, 2001 in all; any other count
    // is treated as a failed build, so a change to the generated text has to be matched in that
    // sum.
    return builder->BuildUI(Files().mPath, "") &&
           builder->GetComponents().size() == static_cast<std::size_t>(kComponents + 1);
}

void BuildDescription(benchmark::State& state)
{
    // Writes the files now, so that neither the first timed build nor the peak measured from the
    // reset on includes generating them.
    Files();
    Quindel::Bench::ResetPeakMemory();
    for (auto _ : state)
    {
        SmartComponent root("root");
        std::unique_ptr<BenchBuilder> builder;
        if (!BuildInto(root, builder))
        {
            state.SkipWithError("the description did not build");
            break;
        }
        // The teardown is timed along with the build: the builder goes here, the root at the end
        // of the iteration.
        builder.reset();
    }
    state.counters["components"] = kComponents;
    state.counters["peak_rss_mib"] = Quindel::Bench::PeakResidentMegabytes();
}
BENCHMARK(BuildDescription)->Unit(benchmark::kMillisecond);

void FirstPaint(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        // A new root for each iteration, built while the clock is stopped, so that each snapshot
        // is the first paint of its components.
        auto root = std::make_unique<SmartComponent>("root");
        std::unique_ptr<BenchBuilder> builder;
        const bool built = BuildInto(*root, builder);
        state.ResumeTiming();
        // Checked after the clock has been resumed, so a failed build does not leave the loop with
        // the timing paused.
        if (!built)
        {
            state.SkipWithError("the description did not build");
            break;
        }
        const juce::Image image = root->createComponentSnapshot(root->getLocalBounds());
        benchmark::DoNotOptimize(image.getPixelAt(1, 1));
        state.PauseTiming();
        // Builder first, since it was given the root's address; both go outside the timing.
        builder.reset();
        root.reset();
        state.ResumeTiming();
    }
    state.counters["pixels"] = kRootWidth * kRootHeight;
}
BENCHMARK(FirstPaint)->Unit(benchmark::kMillisecond);

// Constants "C0000", "C0001", ... each naming the next four times: the text
// passes its bound after about eight of them, however many follow.
void ChainedConstants(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    const auto name = [](int index)
    {
        // Adding 10000 and cutting the leading 1 pads to four digits: 7 becomes 10007, then
        // "C0007". With equal lengths no name is the beginning of another, as "C1" would be of
        // "C10". This holds for indices up to 9999.
        const std::string digits = std::to_string(10000 + index);
        return "C" + digits.substr(1);
    };
    Quindel::JuceQuindelLib::Ground::TextConstantMap constants;
    for (int index = 0; index < count; ++index)
    {
        // The last constant ends the chain with "x-x-x-x". Each level multiplies the text by about
        // four: 5 constants expand to 1024 x's and 1023 hyphens, 2047 characters, while 10 would
        // give 2,097,151.
        const std::string next = index + 1 < count ? name(index + 1) : "x";
        constants[name(index)] = next + "-" + next + "-" + next + "-" + next;
    }
    std::int64_t refused = 0;
    for (auto _ : state)
    {
        try
        {
            benchmark::DoNotOptimize(
                Quindel::JuceQuindelLib::DeclarativeUI::ReplaceConstantsInText("<" + name(0) + ">", constants));
        }
        catch (const Quindel::JuceQuindelLib::Ground::ETextConstantsBound&)
        {
            // Passing the bound is an expected outcome here, so the refusal's cost counts in the
            // time. Other exceptions are not caught.
            ++refused;
        }
    }
    // Averaged over the iterations: 1 when each replacement was refused, 0 when none was.
    state.counters["refused"] = benchmark::Counter(static_cast<double>(refused), benchmark::Counter::kAvgIterations);
}
BENCHMARK(ChainedConstants)->Arg(5)->Arg(10)->Arg(20)->Arg(1000)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return Quindel::Bench::RunGuiBenchmarks(argc, argv);
}
