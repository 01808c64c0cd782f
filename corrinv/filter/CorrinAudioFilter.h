#pragma once

#include <atomic>
#include <memory>
#include <mutex>

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

#include "filter/QuindelAudioFilter.h"
#include "mapping/CorrinParameterLayout.h"

namespace corrinv
{
class CorrinKernelProgram;
}

namespace Quindel::Processor
{

class CorrinParameters;

// The instrument's audio filter: creates the Corrin kernel, program model and parameter
// table, turns the kernel's notifications into feedback values and key-state reports,
// maps the hold pedal onto both parts, and carries the plugin state.
class CorrinAudioFilter : public QuindelAudioFilter, public juce::AsyncUpdater
{
public:
    static constexpr int kParameterCount = kCorrinParameterCount;
    static constexpr int kMainParameterCount = 249;
    static constexpr int kFirstFeedbackIndex = 1013;
    static constexpr int kFeedbackCount = 12;
    static constexpr int kPart1HoldIndex = 234;
    static constexpr int kPart2HoldIndex = 235;

    CorrinAudioFilter();
    ~CorrinAudioFilter() override;

    corrinv::SoftwareKernel* CreateKernel() override;
    // The kernel, then the program model on it, then the parameter table on that model.
    bool Initialize() override;
    int GetNumParameters() override;
    bool IsMainParameter(int index) override;
    juce::String& GetParameterID(juce::String& out, int index) override;
    // The hold parameters of both parts, 1.0 when on; dropped while a state loads.
    void SetHold(bool on) override;

    // Writes the current state; the block ends up exactly as long as the state.
    virtual void GetStateInformation(juce::MemoryBlock& destination);
    // Loads a state on the calling thread; parameter changes meanwhile are dropped.
    virtual void SetStateInformation(const void* data, int size);
    // Loads at once on the message thread, and also wherever no running message loop would
    // deliver a hand-over; otherwise copies the state and loads it on the message thread.
    virtual void SetStateInformationAsync(const void* data, int size);
    virtual bool FixedTrueA(int);
    virtual bool FixedTrueB(int);
    virtual bool FixedTrueC();
    virtual bool FixedTrueD();
    virtual bool FixedTrueE();
    virtual juce::String& GetName(juce::String& out);
    virtual int FixedZeroA();
    virtual int FixedZeroB();
    virtual void IgnoreIndex(int);
    virtual juce::String& GetEmptyText(juce::String& out, int);
    virtual void IgnoreIndexPair(int, int);
    virtual int FixedOne();

    void OnKernelNotification(int part, int instance, int kind, const void* data, int size) override;

    // The feedback value of indices 1013-1024, 0.0 for any other index.
    float GetFeedbackValue(int index) const;
    // False only for keys at or above the split key in split mode (multi mode 2).
    bool IsNoteShown(int key) const;

    // One section's chunk stream; parts are 1 (lower) and 2 (upper).
    void SaveMulti(juce::OutputStream& out);
    void SavePart(int part, juce::OutputStream& out);
    void LoadMulti(juce::InputStream& in);
    void LoadPart(int part, juce::InputStream& in);

    float GetStateVersion() const { return mStateVersion.load(std::memory_order_acquire); }
    corrinv::CorrinKernelProgram* GetCorrinProgram() const { return mCorrinProgram.get(); }
    CorrinParameters* GetCorrinParameters() const { return mCorrinParameters.get(); }

private:
    class StateContent;

    void handleAsyncUpdate() override;
    void ReleaseModel();
    // The state operations need the program model and the table that Initialize makes.
    bool HasModel() const;
    void OnNoteDisplay(int key, int status);
    void SetFeedback(int kind, int part, float value);

    std::unique_ptr<corrinv::CorrinKernelProgram> mCorrinProgram;
    std::unique_ptr<CorrinParameters> mCorrinParameters;
    juce::MemoryBlock mPendingState;
    std::mutex mStateMutex;
    std::atomic<float> mStateVersion{0.0f};
    int mLastNoteKey = -1;
    int mLastNoteStatus = -1;
    // By index - 1013: X, Y, cosine, sine, LFO lamp and step, each upper then lower.
    std::atomic<float> mFeedback[kFeedbackCount] = {};
};

} // namespace Quindel::Processor
