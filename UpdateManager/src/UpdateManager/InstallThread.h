#pragma once

#include "UpdateManager/SpscRing.h"
#include "core/CSingleton.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace Quindel::UpdateManager
{
class Installer;

// The process-wide thread that runs installers one after another: the
// manager's thread hands records in through one ring and takes them back
// through the other. The records stay owned by the manager.
class InstallThread : public CSingleton<InstallThread>
{
public:
    static constexpr std::size_t kRingSlots = 33;

    // Queues the record with the singleton (made on first use); dropped when
    // 32 are already waiting; a null record is ignored.
    static void Install(Installer* installer);
    bool HasFinished() const;
    // The oldest finished record, or null.
    Installer* PopFinished();
    // Sets stop and joins the thread, waiting for a running installer.
    void Stop();
    ~InstallThread() override;

private:
    friend class CSingleton<InstallThread>;
    InstallThread();
    void Run();

    std::thread mThread;
    std::atomic<bool> mStop{false};
    SpscRing<Installer*, kRingSlots> mPending;
    SpscRing<Installer*, kRingSlots> mFinished;
    // Lets Stop end the 500 ms pause early.
    std::mutex mPauseMutex;
    std::condition_variable mPause;
};
} // namespace Quindel::UpdateManager
