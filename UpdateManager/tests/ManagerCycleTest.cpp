// The whole cycle driven as the updater drives it: download with progress,
// verification and confirm file, install on the install thread, and the
// events around each step.
#include "UpdateTestSupport/ManagerTestFixture.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace Quindel::UpdateManager::Testing
{
namespace
{
constexpr int kMaxSteps = 2000;
constexpr std::chrono::milliseconds kStepPause{5};
const std::string kManagerCycleName = "Presmith-Setup.sh";

class CycleTest : public ManagerTest
{
protected:
    std::string Thresholds() const override { return "update_manager info\n"; }

    // An installer that notes its arguments; the comment makes the download
    // long enough to be seen in progress.
    std::string Script() const
    {
        return "#!/bin/sh\necho \"$@\" >> '" + mFolder / "ran" + "'\nexit 0\n# " + std::string(40000, 'x') + "\n";
    }

    void PublishSlowly()
    {
        Publish("1.0.0.30", kManagerCycleName, Script());
        Behaviour slow;
        slow.throttleBytes = 2000;
        slow.throttlePause = std::chrono::milliseconds(5);
        Server().SetBehaviour(Route::Files, slow);
    }

    // The updater's timer: periodic steps until done() holds, a bounded number.
    template <class Done>
    bool Poll(Done done, bool installs)
    {
        for (int step = 0; step < kMaxSteps; ++step)
        {
            mManager->SetProductState();
            if (installs)
                mManager->ProcessCompletedInstall();
            if (done())
                return true;
            std::this_thread::sleep_for(kStepPause);
        }
        return false;
    }

    // Where the line stands in the timeline; the end when it is missing.
    static std::ptrdiff_t IndexOf(const std::vector<std::string>& timeline, const std::string& line,
                                  std::ptrdiff_t from = 0)
    {
        return std::find(timeline.begin() + from, timeline.end(), line) - timeline.begin();
    }
};

TEST_F(CycleTest, FromUpdateNeededToInstallComplete)
{
    PublishSlowly();
    Manager().AddProduct(kPresmith, "0.0");
    ASSERT_EQ(Status(), ProductStatus::UpdateNeeded);
    ASSERT_TRUE(mManager->LaunchDownload(kPresmith, false));
    EXPECT_EQ(Status(), ProductStatus::DownloadInProgress);

    ASSERT_TRUE(Poll([this] { return Status() != ProductStatus::DownloadInProgress; }, false));
    ASSERT_EQ(Status(), ProductStatus::InstallerAvailable);

    // Progress while running, in order, then the finished event.
    const std::vector<double>& progress = mRecorder->mProgress;
    ASSERT_GE(progress.size(), 2u);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_LE(progress[progress.size() - 2], 1.0);
    EXPECT_EQ(progress.back(), 100.0);

    const std::string script = Script();
    EXPECT_TRUE(Quindel::Testing::ReadFile(DownloadPath(kManagerCycleName)) == script);
    EXPECT_EQ(Quindel::Testing::ReadFile(DownloadPath(kManagerCycleName) + ".confirm"),
              "{\n    \"size\": \"" + std::to_string(script.size()) + "\",\n    \"checksum\": \"" + Md5(script) +
                  "\"\n}\n");

    // The verified step: progress event, then the state line, then its event.
    const auto timeline = Timeline();
    const std::ptrdiff_t finished = IndexOf(timeline, "test_event: progress presmith-updater/soft 100 finished");
    const std::ptrdiff_t line = IndexOf(timeline, "update_manager: State for product presmith-updater (soft) switch "
                                                  "from download in progress to installer available");
    ASSERT_LT(line, static_cast<std::ptrdiff_t>(timeline.size()));
    EXPECT_LT(finished, line);
    EXPECT_EQ(timeline.at(static_cast<std::size_t>(line + 1)), "test_event: changed presmith-updater/soft");

    ASSERT_TRUE(mManager->LaunchInstall(kPresmith, true));
    EXPECT_EQ(Status(), ProductStatus::InstallerStart);
    ASSERT_TRUE(Poll([this] { return mRecorder->mInstallsFinished > 0; }, true));
    EXPECT_EQ(mCapture
                  .Matching({"State for product presmith-updater (soft) switch from installer start to install "
                             "in progress"})
                  .size(),
              1u);
    EXPECT_EQ(mCapture
                  .Matching({"Installation of Presmith" + DownloadPath(kManagerCycleName) +
                             " complete with status install complete"})
                  .size(),
              1u);
    // The scanner has no rules: the refresh reads "not_installed", so the
    // install counts as failed.
    EXPECT_EQ(mCapture.Matching({"Install of product 'soft/presmith-updater' failed or was cancelled"}).size(), 1u);
    EXPECT_EQ(mCapture.Matching({"installed presmith-updater/soft false"}).size(), 1u);

    // A few more steps run nothing again.
    for (int step = 0; step < 20; ++step)
        mManager->ProcessCompletedInstall(), mManager->SetProductState();
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    mManager->SetProductState();
    mManager->ProcessCompletedInstall();
    EXPECT_EQ(Quindel::Testing::ReadFile(mFolder / "ran"), "/SILENT\n");
}

TEST_F(CycleTest, InstallCompleteFiresProductChangedOnEveryStep)
{
    Publish("1.0.0.30", kManagerCycleName, Script());
    Manager().AddProduct(kPresmith, "0.0");
    mManager->GetProductInfo(kPresmith).mInstaller.SetStatus(ProductStatus::InstallComplete);
    mCapture.Clear();
    mManager->SetProductState();
    mManager->SetProductState();
    EXPECT_EQ(mCapture.Matching({"changed presmith-updater/soft"}).size(), 2u);
    EXPECT_TRUE(mCapture.Matching({"State for product"}).empty());
}

TEST_F(CycleTest, TheJobVerifiesAgainstTheDescriptionsChecksum)
{
    Server().SetFile(kManagerCycleName, Script());
    // The description's checksum is another file's.
    Server().SetResources(kPresmith.first, ResourcesJsonAt(kPresmith.first, "1.0.0.30",
                                                           Server().FileUrl(kManagerCycleName), "other bytes"));
    Manager().AddProduct(kPresmith, "0.0");
    ASSERT_TRUE(mManager->LaunchDownload(kPresmith, false));
    ASSERT_TRUE(Poll([this] { return Status() != ProductStatus::DownloadInProgress; }, false));
    EXPECT_EQ(Status(), ProductStatus::DownloadError);
    EXPECT_EQ(mCapture.Matching({"switch from download in progress to download error"}).size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(DownloadPath(kManagerCycleName) + ".confirm"));
}

TEST_F(CycleTest, ALaunchAfterADownloadErrorCleansUpFirst)
{
    const std::string script = Script();
    Publish("1.0.0.30", kManagerCycleName, script);
    Behaviour failing;
    failing.status = 500;
    Server().SetBehaviour(Route::Files, failing);
    Manager().AddProduct(kPresmith, "0.0");
    ASSERT_TRUE(mManager->LaunchDownload(kPresmith, false));
    ASSERT_TRUE(Poll([this] { return Status() != ProductStatus::DownloadInProgress; }, false));
    ASSERT_EQ(Status(), ProductStatus::DownloadError);

    // A file the failed job left: it is removed, not resumed.
    Server().SetBehaviour(Route::Files, Behaviour());
    Quindel::Testing::WriteFile(DownloadPath(kManagerCycleName), "left over");
    mCapture.Clear();
    ASSERT_TRUE(mManager->LaunchDownload(kPresmith, false));
    EXPECT_EQ(mCapture.Matching({"Stop download for Presmith (presmith-updater)"}).size(), 1u);
    ASSERT_TRUE(Poll([this] { return Status() != ProductStatus::DownloadInProgress; }, false));
    EXPECT_EQ(Status(), ProductStatus::InstallerAvailable);
    EXPECT_TRUE(Quindel::Testing::ReadFile(DownloadPath(kManagerCycleName)) == script);
    EXPECT_FALSE(Server().Requests().back().HasHeader("Range"));
}

// A read-only folder or a full disk when the confirm file is written: the
// step reports a download error instead of throwing out of the timer.
TEST_F(CycleTest, AConfirmFileThatCannotBeWrittenIsADownloadError)
{
    Publish("1.0.0.30", kManagerCycleName, Script());
    Manager().AddProduct(kPresmith, "0.0");
    ASSERT_TRUE(mManager->LaunchDownload(kPresmith, false));
    const auto& state = *mManager->GetProductInfo(kPresmith).mDownloadState;
    for (int wait = 0; wait < kMaxSteps && state.GetState() != DownloadState::Verified; ++wait)
        std::this_thread::sleep_for(kStepPause);
    ASSERT_EQ(state.GetState(), DownloadState::Verified);
    // A folder where the confirm file goes: it cannot be opened for writing,
    // whoever runs the test.
    std::filesystem::create_directory(DownloadPath(kManagerCycleName) + ".confirm");

    EXPECT_NO_THROW(mManager->SetProductState());
    EXPECT_EQ(Status(), ProductStatus::DownloadError);
    const auto lines = Entries("download");
    const auto confirmLines = std::count_if(
        lines.begin(), lines.end(),
        [](const LogEntry& entry)
        { return entry.mLevel == "error" && entry.mMessage.rfind("Could not write the confirm file ", 0) == 0; });
    EXPECT_EQ(confirmLines, 1);
    EXPECT_TRUE(mRecorder->mProgress.empty() || mRecorder->mProgress.back() != 100.0);
    EXPECT_NO_THROW(mManager->SetProductState());
    EXPECT_EQ(Status(), ProductStatus::DownloadError);
}
} // namespace
} // namespace Quindel::UpdateManager::Testing
