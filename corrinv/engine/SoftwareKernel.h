#pragma once

#include <atomic>
#include <cstdint>
#include <set>
#include <thread>

#include "engine/KernelBase.h"
#include "engine/KernelMessage.h"
#include "engine/MessageRing.h"
#include "engine/NotificationRing.h"
#include "engine/SoftwareKernelListener.h"
#include "engine/modules/Arpeggiator.h"

namespace corrinv
{

// The render cycle, the command rings and interpreter, and the notification rings.
class SoftwareKernel : public KernelBase
{
public:
    static constexpr int kCommandsPerBlock = 256;
    static constexpr int kHoldQueueSlots = 128;
    static constexpr float kOutputGain = 2.8183829f;

    SoftwareKernel();
    ~SoftwareKernel() override;

    uint8_t* AllocNotificationBytes(int size) override;
    void SetSampleRate(double rate);
    void Process(const float* const* inputs, int inputCount, int outputCount, float** outputs, int frames);
    virtual void TopTriggerOn();
    virtual void TopTriggerOff();
    void ProcessMessages(int max);

    // Any thread that edits programs (one at a time).
    void PostMessage(const KernelMessage& message);
    void PostPitchBend(float value);
    void SetPartHold(int part, int state);
    void SetTempo(float bpm);
    float GetTempo() const;
    void SetMasterTune(float hz);
    float GetMasterTune() const;
    void SetMasterDetune(float position);
    float GetMasterDetune() const;
    void SetTestTone(bool on) { mTestTone.store(on, std::memory_order_relaxed); }
    bool IsTestTone() const { return mTestTone.load(std::memory_order_relaxed); }

    // Audio thread.
    int ExecuteCommands(const uint16_t* words, int count);
    void HandleNote(int status, int key, int velocity);
    // A note straight to the part in status's channel nibble (0-based), by its play mode.
    void DispatchNote(int status, int key, int velocity);
    void HandlePressure(int status, int data1, int data2);
    void HandlePitchBend(int status, int lsb, int msb);
    void AllNotesOff();
    void PublishNotifications();

    // The dispatching thread.
    void DispatchNotifications();
    void NotifyListeners(int part, int instance, int kind, const void* data, int size);
    void NotifyParameterDisplay(int part, int instance, int paramIndex, int unit, float display, int32_t extra);
    void AddListener(SoftwareKernelListener* listener);
    void RemoveListener(SoftwareKernelListener* listener);

    int NoteChannel() const { return mNoteChannel; }
    int PartHold(int part) const;
    int HeldCommandCount(int part) const;
    int PendingMessageCount() const { return mInput.Pending(); }

protected:
    // Whether the multi record enables a part when all parts are started at once.
    virtual bool IsPartEnabledInMulti(int partIndex) const;

    // Fed by the parts' notes, clocked once per block; the instrument gives it its settings.
    Arpeggiator mArpeggiator;

private:
    struct HoldQueue
    {
        int read = 0;
        int write = 0;
        uint32_t entries[kHoldQueueSlots] = {};
        bool Empty() const { return read == write; }
        int Size() const { return (write - read + kHoldQueueSlots) % kHoldQueueSlots; }
    };

    void ExecuteMessage(const KernelMessage& message);
    void ExecuteOldestOnPostingThread();
    void ClaimKernel();
    void ReleaseKernel();
    void ApplyPendingSettings();
    void ReleaseHold(int part);
    void ExecuteCommandPair(uint32_t packed);
    void ClockArpeggiator();
    void HandOverHeldNotes(int partIndex, int change);
    void PlayArpeggiatorWord(int partIndex, uint32_t word);
    void RouteMidiNote(int partIndex, int kind, int key, int velocity);
    void ParseNotification(const uint8_t* record, int size);
    int ExecuteOne(const uint16_t* words, int position, int count, int& status);

    int mNoteChannel = 1;
    std::set<SoftwareKernelListener*> mListeners;
    MessageRing mInput;
    MessageRing mDone;
    NotificationRing mNotifications;
    std::atomic<bool> mTestTone{false};
    std::atomic<int> mPartHold[kProgramCount] = {};
    HoldQueue mPartQueue[kProgramCount];

    // Rendering and executing on a posting thread exclude each other through this claim.
    std::atomic<bool> mKernelClaimed{false};
    std::atomic<std::thread::id> mRenderThread{};
    std::atomic<uint64_t> mBlocksRendered{0};
    // The block count at which the rendering thread was last found stalled; while no block
    // follows it, posts make room themselves at once instead of waiting again.
    std::atomic<uint64_t> mStalledAtBlock{kNoStall};
    static constexpr uint64_t kNoStall = ~uint64_t{0};

    // Settings stored by other threads and taken into the context at each block.
    std::atomic<double> mPendingSampleRate{44100.0};
    std::atomic<float> mPendingTempo{120.0f};
    std::atomic<float> mPendingMasterTune{440.0f};
    std::atomic<float> mPendingMasterDetune{0.0f};
};

} // namespace corrinv
