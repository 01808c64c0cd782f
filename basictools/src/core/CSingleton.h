#pragma once

#include <atomic>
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
        // Naming the killer makes the template define it, for this T only.
        static_cast<void>(&mExitKiller);
        T* created = new T();
        mInstance.store(created, std::memory_order_release);
        return created;
    }

    // Deletes the instance; the next GetInstance creates a new one.
    static void Kill()
    {
        if (mInstance.load(std::memory_order_acquire) == nullptr)
            return;
        const std::lock_guard<std::mutex> lock(mMutex);
        delete mInstance.exchange(nullptr, std::memory_order_acq_rel);
    }

protected:
    CSingleton() = default;

private:
    // Kills an instance still alive at process exit. The exit handlers run in
    // no order that the singletons choose: going through Kill, a destructor
    // that kills a singleton ended before it finds none.
    struct ExitKiller
    {
        ~ExitKiller() { Kill(); }
    };

    static inline std::atomic<T*> mInstance{nullptr};
    static inline std::mutex mMutex;
    static inline ExitKiller mExitKiller;
};
} // namespace Quindel
