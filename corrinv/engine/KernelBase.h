/*
 * Defines the kernel's shared state and the hooks that the concrete instrument fills in. Modules
 * see only the messenger interface, reached through the context, while programs and voices receive
 * the context and pools as pointers. The base class fixes the order of startup, and derived
 * classes supply the top level, the programs, notification memory and the work around rendering.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "engine/CorrinVProgram.h"
#include "engine/ModuleContext.h"
#include "engine/ModulePools.h"
#include "engine/PatchInstanceTable.h"
#include "engine/SignalBufferPool.h"
#include "engine/Voice.h"

namespace corrinv
{

constexpr int kProgramCount = 4;
constexpr int kRenderTargetCount = 16;

// What modules see of the kernel: a way to post notifications.
class KernelMessenger
{
public:
    virtual uint8_t* NewNotification(uint8_t part, uint8_t scope, uint8_t type, uint8_t index, uint8_t kind,
                                     uint16_t size) = 0;

protected:
    // Protected and not virtual, so nobody can delete the kernel through the messenger pointer.
    ~KernelMessenger() = default;
};

// The kernel's members and life cycle; the instrument fills in the top level.
class KernelBase : public KernelMessenger
{
public:
    KernelBase();
    virtual ~KernelBase();
    // Copying is barred because the context holds pointers into this very object, namely its
    // buffer pool and the kernel itself as messenger.
    KernelBase(const KernelBase&) = delete;
    KernelBase& operator=(const KernelBase&) = delete;

    uint8_t* NewNotification(uint8_t part, uint8_t scope, uint8_t type, uint8_t index, uint8_t kind,
                             uint16_t size) override;
    virtual void Terminate();
    virtual void Initialize();
    // Returns room for size bytes, or null when there is none; callers then drop the notification.
    virtual uint8_t* AllocNotificationBytes(int size) = 0;
    virtual float* const* GetRenderTargets() = 0;
    virtual void CreatePrograms() = 0;
    virtual void DestroyPrograms() = 0;
    virtual void PreRender() = 0;
    virtual void PostRender() = 0;
    virtual void BuildTopPatch() = 0;
    virtual void LoadTopModule(int instance, int count, const int16_t* block) = 0;
    // The interpreter presets display and unit before the call, so an implementation that writes
    // neither still leaves defined values for the reply.
    virtual void SetTopModuleParameter(int instance, int paramIndex, int16_t value, float* display, int* unit) = 0;

    CorrinVProgram* ProgramAt(int index) const;
    // No range check: the number must be 0 to kVoiceCount - 1.
    Voice& VoiceAt(int number) { return mVoices[number]; }
    const ModuleContext& Context() const { return mContext; }
    ModuleContext& MutableContext() { return mContext; }
    SignalBufferPool& BufferPool() { return *mBufferPool; }
    ModulePools& Pools() { return *mPools; }

protected:
    // Members are destroyed in reverse order, so programs and voices go before the pools and the
    // context they point to. Keep the pools declared ahead of them.
    std::unique_ptr<SignalBufferPool> mBufferPool;
    ModuleContext mContext;
    std::unique_ptr<ModulePools> mPools;
    Voice mVoices[kVoiceCount];
    // A slot can be null, so users test it before each call.
    std::unique_ptr<CorrinVProgram> mPrograms[kProgramCount];
    // Top-level objects by instance number (32..40), built by the top patch.
    void* mTopObjects[kInstanceCount] = {};
    float* mMasterLeft = nullptr;
    float* mMasterRight = nullptr;
};

} // namespace corrinv
