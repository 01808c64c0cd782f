// The update check against the loopback server: descriptions fetched once
// per product and call, statuses from versions and platform ranges, and the
// answers that cannot be used.
#include "UpdateTestSupport/ManagerTestFixture.h"
#include "platform/FileVersionRecord.h"

#include <algorithm>

namespace Quindel::UpdateManager::Testing
{
namespace
{
const std::string kManagerServerInstaller = "#!/bin/sh\nexit 0\n";

bool Has(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST_F(ManagerTest, ServerDownGivesOneConnectLineAndStatusUnknown)
{
    Manager("127.0.0.1:" + std::to_string(UnusedPort())).AddProduct(kPresmith, "1.0.0.29");
    EXPECT_EQ(Status(), ProductStatus::Unknown);
    EXPECT_EQ(mManager->GetProductInfo(kPresmith).mDescription.mVersion, "");
    EXPECT_EQ(mCapture.Matching({"Could not connect to resources server."}).size(), 1u);
    const auto lines = Entries("update_manager");
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        LogEntry{"update_manager", "error", " Could not connect to resources server."}),
              lines.end());
}

TEST_F(ManagerTest, AFailedConnectionStopsTheRequestsOfTheCall)
{
    Behaviour reset;
    reset.raw = "";
    reset.end = BodyEnd::Reset;
    Server().SetBehaviour(Route::Resources, reset);
    Server().SetBehaviourAfter(Route::Resources, 1, Behaviour());
    Server().SetResources("a-first", ResourcesJson("a-first", "2.0", "a.sh", kManagerServerInstaller));
    Server().SetResources("b-second", ResourcesJson("b-second", "2.0", "b.sh", kManagerServerInstaller));
    Manager().ProcessProductInfo({{{"a-first", "soft"}, "1.0"}, {{"b-second", "soft"}, "1.0"}});

    const auto requests = Server().Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].mTarget, "/api/resources/soft/a-first/windows/latest");
    EXPECT_EQ(mCapture.Matching({"Could not connect to resources server."}).size(), 1u);
    EXPECT_EQ(mManager->GetProductInfo("b-second", "soft").mDescription.mVersion, "");

    // The next call asks again.
    mManager->ProcessProductInfo({{{"b-second", "soft"}, "1.0"}});
    EXPECT_EQ(mManager->GetProductInfo("b-second", "soft").mDescription.mVersion, "2.0");
}

struct VersionCase
{
    const char* name;
    std::string localVersion;
    std::string extra; // further members of the resource
    int status;
};

TEST_F(ManagerTest, StatusFollowsVersionsAndPlatformRange)
{
    const VersionCase cases[] = {
        {"newer release", "1.0.0.29", "", ProductStatus::UpdateNeeded},
        {"same release", "1.0.0.30", "", ProductStatus::UpToDate},
        {"older release", "1.0.0.31", "", ProductStatus::UpToDate},
        {"newer release for later systems", "1.0.0.29", R"(,"platform_min_version":"11.0")",
         ProductStatus::UnsupportedOs},
        {"newer release for earlier systems", "1.0.0.29", R"(,"platform_max_version":"6.1")",
         ProductStatus::UnsupportedOs},
        {"up to date for later systems", "1.0.0.30", R"(,"platform_min_version":"11.0")", ProductStatus::UpToDate},
        {"newer release within the range", "1.0.0.29", R"(,"platform_min_version":"6.1","platform_max_version":"10.1")",
         ProductStatus::UpdateNeeded},
    };
    for (const VersionCase& test : cases)
    {
        Publish("1.0.0.30", "Presmith-Setup.sh", kManagerServerInstaller, test.extra);
        Manager().AddProduct(kPresmith, test.localVersion);
        EXPECT_EQ(Status(), test.status) << test.name;
        EXPECT_EQ(mManager->GetProductInfo(kPresmith).mDescription.mLocalVersion, test.localVersion) << test.name;
    }
}

