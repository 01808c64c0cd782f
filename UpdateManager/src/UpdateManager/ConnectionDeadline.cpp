#include "UpdateManager/ConnectionDeadline.h"

#include <Poco/Exception.h>

namespace Quindel::UpdateManager
{
ConnectionDeadline::~ConnectionDeadline()
{
    {
        const std::lock_guard<std::mutex> lock(mMutex);
        mEnding = true;
    }
    mChanged.notify_all();
    if (mThread.joinable())
        mThread.join();
}

void ConnectionDeadline::Arm(const Poco::Net::StreamSocket& socket, Clock::time_point deadline)
{
    {
        const std::lock_guard<std::mutex> lock(mMutex);
        mArmed = Armed{socket, deadline};
        mFired = false;
        if (!mThread.joinable())
            mThread = std::thread(&ConnectionDeadline::Run, this);
    }
    mChanged.notify_all();
}

bool ConnectionDeadline::Disarm()
{
    const std::lock_guard<std::mutex> lock(mMutex);
    mArmed.reset();
    return mFired;
}

void ConnectionDeadline::Run()
{
    std::unique_lock<std::mutex> lock(mMutex);
    while (!mEnding)
    {
        if (!mArmed)
        {
            mChanged.wait(lock);
            continue;
        }
        const Clock::time_point deadline = mArmed->mDeadline;
        mChanged.wait_until(lock, deadline);
        // Under the lock the socket is still open: Disarm comes before any close.
        if (mArmed && Clock::now() >= mArmed->mDeadline)
        {
            try
            {
                mArmed->mSocket.shutdown();
            }
            catch (const Poco::Exception&)
            {
                // Already gone: nothing is left to cut.
            }
            mFired = true;
            mArmed.reset();
        }
    }
}
} // namespace Quindel::UpdateManager
