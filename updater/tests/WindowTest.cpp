// The updater's window driven for real: a manager talking to the loopback
// server, the 50 ms timer on the message loop, installer scripts.
#include "UpdateTestSupport/InstallerScript.h"
#include "UpdateTestSupport/ManagerTestFixture.h"
#include "Updater/UpdaterWindow.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace Quindel::Updater
{
namespace
{
using namespace Quindel::UpdateManager::Testing;
using Quindel::UpdateManager::ProductChangedEvent;
using Quindel::UpdateManager::ProductStatus;

const std::string kName = "Presmith-Setup.sh";

// The timer, the manager's events and the clicks are handled in the test's own thread, and the
// timer fires only while the message loop runs in RunUntil, RunFor or Click. Between these calls a
// test can set a status by hand and look at the window's reaction without a tick coming in
// between.
class WindowTest : public ManagerTest
{
protected:
    void TearDown() override
    {
        // The window goes before the base fixture's teardown, so that its manager and timer are no
        // longer at work while that runs.
        mWindow.reset();
        ManagerTest::TearDown();
    }

    // An installer script that notes its arguments in the marker file.
    std::string Installer(int exitCode) const
    {
        // This file only serves to get the script's bytes, which the server then hands out. The
        // copy that runs is the downloaded one.
        const std::string path = mFolder / "installer-source";
        WriteInstallerScript(path, Marker(), exitCode);
        return Quindel::Testing::ReadFile(path);
    }
    std::string Marker() const { return mFolder / "installer-ran"; }

    UpdaterWindow& Window(const std::string& server)
    {
        // The quit action only counts, so the message loop goes on and a test can still look at
        // the finished window. A second call in the same test builds the new window before the old
        // one is destroyed.
        mWindow = std::make_unique<UpdaterWindow>(kPresmith.first, server, [this] { ++mQuits; });
        return *mWindow;
    }
    UpdaterWindow& Window() { return Window(Server().Address()); }

    // Runs the message loop until the condition holds or the time is up.
    template <class Condition>
    bool RunUntil(Condition condition, std::chrono::milliseconds limit = std::chrono::seconds(30))
    {
        // The steady clock is used because a change of the system time must not shorten or stretch
        // the wait.
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!condition() && std::chrono::steady_clock::now() < end)
            juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
        // The condition is asked once more, so a change in the last 10 ms slice still counts.
        // Callers therefore get the true state and not merely "time is up".
        return condition();
    }
    void RunFor(std::chrono::milliseconds time)
    {
        // A condition that never holds makes RunUntil use up the whole time; its false result is
        // expected and dropped.
        RunUntil([] { return false; }, time);
    }

    int Status() { return mWindow->GetManager().GetProductInfo(kPresmith).mInstaller.GetStatus(); }
    // Hands the window the event directly, as a listener would get it, so the reaction to a status
    // set by hand can be checked as soon as the call returns.
    void Report() { mWindow->OnEvent(ProductChangedEvent{kPresmith.first, kPresmith.second}); }
    // Counts requests whose target starts with "/files/", as rfind from position 0 can match only
    // there. Requests for the release's description are left out.
    int FileRequests() const
    {
        int count = 0;
        for (const RecordedRequest& request : Server().Requests())
            count += request.mTarget.rfind("/files/", 0) == 0 ? 1 : 0;
        return count;
    }

    // isVisible gives the button's own flag, so the count does not depend on whether the window is
    // shown.
    int VisibleButtons()
    {
        int count = 0;
        for (juce::Component* child : mWindow->GetPanel().getChildren())
            count += dynamic_cast<juce::TextButton*>(child) != nullptr && child->isVisible() ? 1 : 0;
        return count;
    }
    bool BarVisible()
    {
        for (juce::Component* child : mWindow->GetPanel().getChildren())
            if (dynamic_cast<juce::ProgressBar*>(child) != nullptr)
                return child->isVisible();
        return false;
    }
    // A click on the panel's button, delivered by the message loop.
    void Click(const juce::String& name)
    {
        // triggerClick only posts the click, so the action runs in the 20 ms of message loop
        // below. A name that fits no button clicks nothing and reports no failure.
        for (juce::Component* child : mWindow->GetPanel().getChildren())
            if (auto* button = dynamic_cast<juce::Button*>(child); button != nullptr && child->getName() == name)
                button->triggerClick();
        juce::MessageManager::getInstance()->runDispatchLoopUntil(20);
    }

    int mQuits = 0;
    std::unique_ptr<UpdaterWindow> mWindow;
};

TEST_F(WindowTest, PropertiesOfTheWindowAndItsHiddenLogWindow)
{
    Publish("1.0.0.30", kName, Installer(0));
    UpdaterWindow& window = Window();
    EXPECT_EQ(window.getName(), "Auto Update");
    EXPECT_EQ(window.getBackgroundColour(), juce::Colour(211, 211, 211));
    EXPECT_EQ(window.getDesktopWindowStyleFlags() & juce::ComponentPeer::windowHasCloseButton,
              juce::ComponentPeer::windowHasCloseButton);
    EXPECT_EQ(window.getDesktopWindowStyleFlags() & juce::ComponentPeer::windowHasMinimiseButton, 0);
    EXPECT_EQ(window.getDesktopWindowStyleFlags() & juce::ComponentPeer::windowHasMaximiseButton, 0);
    EXPECT_TRUE(window.isOnDesktop());
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.GetPanel().getName(), "main");

    juce::DocumentWindow& log = window.GetLogWindow();
    EXPECT_EQ(log.getName(), "Log window");
    EXPECT_EQ(log.getBackgroundColour(), juce::Colours::white);
    EXPECT_TRUE(log.isOnDesktop());
    EXPECT_FALSE(log.isVisible());
    // Shown first, so that its close button has something to hide. Closing it must not end the
    // application, hence the check that mQuits is still 0.
    log.setVisible(true);
    log.closeButtonPressed();
    EXPECT_FALSE(log.isVisible());
    EXPECT_EQ(mQuits, 0);

    ASSERT_TRUE(window.Start());
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.isAlwaysOnTop());
    EXPECT_TRUE(window.isUsingNativeTitleBar());
    EXPECT_EQ(window.getContentComponent(), &window.GetPanel());
    EXPECT_EQ(window.GetPanel().getBounds().getWidth(), 300);
    EXPECT_EQ(window.GetPanel().getBounds().getHeight(), 100);
    EXPECT_EQ(window.GetPanel().GetMessage(), "Downloading latest version...");
}

