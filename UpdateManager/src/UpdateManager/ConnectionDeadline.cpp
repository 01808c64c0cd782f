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

void ConnectionDeadline::Begin(Clock::time_point deadline)
{
    const std::lock_guard<std::mutex> lock(mMutex);
    mDeadline = deadline;
    mSocket.reset();
    mCut = false;
    if (!mThread.joinable())
        mThread = std::thread(&ConnectionDeadline::Run, this);
}

void ConnectionDeadline::Watch(const Poco::Net::StreamSocket& socket)
{
    {
        const std::lock_guard<std::mutex> lock(mMutex);
        if (!mDeadline)
            return;
        mSocket = socket;
    }
    mChanged.notify_all();
}

void ConnectionDeadline::Release()
{
    const std::lock_guard<std::mutex> lock(mMutex);
    mSocket.reset();
}

bool ConnectionDeadline::End()
{
    const std::lock_guard<std::mutex> lock(mMutex);
    mSocket.reset();
    mDeadline.reset();
    return mCut;
}

void ConnectionDeadline::Run()
{
    std::unique_lock<std::mutex> lock(mMutex);
    while (!mEnding)
    {
        if (!mSocket || !mDeadline)
        {
            mChanged.wait(lock);
            continue;
        }
        mChanged.wait_until(lock, *mDeadline);
        // Under the lock the socket is still open: Release comes before any close.
        if (mSocket && mDeadline && Clock::now() >= *mDeadline)
        {
            try
            {
                mSocket->shutdown();
            }
            catch (const Poco::Exception&)
            {
                // Already gone: nothing is left to cut.
            }
            mCut = true;
            mSocket.reset();
        }
    }
}
} // namespace Quindel::UpdateManager
