#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <future>
#include <memory>
#include <mutex>
#include <string>

namespace Quindel
{
// Channel rings drained into standard output by a background flush task, and
// the lock that keeps every write to standard output whole.
class CLogBuffers
{
public:
    static constexpr int kChannelCount = 20;
    static constexpr int kChannelSize = 10000;
    static constexpr int kScratchOffset = kChannelCount * kChannelSize;
    static constexpr int kBufferSize = kScratchOffset + kChannelSize;

    // One ring: the bytes from the read position up to the write position,
    // wrapping at kChannelSize, are pending. Flush alone moves the read position.
    struct Channel
    {
        std::atomic<bool> mActive{false};
        std::atomic<std::int32_t> mReadPos{0};
        std::atomic<std::int32_t> mWritePos{0};
    };

    CLogBuffers();
    ~CLogBuffers();
    CLogBuffers(const CLogBuffers&) = delete;
    CLogBuffers& operator=(const CLogBuffers&) = delete;

    // Starts the flush task unless one is running.
    void StartThread();
    // Stops the flush task and waits for its end; nothing when none runs.
    void StopThread();

    // The flush task: drains the rings every 200 ms until asked to stop.
    void FlushLoop();
    // Writes the pending bytes of every active ring to standard output.
    void Flush();

protected:
    // Writes the text and a flushed line end to standard output.
    void WriteMessage(const std::string& text);

    std::string mName;
    std::mutex mMutex;
    std::atomic<bool> mStop{true};
    std::future<void> mFlushTask;
    std::unique_ptr<char[]> mBuffer;
    std::array<Channel, kChannelCount> mChannels;
    // Held around every write to standard output (and, in CLog, around the
    // thresholds); recursive so that a listener may log.
    std::recursive_mutex mOutputMutex;
};
} // namespace Quindel
