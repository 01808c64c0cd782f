/*
 * Takes a GUI benchmark program from flag parsing through the run to an ordered teardown, so its
 * main only forwards the arguments.
 */
#include "GuiBenchMain.h"

#include "LookAndFeel/ALookAndFeel.h"
#include "LookAndFeel/Images/QuindelImageManager.h"

#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

namespace Quindel::Bench
{
int RunGuiBenchmarks(int argc, char** argv, const std::function<void()>& release)
{
    benchmark::Initialize(&argc, argv);
    // With no application object JUCE would skip its X set-up.
    juce::JUCEApplicationBase::createInstance = []() -> juce::JUCEApplicationBase* { return nullptr; };
    // As a local it is destroyed after the Kill calls below, so JUCE is still up while they run.
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;
    benchmark::RunSpecifiedBenchmarks();
    // The default argument is an empty function, and calling that would throw
    // std::bad_function_call.
    if (release)
        release();
    benchmark::Shutdown();
    CSingleton<JuceQuindelLib::ALookAndFeel>::Kill();
    CSingleton<JuceQuindelLib::QuindelImageManager>::Kill();
    return 0;
}
} // namespace Quindel::Bench
