// What the user waits for when the converter starts: the window made and
// PCWindow::Init on the shipped description (the build of the panel, which
// builds the conversion driver), then the first paint of the window's content.
#include "TestSupport/ScopedEnvironment.h"
#include "TestSupport/TempFolder.h"

#include "GUI/PCWindow.h"
#include "LookAndFeel/ALookAndFeel.h"
#include "Resources/Resources.h"

#include "GuiBenchMain.h"

#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <filesystem>
#include <memory>

namespace
{
namespace fs = std::filesystem;
using Quindel::CSingleton;

// The shipped data files and fonts in a resources folder, over a ProgramData
// without a maker's folder.
struct RunFolders
{
    RunFolders() : mProgramData("QUINDEL_FOLDER_PROGRAMDATA", mFolder.Folder("ProgramData"))
    {
        const std::string resources = mFolder.Folder("resources");
        fs::copy(PRESMITH_DATA_RESOURCES, resources, fs::copy_options::recursive);
        fs::copy(PRESMITH_FONTS_FOLDER, mFolder.Folder("resources/fonts"), fs::copy_options::recursive);
        CSingleton<Quindel::Resources>::Kill();
        CSingleton<Quindel::Resources>::GetInstance()->AddNewResourcesPath(resources);
    }

    Quindel::Testing::TempFolder mFolder;
    Quindel::Testing::ScopedEnvironment mProgramData;
};

std::unique_ptr<Quindel::PCWindow> OpenWindow(benchmark::State& state)
{
    juce::LookAndFeel::setDefaultLookAndFeel(CSingleton<Quindel::JuceQuindelLib::ALookAndFeel>::GetInstance());
    auto window = std::make_unique<Quindel::PCWindow>();
    if (!window->Init())
        state.SkipWithError("the shipped description did not build");
    return window;
}

void InitWindow(benchmark::State& state)
{
    const RunFolders folders;
    for (auto _ : state)
    {
        std::unique_ptr<Quindel::PCWindow> window = OpenWindow(state);
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(InitWindow)->Unit(benchmark::kMillisecond);

void FirstPaint(benchmark::State& state)
{
    const RunFolders folders;
    for (auto _ : state)
    {
        state.PauseTiming();
        std::unique_ptr<Quindel::PCWindow> window = OpenWindow(state);
        juce::Component* content = window->getContentComponent();
        state.ResumeTiming();
        if (content == nullptr)
            break;
        const juce::Image image = content->createComponentSnapshot(content->getLocalBounds());
        benchmark::DoNotOptimize(image.getPixelAt(1, 1));
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(FirstPaint)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    return Quindel::Bench::RunGuiBenchmarks(argc, argv);
}
