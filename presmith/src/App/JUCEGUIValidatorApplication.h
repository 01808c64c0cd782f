#pragma once

#include "App/ApplicationParts.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace Quindel
{
// The JUCE application of the program: one instance, owning the main window.
class JUCEGUIValidatorApplication : public juce::JUCEApplication
{
public:
    explicit JUCEGUIValidatorApplication(ApplicationParts parts);
    ~JUCEGUIValidatorApplication() override;

    const juce::String getApplicationName() override;
    const juce::String getApplicationVersion() override;
    bool moreThanOneInstanceAllowed() override;
    void initialise(const juce::String& commandLine) override;
    void shutdown() override;
    void anotherInstanceStarted(const juce::String& commandLine) override;

private:
    ApplicationParts mParts;
    std::unique_ptr<IMainWindow> mMainWindow;
};

// The parts that CreateApplicationInstance gives the next application.
void SetApplicationParts(ApplicationParts parts);

// Installed as juce::JUCEApplicationBase::createInstance.
juce::JUCEApplicationBase* CreateApplicationInstance();
} // namespace Quindel
