#pragma once

#include "TestSupport/LogCapture.h"
#include "TestSupport/TempFolder.h"

#include "DeclarativeUI/Parameters/BasicParametersDescriptors.h"
#include "Preset/BasicPresetManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib::Testing
{
// What one listener heard, and whether on the message thread.
class RecordingListener : public IPresetManager::IListener
{
public:
    struct Slot
    {
        PresetDataId mId;
        bool mIsSlot;
    };

    void OnPresetListChanged() override;
    void OnPresetChanged() override;
    void OnSlotChanged(const PresetDataId& id, bool isSlot) override;

    int mListChanges = 0;
    int mPresetChanges = 0;
    std::vector<Slot> mSlots;
    int mOffMessageThread = 0;
    std::function<void()> mOnAny;

private:
    void Heard();
};

// The default manager, with its loading brackets and conversions recorded.
class RecordingManager : public BasicPresetManager
{
public:
    void SetLoading(bool loading, int slot) override;
    void OnConvertedToMulti(int currentSlot) override;

    std::vector<std::pair<bool, int>> mLoading;
    std::vector<int> mConverted;
};

// A manager without parameter wrapper.
class ManagerWithoutWrapper : public IPresetManager
{
public:
    bool Hook1() override { return true; }
    void SetLoading(bool loading, int slot) override;

    std::vector<std::pair<bool, int>> mLoading;
};

// Runs the message loop in short rounds until done answers true or about
// two seconds have gone; answers done's last answer.
bool DispatchUntil(const std::function<bool()>& done);
// Runs the message loop once briefly, to deliver anything already posted.
void DispatchPending();

// An empty parameter table, a fresh manager with a listener, and the
// "preset" and "timing" lines captured.
class PresetManagerTest : public ::testing::Test
{
protected:
    PresetManagerTest();
    ~PresetManagerTest() override;

    static BasicParametersDescriptors& Table() { return *CSingleton<BasicParametersDescriptors>::GetInstance(); }
    // Declares a parameter of a part (-1 for none) with a value.
    static void Declare(std::int32_t paramId, const std::string& name, std::int32_t part, float value);
    static float Value(std::int32_t paramId) { return Table().GetDescriptor(paramId).mValue; }

    // The "preset" lines holding the text at the level.
    std::size_t PresetLines(const std::string& text, const std::string& level) const;

    Quindel::Testing::TempFolder mTemp;
    Quindel::Testing::LogCapture mLog;
    RecordingManager mManager;
    RecordingListener mListener;
};

PresetDataId MakeId(const std::string& name, std::int32_t instrumentId, std::int32_t mode = 0);
} // namespace Quindel::JuceQuindelLib::Testing
