#pragma once

#include <cstdint>

namespace corrinv
{

class SignalBufferPool;

// One module output: a signal output owning a pooled buffer while it is read, or a
// control output carrying one value per block.
class OutputPort
{
public:
    static constexpr int kMaxReferences = 127;
    static constexpr uint32_t kNoBuffer = 0xFFFF;

    void Init(SignalBufferPool* pool); // signal output, kind 5, silent, no buffer
    void InitControl();                // both words 0
    void Fill(float value);
    void Acquire();
    void AddRef();
    void DropRef();
    void Release();
    void Reset();

    bool IsSignal() const { return Kind() != 0; }
    int Kind() const { return static_cast<int>(mState & 0xF); }
    bool IsSilent() const { return (mState >> 4) & 1; }
    int ReferenceCount() const { return static_cast<int>((mState >> 5) & 0x7F); }
    uint32_t BufferNumber() const { return (mState >> 12) & 0xFFFF; }
    float* Buffer() const;
    uint32_t StateWord() const { return mState; }

    float Value() const { return mSecond.value; }
    void SetValue(float value) { mSecond.value = value; }
    int32_t Gate() const { return mSecond.gate; }
    void SetGate(int32_t gate) { mSecond.gate = gate; }

private:
    void SetReferenceCount(int count);
    void SetBufferNumber(uint32_t number);
    void SetSilent(bool silent);

    uint32_t mState = 0;
    union
    {
        SignalBufferPool* pool;
        float value;
        int32_t gate;
    } mSecond{nullptr};
};

} // namespace corrinv
