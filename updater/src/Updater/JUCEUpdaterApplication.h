#pragma once

#include "Updater/Relaunch.h"
#include "Updater/UpdaterLookAndFeel.h"
#include "Updater/UpdaterWindow.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace Quindel::Updater
{
// The updater's application: reads the command line, installs the look and
// starts the window; on shutdown it leaves in the request what the program
// must start once the message loop is over. Ends with code 1 (before any
// window is shown) on a usage error or when the update cannot begin.
class JUCEUpdaterApplication : public juce::JUCEApplication
{
public:
    // The request outlives the application.
    explicit JUCEUpdaterApplication(RelaunchRequest& request);

    const juce::String getApplicationName() override { return "Updater"; }
    const juce::String getApplicationVersion() override { return "1.0.0.29"; }
    bool moreThanOneInstanceAllowed() override { return true; }
    void anotherInstanceStarted(const juce::String&) override {}

    void initialise(const juce::String& commandLine) override;
    void shutdown() override;

private:
    void EndWithCode(int code);

    RelaunchRequest& mRequest;
    std::unique_ptr<UpdaterWindow> mWindow;
    std::unique_ptr<UpdaterLookAndFeel> mLookAndFeel;
};
} // namespace Quindel::Updater
