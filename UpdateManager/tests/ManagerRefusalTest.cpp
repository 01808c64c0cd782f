// Requests the manager refuses: downloads and installs at the wrong status,
// unknown products, unsafe or unknown installer paths, and a new download
// folder while files are in use.
#include "UpdateTestSupport/ManagerTestFixture.h"

#include <chrono>
#include <functional>
#include <thread>

namespace Quindel::UpdateManager::Testing
{
namespace
{
const std::string kManagerRefusalName = "Presmith-Setup.sh";
const std::string kManagerRefusalInstaller = "#!/bin/sh\nexit 0\n";

class RefusalTest : public ManagerTest
{
protected:
    std::string Thresholds() const override { return "update_manager info\n"; }

    bool FilesRequested() const
    {
        for (const RecordedRequest& request : Server().Requests())
            if (request.mTarget.rfind("/files/", 0) == 0)
                return true;
        return false;
    }

    void WaitForJobEnd()
    {
        const auto& state = *mManager->GetProductInfo(kPresmith).mDownloadState;
        for (int wait = 0; wait < 2000; ++wait)
        {
            const int job = state.GetState();
            if (job != DownloadState::Idle && job != DownloadState::Downloading)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
};

TEST_F(RefusalTest, ADownloadAtUpToDateIsRefusedUnlessForced)
{
    Publish("1.0.0.30", kManagerRefusalName, kManagerRefusalInstaller);
    Manager().AddProduct(kPresmith, "1.0.0.30");
    ASSERT_EQ(Status(), ProductStatus::UpToDate);
    EXPECT_FALSE(mManager->LaunchDownload(kPresmith, false));
    EXPECT_EQ(mCapture
                  .Matching({"| warning |  Attempt to launch download for Presmith (soft/presmith-updater) but "
                             "status is up-to-date\n"})
                  .size(),
              1u);
    EXPECT_EQ(Status(), ProductStatus::UpToDate);
    EXPECT_FALSE(FilesRequested());

    // Forced: the old files go first, the download starts from the beginning.
    Quindel::Testing::WriteFile(DownloadPath(kManagerRefusalName), "stale");
    Quindel::Testing::WriteFile(DownloadPath(kManagerRefusalName) + ".confirm", R"({"size":"5"})");
    ASSERT_TRUE(mManager->LaunchDownload(kPresmith, true));
    EXPECT_EQ(Status(), ProductStatus::DownloadInProgress);
    EXPECT_FALSE(std::filesystem::exists(DownloadPath(kManagerRefusalName) + ".confirm"));
    EXPECT_EQ(mCapture.Matching({"Launch download for Presmith (soft/presmith-updater)"}).size(), 1u);
    WaitForJobEnd();
    EXPECT_EQ(mManager->GetProductInfo(kPresmith).mDownloadState->GetState(), DownloadState::Verified);
    EXPECT_EQ(Quindel::Testing::ReadFile(DownloadPath(kManagerRefusalName)), kManagerRefusalInstaller);
    EXPECT_TRUE(FilesRequested());
}

TEST_F(RefusalTest, AnInstallOfAPausedDownloadIsRefused)
{
    Publish("1.0.0.30", kManagerRefusalName, kManagerRefusalInstaller);
    Quindel::Testing::WriteFile(DownloadPath(kManagerRefusalName), "#!/bin");
    Manager().AddProduct(kPresmith, "1.0.0.29");
    ASSERT_EQ(Status(), ProductStatus::DownloadPaused);
    EXPECT_FALSE(mManager->LaunchInstall(kPresmith, true));
    EXPECT_EQ(Status(), ProductStatus::DownloadPaused);
    EXPECT_EQ(mCapture
                  .Matching({"| warning | Attempt to launch installer for Presmith (presmith-updater) but "
                             "installer is not available.\n"})
                  .size(),
              1u);
}

TEST_F(RefusalTest, TheDownloadFolderStaysWhileFilesAreInUse)
{
    Publish("1.0.0.30", kManagerRefusalName, kManagerRefusalInstaller);
    Manager().AddProduct(kPresmith, "1.0.0.29");
    const std::string other = mFolder.Folder("other");
    for (const int busy :
         {ProductStatus::DownloadInProgress, ProductStatus::InstallerStart, ProductStatus::InstallInProgress})
    {
        mManager->GetProductInfo(kPresmith).mInstaller.SetStatus(busy);
        EXPECT_FALSE(mManager->SetDownloadFolder(other)) << busy;
        EXPECT_EQ(mManager->GetDownloadFilePath(Server().FileUrl("x.sh")), DownloadPath("x.sh")) << busy;
        EXPECT_EQ(mManager->GetProductInfo(kPresmith).mInstaller.GetInstallerPath(), DownloadPath(kManagerRefusalName))
            << busy;
    }
    mManager->GetProductInfo(kPresmith).mInstaller.SetStatus(ProductStatus::DownloadError);
    EXPECT_TRUE(mManager->SetDownloadFolder(other));
    EXPECT_EQ(mManager->GetDownloadFilePath(Server().FileUrl("x.sh")), std::filesystem::path(other) / "x.sh");
}

struct UnknownKeyCase
{
    const char* name;
    std::function<bool(UpdateManager&)> operation;
    std::string line;
};

TEST_F(RefusalTest, OperationsOnAnUnknownProductLogAndAnswerFalse)
{
    const ProductKey unknown{"nope", "soft"};
    const UnknownKeyCase cases[] = {
        {"LaunchDownload", [&](UpdateManager& m) { return m.LaunchDownload(unknown, true); },
         "| error  | Could not find product info for nope while launching download\n"},
        {"StopDownload", [&](UpdateManager& m) { return m.StopDownload(unknown, true); },
         "| error  | Could not find product info for nope while stopping download\n"},
        {"CleanUpInstall", [&](UpdateManager& m) { return m.CleanUpInstall(unknown); },
         "| error  | Could not find product info for nope while stopping download\n"},
        {"LaunchInstall", [&](UpdateManager& m) { return m.LaunchInstall(unknown, true); },
         "| warning | Could not find product info for nope while launching install\n"},
        {"IsDownloading", [&](UpdateManager& m) { return m.IsDownloading(unknown); }, ""},
    };
    UpdateManager& manager = Manager();
    for (const UnknownKeyCase& test : cases)
    {
        mCapture.Clear();
        EXPECT_FALSE(test.operation(manager)) << test.name;
        if (!test.line.empty())
            EXPECT_EQ(mCapture.Matching({test.line}).size(), 1u) << test.name;
    }
    try
    {
        manager.GetProductInfo(unknown);
        ADD_FAILURE() << "no exception";
    }
    catch (const std::out_of_range& error)
    {
        EXPECT_STREQ(error.what(), "invalid map<K, T> key");
    }
}

// An installer name from the server that could leave the download folder is
// refused before anything is requested or written.
TEST_F(RefusalTest, AnUnsafeInstallerNameStartsNoDownload)
{
    for (const std::string name : {"..", "", "a%2F..%2F..%2Fb", "%2e%2e"})
    {
        mCapture.Clear();
        Server().SetResources(kPresmith.first, ResourcesJsonAt(kPresmith.first, "1.0.0.30", Server().FileUrl(name),
                                                               kManagerRefusalInstaller));
        Manager().AddProduct(kPresmith, "1.0.0.29");
        EXPECT_EQ(mManager->GetProductInfo(kPresmith).mInstaller.GetInstallerPath(), std::filesystem::path()) << name;
        EXPECT_FALSE(mManager->LaunchDownload(kPresmith, false)) << name;
        EXPECT_EQ(mCapture
                      .Matching({"| error  |  Can't launch download for Presmith (soft/presmith-updater): no "
                                 "installer file path"})
                      .size(),
                  1u)
            << name;
        EXPECT_NE(Status(), ProductStatus::DownloadInProgress) << name;
    }
    EXPECT_FALSE(FilesRequested());
    EXPECT_TRUE(mDownloads.EntryNames().empty());
}

// Without a Downloads folder the path is not built in the working folder.
TEST_F(RefusalTest, AnUnknownDownloadsFolderStartsNoDownload)
{
    const Quindel::Testing::ScopedEnvironment missing("QUINDEL_FOLDER_DOWNLOADS", mFolder / "missing");
    Publish("1.0.0.30", kManagerRefusalName, kManagerRefusalInstaller);
    Manager().AddProduct(kPresmith, "1.0.0.29");
    EXPECT_EQ(Status(), ProductStatus::UpdateNeeded);
    EXPECT_FALSE(mManager->LaunchDownload(kPresmith, false));
    EXPECT_EQ(mCapture
                  .Matching({"Can't launch download for Presmith (soft/presmith-updater): no installer file path "
                             "in download folder ''"})
                  .size(),
              1u);
    EXPECT_FALSE(FilesRequested());
    EXPECT_FALSE(std::filesystem::exists(kManagerRefusalName));
}

TEST_F(RefusalTest, AMissingInstallerFolderIsCreatedWhenItsParentExists)
{
    Publish("1.0.0.30", kManagerRefusalName, kManagerRefusalInstaller);
    Manager().AddProduct(kPresmith, "1.0.0.29");
    const std::string folder = mFolder / "fresh";
    ASSERT_TRUE(mManager->SetDownloadFolder(folder));
    ASSERT_TRUE(mManager->LaunchDownload(kPresmith, false));
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    WaitForJobEnd();
}
TEST_F(RefusalTest, LaunchAllDownloadsStartsWhatNeedsADownload)
{
    Publish("1.0.0.30", kManagerRefusalName, kManagerRefusalInstaller);
    Server().SetResources("a-current", ResourcesJson("a-current", "2.0", "a.sh", kManagerRefusalInstaller));
    Manager().AddProduct(kPresmith, "1.0.0.29");
    mManager->AddProduct("a-current", "soft", "2.0");
    mManager->LaunchAllDownloads();
    EXPECT_EQ(Status(), ProductStatus::DownloadInProgress);
    EXPECT_EQ(Status({"a-current", "soft"}), ProductStatus::UpToDate);
    EXPECT_EQ(
        mCapture.Matching({"Attempt to launch download for Presmith (soft/a-current) but status is up-to-date"}).size(),
        1u);
    WaitForJobEnd();
}

TEST_F(RefusalTest, AStoppedDownloadPausesTheProduct)
{
    Publish("1.0.0.30", kManagerRefusalName, kManagerRefusalInstaller + std::string(200000, '#'));
    Behaviour slow;
    slow.throttleBytes = 1000;
    slow.throttlePause = std::chrono::milliseconds(5);
    Server().SetBehaviour(Route::Files, slow);
    Manager().AddProduct(kPresmith, "1.0.0.29");
    ASSERT_TRUE(mManager->LaunchDownload(kPresmith, false));
    for (int wait = 0; wait < 2000 && !mManager->IsDownloading(kPresmith); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(mManager->IsDownloading(kPresmith));
    EXPECT_TRUE(mManager->StopDownload(kPresmith, true));
    EXPECT_FALSE(mManager->IsDownloading(kPresmith));
    mManager->SetProductState();
    EXPECT_EQ(Status(), ProductStatus::DownloadPaused);
    EXPECT_EQ(mCapture.Matching({"switch from download in progress to download paused"}).size(), 1u);
    // The next step's state check finds the partial file kept for a resume.
    mManager->SetProductState();
    EXPECT_EQ(Status(), ProductStatus::DownloadPaused);
    EXPECT_GT(mManager->GetProductInfo(kPresmith).mInstaller.GetDownloadedSize(), 0);
}
} // namespace
} // namespace Quindel::UpdateManager::Testing
