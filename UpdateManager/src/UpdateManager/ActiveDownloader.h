#pragma once

#include "UpdateManager/ConcurrentQueue.h"

#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace Quindel::UpdateManager
{
// One worker thread that runs the jobs it is sent, one at a time, in order.
class ActiveDownloader
{
public:
    // Makes the worker and starts its thread.
    static std::unique_ptr<ActiveDownloader> Create(const std::string& name);
    // Queues a last job and joins the thread; jobs queued earlier run first.
    virtual ~ActiveDownloader();
    ActiveDownloader(const ActiveDownloader&) = delete;
    ActiveDownloader& operator=(const ActiveDownloader&) = delete;

    void Send(std::function<void()> job);

private:
    explicit ActiveDownloader(const std::string& name);
    void Run();

    std::string mName;
    ConcurrentQueue<std::function<void()>> mJobs;
    std::thread mThread;
    bool mDone = false; // set by the last job, on the worker thread
};
} // namespace Quindel::UpdateManager
