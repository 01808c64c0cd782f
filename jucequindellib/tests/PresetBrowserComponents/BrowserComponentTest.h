#pragma once

#include "BuilderTestSupport.h"
#include "PresetBrowser/Components/BrowserControllerAccess.h"
#include "PresetTree.h"

#include "DeclarativeUI/Signals/Signals.h"
#include "Preset/BasicPresetManager.h"
#include "PresetBrowser/PresetBrowserController.h"

#include <boost/signals2/connection.hpp>
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Quindel::JuceQuindelLib::Testing
{
// Connects a call to the source's signal of that name and signature.
template <typename Sig, typename Call>
boost::signals2::scoped_connection ConnectSignal(DeclarativeUI::Signals& source, const std::string& name, Call call)
{
    DeclarativeUI::SignalSlotEntry entry;
    EXPECT_TRUE(source.GetSignal(name, entry)) << name;
    return boost::any_cast<DeclarativeUI::Signal<Sig>*>(entry.mHandle)->connect(call);
}

// Calls the slot of that name and signature.
template <typename Sig, typename... Args>
void CallSlot(DeclarativeUI::Slots& destination, const std::string& name, Args... args)
{
    DeclarativeUI::SignalSlotEntry entry;
    ASSERT_TRUE(destination.GetSlot(name, entry)) << name;
    boost::any_cast<DeclarativeUI::Slot<Sig>>(entry.mHandle)(args...);
}

// The sha256sum lines of every file under the folder, in path order, from
// a child process: closing a descriptor of the database file in this process
// would drop the connection's locks on it. SQLite's shared-memory index
// ("-shm", which readers change too), the command-line session's marker and
// the names matching the skipped patterns (find's -name) are left out.
std::string FolderDump(const std::string& folder, const std::vector<std::string>& skipped = {});

// One preset file the fixture writes before the complete update; presets of
// Tonarium (instrument 1) are multis.
struct PlannedPreset
{
    std::int32_t mInstrument;
    std::string mPack;
    bool mFactory;
    std::string mName;
    std::string mType;
};

// A preset manager that keeps its preferences in memory.
class PreferencesPresetManager : public BasicPresetManager
{
public:
    bool GetPreference(const std::string& name, float& value) override
    {
        const auto found = mPreferences.find(name);
        if (found == mPreferences.end())
            return false;
        value = found->second;
        return true;
    }
    void SetPreference(const std::string& name, float value) override { mPreferences[name] = value; }

    std::map<std::string, float> mPreferences;
};

// The default manager whose preparation of a preset can be held back, which
// records the loads it is asked for and answers saves without writing.
class TestPresetManager : public PreferencesPresetManager
{
public:
    bool IsPreparedPresetReady(const PresetData&, int) override { return mPreparedReady; }
    bool LoadPreset(const PresetData& preset, int slot) override
    {
        mLoads.push_back(preset.mId.mName + " @" + std::to_string(slot));
        return BasicPresetManager::LoadPreset(preset, slot);
    }
    bool SavePresetAs(const PresetData& preset, int slot) override
    {
        mSaves.push_back({preset, slot});
        return mSaveAnswer;
    }
    bool CanSaveFactoryPresets() override { return mCanSaveFactory; }

    bool mPreparedReady = true;
    bool mSaveAnswer = true;
    bool mCanSaveFactory = false;
    std::vector<std::string> mLoads;
    std::vector<std::pair<PresetData, int>> mSaves;
};

// A preset tree indexed by the complete update, whose controller a preset
// manager holds, and a builder that hands that manager to the browser's
// elements. The presets: Corrix "Warm Lead" (Lead) and "Deep Bass" (Bass) in
// the factory pack "Basics", "Joe's Pad" (Kid's Pad) in the user pack
// "Joe's Pads"; the multi "Duo" of Tonarium in the user pack "Multis".
class BrowserComponentTest : public DeclarativeUI::Testing::BuilderTest
{
protected:
    BrowserComponentTest();
    // The presets instead, for a controller of those instruments.
    BrowserComponentTest(const std::vector<PlannedPreset>& presets, const std::vector<std::string>& instruments);
    ~BrowserComponentTest() override;

    PresetBrowserController& Controller() { return GetPresetBrowserController(mPresetManager); }
    // Every indexed preset becomes a result row, in the order of the names.
    void FillResults(const std::vector<std::string>& names);
    // The file the database holds for the preset of that name.
    std::string StoredPath(const std::string& name) const;
    // The command-line program's answer lines.
    std::vector<std::string> CliLines(const std::string& sql) const;
    // The built component of that name and type; null when there is none.
    template <typename Component>
    Component* Built(const std::string& name) const
    {
        return dynamic_cast<Component*>(mBuilder->GetComponent(name));
    }
    // The ten tables with their row counts, as the command-line program counts them.
    std::string TableCounts() const;

    Quindel::Testing::PresetTree mTree;
    TestPresetManager mPresetManager;
};
} // namespace Quindel::JuceQuindelLib::Testing