TEST_F(WindowTest, ADownloadAndSilentInstallEndWithTheRelaunchFlag)
{
    const std::string installer = Installer(0);
    Publish("1.0.0.30", kName, installer);
    ASSERT_TRUE(Window().Start());
    ASSERT_TRUE(RunUntil([this] { return mQuits > 0; }));
    // A failed update and a closed window quit as well, so the quit alone does not tell success.
    // This flag does.
    EXPECT_TRUE(mWindow->ShouldRelaunch());
    EXPECT_TRUE(mWindow->IsDone());
    const std::vector<std::string> ran = {DownloadPath(kName), "/SILENT"};
    EXPECT_EQ(MarkerLines(Marker()), ran);
    EXPECT_FALSE(std::filesystem::exists(DownloadPath(kName)));
    EXPECT_FALSE(std::filesystem::exists(DownloadPath(kName) + ".confirm"));
}

TEST_F(WindowTest, SixPausesInARowFailTheUpdateAfterFiveRelaunches)
{
    Publish("1.0.0.30", kName, std::string(5000, 'x'));
    Behaviour cut;
    // Six answers of 100 bytes bring at most 600 of the 5000, so the file could not be completed
    // even if each download went on where the last one stopped.
    cut.cutAfter = 100;
    cut.end = BodyEnd::CleanClose;
    Server().SetBehaviour(Route::Files, cut);
    ASSERT_TRUE(Window().Start());
    ASSERT_TRUE(RunUntil([this] { return mQuits > 0; }));
    // One request for the first download and one for each of the five relaunches. The sixth pause
    // gives up without asking again.
    EXPECT_EQ(FileRequests(), 6);
    EXPECT_EQ(mWindow->GetPanel().GetMessage(), "Update failed.");
    EXPECT_EQ(mWindow->GetPanel().GetProgress(), 0.0);
    EXPECT_TRUE(mWindow->IsDone());
    EXPECT_FALSE(mWindow->ShouldRelaunch());
    EXPECT_TRUE(MarkerLines(Marker()).empty());
}

