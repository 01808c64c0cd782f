#include "UpdateManager/ActiveDownloader.h"

#include "Log/CLog.h"

namespace Quindel::UpdateManager
{
namespace
{
constexpr const char* kActiveDownloaderCategory = "download";
} // namespace

std::unique_ptr<ActiveDownloader> ActiveDownloader::Create(const std::string& name)
{
    std::unique_ptr<ActiveDownloader> worker(new ActiveDownloader(name));
    worker->mThread = std::thread(&ActiveDownloader::Run, worker.get());
    return worker;
}

ActiveDownloader::ActiveDownloader(const std::string& name) : mName(name) {}

ActiveDownloader::~ActiveDownloader()
{
    Send([this] { mDone = true; });
    mThread.join();
}

void ActiveDownloader::Send(std::function<void()> job)
{
    mJobs.Push(std::move(job));
}

void ActiveDownloader::Run()
{
    CSingleton<CLog>::GetInstance()->LogDebug(kActiveDownloaderCategory, "ActiveDownloader Start Thread", mName);
    while (!mDone)
    {
        const std::function<void()> job = mJobs.Pop();
        if (job)
            job();
    }
    CSingleton<CLog>::GetInstance()->LogDebug(kActiveDownloaderCategory, "ActiveDownloader Exit Thread", mName);
}
} // namespace Quindel::UpdateManager
