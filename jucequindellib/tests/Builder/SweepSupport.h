#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
{
// A hang guard for the sweeps, not a speed check: aborts the run, naming the
// case, when one case lasts longer than 10 s.
class SweepWatchdog
{
public:
    SweepWatchdog();
    ~SweepWatchdog();
    SweepWatchdog(const SweepWatchdog&) = delete;
    SweepWatchdog& operator=(const SweepWatchdog&) = delete;

    void Start(const std::string& name);
    void Stop();

private:
    void Watch();

    std::mutex mMutex;
    std::condition_variable mWake;
    std::string mCase;
    std::chrono::steady_clock::time_point mStarted;
    bool mRunning = false;
    bool mDone = false;
    std::thread mThread;
};

// Fails the test with the sweep's faults, one a line, when it found any.
void ExpectNoSweepFaults(const std::vector<std::string>& faults);
} // namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
