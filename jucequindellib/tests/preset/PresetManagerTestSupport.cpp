/*
 * Shared fixture code for the preset manager tests: a listener and managers that record the calls
 * they get, helpers that run the JUCE message loop, and set-up and clean-up of the global
 * parameter table. Notifications may arrive as posted messages, so tests pump the loop before they
 * look at the records.
 */
#include "PresetManagerTestSupport.h"

#include <juce_events/juce_events.h>

#include <chrono>

namespace Quindel::JuceQuindelLib::Testing
{
void RecordingListener::OnPresetListChanged()
{
    ++mListChanges;
    Heard();
}

void RecordingListener::OnPresetChanged()
{
    ++mPresetChanges;
    Heard();
}

void RecordingListener::OnSlotChanged(const PresetDataId& id, bool isSlot)
{
    mSlots.push_back({id, isSlot});
    Heard();
}

void RecordingListener::Heard()
{
    if (!juce::MessageManager::getInstance()->isThisTheMessageThread())
        ++mOffMessageThread;
    // Runs after the counters are updated, so the callback already sees this notification counted.
    if (mOnAny)
        mOnAny();
}

void RecordingManager::SetLoading(bool loading, int slot)
{
    mLoading.emplace_back(loading, slot);
}

void RecordingManager::OnConvertedToMulti(int currentSlot)
{
    mConverted.push_back(currentSlot);
}

void ManagerWithoutWrapper::SetLoading(bool loading, int slot)
{
    mLoading.emplace_back(loading, slot);
}

// Tests the condition before each 5 ms slice and gives up after two seconds. The condition is
// called repeatedly, and once more for the result, so it should have no side effects.
bool DispatchUntil(const std::function<bool()>& done)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!done() && std::chrono::steady_clock::now() < end)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
    return done();
}

void DispatchPending()
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil(20);
}

PresetManagerTest::PresetManagerTest()
{
    // The parameter table is global, so it is dropped before and after each test.
    CSingleton<BasicParametersDescriptors>::Kill();
    Quindel::Testing::SetLogThresholds(mTemp, "preset debug\ntiming debug\n");
    mManager.AddListener(&mListener);
}

PresetManagerTest::~PresetManagerTest()
{
    // The listener goes first, so messages dispatched next no longer reach it.
    mManager.RemoveListener(&mListener);
    // Nothing posted by one test reaches the next.
    DispatchPending();
    CSingleton<BasicParametersDescriptors>::Kill();
}

void PresetManagerTest::Declare(std::int32_t paramId, const std::string& name, std::int32_t part, float value)
{
    ParameterDescriptor descriptor;
    descriptor.mName = name;
    descriptor.mPresetSlot = part;
    descriptor.mValue = value;
    Table().DeclareParameter(paramId, descriptor);
}

std::size_t PresetManagerTest::PresetLines(const std::string& text, const std::string& level) const
{
    return mLog.Matching({"| preset", "| " + level, text}).size();
}

PresetDataId MakeId(const std::string& name, std::int32_t instrumentId, std::int32_t mode)
{
    PresetDataId id;
    id.mName = name;
    // A fixed bank is needed because LoadPreset refuses presets without one.
    id.mPack = "Pads";
    id.mInstrumentId = instrumentId;
    id.mMode = mode;
    return id;
}
} // namespace Quindel::JuceQuindelLib::Testing
