/*
 * Builds the kernel, program model and parameter table, and passes state, hold and kernel
 * notifications between them and the host. Initialize has to run first: the state calls return
 * without effect until both model and table exist. A state loads either on the calling thread or,
 * by way of a pending block and an async update, on the message thread, and SetParameter drops
 * changes while it loads. Notifications are decoded into atomics that GetFeedbackValue reads, or
 * into key states for the host notifier.
 */
#include "filter/CorrinAudioFilter.h"

#include <cstdint>

#include "engine/CorrinVKernel.h"
#include "engine/program/CorrinKernelProgram.h"
#include "filter/LibraryMessageManager.h"
#include "filter/PluginState.h"
#include "filter/ProgramStateContent.h"
#include "mapping/CorrinParameters.h"
#include "mapping/ParameterVocabulary.h"

namespace Quindel::Processor
{

namespace
{

// One pair per FeedbackKind, in the enum's order, so that an id and the value SetFeedback stores
// share a slot: slot 3 is index 1016, "kParameterNebrixYLower".
const char* const kFeedbackIds[CorrinAudioFilter::kFeedbackCount] = {
    "kParameterNebrixXUpper",   "kParameterNebrixXLower",        "kParameterNebrixYUpper",
    "kParameterNebrixYLower",   "kParameterNebrixCosUpper",      "kParameterNebrixCosLower",
    "kParameterNebrixSinUpper", "kParameterNebrixSinLower",      "kParameterLfoLedUpper",
    "kParameterLfoLedLower",    "kParameterSeqCurrentStepUpper", "kParameterSeqCurrentStepLower",
};

// The enumerators number the pairs in kFeedbackIds and mFeedback; reordering them would put values
// under the wrong parameter ids.
enum FeedbackKind
{
    kNebrixX,
    kNebrixY,
    kNebrixCos,
    kNebrixSin,
    kLfoLamp,
    kSequencerStep
};

constexpr int kLfoInstance = 23;
constexpr int kSequencerInstance = 24;
constexpr int kNebrixInstance = 25;
constexpr int kNoteDisplayInstance = 40;
constexpr int kSequencerSteps = 32;
constexpr int kSplitMultiMode = 2;
constexpr float kInverseUnit = 1.0f / static_cast<float>(kWordOne);

// Assembles a little-endian word byte by byte, so neither the payload's alignment nor the host's
// byte order matters: bytes 01 02 00 00 give 0x0201, which is 513.
uint32_t PayloadWord(const void* data, int word)
{
    const auto* bytes = static_cast<const uint8_t*>(data) + 4 * word;
    return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
           (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

float WordValue(const void* data, int word)
{
    return static_cast<float>(static_cast<double>(PayloadWord(data, word))) * kInverseUnit;
}

// Sizes are in bytes and words take four, so asking for 4 words needs a size of at least 16.
bool HasWords(const void* data, int size, int words)
{
    return data != nullptr && size >= 4 * words;
}

} // namespace

// Dereferences the filter's model and table on construction, so HasModel must hold first.
// Instances live on the stack for one state operation.
class CorrinAudioFilter::StateContent : public ProgramStateContent<CorrinParameters>
{
public:
    explicit StateContent(CorrinAudioFilter& filter)
        : ProgramStateContent(filter, *filter.mCorrinProgram, *filter.mCorrinParameters)
    {
    }
};

CorrinAudioFilter::CorrinAudioFilter() : QuindelAudioFilter(kParameterCount)
{
    LibraryMessageManager::Acquire();
}

CorrinAudioFilter::~CorrinAudioFilter()
{
    // A pending update would load a state into the model that the next call deletes. It is also
    // cancelled before Release, which may delete the message manager.
    cancelPendingUpdate();
    ReleaseModel();
    LibraryMessageManager::Release();
}

// Besides freeing the owners, this clears the base class's raw pointers, which its methods test
// for null before they reach for a table or program.
void CorrinAudioFilter::ReleaseModel()
{
    // The table's mappers point into the program model, so the table goes first.
    mParameters = nullptr;
    mProgram = nullptr;
    mCorrinParameters.reset();
    mCorrinProgram.reset();
}

bool CorrinAudioFilter::HasModel() const
{
    return mCorrinProgram != nullptr && mCorrinParameters != nullptr;
}

corrinv::SoftwareKernel* CorrinAudioFilter::CreateKernel()
{
    return new corrinv::CorrinVKernel();
}

bool CorrinAudioFilter::Initialize()
{
    // The old model was built on the old kernel, so it goes before the base class replaces that
    // kernel.
    ReleaseModel();
    QuindelAudioFilter::Initialize();
    mCorrinProgram = std::make_unique<corrinv::CorrinKernelProgram>(GetKernel());
    mProgram = mCorrinProgram.get();
    // A notifier set before this point found mProgram null and was only remembered by the base
    // class, so it is handed on here.
    mCorrinProgram->SetNotifier(GetHostNotifier());
    mCorrinProgram->Initialize();
    mCorrinParameters = std::make_unique<CorrinParameters>(mCorrinProgram.get(), this);
    mParameters = mCorrinParameters.get();
    // The table seeds its cache with 0; read the model once so that a state taken before
    // any parameter was read carries the model's values (volume, split key, ...) and not
    // zeros that would silence the instrument when the state is loaded again.
    for (int index = 0; index < mCorrinParameters->GetCount(); ++index)
        mCorrinParameters->GetValue(index);
    return true;
}

int CorrinAudioFilter::GetNumParameters()
{
    return kParameterCount;
}

bool CorrinAudioFilter::IsMainParameter(int index)
{
    return index < kMainParameterCount;
}

juce::String& CorrinAudioFilter::GetParameterID(juce::String& out, int index)
{
    // The feedback range has its own names: index 1013 takes entry 0 and 1024 takes entry 11.
    // Other indices are named by the table.
    if (index >= kFirstFeedbackIndex && index < kFirstFeedbackIndex + kFeedbackCount)
        return out = kFeedbackIds[index - kFirstFeedbackIndex];
    return QuindelAudioFilter::GetParameterID(out, index);
}

void CorrinAudioFilter::SetHold(bool on)
{
    const float value = on ? 1.0f : 0.0f;
    SetParameter(kPart1HoldIndex, value);
    SetParameter(kPart2HoldIndex, value);
}

void CorrinAudioFilter::GetStateInformation(juce::MemoryBlock& destination)
{
    if (!HasModel())
        return;
    StateContent content(*this);
    // The version written is the one the last loaded state carried, or 0.0 if none was loaded.
    PluginState::WriteBlock(content, GetStateVersion(), destination);
}

// Null data or a size of 0 still runs through all sections: no chunk is read, play mode is
// reapplied and the state version becomes 0.0.
void CorrinAudioFilter::SetStateInformation(const void* data, int size)
{
    if (!HasModel())
        return;
    // Raised before the first section is read, because SetParameter tests this flag to drop
    // changes that would mix with the incoming state.
    SetLoading(true);
    StateContent content(*this);
    mStateVersion.store(PluginState::ReadBlock(content, data, size), std::memory_order_release);
    SetLoading(false);
}

void CorrinAudioFilter::SetStateInformationAsync(const void* data, int size)
{
    if (LibraryMessageManager::IsMessageThread())
    {
        SetStateInformation(data, size);
        return;
    }
    // Guards mPendingState, which handleAsyncUpdate reads on the message thread.
    const std::lock_guard<std::mutex> lock(mStateMutex);
    if (!LibraryMessageManager::IsLoopServed())
    {
        // Nothing would deliver the update: the caller relies on the state being in force
        // when this returns. A hand-over still pending is older and is dropped.
        cancelPendingUpdate();
        mPendingState.reset();
        SetStateInformation(data, size);
        return;
    }
    // The copy lets the caller free its data on return. A second call before delivery replaces the
    // first, so only the newer state is loaded; null data or a size below 1 leaves an empty block.
    mPendingState.replaceAll(data, static_cast<size_t>(data != nullptr && size > 0 ? size : 0));
    triggerAsyncUpdate();
}

// Keeps the lock for the whole load, since the state is read straight from mPendingState; a
// hand-over from another thread waits until the load is done.
void CorrinAudioFilter::handleAsyncUpdate()
{
    const std::lock_guard<std::mutex> lock(mStateMutex);
    SetStateInformation(mPendingState.getData(), static_cast<int>(mPendingState.getSize()));
    mPendingState.reset();
}

bool CorrinAudioFilter::FixedTrueA(int)
{
    return true;
}
bool CorrinAudioFilter::FixedTrueB(int)
{
    return true;
}
bool CorrinAudioFilter::FixedTrueC()
{
    return true;
}
bool CorrinAudioFilter::FixedTrueD()
{
    return true;
}
bool CorrinAudioFilter::FixedTrueE()
{
    return true;
}
juce::String& CorrinAudioFilter::GetName(juce::String& out)
{
    return out = "Corrix V3";
}
int CorrinAudioFilter::FixedZeroA()
{
    return 0;
}
int CorrinAudioFilter::FixedZeroB()
{
    return 0;
}
void CorrinAudioFilter::IgnoreIndex(int) {}
juce::String& CorrinAudioFilter::GetEmptyText(juce::String& out, int)
{
    return out = juce::String();
}
void CorrinAudioFilter::IgnoreIndexPair(int, int) {}
int CorrinAudioFilter::FixedOne()
{
    return 1;
}

// Each kind owns two neighbouring slots: kind 2 fills slots 4 and 5, read back as indices 1017 and
// 1018. Relaxed order is enough because each value is stored and read on its own.
void CorrinAudioFilter::SetFeedback(int kind, int part, float value)
{
    mFeedback[2 * kind + (part == 1 ? 0 : 1)].store(value, std::memory_order_relaxed);
}

// Picks the decoding by instance number. A payload too short for its instance is ignored, so the
// previous feedback value stays.
void CorrinAudioFilter::OnKernelNotification(int part, int instance, int, const void* data, int size)
{
    switch (instance)
    {
    case kLfoInstance:
        if (HasWords(data, size, 1))
            SetFeedback(kLfoLamp, part, WordValue(data, 0));
        break;
    case kNebrixInstance:
        if (HasWords(data, size, 4))
        {
            SetFeedback(kNebrixX, part, WordValue(data, 0));
            SetFeedback(kNebrixY, part, WordValue(data, 1));
            // Cosine and sine arrive shifted into the range 0 to 1 and are spread back to -1 to 1:
            // 0.5 becomes 0.0 and 0.75 becomes 0.5.
            SetFeedback(kNebrixCos, part, (WordValue(data, 2) - 0.5f) * 2.0f);
            SetFeedback(kNebrixSin, part, (WordValue(data, 3) - 0.5f) * 2.0f);
        }
        break;
    case kSequencerInstance:
        // The step is a plain integer, so it is taken from the raw word and not scaled as the
        // other values are.
        if (HasWords(data, size, 1))
            SetFeedback(kSequencerStep, part, NormaliseStep(kSequencerSteps, static_cast<int>(PayloadWord(data, 0))));
        break;
    case kNoteDisplayInstance:
        // This payload is two single bytes, key then status, and not four-byte words.
        if (data != nullptr && size >= 2)
            OnNoteDisplay(static_cast<const uint8_t*>(data)[0], static_cast<const uint8_t*>(data)[1]);
        break;
    default: break;
    }
}

// Reports a key as on for status 0x90 and as off for other statuses. An exact repeat of the last
// pair also counts as off: (60, 0x90) twice reports key 60 on, then off.
void CorrinAudioFilter::OnNoteDisplay(int key, int status)
{
    Quindel::NKSHostNotifier* notifier = GetHostNotifier();
    if (key == mLastNoteKey && status == mLastNoteStatus)
    {
        if (notifier != nullptr && IsNoteShown(mLastNoteKey))
            notifier->SetKeyState(mLastNoteKey, false);
    }
    else if (notifier != nullptr && IsNoteShown(key))
    {
        notifier->SetKeyState(key, status == 0x90);
    }
    // Remembered even if nothing was reported, so repeats are detected without a notifier or for a
    // hidden key.
    mLastNoteKey = key;
    mLastNoteStatus = status;
}

float CorrinAudioFilter::GetFeedbackValue(int index) const
{
    if (index < kFirstFeedbackIndex || index >= kFirstFeedbackIndex + kFeedbackCount)
        return 0.0f;
    return mFeedback[index - kFirstFeedbackIndex].load(std::memory_order_relaxed);
}

bool CorrinAudioFilter::IsNoteShown(int key) const
{
    // Without a model there is no split to apply, so every key counts as shown. In split mode with
    // split key 60, key 59 is shown and key 60 is not.
    if (mCorrinProgram == nullptr || mCorrinProgram->GetMultiMode() != kSplitMultiMode)
        return true;
    return key < mCorrinProgram->GetSplitKey();
}

// Writes the bare chunk stream, without the version, section name and record count that
// PluginState::Write puts around it.
void CorrinAudioFilter::SaveMulti(juce::OutputStream& out)
{
    if (!HasModel())
        return;
    StateContent content(*this);
    PluginState::SaveMulti(content, out);
}

void CorrinAudioFilter::SavePart(int part, juce::OutputStream& out)
{
    if (!HasModel())
        return;
    StateContent content(*this);
    PluginState::SavePart(content, part, out);
}

// A bare section carries no state version, so mStateVersion keeps its value.
void CorrinAudioFilter::LoadMulti(juce::InputStream& in)
{
    if (!HasModel())
        return;
    StateContent content(*this);
    PluginState::LoadMulti(content, in);
}

// The part must be 1 or 2, because its value records are addressed as part - 1.
void CorrinAudioFilter::LoadPart(int part, juce::InputStream& in)
{
    if (!HasModel())
        return;
    StateContent content(*this);
    PluginState::LoadPart(content, part, in);
}

} // namespace Quindel::Processor
