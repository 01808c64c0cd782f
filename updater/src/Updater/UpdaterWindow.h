#pragma once

#include "UpdateManager/UpdateManager.h"
#include "Updater/UpdaterPanel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <functional>

namespace Quindel::Updater
{
// The updater's window: drives one product through download, verification,
// silent install and restart with an update manager of its own, polled every
// 50 ms on the message thread, and shows where it stands.
class UpdaterWindow : public juce::DocumentWindow,
                      public IEventListener<UpdateManager::ProductChangedEvent>,
                      private juce::Timer
{
public:
    using QuitAction = std::function<void()>;

    // An empty server asks the default update server. quit ends the
    // application (its message loop).
    UpdaterWindow(const std::string& sku, const std::string& server, QuitAction quit = DefaultQuit());
    ~UpdaterWindow() override;

    // Registers the product, starts its download and shows the window; false
    // when the update cannot begin (nothing is shown then).
    virtual bool Start();
    // Stops polling and listening.
    virtual void Stop();

    void closeButtonPressed() override;
    void OnEvent(const UpdateManager::ProductChangedEvent& event) override;

    bool ShouldRelaunch() const { return mRelaunch; }
    bool IsDone() const { return mDone; }
    UpdaterPanel& GetPanel() { return mPanel; }
    UpdateManager::UpdateManager& GetManager() { return mManager; }
    juce::DocumentWindow& GetLogWindow() { return mLogWindow; }

    static QuitAction DefaultQuit();

private:
    // The hidden second window; its close button only hides it.
    class SecondaryWindow : public juce::DocumentWindow
    {
    public:
        SecondaryWindow();
        void closeButtonPressed() override;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(SecondaryWindow)
    };

    void timerCallback() override;
    void LaunchInstaller();
    // The product's record; nullptr (with the failure reported) when the
    // manager does not hold it.
    UpdateManager::ProductInfo* FindProduct();
    void OnDownloadPaused();
    void OnFailure(bool fromEvent);
    void OnInstallerAvailable();
    void ShowInstallProgress(const UpdateManager::ProductInfo& info);
    void OnInstallComplete();
    void Fail();

    UpdaterPanel mPanel;
    SecondaryWindow mLogWindow;
    UpdateManager::UpdateManager mManager;
    bool mDone = false;
    UpdateManager::ProductKey mKey;
    bool mRelaunch = false;
    bool mInstallStarted = false;
    std::uint32_t mRetryCount = 0;
    QuitAction mQuit;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(UpdaterWindow)
};
} // namespace Quindel::Updater
