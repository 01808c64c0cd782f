/*
 * Drives one product through download and install and shows the progress in the panel. Start
 * registers the product, begins the download and starts a timer; from then on the manager's events
 * and the timer's ticks both read the product's status and act on it. An update that ends sets
 * mDone, and the next tick that sees it asks the application to quit. After a failed install the
 * window instead stays open with its buttons.
 */
#include "Updater/UpdaterWindow.h"

#include "UpdateManager/DefaultUpdateServer.h"
#include "UpdateManager/ProductStatus.h"
#include "UpdateManager/UpdateManagerConstants.h"

#include <iostream>
#include <stdexcept>
#include <utility>

namespace Quindel::Updater
{
using UpdateManager::ProductStatus;

namespace
{
const juce::Colour kWindowColour(211, 211, 211);
constexpr int kPanelWidth = 300;
constexpr int kPanelHeight = 100;
constexpr int kTimerPeriodMs = 50;
constexpr std::uint32_t kMaxRetries = 5;
constexpr int kRetryWaitMs = 200;
// Registered as installed in this version, the product takes any release.
constexpr const char* kInstalledVersion = "0.0";

constexpr const char* kDownloading = "Downloading latest version...";
constexpr const char* kInstalling = "Install in progress...";
constexpr const char* kUpdateFailed = "Update failed.";
constexpr const char* kInstallFailed = "Install failed.";

std::string ServerOrDefault(const std::string& server)
{
    return server.empty() ? UpdateManager::GetDefaultUpdateServer() : server;
}

// A status that ends the update before it began.
bool CannotBegin(int status)
{
    return status == ProductStatus::Unknown || status == ProductStatus::UnsupportedOs || status == ProductStatus::Error;
}
} // namespace

UpdaterWindow::SecondaryWindow::SecondaryWindow()
    : juce::DocumentWindow("Log window", juce::Colours::white, juce::DocumentWindow::allButtons, true)
{
}

// Only hides the window, so it keeps its content and can be shown again.
void UpdaterWindow::SecondaryWindow::closeButtonPressed()
{
    setVisible(false);
}

UpdaterWindow::QuitAction UpdaterWindow::DefaultQuit()
{
    return [] { juce::JUCEApplicationBase::quit(); };
}

// The panel's callbacks hold this window's address and run on a click, so the window must not move
// or go before the panel.
UpdaterWindow::UpdaterWindow(const std::string& sku, const std::string& server, QuitAction quit)
    : juce::DocumentWindow("Auto Update", kWindowColour, juce::DocumentWindow::closeButton, true),
      mPanel(
          "main", [this] { LaunchInstaller(); }, [this] { closeButtonPressed(); }),
      mManager("", ServerOrDefault(server), UpdateManager::kWindowsPlatform), mKey(sku, UpdateManager::kSoftwareKind),
      mQuit(std::move(quit))
{
}

UpdaterWindow::~UpdaterWindow()
{
    // Stopping comes first so that no tick or event reaches a window being taken apart. The panel
    // is not owned by the window and is detached while it still exists.
    Stop();
    clearContentComponent();
}

// Returns false, with nothing shown, when the product is missing, its status rules out an update
// or the download does not start. The product must be added before its information is asked for,
// and the listener before the download is launched, so that its first events are not missed.
bool UpdaterWindow::Start()
{
    mPanel.setBounds(0, 0, kPanelWidth, kPanelHeight);
    mRetryCount = 0;
    mManager.AddProduct(mKey, kInstalledVersion);
    mManager.EventSource<UpdateManager::ProductChangedEvent>::AddListener(this);
    int status = ProductStatus::Unknown;
    try
    {
        status = mManager.GetProductInfo(mKey).mInstaller.GetStatus();
    }
    catch (const std::out_of_range&)
    {
        return false;
    }
    if (CannotBegin(status) || !mManager.LaunchDownload(mKey, true))
        return false;
    mPanel.SetMessage(kDownloading);

    setUsingNativeTitleBar(true);
    centreWithSize(kPanelWidth, kPanelHeight);
    setVisible(true);
    // Passing true makes the window take its size from the panel, whose bounds were set at the top
    // of Start.
    setContentNonOwned(&mPanel, true);
    toFront(true);
    setAlwaysOnTop(true);
    startTimer(kTimerPeriodMs);
    return true;
}

// Also runs after a Start that returned false, when the timer never ran but the listener was
// already added.
void UpdaterWindow::Stop()
{
    stopTimer();
    mManager.EventSource<UpdateManager::ProductChangedEvent>::RemoveListener(this);
}

void UpdaterWindow::closeButtonPressed()
{
    if (mQuit)
        mQuit();
}

void UpdaterWindow::OnEvent(const UpdateManager::ProductChangedEvent&)
{
    UpdateManager::ProductInfo* info = FindProduct();
    // FindProduct has already marked the update as failed, so there is nothing left to do here.
    if (info == nullptr)
        return;
    const int status = info->mInstaller.GetStatus();
    switch (status)
    {
    case ProductStatus::UpdateNeeded:
    case ProductStatus::DownloadInProgress:
        // Progress clears the count, so only pauses in a row use up the retries.
        mRetryCount = 0;
        mPanel.SetMessage(kDownloading);
        mPanel.SetProgress(info->mDownloadState->GetProgress());
        break;
    case ProductStatus::DownloadPaused: OnDownloadPaused(); break;
    case ProductStatus::DownloadError:
    case ProductStatus::Error: OnFailure(true); break;
    case ProductStatus::InstallerAvailable: OnInstallerAvailable(); break;
    case ProductStatus::InstallInProgress:
        mPanel.SetMessage(kInstalling);
        ShowInstallProgress(*info);
        break;
    case ProductStatus::InstallComplete: OnInstallComplete(); break;
    default: std::cout << "Update status not handled: " << status << std::flush; break;
    }
}

// Each tick first lets the manager bring its state up to date and handle a finished install, then
// reads the status that results. mDone is checked last, so a failure found in this tick, or set by
// an event since the last one, leads to quitting at once.
void UpdaterWindow::timerCallback()
{
    mManager.SetProductState();
    mManager.ProcessCompletedInstall();
    if (UpdateManager::ProductInfo* info = FindProduct())
    {
        switch (info->mInstaller.GetStatus())
        {
        case ProductStatus::DownloadInProgress: mPanel.SetProgress(info->mDownloadState->GetProgress()); break;
        case ProductStatus::InstallInProgress: ShowInstallProgress(*info); break;
        case ProductStatus::DownloadError:
        case ProductStatus::Error: OnFailure(false); break;
        default: break;
        }
    }
    if (mDone)
        closeButtonPressed();
}

// Run by the panel's button after a failed install. The product is refreshed before the launch,
// and if the launch fails the window stays on top.
void UpdaterWindow::LaunchInstaller()
{
    mManager.RefreshProduct(mKey);
    // The installer's own window must be able to come in front.
    if (mManager.LaunchInstall(mKey, false))
        setAlwaysOnTop(false);
}

UpdateManager::ProductInfo* UpdaterWindow::FindProduct()
{
    try
    {
        return &mManager.GetProductInfo(mKey);
    }
    catch (const std::out_of_range&)
    {
        std::cout << "Error: Product " << mKey.first << " not found" << std::flush;
        Fail();
        return nullptr;
    }
}

// A paused download is taken up again a few times in a row before the update
// counts as failed.
void UpdaterWindow::OnDownloadPaused()
{
    // The old count is compared: 0 to 4 resume the download, and the sixth pause in a row, reading
    // 5, fails the update.
    const std::uint32_t retries = mRetryCount++;
    if (retries < kMaxRetries)
    {
        mManager.LaunchDownload(mKey, false);
        // Blocks the thread that delivers the event; five pauses in a row wait about one second in
        // total.
        juce::Thread::sleep(kRetryWaitMs);
        return;
    }
    mPanel.SetProgress(0.0);
    Fail();
}

// Before the installer was launched the update failed; after it, the user
// chooses between trying the installer again and quitting.
void UpdaterWindow::OnFailure(bool fromEvent)
{
    if (fromEvent)
        mPanel.SetProgress(0.0);
    // With the installer already launched, mDone stays unset so that the window remains for the
    // user's choice. Otherwise an event shows the failure message and leaves quitting to the next
    // tick, while a tick sets mDone and quits before it returns.
    if (mInstallStarted)
    {
        mPanel.SetMessage(kInstallFailed);
        mPanel.ShowButtons(true);
    }
    else if (fromEvent)
        Fail();
    else
        mDone = true;
}

void UpdaterWindow::OnInstallerAvailable()
{
    if (mInstallStarted)
        return;
    // Set before the launch, so that a repeated event does not launch a second installer and a
    // failure reported during the launch already counts as a failed install.
    mInstallStarted = true;
    // A launch that does not happen shows up as a later status.
    mManager.LaunchInstall(mKey, true);
    mPanel.SetMessage(kInstalling);
    // A negative value stands for progress not yet known; UpdaterLookAndFeel draws it as an empty
    // bar.
    mPanel.SetProgress(-1.0);
}

void UpdaterWindow::ShowInstallProgress(const UpdateManager::ProductInfo& info)
{
    const double progress = info.mInstaller.GetProgress();
    // A negative value from the installer is skipped, so the bar keeps what it last showed.
    if (progress >= 0.0)
        mPanel.SetProgress(progress);
}

void UpdaterWindow::OnInstallComplete()
{
    mManager.CleanUpInstall(mKey);
    // Set before closing, because the application asks ShouldRelaunch during shutdown, after the
    // quit requested below.
    mRelaunch = true;
    mDone = true;
    closeButtonPressed();
}

// Does not quit by itself: timerCallback sees mDone and closes, so the caller can finish its work
// first.
void UpdaterWindow::Fail()
{
    mPanel.SetMessage(kUpdateFailed);
    mDone = true;
}
} // namespace Quindel::Updater
