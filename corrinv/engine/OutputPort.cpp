/*
 * Manages a port whose kind, silence flag, reader count and buffer number share one 32-bit word.
 * Acquire borrows a buffer for a reader and Release returns it to the pool when the last reader
 * leaves. Init must come before a port is used as a signal.
 */
#include "engine/OutputPort.h"

#include "engine/SignalBufferPool.h"

namespace corrinv
{

void OutputPort::Init(SignalBufferPool* pool)
{
    // Gives 0x0FFFF015. A buffer still held would be forgotten, not returned, so release it first.
    mState = 5u | (1u << 4) | (kNoBuffer << 12);
    mSecond.pool = pool;
}

void OutputPort::InitControl()
{
    mState = 0;
    mSecond.pool = nullptr;
}

// Null for control ports and for numbers from kSignalBufferCount up, which is how kNoBuffer reads
// as no buffer.
float* OutputPort::Buffer() const
{
    if (!IsSignal() || mSecond.pool == nullptr || BufferNumber() >= kSignalBufferCount)
        return nullptr;
    return mSecond.pool->GetBuffer(static_cast<int>(BufferNumber()));
}

void OutputPort::Fill(float value)
{
    float* samples = Buffer();
    if (samples == nullptr)
        return;
    for (int i = 0; i < kBlockSize; ++i)
        samples[i] = value;
    SetSilent(value == 0.0f);
}

// The reader is counted even when the pool is empty; a later Acquire then tries again for a
// buffer.
void OutputPort::Acquire()
{
    if (IsSignal() && Buffer() == nullptr && mSecond.pool != nullptr)
    {
        const int number = mSecond.pool->Pop();
        if (number >= 0)
        {
            SetBufferNumber(static_cast<uint32_t>(number));
            Fill(0.0f);
        }
    }
    AddRef();
}

// The count saturates: once 127 readers were seen it stays there, so that it never
// carries into the buffer number and never wraps to "no consumer".
void OutputPort::AddRef()
{
    const int count = ReferenceCount();
    if (count < kMaxReferences)
        SetReferenceCount(count + 1);
}

// A saturated count is not lowered, because the true number of readers is unknown; such a port
// gives up its buffer only through Reset.
void OutputPort::DropRef()
{
    const int count = ReferenceCount();
    if (count > 0 && count < kMaxReferences)
        SetReferenceCount(count - 1);
}

void OutputPort::Release()
{
    DropRef();
    if (ReferenceCount() == 0 && IsSignal() && Buffer() != nullptr)
    {
        mSecond.pool->Push(static_cast<int>(BufferNumber()));
        SetBufferNumber(kNoBuffer);
    }
}

// Returns the buffer whatever the count. Kind becomes 0, so the port is no signal until Init runs
// again.
void OutputPort::Reset()
{
    if (IsSignal() && Buffer() != nullptr)
        mSecond.pool->Push(static_cast<int>(BufferNumber()));
    mState = kNoBuffer << 12;
}

void OutputPort::SetReferenceCount(int count)
{
    mState = (mState & ~(0x7Fu << 5)) | (static_cast<uint32_t>(count & 0x7F) << 5);
}

void OutputPort::SetBufferNumber(uint32_t number)
{
    mState = (mState & ~(0xFFFFu << 12)) | ((number & 0xFFFF) << 12);
}

void OutputPort::SetSilent(bool silent)
{
    mState = silent ? (mState | (1u << 4)) : (mState & ~(1u << 4));
}

} // namespace corrinv
