/*
 * Adds the instrument's own settings on top of the block, connection and message handling
 * inherited from SoftwareKernelProgram. A setter posts its change itself, except for a split key
 * set outside the split mode, which waits until that mode is chosen. Arguments named part or prog
 * count programs from 1, while partIndex and programIndex count from 0.
 */
#pragma once

#include "engine/program/KernelProgram.h"

namespace corrinv
{

// The instrument's program model: the multi settings of the two parts, the default
// program, the fixed voice patch and the start-up sequence.
class CorrinKernelProgram : public SoftwareKernelProgram
{
public:
    // Passed to Reset as the variant word of the blocks and written again into a slot block when
    // its effect changes.
    static constexpr int kVariant = 8;
    static constexpr int kKeyCount = 128;

    explicit CorrinKernelProgram(SoftwareKernel* kernel);
    ~CorrinKernelProgram() override;

    void Initialize() override;
    virtual void SetDefaultProgram(int programIndex);
    virtual void SendProgram(int prog);

    int ReadMulti(PresetInputStream& stream);
    int WriteMulti(PresetOutputStream& stream);
    void SendMultModule();

    int GetMultiMode() const { return mMultiMode; }
    int GetPolyMode() const { return mPolyMode; }
    int GetArpeggioMode() const { return mArpeggioMode; }
    int GetPolyphony() const { return mPolyphony; }
    int GetPlayPriority() const { return mPlayPriority; }
    int GetUnisonVoices() const { return mUnisonVoices; }
    int GetSplitKey() const { return mSplitKey; }
    float GetPitchWheel() const { return mPitchWheel; }
    bool IsHold(int partIndex) const;
    float GetVolume() const;
    float GetBalance() const;
    int GetEffectType(int slot) const;

    void SetMultiMode(int mode);
    void SetPolyMode(int mode);
    void SetArpeggioMode(int mode);
    void SetPolyphony(int voices);
    void SetPlayPriority(int priority);
    void SetUnisonVoices(int voices);
    void SetSplitKey(int key);
    void SetPitchWheel(float position);
    void SetHold(int partIndex, bool on);
    void SetVolume(float volume);
    void SetBalance(float balance);
    void SetEffectType(int slot, int type);

private:
    void WriteTopLevelDefaults();
    void ApplyMultiSettings();
    void ApplyPlayMode(int part, int mode);
    void UpdateKeyColours();
    void SetKeyRange(int part, int low, int high);
    void WriteSplitRanges();
    int HoldState() const;

    // 0 is part 1 alone, 1 both parts layered, 2 a keyboard split.
    int mMultiMode = 0;
    int mPolyMode = 3;
    // 0 is off; higher values are the arpeggiator's mode plus one.
    int mArpeggioMode = 0;
    int mPolyphony = 32;
    int mPlayPriority = 2;
    int mUnisonVoices = 2;
    // Lowest key of part 1 in a split.
    int mSplitKey = 60;
    float mPitchWheel = 0.5f;
    // Indexed from 0, so part 1 is entry 0.
    bool mHold[kProgramCount] = {};
};

} // namespace corrinv
