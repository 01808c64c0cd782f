// The install thread: installers handed in run one after another and come
// back; a full ring drops the record; stopping waits for a running installer.
#include "InstallerTestFixture.h"

#include "UpdateManager/InstallThread.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace Quindel::UpdateManager::Testing
{
namespace
{
// A limit for waiting on other threads, not a delay: WaitUntil returns as soon as its condition
// holds.
constexpr std::chrono::seconds kPatience{30};

class InstallThreadTest : public InstallerTest
{
protected:
    // The thread lives in a singleton shared by the whole process, so every test ends it to keep
    // its records out of the next one.
    void TearDown() override { CSingleton<InstallThread>::Kill(); }

    // Shell text that notes its start and waits until the gate file exists.
    std::string WaitAtGate() const
    {
        // The line is appended before the loop starts, so the existence of the file tells the test
        // that the installer is running.
        return "printf 'started\\n' >> '" + Started() + "'; while [ ! -e '" + Gate() + "' ]; do sleep 0.01; done";
    }
    std::string Gate() const { return mFolder.File("gate"); }
    std::string Started() const { return mFolder.File("started"); }
    void OpenGate() const { Quindel::Testing::WriteFile(Gate(), ""); }

    // Hands in an installer that waits at the gate; whether it has started.
    bool StartedAtTheGate(Installer& installer) const
    {
        PrepareVerified(installer, "Gate.exe", 0, "/bin/sh", WaitAtGate());
        InstallThread::Install(&installer);
        WaitUntil([&] { return std::filesystem::exists(Started()); });
        // Asked again because WaitUntil also returns when the patience has run out.
        return std::filesystem::exists(Started());
    }

    // The condition is tried before the first sleep, so one that already holds costs no wait.
    // Nothing reports a time-out; callers check the outcome themselves.
    template <typename Condition>
    static void WaitUntil(Condition condition)
    {
        const auto until = std::chrono::steady_clock::now() + kPatience;
        while (!condition() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    // Takes finished records until count have come back (or the patience ends).
    std::vector<Installer*> CollectFinished(std::size_t count) const
    {
        std::vector<Installer*> finished;
        // The condition does the collecting: each poll empties the finished ring before it
        // compares the count. The result can therefore hold more than count records, or fewer once
        // the patience has ended.
        WaitUntil(
            [&]
            {
                while (Installer* installer = CSingleton<InstallThread>::GetInstance()->PopFinished())
                    finished.push_back(installer);
                return finished.size() >= count;
            });
        return finished;
    }
};

TEST_F(InstallThreadTest, RunsTheInstallerAndHandsItBack)
{
    Installer installer;
    PrepareVerified(installer, "Setup.exe", 0);
    installer.SetSilent(true);
    InstallThread::Install(&installer);

    EXPECT_EQ(CollectFinished(1), std::vector<Installer*>{&installer});
    EXPECT_EQ(installer.GetStatus(), ProductStatus::InstallComplete);
    EXPECT_EQ(MarkerLines(Marker()), (std::vector<std::string>{PathOf("Setup.exe"), "/SILENT"}));
    EXPECT_FALSE(CSingleton<InstallThread>::GetInstance()->HasFinished());
    EXPECT_EQ(CSingleton<InstallThread>::GetInstance()->PopFinished(), nullptr);
    EXPECT_EQ(Messages("install", "info").front(), "Start install thread");
}

// A thread made after an earlier one was destroyed (likely in the same
// memory) still runs what it is handed.
TEST_F(InstallThreadTest, EveryNewThreadRunsWhatItIsHanded)
{
    for (int round = 0; round < 5; ++round)
    {
        Installer installer;
        PrepareVerified(installer, "Setup.exe", 0);
        InstallThread::Install(&installer);
        EXPECT_EQ(CollectFinished(1), std::vector<Installer*>{&installer}) << round;
        // Ends the thread before installer goes out of scope, and makes the next round start with
        // a new one.
        CSingleton<InstallThread>::Kill();
    }
}

TEST_F(InstallThreadTest, NullRecordIsIgnored)
{
    Installer installer;
    // The 3 in place of 0 makes this installer end in Error, which shows that a failed one is
    // handed back too.
    PrepareVerified(installer, "Setup.exe", 3);
    // The null record goes in first, so the installer after it shows that the thread still works,
    // and the final PopFinished shows that null did not come back as a record.
    InstallThread::Install(nullptr);
    InstallThread::Install(&installer);

    EXPECT_EQ(CollectFinished(1), std::vector<Installer*>{&installer});
    EXPECT_EQ(installer.GetStatus(), ProductStatus::Error);
    EXPECT_EQ(CSingleton<InstallThread>::GetInstance()->PopFinished(), nullptr);
}

TEST_F(InstallThreadTest, ThirtyThirdWaitingRecordIsDropped)
{
    Installer first;
    ASSERT_TRUE(StartedAtTheGate(first));

    // The first one runs: 32 more fill the ring, the next finds it full.
    std::vector<std::unique_ptr<Installer>> waiting;
    for (int i = 0; i < 33; ++i)
    {
        // The thread is given plain addresses, so the installers must not move when the vector
        // grows.
        waiting.push_back(std::make_unique<Installer>());
        PrepareVerified(*waiting.back(), "Setup" + std::to_string(i) + ".exe", 0);
        InstallThread::Install(waiting.back().get());
    }
    // The gate opens only after all 33 are handed in. Any earlier, the thread could take records
    // out and make room for the last one.
    OpenGate();

    // These are the one that was running and the 32 that found room; they come back in the order
    // in which they were handed in.
    std::vector<Installer*> finished = CollectFinished(33);
    ASSERT_EQ(finished.size(), 33u);
    EXPECT_EQ(finished[0], &first);
    for (int i = 0; i < 32; ++i)
    {
        EXPECT_EQ(finished[i + 1], waiting[i].get()) << i;
        EXPECT_EQ(waiting[i]->GetStatus(), ProductStatus::InstallComplete) << i;
    }
    // The dropped installer stays at InstallInProgress, and its path is missing from the marker
    // lines below: it has not run.
    EXPECT_EQ(waiting[32]->GetStatus(), ProductStatus::InstallInProgress);
    const std::vector<std::string> lines = MarkerLines(Marker());
    EXPECT_EQ(lines.size(), 33u);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), PathOf("Setup32.exe")), 0);
}

TEST_F(InstallThreadTest, StopWaitsForTheRunningInstaller)
{
    Installer installer;
    ASSERT_TRUE(StartedAtTheGate(installer));

    // The gate needs a thread of its own, because this one is blocked in Kill until the installer
    // ends. If Kill did not wait, the status check would most likely come before the gate opens.
    std::thread opener(
        [this]
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            OpenGate();
        });
    CSingleton<InstallThread>::Kill();
    EXPECT_EQ(installer.GetStatus(), ProductStatus::InstallComplete);
    EXPECT_EQ(MarkerLines(Marker()), std::vector<std::string>{PathOf("Gate.exe")});
    opener.join();
}

