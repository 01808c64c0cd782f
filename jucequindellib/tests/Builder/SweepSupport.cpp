/*
 * Runs a background thread that ends the process when the case marked by Start overruns its limit,
 * and turns a list of faults into one test failure. Start, Stop and the thread share the case
 * name, start time and flags under one mutex.
 */
#include "SweepSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
{
namespace
{
constexpr auto kSweepCaseLimit = std::chrono::seconds(10);
} // namespace

// mThread is declared last in the class, so the mutex, condition variable and flags exist before
// Watch() first touches them.
SweepWatchdog::SweepWatchdog() : mThread([this] { Watch(); }) {}

SweepWatchdog::~SweepWatchdog()
{
    {
        const std::lock_guard<std::mutex> lock(mMutex);
        mDone = true;
    }
    mWake.notify_all();
    mThread.join();
}

void SweepWatchdog::Start(const std::string& name)
{
    const std::lock_guard<std::mutex> lock(mMutex);
    mCase = name;
    mStarted = std::chrono::steady_clock::now();
    mRunning = true;
}

void SweepWatchdog::Stop()
{
    const std::lock_guard<std::mutex> lock(mMutex);
    mRunning = false;
}

void SweepWatchdog::Watch()
{
    std::unique_lock<std::mutex> lock(mMutex);
    while (!mDone)
    {
        // Waiting releases the mutex, which lets Start() and Stop() in.
        mWake.wait_for(lock, std::chrono::milliseconds(200));
        if (mRunning && std::chrono::steady_clock::now() - mStarted > kSweepCaseLimit)
        {
            std::cerr << "The case " << mCase << " has not ended within the watchdog's limit" << std::endl;
            std::abort();
        }
    }
}

void ExpectNoSweepFaults(const std::vector<std::string>& faults)
{
    std::string report;
    for (const std::string& fault : faults)
        report += fault + "\n";
    EXPECT_TRUE(faults.empty()) << report;
}
} // namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
