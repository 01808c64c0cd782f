// The manager's records and announcements: status texts, event fan-out,
// copied product records, the debug dump and the end of the manager.
#include "UpdateTestSupport/ManagerTestFixture.h"

#include <algorithm>

namespace Quindel::UpdateManager::Testing
{
namespace
{
const std::string kManagerRecordsInstaller = "#!/bin/sh\nexit 0\n";

TEST(ProductStatusText, TwelveTextsAndOneForEverythingElse)
{
    const std::pair<int, const char*> cases[] = {{0, "unknown"},
                                                 {1, "up-to-date"},
                                                 {2, "update needed"},
                                                 {3, "download in progress"},
                                                 {4, "download paused"},
                                                 {5, "download error"},
                                                 {6, "installer available"},
                                                 {7, "installer start"},
                                                 {8, "install in progress"},
                                                 {9, "install complete"},
                                                 {10, "latest update doesn't support this OS"},
                                                 {11, "error"},
                                                 {12, "<error state unknown>"},
                                                 {-1, "<error state unknown>"}};
    for (const auto& [status, text] : cases)
        EXPECT_EQ(ProductStatusToString(status), text) << status;
}

struct Listener : IEventListener<ProductChangedEvent>
{
    Listener(std::vector<const Listener*>& calls) : mCalls(calls) {}
    void OnEvent(const ProductChangedEvent& event) override
    {
        mCalls.push_back(this);
        mLast = event;
    }
    std::vector<const Listener*>& mCalls;
    ProductChangedEvent mLast;
};

TEST(EventSource, NotifiesEachListenerOnceInAddressOrder)
{
    std::vector<const Listener*> calls;
    std::vector<Listener> listeners(3, Listener(calls));
    EventSource<ProductChangedEvent> source;
    source.AddListener(&listeners[2]);
    source.AddListener(&listeners[0]);
    source.AddListener(&listeners[1]);
    source.AddListener(&listeners[0]);
    source.AddListener(nullptr);
    source.Notify(ProductChangedEvent{"sku", "soft"});
    EXPECT_EQ(calls, (std::vector<const Listener*>{&listeners[0], &listeners[1], &listeners[2]}));
    EXPECT_EQ(listeners[1].mLast.mIdentifier, "sku");

    calls.clear();
    source.RemoveListener(&listeners[1]);
    source.Notify(ProductChangedEvent{"sku", "soft"});
    EXPECT_EQ(calls, (std::vector<const Listener*>{&listeners[0], &listeners[2]}));
}

TEST_F(ManagerTest, ACopiedRecordSharesOnlyTheDownloadState)
{
    Publish("1.0.0.30", "Presmith-Setup.sh", kManagerRecordsInstaller);
    Manager().AddProduct(kPresmith, "1.0.0.29");
    ProductInfo& stored = mManager->GetProductInfo(kPresmith);
    ProductInfo copy = stored;
    EXPECT_EQ(copy.mDownloadState, stored.mDownloadState);
    EXPECT_EQ(copy.mDescription.mVersion, "1.0.0.30");
    EXPECT_EQ(copy.mInstaller.GetInstallerPath(), stored.mInstaller.GetInstallerPath());
    EXPECT_TRUE(copy.mInstaller.IsInitialised());
    copy.mInstaller.SetStatus(ProductStatus::Error);
    copy.mDescription.mVersion = "9.9";
    EXPECT_EQ(Status(), ProductStatus::UpdateNeeded);
    EXPECT_EQ(stored.mDescription.mVersion, "1.0.0.30");
}

TEST_F(ManagerTest, TheDumpIsSilentAtTheDefaultThreshold)
{
    Publish("1.0.0.30", "Presmith-Setup.sh", kManagerRecordsInstaller);
    Manager().AddProduct(kPresmith, "1.0.0.29");
    mManager->PrintProductData();
    EXPECT_TRUE(mCapture.Matching({"Local computed data:"}).empty());
    EXPECT_TRUE(mCapture.Matching({"Data for "}).empty());
}

class DumpTest : public ManagerTest
{
protected:
    std::string Thresholds() const override { return "update_manager debug\n"; }
};

TEST_F(DumpTest, TheDumpNamesEveryFieldAndNoCredentials)
{
    const std::string permalink = "http://user:secret@127.0.0.1:" + std::to_string(Server().Port()) + "/files/P.sh";
    Server().SetResources(kPresmith.first,
                          ResourcesJsonAt(kPresmith.first, "1.0.0.30", permalink, kManagerRecordsInstaller));
    Manager().AddProduct(kPresmith, "1.0.0.29");
    const auto lines = Entries("update_manager");
    const LogEntry expected{
        "update_manager", "debug",
        "Data for Presmith:\n  URL:            http://127.0.0.1:" + std::to_string(Server().Port()) +
            "/files/P.sh\n  SKU:            presmith-updater\n  Type:           soft\n  Local "
            "version:  1.0.0.29\n  Latest Version: 1.0.0.30\n  Installer File: " +
            DownloadPath("P.sh") + "\n  Status:         update needed"};
    const auto dump = std::find(lines.begin(), lines.end(), expected);
    ASSERT_NE(dump, lines.end());
    EXPECT_EQ(*std::prev(dump), (LogEntry{"update_manager", "debug", "  Local computed data:"}));
    for (const std::string& line : mCapture.Lines())
    {
        EXPECT_EQ(line.find("secret"), std::string::npos) << line;
        EXPECT_EQ(line.find("user:"), std::string::npos) << line;
    }
}

// A server answer whose permalink puts text before its scheme that makes it
// none: the dump shows the address without any user part.
TEST_F(DumpTest, APermalinkWithTextBeforeItsSchemeShowsNoCredentials)
{
    const std::string host = "127.0.0.1:" + std::to_string(Server().Port());
    const std::vector<std::pair<std::string, std::string>> permalinks = {
        {"ht@tp://u:p@" + host + "/files/P.sh", host + "/files/P.sh"},
        {"x@http://user:secret@" + host + "/files/P.sh", host + "/files/P.sh"}};
    for (const auto& [permalink, shown] : permalinks)
    {
        SCOPED_TRACE(permalink);
        mCapture.Clear();
        Server().SetResources(kPresmith.first,
                              ResourcesJsonAt(kPresmith.first, "1.0.0.30", permalink, kManagerRecordsInstaller));
        Manager().AddProduct(kPresmith, "1.0.0.29");
        const auto entries = Entries("update_manager");
        EXPECT_TRUE(std::any_of(entries.begin(), entries.end(),
                                [&shown = shown](const LogEntry& entry) {
                                    return entry.mMessage.rfind("Data for Presmith:\n  URL:            " + shown + "\n",
                                                                0) == 0;
                                }));
        for (const std::string& line : mCapture.Lines())
            for (const char* piece : {"secret", "u:p", "user:", "x@", "ht@"})
                EXPECT_EQ(line.find(piece), std::string::npos) << line;
    }
}

TEST_F(ManagerTest, TheEndLogsThenStartsAndStopsTheInstallThread)
{
    const Quindel::Testing::TempFolder conf;
    Quindel::Testing::SetLogThresholds(conf, "update_manager info\ninstall info\n");
    Manager().AddProduct(kPresmith, "1.0.0.29");
    mRecorder.reset();
    mManager.reset();
    const auto all = AllEntries(mCapture);
    const auto terminate =
        std::find(all.begin(), all.end(), LogEntry{"update_manager", "info", " Terminate UpdateManager"});
    const auto start = std::find(all.begin(), all.end(), LogEntry{"install", "info", "Start install thread"});
    ASSERT_NE(terminate, all.end());
    ASSERT_NE(start, all.end());
    EXPECT_LT(terminate, start);
    EXPECT_EQ(std::count(all.begin(), all.end(), LogEntry{"install", "info", "Start install thread"}), 1);
}
} // namespace
} // namespace Quindel::UpdateManager::Testing