TEST_F(WindowTest, InstallerAvailableTwiceLaunchesOneInstall)
{
    Publish("1.0.0.30", kName, Installer(0));
    ASSERT_TRUE(Window().Start());
    // The timer's steps by hand, until the window has launched the installer.
    for (int step = 0; step < 2000 && Status() != ProductStatus::InstallerStart; ++step)
    {
        // The message loop is not run here, so no tick of the timer can carry the install past its
        // launch before the loop sees it. 2000 steps of 5 ms allow about ten seconds.
        mWindow->GetManager().SetProductState();
        juce::Thread::sleep(5);
    }
    ASSERT_EQ(Status(), ProductStatus::InstallerStart);
    EXPECT_EQ(mWindow->GetPanel().GetMessage(), "Install in progress...");
    // A progress below 0 is JUCE's sign for work whose length is not known.
    EXPECT_EQ(mWindow->GetPanel().GetProgress(), -1.0);

    // Reported once more: no second launch (which would leave "installer start").
    mWindow->GetManager().GetProductInfo(kPresmith).mInstaller.SetStatus(ProductStatus::InstallerAvailable);
    Report();
    EXPECT_EQ(Status(), ProductStatus::InstallerAvailable);
    // The status is put back by hand so that the polling goes on with the install already started
    // and can see it complete.
    mWindow->GetManager().GetProductInfo(kPresmith).mInstaller.SetStatus(ProductStatus::InstallerStart);

    ASSERT_TRUE(RunUntil([this] { return mQuits > 0; }));
    // A second silent launch would have added two more lines, the path and "/SILENT".
    EXPECT_EQ(MarkerLines(Marker()).size(), 2u);
    EXPECT_TRUE(mWindow->ShouldRelaunch());
}

TEST_F(WindowTest, AFailedInstallShowsTheButtonsAndWaits)
{
    Publish("1.0.0.30", kName, Installer(1));
    ASSERT_TRUE(Window().Start());
    UpdaterPanel& panel = mWindow->GetPanel();
    ASSERT_TRUE(RunUntil([&panel] { return panel.GetMessage() == "Install failed."; }));
    EXPECT_EQ(panel.GetProgress(), 0.0);
    EXPECT_EQ(VisibleButtons(), 2);
    EXPECT_FALSE(BarVisible());
    EXPECT_EQ(MarkerLines(Marker()).size(), 2u);

    // Error ticks show the same again and keep the buttons; nothing ends.
    mWindow->GetManager().GetProductInfo(kPresmith).mInstaller.SetStatus(ProductStatus::Error);
    // The text is cleared so that finding it again proves a later tick wrote it. 300 ms leave room
    // for about six ticks of the 50 ms timer.
    panel.SetMessage("");
    RunFor(std::chrono::milliseconds(300));
    EXPECT_EQ(panel.GetMessage(), "Install failed.");
    EXPECT_EQ(VisibleButtons(), 2);
    EXPECT_FALSE(BarVisible());
    // A failed install does not end the updater: the window stays open for a choice between the
    // two buttons, so neither the quit action nor the done flag may be set.
    EXPECT_EQ(mQuits, 0);
    EXPECT_FALSE(mWindow->IsDone());
}

TEST_F(WindowTest, LaunchInstallerRunsTheInstallerWithItsOwnInterface)
{
    Publish("1.0.0.30", kName, Installer(1));
    ASSERT_TRUE(Window().Start());
    UpdaterPanel& panel = mWindow->GetPanel();
    ASSERT_TRUE(RunUntil([&panel] { return panel.GetMessage() == "Install failed."; }));
    // Without this the text left from the first failure would satisfy the next RunUntil at once,
    // before the second run has ended.
    panel.SetMessage("");
    Click("Launch Installer");
    // The window gives up its place on top, so the installer's own windows are not kept behind it.
    EXPECT_FALSE(mWindow->isAlwaysOnTop());
    ASSERT_TRUE(RunUntil([&panel] { return panel.GetMessage() == "Install failed."; }));
    // The second run without "/SILENT".
    const std::vector<std::string> ran = {DownloadPath(kName), "/SILENT", DownloadPath(kName)};
    EXPECT_EQ(MarkerLines(Marker()), ran);
    EXPECT_EQ(mQuits, 0);
}

