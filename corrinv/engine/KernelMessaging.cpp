// The command ring between the threads that edit programs and the audio thread.
#include <chrono>

#include "engine/SoftwareKernel.h"

namespace corrinv
{

namespace
{

// How long a poster waits for a rendering thread that makes no progress before it makes
// room itself (under the kernel claim, so never during a block).
constexpr auto kStalledRenderer = std::chrono::milliseconds(50);

} // namespace

void SoftwareKernel::ExecuteMessage(const KernelMessage& message)
{
    if (message.kind == KernelMessage::kHoldRelease)
        ReleaseHold(message.words[0]);
    else
        ExecuteCommands(message.words, message.wordCount);
}

void SoftwareKernel::ExecuteOldestOnPostingThread()
{
    ClaimKernel();
    if (mInput.Full())
    {
        if (const KernelMessage* oldest = mInput.Front())
        {
            ExecuteMessage(*oldest);
            mInput.Pop();
        }
    }
    ReleaseKernel();
}

void SoftwareKernel::PostMessage(const KernelMessage& message)
{
    while (mInput.Full())
    {
        const std::thread::id renderer = mRenderThread.load(std::memory_order_acquire);
        if (renderer == std::thread::id() || renderer == std::this_thread::get_id())
        {
            // Nothing renders elsewhere (the converter posts and renders on one thread).
            ExecuteOldestOnPostingThread();
            continue;
        }
        // Another thread renders: wait for it to make room, keeping order and losing nothing.
        // A renderer already found stalled (audio stopped) is not waited for again until it
        // renders a block.
        const uint64_t blocks = mBlocksRendered.load(std::memory_order_acquire);
        if (mStalledAtBlock.load(std::memory_order_relaxed) != blocks)
        {
            const auto since = std::chrono::steady_clock::now();
            while (mInput.Full() && mBlocksRendered.load(std::memory_order_acquire) == blocks &&
                   std::chrono::steady_clock::now() - since < kStalledRenderer)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        if (mInput.Full() && mBlocksRendered.load(std::memory_order_acquire) == blocks)
        {
            mStalledAtBlock.store(blocks, std::memory_order_relaxed);
            ExecuteOldestOnPostingThread();
        }
    }
    mInput.Push(message);
    mDone.Clear();
}

void SoftwareKernel::ProcessMessages(int max)
{
    for (int n = 0; n < max; ++n)
    {
        const KernelMessage* message = mInput.Front();
        if (message == nullptr)
            return;
        ExecuteMessage(*message);
        if (!mDone.Full())
            mDone.Push(*message);
        mInput.Pop();
    }
}

int SoftwareKernel::PartHold(int part) const
{
    return (part >= 0 && part < kProgramCount) ? mPartHold[part].load(std::memory_order_relaxed) : 0;
}

int SoftwareKernel::HeldCommandCount(int part) const
{
    return (part >= 0 && part < kProgramCount) ? mPartQueue[part].Size() : 0;
}

// Turning hold off travels through the ring, so the held commands are executed by the
// audio thread, the queue's only writer, at the next block.
void SoftwareKernel::SetPartHold(int part, int state)
{
    if (part < 0 || part >= kProgramCount)
        return;
    if (state != 0)
        mPartHold[part].store(state, std::memory_order_relaxed);
    else
        PostMessage(KernelMessage::MakeHoldRelease(part));
}

void SoftwareKernel::ReleaseHold(int part)
{
    if (part < 0 || part >= kProgramCount)
        return;
    mPartHold[part].store(0, std::memory_order_relaxed);
    HoldQueue& queue = mPartQueue[part];
    while (!queue.Empty())
    {
        const uint32_t packed = queue.entries[queue.read];
        queue.read = (queue.read + 1) % kHoldQueueSlots;
        ExecuteCommandPair(packed);
    }
}

} // namespace corrinv
