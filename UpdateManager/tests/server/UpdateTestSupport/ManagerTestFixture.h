/*
 * Gives tests an UpdateManager that talks to the loopback server, along with one ordered record of
 * its events and log lines. Publish puts a release on the server, Manager(...) builds the manager
 * and attaches an EventRecorder, and Entries and Timeline read back what was logged. The recorder
 * holds a reference to the manager, so it always has to go first, and both are dropped before the
 * server.
 */
#pragma once

#include "TestSupport/CoutCapture.h"
#include "TestSupport/FileBytes.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/ScopedEnvironment.h"
#include "TestSupport/TempFolder.h"
#include "UpdateManager/ProductStatus.h"
#include "UpdateManager/UpdateManager.h"
#include "UpdateTestSupport/LogEntries.h"
#include "UpdateTestSupport/LoopbackServerTest.h"

#include <Poco/DigestEngine.h>
#include <Poco/MD5Engine.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace Quindel::UpdateManager::Testing
{
// An identifier and a kind; Publish uses the first part as the sku.
inline const ProductKey kPresmith{"presmith-updater", "soft"};

// Logs every event it receives under "test_event", so that events and log
// lines share one ordered record (the logger serialises its lines).
class EventRecorder : public IEventListener<ProductListChangedEvent>,
                      public IEventListener<ProductChangedEvent>,
                      public IEventListener<DownloadProgressEvent>,
                      public IEventListener<InstallFinishedEvent>
{
public:
    // Registers with the manager, which must therefore outlive the recorder.
    explicit EventRecorder(UpdateManager& manager) : mManager(manager)
    {
        // Naming the base picks the source of one event type among the manager's several.
        mManager.EventSource<ProductListChangedEvent>::AddListener(this);
        mManager.EventSource<ProductChangedEvent>::AddListener(this);
        mManager.EventSource<DownloadProgressEvent>::AddListener(this);
        mManager.EventSource<InstallFinishedEvent>::AddListener(this);
    }
    ~EventRecorder() override
    {
        // Without the removal the manager would keep a pointer to a destroyed listener.
        mManager.EventSource<ProductListChangedEvent>::RemoveListener(this);
        mManager.EventSource<ProductChangedEvent>::RemoveListener(this);
        mManager.EventSource<DownloadProgressEvent>::RemoveListener(this);
        mManager.EventSource<InstallFinishedEvent>::RemoveListener(this);
    }
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    void OnEvent(const ProductListChangedEvent&) override { Record("list"); }
    void OnEvent(const ProductChangedEvent& event) override
    {
        Record("changed " + event.mIdentifier + "/" + event.mKind);
    }
    void OnEvent(const DownloadProgressEvent& event) override
    {
        std::ostringstream text;
        // Gives for example "progress presmith-updater/soft 0.5 running". The stream rounds to six
        // significant digits; mProgress keeps the exact value.
        text << "progress " << event.mIdentifier << "/" << event.mKind << " " << event.mProgress
             << (event.mFinished ? " finished" : " running");
        Record(text.str());
        mProgress.push_back(event.mProgress);
    }
    void OnEvent(const InstallFinishedEvent& event) override
    {
        Record("installed " + event.mIdentifier + "/" + event.mKind + (event.mSuccess ? " true" : " false"));
        ++mInstallsFinished;
    }

    std::vector<double> mProgress;
    int mInstallsFinished = 0;

private:
    // Events are logged as errors, so a test that looks for error lines across all categories has
    // to leave out "test_event".
    static void Record(const std::string& text) { CSingleton<CLog>::GetInstance()->LogError("test_event", text); }

    UpdateManager& mManager;
};

// The update server on loopback, a download folder and a system version of
// the test's own, the logger's lines, and a manager talking to that server.
class ManagerTest : public LoopbackServerTest
{
protected:
    void SetUp() override
    {
        LoopbackServerTest::SetUp();
        // Called here and not in a constructor, where a derived class's Thresholds() would not be
        // reached yet.
        Quindel::Testing::SetLogThresholds(mFolder, Thresholds());
    }
    void TearDown() override
    {
        // The recorder's destructor calls the manager, so the order of these two matters; the
        // server goes last, while nothing uses it any more.
        mRecorder.reset();
        mManager.reset();
        LoopbackServerTest::TearDown();
    }

    virtual std::string Thresholds() const { return ""; }
    // Every category the update manager and the programs log under, at the
    // lowest threshold.
    static std::string LowestThresholds()
    {
        // One line per category, such as "web debug".
        std::string text;
        for (const char* category :
             {"update_manager", "update", "description", "web", "download", "install", "external", "timing"})
            text += std::string(category) + " debug\n";
        return text;
    }

    static std::string Md5(const std::string& bytes)
    {
        Poco::MD5Engine engine;
        engine.update(bytes);
        return Poco::DigestEngine::digestToHex(engine.digest());
    }

    // The server's answer for one release whose installer is served as name.
    std::string ResourcesJson(const std::string& sku, const std::string& version, const std::string& name,
                              const std::string& installer, const std::string& extra = "") const
    {
        return ResourcesJsonAt(sku, version, Server().FileUrl(name), installer, extra);
    }
    // Takes any permalink, for releases whose address is not a file on this server.
    static std::string ResourcesJsonAt(const std::string& sku, const std::string& version, const std::string& permalink,
                                       const std::string& installer, const std::string& extra = "")
    {
        // The texts are pasted in unescaped, so they must not contain quotes or backslashes. Since
        // extra follows the checksum inside the release object, it has to start with a comma. Size
        // and checksum come from installer; to serve a file that does not match them, store other
        // bytes under the name.
        return R"({"total":1,"resources":[{"product_sku":")" + sku + R"(","name":"Presmith","version":")" + version +
               R"(","permalink":")" + permalink + R"(","resources_site_link":"http://x","size":)" +
               std::to_string(installer.size()) + R"(,"checksum":")" + Md5(installer) + "\"" + extra + "}]}";
    }

    void Publish(const std::string& version, const std::string& name, const std::string& installer,
                 const std::string& extra = "")
    {
        // Both calls replace what was there, so publishing again under the same name offers a new
        // version.
        Server().SetFile(name, installer);
        Server().SetResources(kPresmith.first, ResourcesJson(kPresmith.first, version, name, installer, extra));
    }

    UpdateManager& Manager(const std::string& server, const std::string& scannerPath = "")
    {
        // Detaches from the old manager before the next statement destroys it. The new recorder
        // starts with empty counts, but the captured log lines stay.
        mRecorder.reset();
        mManager = std::make_unique<UpdateManager>(scannerPath, server, "windows");
        mRecorder = std::make_unique<EventRecorder>(*mManager);
        return *mManager;
    }
    // Builds a new manager at each call and invalidates earlier references; use mManager to reach
    // the current one.
    UpdateManager& Manager() { return Manager(Server().Address()); }

    // Needs an earlier call of Manager(...), as mManager is null until then.
    int Status(const ProductKey& key = kPresmith) { return mManager->GetProductInfo(key).mInstaller.GetStatus(); }

    std::vector<LogEntry> Entries(const std::string& category) const { return EntriesOf(mCapture, category); }
    // The events and the manager's lines, in order, as "<category>: <message>".
    std::vector<std::string> Timeline() const
    {
        // Shows the manager's own lines only as far as the thresholds let them through.
        std::vector<std::string> lines;
        for (const LogEntry& entry : AllEntries(mCapture))
            if (entry.mCategory == "test_event" || entry.mCategory == "update_manager")
                lines.push_back(entry.mCategory + ": " + entry.mMessage);
        return lines;
    }

    std::string DownloadPath(const std::string& name) const { return mDownloads / name; }

    Quindel::Testing::TempFolder mFolder;
    Quindel::Testing::TempFolder mDownloads;
    // Reads mDownloads.Path(), so mDownloads has to be declared above it.
    Quindel::Testing::ScopedEnvironment mDownloadsFolder{"QUINDEL_FOLDER_DOWNLOADS", mDownloads.Path()};
    Quindel::Testing::ScopedEnvironment mOsVersion{"QUINDEL_OS_VERSION", "10.0.0"};
    Quindel::Testing::CoutCapture mCout;
    Quindel::Testing::LogCapture mCapture;
    // Declared before mRecorder, so that the reverse order of destruction also removes the
    // listeners first.
    std::unique_ptr<UpdateManager> mManager;
    std::unique_ptr<EventRecorder> mRecorder;
};
} // namespace Quindel::UpdateManager::Testing
