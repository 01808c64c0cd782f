/*
 * Spreads one modulation amount over two connections according to a target mode, and provides the
 * three-step switch that chooses the mode. The switch keeps no mode of its own: it hands the mode
 * to its two amount mappers and has the owner apply each amount again, so that the words move to
 * the connections now targeted.
 */
#include "mapping/ParameterMapperOscModAmount.h"

#include "engine/program/CorrinKernelProgram.h"
#include "mapping/HostValue.h"
#include "mapping/ParameterMapping.h"
#include "mapping/ParameterVocabulary.h"

namespace Quindel::Processor
{

namespace
{

// The mode numbers equal the switch's steps, so a step can be used as a mode without a table.
constexpr int kOnlyB = 0;
constexpr int kBoth = 1;
constexpr int kOnlyA = 2;
constexpr int kTargetCount = 3;

// The part-1 indices of the two amounts the target switch re-applies.
constexpr int kLfoAmountIndex = 6;
constexpr int kEnvelopeAmountIndex = 7;

} // namespace

ParameterMapperOscModAmount::ParameterMapperOscModAmount(const juce::String& id, const juce::String& name,
                                                         corrinv::CorrinKernelProgram* model, int programA,
                                                         const ConnectionRoute& connectionA, int programB,
                                                         const ConnectionRoute& connectionB, int targetMode)
    : mModel(model), mProgramA(programA), mConnectionA(connectionA), mProgramB(programB), mConnectionB(connectionB),
      mTargetMode(targetMode)
{
    mId = id;
    mName = name;
}

int ParameterMapperOscModAmount::SetValue(int, float value)
{
    mRemembered = NumberOrZero(value);
    const int16_t word = ValueToWord(value);
    // Both words start at 0, so a connection that is not targeted is written with 0 and does not
    // keep its earlier amount.
    int16_t wordA = 0;
    int16_t wordB = 0;
    switch (mTargetMode)
    {
    case kBoth:
        wordA = word;
        wordB = word;
        break;
    case kOnlyA: wordA = word; break;
    case kOnlyB: wordB = word; break;
    // An unknown mode returns before either connection is written.
    default: return 0;
    }
    SetConnectionAmount(*mModel, mProgramA, mConnectionA, wordA);
    SetConnectionAmount(*mModel, mProgramB, mConnectionB, wordB);
    return 0;
}

float ParameterMapperOscModAmount::GetValue(int)
{
    // With only VCO 2 targeted the amount lives on connection B; reading A would answer 0
    // and lose the amount when the target moves back.
    if (mTargetMode == kOnlyB)
        return WordToValue(ConnectionAmount(*mModel, mProgramB, mConnectionB));
    // Modes 1 and 2 both put the amount on A, so it can be read there in either case.
    return WordToValue(ConnectionAmount(*mModel, mProgramA, mConnectionA));
}

// The switch keeps plain pointers to the owner and both amounts, so these must stay valid for as
// long as it is used.
ParameterMapperOscMod3Switch::ParameterMapperOscMod3Switch(const juce::String& id, const juce::String& name,
                                                           ParameterMapping* owner, corrinv::CorrinKernelProgram*,
                                                           int programNumber, ParameterMapperOscModAmount* lfoAmount,
                                                           ParameterMapperOscModAmount* envelopeAmount)
    : mOwner(owner), mProgram(programNumber), mLfoAmount(lfoAmount), mEnvelopeAmount(envelopeAmount)
{
    mId = id;
    mName = name;
}

int ParameterMapperOscMod3Switch::SetValue(int, float value)
{
    const int mode = StepOfValue(kTargetCount, value);
    const int part = mProgram - 1;
    // The mode has to be set before the matching reapply; otherwise the amount would be spread by
    // the old mode again.
    mLfoAmount->SetTargetMode(mode);
    mOwner->ReapplyValue(PartParameterIndex(kLfoAmountIndex, part));
    mEnvelopeAmount->SetTargetMode(mode);
    mOwner->ReapplyValue(PartParameterIndex(kEnvelopeAmountIndex, part));
    return 0;
}

float ParameterMapperOscMod3Switch::GetValue(int)
{
    // SetValue gives both amounts the same mode, so reading one of them is enough. Mode 1 answers
    // 0.5.
    return static_cast<float>(mEnvelopeAmount->TargetMode()) / 2.0f;
}

void ParameterMapperOscMod3Switch::WriteValueText(ValueText& out, int, float value)
{
    // The value is scaled to 0..2 and rounded: 0.4 becomes 0.8, rounds to 1 and reads "VCO 1 & 2".
    switch (NearestInteger(2.0 * static_cast<double>(value)))
    {
    case kOnlyB: out.Set("VCO 2"); break;
    case kBoth: out.Set("VCO 1 & 2"); break;
    case kOnlyA: out.Set("VCO 1"); break;
    default: out.Set(""); break;
    }
}

} // namespace Quindel::Processor
