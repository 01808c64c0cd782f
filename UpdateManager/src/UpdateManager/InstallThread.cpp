/*
 * Runs queued installers one after another on a background thread. Install puts a record on the
 * pending ring, Run executes it and moves it to the finished ring, and PopFinished hands it back.
 * Only pointers travel, so a record must outlive its run.
 */
#include "UpdateManager/InstallThread.h"

#include "Log/CLog.h"
#include "UpdateManager/Installer.h"

#include <chrono>

namespace Quindel::UpdateManager
{
namespace
{
constexpr std::chrono::milliseconds kPause{500};
} // namespace

InstallThread::InstallThread()
{
    // Started only once every member it reads has been built.
    mThread = std::thread(&InstallThread::Run, this);
}

InstallThread::~InstallThread()
{
    Stop();
}

void InstallThread::Install(Installer* installer)
{
    if (installer != nullptr)
        GetInstance()->mPending.Push(installer);
}

bool InstallThread::HasFinished() const
{
    return !mFinished.Empty();
}

Installer* InstallThread::PopFinished()
{
    Installer* installer = nullptr;
    mFinished.Pop(installer);
    return installer;
}

void InstallThread::Stop()
{
    {
        // Setting the flag under the mutex keeps it from falling between the wait's test and its
        // sleep, where the notification would be lost.
        const std::lock_guard<std::mutex> lock(mPauseMutex);
        mStop = true;
    }
    mPause.notify_all();
    if (mThread.joinable())
        mThread.join();
}

void InstallThread::Run()
{
    CSingleton<CLog>::GetInstance()->LogInfo("install", "Start install thread");
    while (!mStop)
    {
        Installer* installer = nullptr;
        while (mPending.Pop(installer))
        {
            if (installer == nullptr)
                continue;
            installer->Run();
            mFinished.Push(installer);
        }
        std::unique_lock<std::mutex> lock(mPauseMutex);
        // Install does not notify, so a new record may wait about 500 ms here.
        mPause.wait_for(lock, kPause, [this] { return mStop.load(); });
    }
}
} // namespace Quindel::UpdateManager
