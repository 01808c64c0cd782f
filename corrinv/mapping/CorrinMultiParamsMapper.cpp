/*
 * Translates between normalised parameter values and the instrument-wide settings of the program
 * model and its kernel. SetValue and GetValue switch on the parameter index, so one object can
 * serve many parameters. Tuning and the reference tone live in the kernel, which may be absent:
 * writes are then dropped and reads give kNoValue. Changes to a hold state can affect a second
 * parameter, and the new value is then passed on to the owning table under that parameter's index.
 */
#include "mapping/CorrinMultiParamsMapper.h"

#include "engine/SoftwareKernel.h"
#include "engine/program/CorrinKernelProgram.h"
#include "mapping/HostValue.h"
#include "mapping/ParameterMapping.h"
#include "mapping/ParameterVocabulary.h"

namespace Quindel::Processor
{

namespace
{

constexpr int kVolume = 184;
constexpr int kBalance = 185;
constexpr int kMasterTune = 187;
constexpr int kMasterDetune = 188;
constexpr int kPart1Hold = 234;
constexpr int kPart2Hold = 235;
constexpr int kPlayPriority = 976;
constexpr int kUnisonVoices = 977;
constexpr int kPitchWheel = 978;
constexpr int kHoldPedal = 979;
constexpr int kPolyphony = 1010;
constexpr int kReferenceTone = 1012;
// Not served by this mapper; it is only looked up in the owner's cached values to decide whether
// the two holds are coupled.
constexpr int kMultiMode = 971;

constexpr int kPriorityCount = 3;
// Three steps starting at 2 give 2, 3 or 4 unison voices; in the same way the 31 polyphony steps
// run from 2 to 32 voices.
constexpr int kUnisonCount = 3;
constexpr int kFewestUnisonVoices = 2;
constexpr int kPolyphonyCount = 31;
constexpr int kFewestVoices = 2;

constexpr float kTuneCentreHz = 440.0f;
constexpr float kTuneSpanHz = 26.0f;

struct MultiText
{
    int index;
    const char* id;
    const char* name;
};

constexpr MultiText kTexts[] = {
    {kVolume, "Volume", "Volume"},
    {kBalance, "Balance", "Balance"},
    {kMasterTune, "MasTune", "Master Tune"},
    {kMasterDetune, "MasDTune", "Detune"},
    {kPart1Hold, "PROG1_Hhold", "Hold"},
    {kPart2Hold, "PROG2_Hold", "Hold"},
    {kPlayPriority, "PlPrio", "PlPrio"},
    {kUnisonVoices, "UniVPN", "UniVPN"},
    {kPitchWheel, "PWheel", "Pitch Wheel"},
    {kHoldPedal, "HoldPedal", "Hold Pedal"},
    {kPolyphony, "Polyphon", "Polyphon"},
    {kReferenceTone, "A440on", "A440on"},
    {1025, "TOOLTIP_TEXT", "TOOLTIP_TEXT"},
    {1026, "TOOLTIP_UPDATE", "TOOLTIP_UPDATE"},
    {1027, "AFTERTOUCH", "AFTERTOUCH"},
    {1028, "PANIC", "PANIC"},
    {1029, "PresetLoading", "PresetLoading"},
};

// Returns null for an index without a row, which GetID and GetName turn into an empty string.
const MultiText* FindText(int index)
{
    for (const MultiText& text : kTexts)
        if (text.index == index)
            return &text;
    return nullptr;
}

// Maps 0 to 427 Hz, 0.5 to 440 Hz and 1 to 453 Hz. GetValue holds the inverse formula, so the two
// must change together.
float TuneHz(float value)
{
    return (value - 0.5f) * kTuneSpanHz + kTuneCentreHz;
}

// The hold switches and the reference tone read as a quarter or three quarters, not 0 or 1.
float QuarterReading(bool on)
{
    // Both readings lie clearly on their side of the 0.5 threshold used by SetValue, so writing a
    // reading back keeps the same state.
    return on ? 0.75f : 0.25f;
}

} // namespace

// Both pointers are kept without ownership and used without a null check, so model and owner must
// be valid for as long as the mapper is used.
CorrinMultiParamsMapper::CorrinMultiParamsMapper(corrinv::CorrinKernelProgram* model, ParameterMapping* owner)
    : mModel(model), mOwner(owner)
{
}

// partIndex is the model's part, 0 or 1, while partnerIndex is the parameter index of the other
// part's switch. A cached mode value of 0.5 doubles to 1 and couples the parts; 0 and 1 give 0 and
// 2 and leave the other part alone.
void CorrinMultiParamsMapper::SetPartHold(int partIndex, int partnerIndex, float value)
{
    const bool on = value > 0.5f;
    mModel->SetHold(partIndex, on);
    // The coupling follows the multi mode the owner last recorded, not the model's.
    if (NearestInteger(2.0 * static_cast<double>(mOwner->GetCachedValue(kMultiMode))) != 1)
        return;
    mModel->SetHold(1 - partIndex, on);
    mOwner->NotifyValue(partnerIndex, value);
}

// Returns 0 for every index, also when the value had no effect. Indices 1025 to 1029 reach the
// default branch and change nothing here.
int CorrinMultiParamsMapper::SetValue(int index, float value)
{
    corrinv::SoftwareKernel* const kernel = mModel->GetKernel();
    switch (index)
    {
    case kVolume: mModel->SetVolume(UnitValue(value)); break;
    case kBalance: mModel->SetBalance(UnitValue(value)); break;
    case kMasterTune:
        if (kernel != nullptr)
            kernel->SetMasterTune(TuneHz(UnitValue(value)));
        break;
    case kMasterDetune:
        if (kernel != nullptr)
            kernel->SetMasterDetune(UnitValue(value));
        break;
    case kPart1Hold: SetPartHold(0, kPart2Hold, value); break;
    case kPart2Hold: SetPartHold(1, kPart1Hold, value); break;
    case kPlayPriority: mModel->SetPlayPriority(StepOfValue(kPriorityCount, value)); break;
    case kUnisonVoices: mModel->SetUnisonVoices(StepOfValue(kUnisonCount, value) + kFewestUnisonVoices); break;
    case kPitchWheel: mModel->SetPitchWheel(UnitValue(value)); break;
    case kHoldPedal:
    {
        const bool on = value > 0.5f;
        // The pedal sets both parts whatever the multi mode is, then passes its value on under
        // both switch indices so that they follow.
        mModel->SetHold(0, on);
        mModel->SetHold(1, on);
        mOwner->NotifyValue(kPart2Hold, value);
        mOwner->NotifyValue(kPart1Hold, value);
        break;
    }
    case kPolyphony: mModel->SetPolyphony(StepOfValue(kPolyphonyCount, value) + kFewestVoices); break;
    case kReferenceTone:
        if (kernel != nullptr)
            kernel->SetTestTone(value > 0.5f);
        break;
    default: break;
    }
    return 0;
}

float CorrinMultiParamsMapper::GetValue(int index)
{
    const corrinv::SoftwareKernel* const kernel = mModel->GetKernel();
    switch (index)
    {
    case kVolume: return mModel->GetVolume();
    case kBalance: return mModel->GetBalance();
    case kMasterTune:
        return kernel != nullptr ? (kernel->GetMasterTune() - kTuneCentreHz) / kTuneSpanHz + 0.5f : kNoValue;
    case kMasterDetune: return kernel != nullptr ? kernel->GetMasterDetune() : kNoValue;
    case kPart1Hold: return QuarterReading(mModel->IsHold(0));
    case kPart2Hold: return QuarterReading(mModel->IsHold(1));
    // Priorities 0, 1 and 2 read as 0, 0.5 and 1.
    case kPlayPriority: return static_cast<float>(mModel->GetPlayPriority()) * 0.5f;
    case kUnisonVoices: return NormaliseStep(kUnisonCount, mModel->GetUnisonVoices() - kFewestUnisonVoices);
    case kPitchWheel: return mModel->GetPitchWheel();
    // Reads as on only while both parts hold, so releasing one part's switch also makes the pedal
    // read as off.
    case kHoldPedal: return mModel->IsHold(0) && mModel->IsHold(1) ? 1.0f : 0.0f;
    case kPolyphony: return NormaliseStep(kPolyphonyCount, mModel->GetPolyphony() - kFewestVoices);
    case kReferenceTone: return kernel != nullptr ? QuarterReading(kernel->IsTestTone()) : kNoValue;
    default: return kNoValue;
    }
}

juce::String& CorrinMultiParamsMapper::GetID(juce::String& out, int index)
{
    const MultiText* const text = FindText(index);
    out = text != nullptr ? juce::String(text->id) : juce::String();
    return out;
}

juce::String& CorrinMultiParamsMapper::GetName(juce::String& out, int index)
{
    const MultiText* const text = FindText(index);
    out = text != nullptr ? juce::String(text->name) : juce::String();
    return out;
}

// The wheel is shown as a signed percentage around its centre: 0.75 gives +50% and 0.5 gives +0%.
void CorrinMultiParamsMapper::WriteValueText(ValueText& out, int index, float value)
{
    if (index == kMasterTune)
        out.Format("%.2f Hz", static_cast<double>(TuneHz(value)));
    else if (index == kPitchWheel)
        out.Format("%+d%%", static_cast<int>(TruncatedInteger((value - 0.5) * 200.0)));
    else
        ParameterMapper::WriteValueText(out, index, value);
}

} // namespace Quindel::Processor