TEST_F(ManagerTest, FirstStatusFiresProductChangedThenTheListEvent)
{
    Publish("1.0.0.30", "Presmith-Setup.sh", kManagerServerInstaller);
    Manager().AddProduct(kPresmith, "1.0.0.29");
    ASSERT_EQ(Status(), ProductStatus::UpdateNeeded);
    const auto timeline = Timeline();
    const auto changed = std::find(timeline.begin(), timeline.end(), "test_event: changed presmith-updater/soft");
    const auto list = std::find(timeline.begin(), timeline.end(), "test_event: list");
    ASSERT_NE(changed, timeline.end());
    EXPECT_LT(changed, list);

    // A second check of the same product fires only the list event.
    mCapture.Clear();
    mManager->AddProduct(kPresmith, "1.0.0.29");
    EXPECT_FALSE(Has(Timeline(), "test_event: changed presmith-updater/soft"));
    EXPECT_TRUE(Has(Timeline(), "test_event: list"));
}

TEST_F(ManagerTest, AChangedPermalinkRepointsTheInstaller)
{
    Publish("1.0.0.30", "Presmith-Setup.sh", kManagerServerInstaller);
    Manager().AddProduct(kPresmith, "1.0.0.29");
    EXPECT_EQ(mManager->GetProductInfo(kPresmith).mInstaller.GetInstallerPath(), DownloadPath("Presmith-Setup.sh"));

    Publish("1.0.0.31", "Presmith-Setup-31.sh", kManagerServerInstaller);
    mManager->AddProduct(kPresmith, "1.0.0.29");
    const Installer& installer = mManager->GetProductInfo(kPresmith).mInstaller;
    EXPECT_EQ(installer.GetUrl(), Server().FileUrl("Presmith-Setup-31.sh"));
    EXPECT_EQ(installer.GetInstallerPath(), DownloadPath("Presmith-Setup-31.sh"));
    EXPECT_EQ(installer.GetStatus(), ProductStatus::UpdateNeeded);
}

TEST_F(ManagerTest, ANewDownloadFolderRepointsTheInstallers)
{
    Publish("1.0.0.30", "Presmith-Setup.sh", kManagerServerInstaller);
    Manager().AddProduct(kPresmith, "1.0.0.29");
    const std::string other = mFolder.Folder("other");
    EXPECT_TRUE(mManager->SetDownloadFolder(other));
    EXPECT_EQ(mManager->GetProductInfo(kPresmith).mInstaller.GetInstallerPath(),
              std::filesystem::path(other) / "Presmith-Setup.sh");
    EXPECT_TRUE(mManager->SetDownloadFolder(other));
}

struct AnswerCase
{
    const char* name;
    std::string body;
    std::string line;
};

TEST_F(ManagerTest, UnusableAnswersAreLoggedAndLeaveStatusUnknown)
{
    const std::string deep = std::string(200, '[') + std::string(200, ']');
    const AnswerCase cases[] = {
        {"not json", "{\"total\":1,", ": invalid response (no response or invalid json format"},
        {"nested too deeply", deep, ": invalid response (no response or invalid json format"},
        {"no resources", R"({"total":0,"resources":[]})", ": invalid resource data"},
        {"total not matching", R"({"total":2,"resources":[{"product_sku":"presmith-updater"}]})",
         ": invalid resource data"},
        {"no version", R"({"total":1,"resources":[{"product_sku":"presmith-updater","name":"P","permalink":"x"}]})",
         ": invalid description data"},
        {"another product", ResourcesJson("other-product", "2.0", "x.sh", kManagerServerInstaller),
         ": invalid description data"},
    };
    for (const AnswerCase& test : cases)
    {
        mCapture.Clear();
        Behaviour answer;
        answer.body = test.body;
        Server().SetBehaviour(Route::Resources, answer);
        Manager().AddProduct(kPresmith, "1.0.0.29");
        EXPECT_EQ(Status(), ProductStatus::Unknown) << test.name;
        EXPECT_EQ(mCapture.Matching({"Could not get product information for presmith-updater" + test.line}).size(), 1u)
            << test.name;
    }
}