TEST_F(InstallThreadTest, StopOfAnIdleThreadReturns)
{
    CSingleton<InstallThread>::GetInstance()->Stop();
    // The second call meets a thread that has already stopped and must return as well.
    CSingleton<InstallThread>::GetInstance()->Stop();
    EXPECT_FALSE(CSingleton<InstallThread>::GetInstance()->HasFinished());
}

// The manager's thread reads statuses while the install thread writes them
// (run in the sanitizer build).
TEST_F(InstallThreadTest, StatusIsReadWhileTheThreadWritesIt)
{
    std::vector<std::unique_ptr<Installer>> installers;
    for (int i = 0; i < 4; ++i)
    {
        installers.push_back(std::make_unique<Installer>());
        PrepareVerified(*installers.back(), "Setup" + std::to_string(i) + ".exe", 0);
    }
    std::atomic<bool> done{false};
    std::atomic<int> badReads{0};
    // The reader starts before anything is handed in, so PrepareVerified must already have left
    // each status at InstallInProgress.
    std::thread reader(
        [&]
        {
            while (!done)
                for (const auto& installer : installers)
                {
                    // Read once, so that both comparisons judge the same value. The progress is
                    // expected to stay at -1.0 for the whole run.
                    const int status = installer->GetStatus();
                    if ((status != ProductStatus::InstallInProgress && status != ProductStatus::InstallComplete) ||
                        installer->GetProgress() != -1.0)
                        ++badReads;
                }
        });
    for (const auto& installer : installers)
        InstallThread::Install(installer.get());
    EXPECT_EQ(CollectFinished(4).size(), 4u);
    // The reader loops until this is set, so it has to come before join; badReads is looked at
    // after both.
    done = true;
    reader.join();
    EXPECT_EQ(badReads, 0);
}
} // namespace
} // namespace Quindel::UpdateManager::Testing
