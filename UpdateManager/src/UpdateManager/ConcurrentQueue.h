#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>

namespace Quindel::UpdateManager
{
// A first-in first-out queue under a mutex; each Push wakes one waiter.
template <typename T>
class ConcurrentQueue
{
public:
    void Push(T value)
    {
        {
            const std::lock_guard<std::mutex> lock(mMutex);
            mValues.push_back(std::move(value));
        }
        mReady.notify_one();
    }

    // Waits while the queue is empty, then takes the front.
    T Pop()
    {
        std::unique_lock<std::mutex> lock(mMutex);
        mReady.wait(lock, [this] { return !mValues.empty(); });
        T value = std::move(mValues.front());
        mValues.pop_front();
        return value;
    }

    // Takes the front when there is one.
    bool TryPop(T& value)
    {
        const std::lock_guard<std::mutex> lock(mMutex);
        if (mValues.empty())
            return false;
        value = std::move(mValues.front());
        mValues.pop_front();
        return true;
    }

    bool Empty() const
    {
        const std::lock_guard<std::mutex> lock(mMutex);
        return mValues.empty();
    }

private:
    mutable std::mutex mMutex;
    std::condition_variable mReady;
    std::deque<T> mValues;
};
} // namespace Quindel::UpdateManager
