/*
 * Lays out the message, the bar and two buttons, and passes clicks on to the two actions given at
 * construction. The bar and the buttons use the same area, so ShowButtons shows one or the other.
 */
#include "Updater/UpdaterPanel.h"

#include <algorithm>
#include <utility>

namespace Quindel::Updater
{
namespace
{
constexpr const char* kMessageName = "message";
constexpr int kBarMargin = 10;
constexpr int kMaxBarHeight = 30;
constexpr int kButtonWidth = 110;
constexpr int kButtonHeight = 24;
} // namespace

// mBar keeps a reference to mProgress and reads it by itself, so mProgress must live as long as
// the bar.
UpdaterPanel::UpdaterPanel(const juce::String& name, Action launchInstaller, Action quit)
    : juce::Component(name), mMessage(kMessageName), mBar(mProgress), mLaunchInstaller("Launch Installer"),
      mQuit("Quit"), mLaunchInstallerAction(std::move(launchInstaller)), mQuitAction(std::move(quit))
{
    mMessage.setJustificationType(juce::Justification::centred);
    mLaunchInstaller.addListener(this);
    mQuit.addListener(this);
    addAndMakeVisible(mMessage);
    addAndMakeVisible(mBar);
    // Added hidden: the bar has the strip until ShowButtons(true).
    addChildComponent(mLaunchInstaller);
    addChildComponent(mQuit);
}

UpdaterPanel::~UpdaterPanel()
{
    mLaunchInstaller.removeListener(this);
    mQuit.removeListener(this);
}

void UpdaterPanel::SetMessage(const juce::String& text)
{
    mMessage.setText(text, juce::dontSendNotification);
}

void UpdaterPanel::ShowButtons(bool show)
{
    mBar.setVisible(!show);
    mLaunchInstaller.setVisible(show);
    mQuit.setVisible(show);
}

// The bar and the buttons share one strip below the text, centred on the
// three-quarter line.
void UpdaterPanel::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    mMessage.setBounds(0, 0, w, h / 2);
    const int bar = std::min(h / 2, kMaxBarHeight);
    // At 300 x 100 the bar is 280 x 30 with its top at 45; the buttons start at 51, and both end
    // at 75.
    mBar.setBounds(kBarMargin, 3 * h / 4 - bar, w - 2 * kBarMargin, bar);
    const int buttonTop = 3 * h / 4 - kButtonHeight;
    mLaunchInstaller.setBounds(w / 4 - kButtonWidth / 2, buttonTop, kButtonWidth, kButtonHeight);
    mQuit.setBounds(3 * w / 4 - kButtonWidth / 2, buttonTop, kButtonWidth, kButtonHeight);
}

void UpdaterPanel::buttonClicked(juce::Button* button)
{
    // Any button other than the launch button counts as Quit. An empty action makes the click do
    // nothing.
    const Action& action = button == &mLaunchInstaller ? mLaunchInstallerAction : mQuitAction;
    if (action)
        action();
}
} // namespace Quindel::Updater
