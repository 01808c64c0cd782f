// The parameter side of the processor: index space, host transforms, names,
// the parameters with side effects and the three reports.
#include "processor/CorrinVProcessor.h"

#include "mapping/ParameterVocabulary.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

namespace Quindel::Processor
{
namespace
{
// Curve points of the first part that the filter holds as -1..1.
bool IsBipolarCurvePoint(uint32_t index)
{
    switch (index)
    {
    case 596:
    case 598:
    case 599:
    case 606:
    case 608:
    case 609: return true;
    default: return false;
    }
}

// The host's 0..1 covers keys -1 to 96, which makes 98 positions and matches the StepCount entry.
// Key 59 is reported as 60 / 97, about 0.619, and comes back as 59.
constexpr float kSplitKeySteps = 97.0f;

// Cuts a long name to fit the fixed array and keeps the last byte for the terminator.
void WriteName(ParameterInfo& info, const std::string& name)
{
    const size_t length = std::min<size_t>(name.size(), ParameterInfo::kNameSize - 1);
    std::memcpy(info.name, name.data(), length);
    info.name[length] = '\0';
}
} // namespace

// Must stay the inverse of ParameterToHost, or a value would drift when the host writes back what
// it read. A curve point of 0.75 becomes 0.5 here and 0.75 again there.
float CorrinVProcessor::ParameterFromHost(uint32_t index, float value)
{
    if (IsBipolarCurvePoint(index))
        return (value - 0.5f) * 2.0f;
    if (index == kSplitKeyIndex)
        return static_cast<float>(NearestInteger(value * kSplitKeySteps - 1.0f));
    return value;
}

float CorrinVProcessor::ParameterToHost(uint32_t index, float value)
{
    if (IsBipolarCurvePoint(index))
        return (value + 1.0f) * 0.5f;
    if (index == kSplitKeyIndex)
        return static_cast<float>(NearestInteger(value) + 1) * (1.0f / kSplitKeySteps);
    return value;
}

// GetParameterInfo copies a count just when it isn't 0, so an unlisted index leaves the caller's
// stepCount as it was.
uint32_t CorrinVProcessor::StepCount(uint32_t index)
{
    switch (index)
    {
    case 1010: // "Polyphon"
        return 31;
    case 974: // "ArpegMod"
    case 973: // "PolyMod"
    case 579: // "PROG1_SeqMode"
    case 940: // "PROG2_SeqMode"
        return 5;
    case 975: // "ArpRange"
        return 4;
    case 976: // "PlPrio"
    case 977: // "UniVPN"
        return 3;
    case 972: // "SplitKey"
        return 98;
    case 581: // "PROG1_SeqQ"
    case 942: // "PROG2_SeqQ"
        return 129;
    case 582: // "PROG1_SeqLen"
    case 943: // "PROG2_SeqLen"
        return 32;
    default: return 0;
    }
}

uint32_t CorrinVProcessor::GetParameterCount()
{
    return mParameterCount;
}

bool CorrinVProcessor::GetParameter(uint32_t index, float* value)
{
    // On failure the value is left unwritten.
    if (index >= mParameterCount)
        return false;
    if (index >= FilterParameterCount())
        *value = static_cast<float>(mReports.GetKeyColour(static_cast<int>(index - FilterParameterCount())));
    else
        *value = ParameterToHost(index, mAudioFilter->GetParameter(static_cast<int>(index)));
    return true;
}

bool CorrinVProcessor::SetParameter(uint32_t index, float value)
{
    // Key colours follow the filter's parameters and never reach the filter. An index beyond the
    // colours isn't rejected; it goes on to the filter below.
    if (index >= FilterParameterCount() && index < mParameterCount)
    {
        // Keeps the low byte, so 300 is stored as 44.
        const auto colour = static_cast<uint8_t>(TruncatedInteger(value) & 0xFF);
        mReports.StoreKeyColour(static_cast<int>(index - FilterParameterCount()), colour);
        return true;
    }
    const float filterValue = ParameterFromHost(index, value);
    // The clamp keeps a huge index from turning negative as an int.
    mAudioFilter->SetParameter(static_cast<int>(std::min<uint32_t>(index, INT_MAX)), filterValue);
    // The reports receive the filter-side value, on the same scale that GetFilterValue returns.
    mReports.NoteParameterSet(index, filterValue);
    switch (index)
    {
    case kPanicIndex: mAudioFilter->GetKernel()->AllNotesOff(); break;
    case kAftertouchIndex:
        // 0xD0 is MIDI channel pressure on the first channel; 0.5 gives 63.5, cut to 63.
        mAudioFilter->GetKernel()->HandlePressure(0xD0, TruncatedInteger(value * 127.0f) & 0xFF, 0);
        break;
    case kPresetLoadingIndex: SetPresetLoading(filterValue); break;
    case kTooltipUpdateIndex: RequestTooltip(filterValue); break;
    default: break;
    }
    return true;
}

// Reacts to exactly 1 and exactly 0; a value in between leaves the state alone. While it is set,
// rendering and parameter reports pause and ProcessEvents filters its events.
void CorrinVProcessor::SetPresetLoading(float value)
{
    if (!mPresetLoading && value == 1.0f)
        mPresetLoading = true;
    else if (mPresetLoading && value == 0.0f)
        mPresetLoading = false;
}

void CorrinVProcessor::RequestTooltip(float value)
{
    // The value is itself a parameter index. Written as a negation so that NaN is turned away too;
    // in these cases the current tooltip stays.
    if (!(value < static_cast<float>(FilterParameterCount())))
        return;
    const int32_t index = TruncatedInteger(value);
    // Negative indices clear the tooltip. Truncation goes towards zero, so -0.5 still means
    // parameter 0.
    if (index < 0 || index >= mAudioFilter->GetNumParameters())
    {
        mReports.SetTooltip("");
        return;
    }
    // A display text supplied by the filter takes precedence; the formatted value is used when
    // that text is empty.
    const char* const display = mAudioFilter->GetDisplayText(index);
    if (display[0] != '\0')
    {
        mReports.SetTooltip(display);
        return;
    }
    mAudioFilter->WriteParameterText(mTooltipText, index);
    mReports.SetTooltip(mTooltipText.Text());
}

bool CorrinVProcessor::GetParameterName(uint32_t index, ParameterInfo* info)
{
    uint32_t id = 0;
    return GetParameterInfo(index, &id, info);
}

bool CorrinVProcessor::GetParameterInfo(uint32_t index, uint32_t* id, ParameterInfo* info)
{
    if (index >= mParameterCount)
        return false;
    *id = index;
    // Tested first, so this index gets its fixed name without asking the filter. Colour names
    // below count from 1.
    if (index == kUnusedIndex)
        WriteName(*info, "UNUSED");
    else if (index >= FilterParameterCount())
        WriteName(*info, "NoteColor" + std::to_string(index - FilterParameterCount() + 1));
    else
    {
        juce::String name;
        WriteName(*info, mAudioFilter->GetParameterID(name, static_cast<int>(index)).toStdString());
    }
    if (const uint32_t steps = StepCount(index); steps != 0)
        info->stepCount = steps;
    return true;
}

bool CorrinVProcessor::GetParameterChanges(ParameterChange** list, uint32_t* count)
{
    // Feedback values and display texts become current, and note displays
    // queue their output events.
    mAudioFilter->GetKernel()->DispatchNotifications();
    *count = 0;
    if (mPresetLoading)
        return false;
    // Passes this object as the value source, through which the reports can call GetFilterValue
    // and GetFeedbackValue.
    return mReports.TakeParameterChanges(*this, list, count);
}

bool CorrinVProcessor::GetDataParameterChanges(DataParameter** list, uint32_t* count)
{
    return mReports.TakeDataParameterChanges(list, count);
}

bool CorrinVProcessor::GetOutputEvents(ProcessorEvent** list, uint32_t* count)
{
    return mReports.TakeOutputEvents(list, count);
}

float CorrinVProcessor::GetFilterValue(uint32_t index)
{
    // Stays on the filter's scale; ParameterToHost isn't applied here.
    return mAudioFilter->GetParameter(static_cast<int>(index));
}

float CorrinVProcessor::GetFeedbackValue(uint32_t index)
{
    return mAudioFilter->GetFeedbackValue(static_cast<int>(index));
}
} // namespace Quindel::Processor
