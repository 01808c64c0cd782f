/*
 * Maps four play-mode parameters straight onto the program model. The three modes travel as
 * normalised steps, while the split key travels as a plain key number. Setting one mode can
 * disturb another inside the model, so SetValue writes the model first and then notifies the owner
 * about the modes that may have moved.
 */
#include "mapping/PlayModeMapper.h"

#include "engine/program/CorrinKernelProgram.h"
#include "mapping/ParameterMapping.h"
#include "mapping/ParameterVocabulary.h"

#include <algorithm>

namespace Quindel::Processor
{

namespace
{

constexpr int kMultiMode = 971;
constexpr int kSplitKey = 972;
constexpr int kPolyMode = 973;
constexpr int kArpeggioMode = 974;

constexpr int kMultiModeCount = 3;
constexpr int kPolyModeCount = 5;
constexpr int kArpeggioModeCount = 5;

constexpr int kHighestKey = 127;

} // namespace

void KeyName(ValueText& out, int key)
{
    static const char* const kNoteNames[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    const int k = std::clamp(key, 0, kHighestKey);
    // Key 61 gives 61 % 12 = 1 and 61 / 12 - 1 = 4, so it reads "C#4".
    out.Format("%s%d", kNoteNames[k % 12], k / 12 - 1);
}

PlayModeMapper::PlayModeMapper(ParameterMapping* owner, corrinv::CorrinKernelProgram* model)
    : mOwner(owner), mModel(model)
{
}

int PlayModeMapper::SetValue(int index, float value)
{
    switch (index)
    {
    case kMultiMode:
        mModel->SetMultiMode(StepOfValue(kMultiModeCount, value));
        // The model may have changed both modes; a negative value tells the listener without
        // touching the cache.
        mOwner->NotifyValue(kPolyMode, kNoValue);
        mOwner->NotifyValue(kArpeggioMode, kNoValue);
        break;
    // The float already is the key number, so it is truncated rather than scaled: 60.9 sets key
    // 60.
    case kSplitKey: mModel->SetSplitKey(TruncatedInteger(value)); break;
    case kPolyMode:
        // Poly mode and arpeggio mode each announce the other, never themselves, because the
        // caller already knows the value it has just set.
        mModel->SetPolyMode(StepOfValue(kPolyModeCount, value));
        mOwner->NotifyValue(kArpeggioMode, kNoValue);
        break;
    case kArpeggioMode:
        mModel->SetArpeggioMode(StepOfValue(kArpeggioModeCount, value));
        mOwner->NotifyValue(kPolyMode, kNoValue);
        break;
    default: break;
    }
    return 0;
}

float PlayModeMapper::GetValue(int index)
{
    switch (index)
    {
    // The factor is 1 / (count - 1), the inverse of StepOfValue: multi mode 1 of 3 reads 0.5, and
    // 0.5 selects step 1 again.
    case kMultiMode: return static_cast<float>(mModel->GetMultiMode()) * 0.5f;
    case kSplitKey: return static_cast<float>(mModel->GetSplitKey());
    case kPolyMode: return static_cast<float>(mModel->GetPolyMode()) / 4.0f;
    case kArpeggioMode: return static_cast<float>(mModel->GetArpeggioMode()) * 0.25f;
    default: return kNoValue;
    }
}

juce::String& PlayModeMapper::GetID(juce::String& out, int index)
{
    switch (index)
    {
    case kMultiMode: out = "MultiMod"; return out;
    case kSplitKey: out = "SplitKey"; return out;
    case kPolyMode: out = "PolyMod"; return out;
    case kArpeggioMode: out = "ArpegMod"; return out;
    default: return ParameterMapper::GetID(out, index);
    }
}

void PlayModeMapper::WriteValueText(ValueText& out, int index, float value)
{
    if (index != kSplitKey)
        ParameterMapper::WriteValueText(out, index, value);
    else
        KeyName(out, TruncatedInteger(value));
}

} // namespace Quindel::Processor
