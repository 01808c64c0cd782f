/*
 * Moves bytes from a set of ring buffers to standard output on a background task. StartThread
 * launches FlushLoop, which calls Flush at intervals until StopThread sets mStop and waits for it.
 * mMutex covers starting and stopping, while mOutputMutex covers the writing.
 */
#include "Log/CLogBuffers.h"

#include "core/PathHelpers.h"

#include <chrono>
#include <cstring>
#include <iostream>
#include <thread>

namespace Quindel
{
namespace
{
constexpr auto kFlushInterval = std::chrono::milliseconds(200);

bool IsRingPosition(std::int32_t position)
{
    return position >= 0 && position < CLogBuffers::kChannelSize;
}
} // namespace

// One allocation holds the 20 rings of 10000 bytes and, from offset 200000, the scratch area that
// Flush copies into.
CLogBuffers::CLogBuffers() : mName(GetDyLibFullPath()), mBuffer(std::make_unique<char[]>(kBufferSize)) {}

CLogBuffers::~CLogBuffers()
{
    StopThread();
}

void CLogBuffers::StartThread()
{
    const std::lock_guard<std::mutex> lock(mMutex);
    if (mFlushTask.valid())
        return;
    WriteMessage("LOG - START THREAD " + mName);
    mStop = false;
    mFlushTask = std::async(std::launch::async, [this] { FlushLoop(); });
}

void CLogBuffers::StopThread()
{
    const std::lock_guard<std::mutex> lock(mMutex);
    if (!mFlushTask.valid())
        return;
    WriteMessage("LOG - STOP THREAD asked " + mName);
    mStop = true;
    // Waits with mMutex held, which works because FlushLoop never takes that lock; the wait can
    // include the rest of a sleep.
    mFlushTask.get();
    WriteMessage("LOG FLUSH DONE " + mName);
}

void CLogBuffers::FlushLoop()
{
    while (!mStop.load())
    {
        Flush();
        std::this_thread::sleep_for(kFlushInterval);
    }
    // Picks up what arrived during the last sleep before the stop was seen.
    Flush();
}

void CLogBuffers::Flush()
{
    char* const scratch = mBuffer.get() + kScratchOffset;
    for (int index = 0; index < kChannelCount; ++index)
    {
        Channel& channel = mChannels[index];
        const std::int32_t write = channel.mWritePos.load();
        const std::int32_t read = channel.mReadPos.load();
        if (!channel.mActive.load() || read == write || !IsRingPosition(read) || !IsRingPosition(write))
            continue;
        std::memset(scratch, 0, kChannelSize);
        const char* const ring = mBuffer.get() + index * kChannelSize;
        std::size_t length = 0;
        // The pending bytes wrap: with read at 9990 and write at 5, 10 bytes come from the end and
        // 5 from the start, 15 in all.
        if (write < read)
        {
            std::memcpy(scratch, ring + read, static_cast<std::size_t>(kChannelSize - read));
            length = static_cast<std::size_t>(kChannelSize - read);
            std::memcpy(scratch + length, ring, static_cast<std::size_t>(write));
            length += static_cast<std::size_t>(write);
        }
        else
        {
            length = static_cast<std::size_t>(write - read);
            std::memcpy(scratch, ring + read, length);
        }
        // Moved only after the copy, since bytes behind the read position no longer count as
        // pending.
        channel.mReadPos.store(write);
        const std::lock_guard<std::recursive_mutex> lock(mOutputMutex);
        std::cout.write(scratch, static_cast<std::streamsize>(length));
        std::cout.flush();
    }
}

void CLogBuffers::WriteMessage(const std::string& text)
{
    const std::lock_guard<std::recursive_mutex> lock(mOutputMutex);
    std::cout << text << std::endl;
}
} // namespace Quindel
