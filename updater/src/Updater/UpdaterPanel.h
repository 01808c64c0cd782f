#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace Quindel::Updater
{
// The updater window's content: a line of text, a progress bar, and the
// "Launch Installer" and "Quit" buttons that take the bar's place after a
// failed install.
class UpdaterPanel : public juce::Component, private juce::Button::Listener
{
public:
    using Action = std::function<void()>;

    UpdaterPanel(const juce::String& name, Action launchInstaller, Action quit);
    ~UpdaterPanel() override;

    void SetMessage(const juce::String& text);
    juce::String GetMessage() const { return mMessage.getText(); }
    // The bar follows the value by itself.
    void SetProgress(double value) { mProgress = value; }
    double GetProgress() const { return mProgress; }
    // The buttons instead of the bar, or the bar again.
    void ShowButtons(bool show);

    void resized() override;

private:
    void buttonClicked(juce::Button* button) override;

    double mProgress = 0.0;
    juce::Label mMessage;
    juce::ProgressBar mBar;
    juce::TextButton mLaunchInstaller;
    juce::TextButton mQuit;
    Action mLaunchInstallerAction;
    Action mQuitAction;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(UpdaterPanel)
};
} // namespace Quindel::Updater