TEST_F(WindowTest, LaunchInstallerWithoutAnInstallerChangesNothing)
{
    Publish("1.0.0.30", kName, Installer(1));
    ASSERT_TRUE(Window().Start());
    UpdaterPanel& panel = mWindow->GetPanel();
    ASSERT_TRUE(RunUntil([&panel] { return panel.GetMessage() == "Install failed."; }));
    // Polling stops before the file is removed, so what follows is the effect of the click alone
    // and not of a tick.
    mWindow->Stop();
    std::filesystem::remove(DownloadPath(kName));
    Click("Launch Installer");
    // Nothing was launched, so the window keeps its place on top, unlike after a launch that
    // succeeds.
    EXPECT_TRUE(mWindow->isAlwaysOnTop());
    EXPECT_EQ(panel.GetMessage(), "Install failed.");
    EXPECT_EQ(VisibleButtons(), 2);
    EXPECT_EQ(MarkerLines(Marker()).size(), 2u);
    // The button works with the timer stopped, and quitting after a failed install does not ask
    // for a relaunch.
    Click("Quit");
    EXPECT_EQ(mQuits, 1);
    EXPECT_FALSE(mWindow->ShouldRelaunch());
}

TEST_F(WindowTest, StatusesWithoutAReactionAreOnlyReported)
{
    Publish("1.0.0.30", kName, Installer(0));
    ASSERT_TRUE(Window().Start());
    // With polling and listening stopped, the statuses set below reach the window only through
    // Report, once each.
    mWindow->Stop();
    UpdaterPanel& panel = mWindow->GetPanel();
    for (const int status :
         {ProductStatus::InstallerStart, ProductStatus::Unknown, ProductStatus::UpToDate, ProductStatus::UnsupportedOs})
    {
        // The captured output grows through the whole test, so its length before the report is
        // used to cut out what this one report added. That must be the single message and nothing
        // else.
        const std::string before = mCout.Text();
        mWindow->GetManager().GetProductInfo(kPresmith).mInstaller.SetStatus(status);
        Report();
        EXPECT_EQ(mCout.Text().substr(before.size()), "Update status not handled: " + std::to_string(status));
        EXPECT_EQ(panel.GetMessage(), "Downloading latest version...");
        EXPECT_FALSE(mWindow->IsDone());
    }
}

TEST_F(WindowTest, InstallProgressIsShownOnlyWhenTheInstallerHasOne)
{
    Publish("1.0.0.30", kName, Installer(0));
    ASSERT_TRUE(Window().Start());
    // Stopped so that no tick can replace the progress and the status set by hand below.
    mWindow->Stop();
    mWindow->GetPanel().SetProgress(0.4);
    mWindow->GetManager().GetProductInfo(kPresmith).mInstaller.SetStatus(ProductStatus::InstallInProgress);
    Report();
    EXPECT_EQ(mWindow->GetPanel().GetMessage(), "Install in progress...");
    // The installer has given no progress, so the report changes the text but leaves the bar at
    // the 0.4 set above.
    EXPECT_EQ(mWindow->GetPanel().GetProgress(), 0.4);
}

TEST_F(WindowTest, ADownloadErrorBeforeTheInstallFailsTheUpdate)
{
    Publish("1.0.0.30", kName, Installer(0));
    Behaviour missing;
    missing.status = 404;
    Server().SetBehaviour(Route::Files, missing);
    ASSERT_TRUE(Window().Start());
    // No install has started, so the error ends the update. The same status after a failed install
    // keeps "Install failed." and the buttons, and the window waits.
    ASSERT_TRUE(RunUntil([this] { return mQuits > 0; }));
    EXPECT_EQ(mWindow->GetPanel().GetMessage(), "Update failed.");
    EXPECT_FALSE(mWindow->ShouldRelaunch());
}

// A release whose installer is named by an address the client does not
// speak: the download fails instead of waiting for good.
TEST_F(WindowTest, AnFtpInstallerAddressFailsTheUpdate)
{
    const std::string installer = Installer(0);
    // The file is on the server under its plain address, so the count of 0 file requests below
    // comes from the release's address and not from a missing file.
    Server().SetFile(kName, installer);
    Server().SetResources(kPresmith.first,
                          ResourcesJsonAt(kPresmith.first, "1.0.0.30", Server().FileUrlWithScheme(kName), installer));
    ASSERT_TRUE(Window().Start());
    // The limit is wider than the usual 30 seconds, but RunUntil returns as soon as the quit is
    // counted, so the full time passes only when the test fails.
    ASSERT_TRUE(RunUntil([this] { return mQuits > 0; }, std::chrono::minutes(2)));
    EXPECT_EQ(mWindow->GetPanel().GetMessage(), "Update failed.");
    EXPECT_FALSE(mWindow->ShouldRelaunch());
    EXPECT_EQ(FileRequests(), 0);
    EXPECT_TRUE(MarkerLines(Marker()).empty());
}

