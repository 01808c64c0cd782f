/*
 * Sets up the storage that the programs and voices share and brings the kernel up in a fixed
 * order. The constructor creates the pools and fills in the context; Initialize then has the
 * derived class build the top patch and programs, and prepares each program and voice with the
 * same context and pools. Notifications are framed here, in memory that the derived class
 * supplies.
 */
#include "engine/KernelBase.h"

#include <chrono>

namespace corrinv
{

namespace
{

int64_t PerformanceCounter()
{
    return std::chrono::steady_clock::now().time_since_epoch().count();
}

// Ticks per second of the clock above: a nanosecond clock with period 1/1000000000 gives
// 1000000000.
int64_t PerformanceFrequency()
{
    using Period = std::chrono::steady_clock::period;
    return Period::den / Period::num;
}

} // namespace

KernelBase::KernelBase() : mBufferPool(std::make_unique<SignalBufferPool>()), mPools(std::make_unique<ModulePools>())
{
    mContext.bufferPool = mBufferPool.get();
    mContext.performanceCounter = PerformanceCounter();
    mContext.performanceFrequency = PerformanceFrequency();
}

KernelBase::~KernelBase() = default;

// Kept apart from the constructor because BuildTopPatch and CreatePrograms are pure virtual here
// and cannot reach the derived class during base construction.
void KernelBase::Initialize()
{
    mContext.performanceCounter = PerformanceCounter();
    // Set before the top patch is built, so the context already leads to the kernel when modules
    // receive it.
    mContext.messenger = this;
    BuildTopPatch();
    CreatePrograms();
    for (int i = 0; i < kProgramCount; ++i)
        if (mPrograms[i])
            mPrograms[i]->Prepare(i, mVoices, &mContext, mPools.get());
    for (int v = 0; v < kVoiceCount; ++v)
        mVoices[v].Prepare(v, &mContext, mPools.get());
}

void KernelBase::Terminate()
{
    DestroyPrograms();
}

CorrinVProgram* KernelBase::ProgramAt(int index) const
{
    return (index >= 0 && index < kProgramCount) ? mPrograms[index].get() : nullptr;
}

// Writes an eight-byte header and returns the address just after it, where the caller fills in
// size bytes. The size is stored low byte first: 300 becomes 44, 1. Returns null when no memory
// was granted, so callers must check.
uint8_t* KernelBase::NewNotification(uint8_t part, uint8_t scope, uint8_t type, uint8_t index, uint8_t kind,
                                     uint16_t size)
{
    uint8_t* record = AllocNotificationBytes(size + 8);
    if (record == nullptr)
        return nullptr;
    record[0] = 0x25;
    record[1] = part;
    record[2] = scope;
    record[3] = type;
    record[4] = index;
    record[5] = kind;
    record[6] = static_cast<uint8_t>(size & 0xFF);
    record[7] = static_cast<uint8_t>(size >> 8);
    return record + 8;
}

} // namespace corrinv
