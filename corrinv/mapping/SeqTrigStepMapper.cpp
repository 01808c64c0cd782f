/*
 * Maps a part's step switches and their trigger mode onto flags in the sequencer module. The
 * switches are inverted: value 0 means on and stores flag 1. The mode is read from the owner's
 * cache, so a step write or read depends on what the cache holds for the mode at that moment.
 */
#include "mapping/SeqTrigStepMapper.h"

#include "engine/program/CorrinKernelProgram.h"
#include "mapping/ParameterMapping.h"
#include "mapping/ParameterVocabulary.h"
#include "mapping/PartNaming.h"

namespace Quindel::Processor
{

namespace
{
constexpr int kStepCount = 32;
constexpr int kFirstStepIndex = 482;
constexpr int kTriggerModeIndex = 589;
// Step s's flag is sequencer parameter 86 + s.
constexpr int kFlagBase = 86;
} // namespace

SeqTrigStepMapper::SeqTrigStepMapper(ParameterMapping* owner, corrinv::CorrinKernelProgram* model, int programNumber)
    : mOwner(owner), mModel(model), mProgramNumber(programNumber)
{
}

int SeqTrigStepMapper::StepOf(int index) const
{
    // In program 1, index 482 is step 1 and 513 is step 32; in program 2 the steps start at 843.
    const int step = index - PartIndex(kFirstStepIndex, mProgramNumber) + 1;
    return step >= 1 && step <= kStepCount ? step : 0;
}

bool SeqTrigStepMapper::TriggerModeOn() const
{
    return StepOfValue(2, mOwner->GetCachedValue(PartIndex(kTriggerModeIndex, mProgramNumber))) != 0;
}

int SeqTrigStepMapper::SetValue(int index, float value)
{
    if (const int step = StepOf(index); step != 0)
    {
        const bool switchedOn = StepOfValue(2, value) == 0;
        // With the mode off the flag is written as 0 whatever the switch says.
        const int16_t flag = TriggerModeOn() && switchedOn ? 1 : 0;
        mModel->SetModuleParameter(mProgramNumber, kStepSequencerInstance, kFlagBase + step, flag, -1, index);
    }
    else if (index == PartIndex(kTriggerModeIndex, mProgramNumber))
    {
        // The new mode comes from the argument, as the cache may still hold the old one. Switching
        // it on sets all the flags, 87 to 118, so every step then reads 0.0, and the loop below
        // announces that.
        const bool modeOn = StepOfValue(2, value) != 0;
        for (int s = 1; s <= kStepCount; ++s)
            mModel->SetModuleParameter(mProgramNumber, kStepSequencerInstance, kFlagBase + s,
                                       static_cast<int16_t>(modeOn ? 1 : 0), -1, -1);
        if (modeOn)
            for (int s = 1; s <= kStepCount; ++s)
                mOwner->NotifyValue(PartIndex(kFirstStepIndex + s - 1, mProgramNumber), kNoValue);
    }
    return 0;
}

float SeqTrigStepMapper::GetValue(int index)
{
    const int step = StepOf(index);
    // While the mode is off the flags are all 0 and say nothing about the switches, so no value is
    // reported.
    if (step == 0 || !TriggerModeOn())
        return kNoValue;
    return mModel->GetModuleParameter(mProgramNumber, kStepSequencerInstance, kFlagBase + step) == 0 ? 1.0f : 0.0f;
}

juce::String& SeqTrigStepMapper::GetID(juce::String& out, int index)
{
    out = juce::String();
    if (const int step = StepOf(index); step != 0)
        out = PartPrefix(mProgramNumber) + "SeqTg" + juce::String(step);
    else if (index == PartIndex(kTriggerModeIndex, mProgramNumber))
        out = PartPrefix(mProgramNumber) + "SeqTgMd";
    return out;
}

} // namespace Quindel::Processor
