#pragma once

#include <atomic>
#include <memory>
#include <mutex>

namespace Quindel
{
// One lazily created, process-wide instance of T, which derives from
// CSingleton<T>. Creation and destruction are serialised by a per-class mutex;
// the common path of GetInstance is a single atomic read.
template <class T>
class CSingleton
{
public:
    virtual ~CSingleton() = default;

    // The one instance, created on first use. An exception thrown by T's
    // constructor reaches the caller and leaves no instance behind.
    static T* GetInstance()
    {
        if (T* instance = mInstance.load(std::memory_order_acquire))
            return instance;
        const std::lock_guard<std::mutex> lock(mMutex);
        if (T* instance = mInstance.load(std::memory_order_relaxed))
            return instance;
        std::unique_ptr<T> created(new T());
        mInstance.store(created.get(), std::memory_order_release);
        mOwner = std::move(created);
        return mInstance.load(std::memory_order_relaxed);
    }

    // Deletes the instance; the next GetInstance creates a new one.
    static void Kill()
    {
        if (mInstance.load(std::memory_order_acquire) == nullptr)
            return;
        const std::lock_guard<std::mutex> lock(mMutex);
        mInstance.store(nullptr, std::memory_order_release);
        mOwner.reset();
    }

protected:
    CSingleton() = default;

private:
    // Owns the instance so that one still alive at process exit is deleted then.
    static inline std::unique_ptr<T> mOwner;
    static inline std::atomic<T*> mInstance{nullptr};
    static inline std::mutex mMutex;
};
} // namespace Quindel
