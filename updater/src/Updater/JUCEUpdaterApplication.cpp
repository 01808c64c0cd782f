#include "Updater/JUCEUpdaterApplication.h"

#include "Updater/CommandLine.h"

#include <iostream>

namespace Quindel::Updater
{
namespace
{
constexpr int kFailureCode = 1;

// The process's arguments after its own path, each as the system gave it.
std::vector<std::string> ProcessArguments()
{
    std::vector<std::string> arguments;
    for (const juce::String& argument : juce::JUCEApplicationBase::getCommandLineParameterArray())
        arguments.push_back(argument.toStdString());
    return arguments;
}
} // namespace

JUCEUpdaterApplication::JUCEUpdaterApplication(RelaunchRequest& request) : mRequest(request) {}

void JUCEUpdaterApplication::initialise(const juce::String&)
{
    const CommandLine line = ParseCommandLine(ProcessArguments());
    mRequest.mArguments = line.mRelaunch;
    if (line.mUsageError)
    {
        WriteUsage(std::cout);
        EndWithCode(kFailureCode);
        return;
    }
    mLookAndFeel = std::make_unique<UpdaterLookAndFeel>();
    juce::LookAndFeel::setDefaultLookAndFeel(mLookAndFeel.get());
    mWindow = std::make_unique<UpdaterWindow>(line.mSku, line.mServer);
    if (!mWindow->Start())
        EndWithCode(kFailureCode);
}

void JUCEUpdaterApplication::shutdown()
{
    if (mWindow != nullptr)
        mRequest.mRelaunch = mWindow->ShouldRelaunch();
    mWindow.reset();
    juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
}

// The message loop ends before it shows anything; the window, its manager and
// their threads go in shutdown.
void JUCEUpdaterApplication::EndWithCode(int code)
{
    setApplicationReturnValue(code);
    quit();
}
} // namespace Quindel::Updater