// The whole cycle with credentials in the server and in the installer's
// address, every category at its lowest threshold: no line shows the
// password, in clear or as sent.
class WindowLogTest : public WindowTest
{
protected:
    std::string Thresholds() const override { return LowestThresholds(); }
};

TEST_F(WindowLogTest, NoLineOfAnUpdateWithCredentialsHoldsThePassword)
{
    Server().RequireAuthorization("user", "s3cret");
    const std::string installer = Installer(0);
    Server().SetFile(kName, installer);
    const std::string permalink = "http://user:s3cret@" + Server().Address() + "/files/" + kName;
    Server().SetResources(kPresmith.first, ResourcesJsonAt(kPresmith.first, "1.0.0.30", permalink, installer));
    ASSERT_TRUE(Window("user:s3cret@" + Server().Address()).Start());
    ASSERT_TRUE(RunUntil([this] { return mQuits > 0; }));
    // The server demands the credentials, so a completed update shows that they were really sent
    // and not just dropped to keep them out of the log.
    EXPECT_TRUE(mWindow->ShouldRelaunch());
    // Destroyed before the log is searched, so that lines written while the window and its manager
    // go are searched too.
    mWindow.reset();

    // This line must be present, with the address free of credentials. Otherwise the two searches
    // below would also pass on an empty log.
    EXPECT_GT(mCapture.Matching({"Request URI: http://" + Server().Address() + "/files/" + kName}).size(), 0u);
    EXPECT_TRUE(mCapture.Matching({"s3cret"}).empty());
    EXPECT_TRUE(mCapture.Matching({"dXNlcjpzM2NyZXQ"}).empty());
}

TEST_F(WindowTest, ClosingDuringTheDownloadRelaunchesNothing)
{
    // The padding is a shell comment, so the script stays valid. At 1000 bytes every 20 ms its
    // 200000 bytes take about 4 seconds, far longer than the 300 ms before the window is closed.
    Publish("1.0.0.30", kName, Installer(0) + "# " + std::string(200000, 'x') + "\n");
    Behaviour slow;
    slow.throttleBytes = 1000;
    slow.throttlePause = std::chrono::milliseconds(20);
    Server().SetBehaviour(Route::Files, slow);
    ASSERT_TRUE(Window().Start());
    RunFor(std::chrono::milliseconds(300));
    EXPECT_EQ(Status(), ProductStatus::DownloadInProgress);
    EXPECT_GT(mWindow->GetPanel().GetProgress(), 0.0);
    mWindow->closeButtonPressed();
    EXPECT_EQ(mQuits, 1);
    EXPECT_FALSE(mWindow->ShouldRelaunch());
    // The marker is read only after the window and its manager are gone, when they can no longer
    // start the installer.
    mWindow.reset();
    EXPECT_TRUE(MarkerLines(Marker()).empty());
}

TEST_F(WindowTest, AnUpdateThatCannotBeginShowsNothing)
{
    // Nothing listens on this port, so the update already fails when the server is asked for the
    // release.
    const std::string down = "127.0.0.1:" + std::to_string(UnusedPort());
    EXPECT_FALSE(Window(down).Start());
    EXPECT_FALSE(mWindow->isVisible());

    Publish("1.0.0.30", kName, Installer(0), R"(,"platform_min_version":"11.0")");
    EXPECT_FALSE(Window().Start());
    EXPECT_FALSE(mWindow->isVisible());
    // Start reports the failure through its result alone. It does not call the quit action, so
    // ending the application is left to the caller.
    EXPECT_EQ(mQuits, 0);
}

TEST_F(WindowTest, WithoutAServerTheDefaultOneIsAsked)
{
    Publish("1.0.0.30", kName, Installer(0));
    // The default server is taken from this variable here, so it is set before the window is built
    // and stays set through Start. The request counted below shows that the loopback server was
    // the one asked.
    const Quindel::Testing::ScopedEnvironment server("QUINDEL_UPDATE_SERVER", Server().Address());
    EXPECT_TRUE(Window("").Start());
    EXPECT_GE(Server().RequestCount(), 1);
}
} // namespace
} // namespace Quindel::Updater