TEST_F(ManagerTest, AnUnusableAnswerKeepsThePreviousDescription)
{
    Publish("1.0.0.30", "Presmith-Setup.sh", kManagerServerInstaller);
    Manager().AddProduct(kPresmith, "1.0.0.29");
    Behaviour broken;
    broken.body = "not json";
    Server().SetBehaviour(Route::Resources, broken);
    mManager->AddProduct(kPresmith, "1.0.0.29");
    EXPECT_EQ(mManager->GetProductInfo(kPresmith).mDescription.mVersion, "1.0.0.30");
    EXPECT_EQ(Status(), ProductStatus::UpdateNeeded);
}

TEST_F(ManagerTest, DisabledServerCheckRequestsNothing)
{
    Publish("1.0.0.30", "Presmith-Setup.sh", kManagerServerInstaller);
    Manager().SetServerCheckEnabled(false);
    mManager->AddProduct(kPresmith, "1.0.0.29");
    EXPECT_EQ(Server().RequestCount(), 0);
    EXPECT_EQ(Status(), ProductStatus::Unknown);
    EXPECT_EQ(mManager->GetProductInfo(kPresmith).mDescription.mLocalVersion, "1.0.0.29");
}

TEST_F(ManagerTest, AnAddressTheClientCannotParseEndsLikeAFailedConnection)
{
    Manager("127.0.0.1:99999999").AddProduct(kPresmith, "1.0.0.29");
    EXPECT_EQ(Status(), ProductStatus::Unknown);
    EXPECT_EQ(mCapture.Matching({"Could not connect to resources server."}).size(), 1u);
}

// The scanner without rules: a refresh of software reads "not_installed".
TEST_F(ManagerTest, RefreshOfSoftwareTakesTheScannersVersion)
{
    Publish("1.0.0.30", "Presmith-Setup.sh", kManagerServerInstaller);
    Manager().AddProduct(kPresmith, "1.0.0.30");
    ASSERT_EQ(Status(), ProductStatus::UpToDate);
    mManager->RefreshProduct(kPresmith);
    EXPECT_EQ(mManager->GetProductInfo(kPresmith).mDescription.mLocalVersion, "not_installed");
    EXPECT_EQ(Status(), ProductStatus::UpdateNeeded);

    // Other kinds keep the version they were given.
    mManager->AddProduct("board", "firmware", "3.0");
    mManager->RefreshProduct("board", "firmware");
    EXPECT_EQ(mManager->GetProductInfo("board", "firmware").mDescription.mLocalVersion, "3.0");

    const int requests = Server().RequestCount();
    mManager->RefreshProduct("unknown-sku", "manual");
    EXPECT_EQ(Server().RequestCount(), requests);
    EXPECT_THROW(mManager->GetProductInfo("unknown-sku", "manual"), std::out_of_range);
}
// The products of a scanner definition, with the versions found installed.
TEST_F(ManagerTest, InitializeDataRegistersTheScannersProducts)
{
    const std::string program = mFolder / "pf86/Quindel/Presmith/Presmith";
    Quindel::Testing::WriteFile(program, "program");
    ASSERT_TRUE(Platform::WriteFileVersionRecord(program, *Platform::ParseFileVersionText("1.0.0.29")));
    const Quindel::Testing::ScopedEnvironment pf86("QUINDEL_FOLDER_PROGRAMFILESX86", mFolder / "pf86");
    const std::string definition = mFolder / "scanner.json";
    Quindel::Testing::WriteFile(definition, R"({"scanner":[
        {"name":"Presmith","sku":"presmith-updater","rules":[{"file":"<pf86>/Quindel/Presmith/Presmith"}]}]})");
    Publish("1.0.0.30", "Presmith-Setup.sh", kManagerServerInstaller);

    Manager(Server().Address(), definition).InitializeData();
    EXPECT_EQ(mManager->GetProductInfo(kPresmith).mDescription.mLocalVersion, "1.0.0.29");
    EXPECT_EQ(Status(), ProductStatus::UpdateNeeded);
    EXPECT_TRUE(Has(Timeline(), "test_event: changed presmith-updater/soft"));
    mManager->RefreshProduct(kPresmith);
    EXPECT_EQ(mManager->GetProductInfo(kPresmith).mDescription.mLocalVersion, "1.0.0.29");
}
} // namespace
} // namespace Quindel::UpdateManager::Testing
