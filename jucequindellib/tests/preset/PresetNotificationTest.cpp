/*
 * Checks how the preset manager tells its listeners about changes, and the state it keeps about
 * the current preset, slot and children. A post made on the message thread reaches the listeners
 * before the call returns, while one made on another thread waits until the message loop runs, so
 * those tests run the loop themselves. The id of a changed slot is held once in the manager and
 * read at delivery, so a later post can replace it. The state tests cover which preset or child is
 * edited for a given slot, and what happens without a browser controller or a parameter wrapper.
 */
#include "PresetBrowser/Components/BrowserControllerAccess.h"
#include "PresetManagerTestSupport.h"

#include "core/CException.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <thread>

using namespace Quindel::JuceQuindelLib;
using namespace Quindel::JuceQuindelLib::Testing;

namespace
{
using PresetNotifications = PresetManagerTest;
using PresetState = PresetManagerTest;

// A multi of instrument 1 with two slots, the second holding two parts.
PresetData MakeMultiWithParts()
{
    // The parts lists run parallel to the children: Lead at index 0 has no parts, Brass at index 1
    // has Horn and Tuba.
    PresetData multi;
    multi.mId = MakeId("Duo", 1, 1);
    multi.mSlotPresets = {MakeId("Lead", 7), MakeId("Brass", 13, 1)};
    multi.mSlotPresetLists = {{}, {MakeId("Horn", 13), MakeId("Tuba", 13)}};
    return multi;
}
} // namespace

TEST_F(PresetNotifications, OnTheMessageThreadListenersRunBeforePostReturns)
{
    mManager.PostNotification(IPresetManager::kPresetChanged);
    EXPECT_EQ(1, mListener.mPresetChanges);
    mManager.PostNotification(IPresetManager::kPresetListChanged);
    EXPECT_EQ(1, mListener.mListChanges);
    mManager.NotifySlotChanged(MakeId("A", 7), true);
    ASSERT_EQ(1u, mListener.mSlots.size());
    EXPECT_EQ(MakeId("A", 7), mListener.mSlots[0].mId);
    EXPECT_TRUE(mListener.mSlots[0].mIsSlot);
    // Unknown kinds do nothing.
    mManager.PostNotification(7);
    EXPECT_EQ(1, mListener.mPresetChanges);
    EXPECT_EQ(1, mListener.mListChanges);
    EXPECT_EQ(1u, mListener.mSlots.size());
    EXPECT_EQ(0, mListener.mOffMessageThread);
}

TEST_F(PresetNotifications, TwoPostsFromAWorkerDeliverTheLastIdTwiceOnTheMessageThread)
{
    std::thread worker(
        [this]
        {
            // Both calls are made before the loop runs. The second overwrites the stored id and
            // flag, yet each call still causes its own delivery.
            mManager.NotifySlotChanged(MakeId("First", 7), true);
            mManager.NotifySlotChanged(MakeId("Second", 7), false);
        });
    worker.join();
    // The worker has ended, but nothing is heard until this thread runs its message loop.
    EXPECT_TRUE(mListener.mSlots.empty());

    ASSERT_TRUE(DispatchUntil([this] { return mListener.mSlots.size() >= 2; }));
    // One more round, so that a surplus third delivery would show in the exact count below.
    DispatchPending();
    ASSERT_EQ(2u, mListener.mSlots.size());
    for (const RecordingListener::Slot& slot : mListener.mSlots)
    {
        EXPECT_EQ("Second", slot.mId.mName);
        EXPECT_FALSE(slot.mIsSlot);
    }
    EXPECT_EQ(0, mListener.mOffMessageThread);
}

TEST_F(PresetNotifications, ListenersAreHeldOnceAndRemovedOnesHearNothing)
{
    RecordingListener twice;
    RecordingListener removed;
    mManager.AddListener(&twice);
    // Adding a listener again has no effect, so it is called once per post; removing one that is
    // already gone does no harm either.
    mManager.AddListener(&twice);
    mManager.AddListener(&removed);
    mManager.RemoveListener(&removed);
    mManager.RemoveListener(&removed);
    mManager.PostNotification(IPresetManager::kPresetChanged);
    EXPECT_EQ(1, twice.mPresetChanges);
    EXPECT_EQ(0, removed.mPresetChanges);
    // The listener is a local and is destroyed before the fixture's manager, so it must be taken
    // out first.
    mManager.RemoveListener(&twice);
}

TEST_F(PresetNotifications, AListenerRemovingItselfOrAnotherDuringDeliveryIsSafe)
{
    // Held by pointer so that either one can be destroyed while the manager is still delivering.
    auto first = std::make_unique<RecordingListener>();
    auto second = std::make_unique<RecordingListener>();
    // Whichever the set calls first removes both and destroys the other.
    auto removeBoth = [&]
    {
        mManager.RemoveListener(first.get());
        mManager.RemoveListener(second.get());
    };
    first->mOnAny = [&]
    {
        // Both are unregistered before the other is destroyed. The running callback belongs to the
        // survivor, so it must not destroy its own listener.
        removeBoth();
        second.reset();
    };
    second->mOnAny = [&]
    {
        removeBoth();
        first.reset();
    };
    RecordingListener* firstAddress = first.get();
    mManager.AddListener(first.get());
    mManager.AddListener(second.get());
    mManager.PostNotification(IPresetManager::kPresetChanged);
    EXPECT_EQ(1, mListener.mPresetChanges);
    // Exactly one is left: had both callbacks run, or neither, the two sides would be equal.
    EXPECT_TRUE((first == nullptr) != (second == nullptr));
    EXPECT_TRUE(first == nullptr || first.get() == firstAddress);
}

TEST_F(PresetNotifications, AWorkerPostingWhileListenersComeAndGoDeliversOnTheMessageThreadOnly)
{
    // Shared between the two threads, hence atomic: started holds the worker back until a listener
    // is in, done ends the loop below.
    std::atomic<bool> started{false};
    std::atomic<bool> done{false};
    std::thread worker(
        [this, &started, &done]
        {
            // Posting only once a listener is in makes every post land on one of them.
            while (!started)
                std::this_thread::yield();
            // Each pass posts twice, one slot change and one of the kinds 0 to 2 in turn, which
            // makes 2,000 posts.
            for (int i = 0; i < 1000; ++i)
            {
                mManager.NotifySlotChanged(MakeId("N" + std::to_string(i), 7), (i % 2) == 0);
                mManager.PostNotification(i % 3);
            }
            done = true;
        });
    // Adds up all three kinds of call, because the posts are spread over them.
    const auto heardBy = [](const RecordingListener& listener)
    { return listener.mPresetChanges + listener.mListChanges + static_cast<int>(listener.mSlots.size()); };
    std::vector<std::unique_ptr<RecordingListener>> listeners;
    int heard = 0;
    int offMessageThread = 0;
    int round = 0;
    while (!done)
    {
        auto listener = std::make_unique<RecordingListener>();
        mManager.AddListener(listener.get());
        listeners.push_back(std::move(listener));
        started = true;
        // Gives the loop about a millisecond, so deliveries mix with the adding and removing of
        // listeners.
        juce::MessageManager::getInstance()->runDispatchLoopUntil(1);
        // Each round adds one listener and every second round drops the oldest, so the set does
        // not run empty: after round 4, four were added and two removed.
        if (++round % 2 == 0)
        {
            mManager.RemoveListener(listeners.front().get());
            // Counted before the erase, which destroys the listener and its counts.
            heard += heardBy(*listeners.front());
            offMessageThread += listeners.front()->mOffMessageThread;
            listeners.erase(listeners.begin());
        }
    }
    worker.join();
    // Posts may still be queued when the worker ends. The fixture's listener was registered
    // throughout, so its count tells when the last has arrived.
    DispatchUntil([&] { return heardBy(mListener) >= 2000; });
    DispatchPending();
    for (const auto& listener : listeners)
    {
        offMessageThread += listener->mOffMessageThread;
        heard += heardBy(*listener);
        // Removed before the vector destroys them at the end of the test.
        mManager.RemoveListener(listener.get());
    }
    EXPECT_EQ(0, offMessageThread);
    EXPECT_EQ(0, mListener.mOffMessageThread);
    // Every one of the 2,000 posts reached the listener registered throughout.
    EXPECT_EQ(2000, heardBy(mListener));
    // Some listener of the changing set was in whenever a post was delivered.
    EXPECT_GT(heard, 0);
    // The last pass, 999, also posts kind 0 (999 is divisible by 3), which reports the stored id
    // again, so the final entry carries the newest name.
    EXPECT_EQ("N999", mListener.mSlots.back().mId.mName);
}

TEST_F(PresetNotifications, MarkModifiedNamesTheChildOfAMultiElseThePreset)
{
    mManager.GetCurrentPresetData() = MakeMultiWithParts();
    // The argument counts children from 0 here: 1 is Brass, and 2 lies past the two children, so
    // the preset itself is named.
    mManager.MarkModified(1);
    mManager.MarkModified(2);
    // In mode 1 the argument 0 would name Lead; with mode 2 the preset is named instead.
    mManager.GetCurrentPresetData().mId.mMode = 2;
    mManager.MarkModified(0);
    ASSERT_EQ(3u, mListener.mSlots.size());
    EXPECT_EQ("Brass", mListener.mSlots[0].mId.mName);
    EXPECT_TRUE(mListener.mSlots[0].mIsSlot);
    EXPECT_EQ("Duo", mListener.mSlots[1].mId.mName);
    EXPECT_FALSE(mListener.mSlots[1].mIsSlot);
    // Only multi mode 1 names its children.
    EXPECT_EQ("Duo", mListener.mSlots[2].mId.mName);
    EXPECT_FALSE(mListener.mSlots[2].mIsSlot);
    EXPECT_TRUE(mManager.IsModified());
}

TEST_F(PresetNotifications, WithoutListenersOnlyTheFlagChanges)
{
    // Takes out the fixture's listener, leaving none. MarkModified then sets the flag but stores
    // no id for a later delivery.
    mManager.RemoveListener(&mListener);
    EXPECT_EQ("", mManager.GetModifiedMark());
    mManager.MarkModified(0);
    EXPECT_TRUE(mManager.IsModified());
    EXPECT_EQ("*", mManager.GetModifiedMark());
    mManager.AddListener(&mListener);
    // Nothing was recorded: kind 0 now reports the default id.
    mManager.PostNotification(IPresetManager::kSlotChanged);
    ASSERT_EQ(1u, mListener.mSlots.size());
    EXPECT_EQ(PresetDataId(), mListener.mSlots[0].mId);
    mManager.SetModified(false);
    EXPECT_EQ("", mManager.GetModifiedMark());
}

TEST_F(PresetNotifications, SlotPresetNames)
{
    struct Case
    {
        const char* mName;
        unsigned mSlot;
        const char* mSecondChild;
        bool mModified;
        std::size_t mNotices;
    };
    // Slots count from 1 here, so 0 and 3 are out of range and change nothing, as does the name
    // the child already has. A new name changes the child, sets the flag and sends one notice; the
    // last row sends a notice while name and flag stay as they were.
    const Case cases[] = {
        {"Renamed", 0, "Brass", false, 0},  {"Renamed", 3, "Brass", false, 0}, {"Brass", 2, "Brass", false, 0},
        {"Renamed", 2, "Renamed", true, 1}, {"", 2, "Brass", false, 1},
    };
    for (const Case& row : cases)
    {
        // The rows share one manager and one listener, so preset, flag and recorded notices are
        // all reset for each row.
        mManager.GetCurrentPresetData() = MakeMultiWithParts();
        mManager.SetModified(false);
        mListener.mSlots.clear();
        mManager.SetSlotPresetName(row.mName, row.mSlot);
        const std::string context = std::string(row.mName) + " on " + std::to_string(row.mSlot);
        EXPECT_EQ(row.mSecondChild, mManager.GetCurrentPresetData().mSlotPresets[1].mName) << context;
        EXPECT_EQ("Lead", mManager.GetCurrentPresetData().mSlotPresets[0].mName) << context;
        EXPECT_EQ(row.mModified, mManager.IsModified()) << context;
        // Must stop the test on a mismatch, because the first notice is read below.
        ASSERT_EQ(row.mNotices, mListener.mSlots.size()) << context;
        if (row.mNotices == 1)
        {
            EXPECT_EQ(row.mSecondChild, mListener.mSlots[0].mId.mName) << context;
            EXPECT_TRUE(mListener.mSlots[0].mIsSlot) << context;
        }
    }
}

TEST_F(PresetState, ChildrenOfTheEditedSlotOnlyInsideAMultiOfInstrumentOne)
{
    PresetData& current = mManager.GetCurrentPresetData();
    current = MakeMultiWithParts();
    // Slot 2 is index 1, so Brass and its two parts are the ones being edited.
    mManager.SetCurrentSlot(2);
    EXPECT_EQ("Brass", mManager.GetCurrentSlotPresetDataId().mName);
    EXPECT_EQ(2u, mManager.GetCurrentChildren().size());
    // Comparing addresses shows that the list belongs to the current preset and is not a copy.
    EXPECT_EQ(&current.mSlotPresetLists[1], &mManager.GetCurrentChildren());

    // Replaces the parts of slot 2 and leaves the multi's own children alone. The notice names the
    // surrounding multi, not the slot.
    mManager.SetCurrentChildren({MakeId("Oboe", 13)});
    ASSERT_EQ(1u, current.mSlotPresetLists[1].size());
    EXPECT_EQ("Oboe", current.mSlotPresetLists[1][0].mName);
    EXPECT_EQ(2u, current.mSlotPresets.size());
    EXPECT_TRUE(mManager.IsModified());
    ASSERT_EQ(1u, mListener.mSlots.size());
    EXPECT_EQ("Duo", mListener.mSlots[0].mId.mName);
    EXPECT_FALSE(mListener.mSlots[0].mIsSlot);

    // Slot 3 does not exist; the preset itself is edited.
    mManager.SetCurrentSlot(3);
    EXPECT_EQ(&current.mId, &mManager.GetCurrentSlotPresetDataId());
    EXPECT_EQ(&current.mSlotPresets, &mManager.GetCurrentChildren());

    // Another instrument's multi never edits a slot.
    current.mId.mInstrumentId = 13;
    // Slot 1 exists, but with instrument 13 the preset's own id and children are used.
    mManager.SetCurrentSlot(1);
    EXPECT_EQ(&current.mId, &mManager.GetCurrentSlotPresetDataId());
    // The whole list is replaced, so the two children become one.
    mManager.SetCurrentChildren({MakeId("Solo", 13)});
    ASSERT_EQ(1u, current.mSlotPresets.size());
    EXPECT_EQ("Solo", current.mSlotPresets[0].mName);
}

TEST_F(PresetState, AMultiWithoutPartsListsGetsOneEmptyListPerChild)
{
    PresetData& current = mManager.GetCurrentPresetData();
    current = MakeMultiWithParts();
    // Children without parts lists: the getter must add the missing lists before it can refer to
    // one, so reading the children can change the preset.
    current.mSlotPresetLists.clear();
    mManager.SetCurrentSlot(2);
    EXPECT_TRUE(mManager.GetCurrentChildren().empty());
    EXPECT_EQ(2u, current.mSlotPresetLists.size());
    // Cleared again to show that the setter adds the lists by itself, without a getter call before
    // it.
    current.mSlotPresetLists.clear();
    mManager.SetCurrentChildren({MakeId("Oboe", 13)});
    ASSERT_EQ(2u, current.mSlotPresetLists.size());
    EXPECT_EQ("Oboe", current.mSlotPresetLists[1].at(0).mName);
}

TEST_F(PresetState, AFreshManager)
{
    const RecordingManager fresh;
    EXPECT_EQ(PresetData(), const_cast<RecordingManager&>(fresh).GetCurrentPresetData());
    EXPECT_FALSE(fresh.IsModified());
    EXPECT_EQ(0u, fresh.GetCurrentSlot());
    EXPECT_FALSE(fresh.IsInfoEditInProgress());
    EXPECT_NE(nullptr, fresh.GetPresetParamWrapper());
    RecordingManager manager;
    EXPECT_TRUE(manager.Hook1());
    EXPECT_FALSE(manager.CanSaveFactoryPresets());
    EXPECT_FALSE(manager.Hook3());
    EXPECT_TRUE(manager.Hook8(1, 2));
    // A value to recognise: a preference that is not found must leave the caller's variable as it
    // was.
    float value = 3.0f;
    EXPECT_FALSE(manager.GetPreference("Pref_presetbrowserresultlist_column2_type", value));
    // This manager keeps no preferences, so the same read fails after the write too.
    manager.SetPreference("Pref_presetbrowserresultlist_column2_type", 1.0f);
    EXPECT_FALSE(manager.GetPreference("Pref_presetbrowserresultlist_column2_type", value));
    EXPECT_FLOAT_EQ(3.0f, value);
    manager.SetInfoEditInProgress(true);
    EXPECT_TRUE(manager.IsInfoEditInProgress());
    manager.SetCurrentPresetDataId(MakeId("Named", 4));
    EXPECT_EQ(MakeId("Named", 4), manager.GetCurrentPresetData().mId);
}

TEST_F(PresetState, TheSingletonIsOneDefaultManagerWithItsWrapper)
{
    BasicPresetManager* manager = GetBasicPresetManager();
    EXPECT_EQ(manager, GetBasicPresetManager());
    EXPECT_NE(nullptr, manager->GetPresetParamWrapper());
    Quindel::CSingleton<BasicPresetManager>::Kill();
}

TEST_F(PresetState, ProductVersionStrings)
{
    // Indexed by id: 2 to 7 give "3", 14 to 19 give "1". Ids past the table, such as 20, get the
    // same "0" as ids 0 and 10.
    const char* expected[] = {"0", "2", "3", "3", "3", "3", "3", "3", "2", "2",
                              "0", "2", "2", "2", "1", "1", "1", "1", "1", "1"};
    for (unsigned id = 0; id < 20; ++id)
        EXPECT_EQ(expected[id], mManager.GetProductVersionString(id)) << id;
    EXPECT_EQ("0", mManager.GetProductVersionString(20));
    EXPECT_EQ("0", mManager.GetProductVersionString(25));
    EXPECT_EQ("0", mManager.GetProductVersionString(30));
}

TEST_F(PresetState, TheBrowserControllerIsMissingUntilOneIsSet)
{
    // Caught by hand and not with EXPECT_THROW, so that the message can be compared as well.
    try
    {
        GetPresetBrowserController(mManager);
        FAIL() << "no exception";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ("The preset Browser Controller hasn't been created yet", error.what());
    }
    // Unlike the direct access above, these two queries answer false without a controller and do
    // not throw.
    EXPECT_FALSE(mManager.PresetExists(MakeId("A", 7)));
    PresetData out;
    // A planted entry shows that a failed read leaves the caller's preset untouched.
    out.mParamValues["Kept"] = 1.0f;
    EXPECT_FALSE(mManager.ReadPresetData(MakeId("A", 7), out));
    EXPECT_EQ(1u, out.mParamValues.size());
    // Deleting when there is no controller is allowed and leaves the manager as it was.
    mManager.DeletePresetBrowserController();
    EXPECT_THROW(GetPresetBrowserController(mManager), std::runtime_error);
}

TEST_F(PresetState, EveryValueMoveWithoutWrapperThrowsBeforeAnyChange)
{
    ManagerWithoutWrapper manager;
    // The preset to load is named After, so finding Before at the end proves that no load got as
    // far as replacing the current preset.
    manager.GetCurrentPresetData().mId = MakeId("Before", 7);
    RecordingListener listener;
    manager.AddListener(&listener);
    PresetData preset;
    preset.mId = MakeId("After", 7);
    try
    {
        manager.EnsurePresetParamWrapper();
        FAIL() << "no exception";
    }
    catch (const Quindel::CException& error)
    {
        // Searching backwards from position 0 can match at the very start only, so this tests the
        // beginning of the message and leaves the text after the bracket open.
        EXPECT_EQ(
            0, std::string(error.what()).rfind("You need to define a mPresetParamWrapper to use this function (", 0));
    }
    EXPECT_THROW(manager.LoadPreset(preset, 0), Quindel::CException);
    EXPECT_THROW(manager.LoadPresetIdOnSlot(preset.mId, 0), Quindel::CException);
    EXPECT_THROW(manager.CopyPart(0, 1), Quindel::CException);
    EXPECT_THROW(manager.ExtractSlotAsSingle(preset.mId, 0), Quindel::CException);
    EXPECT_EQ("Before", manager.GetCurrentPresetData().mId.mName);
    EXPECT_EQ(0, listener.mPresetChanges);
    // The loading brackets are closed again.
    const std::vector<std::pair<bool, int>> brackets = {{true, 0}, {false, 0}, {true, 0}, {false, 0}};
    // The throwing calls opened two brackets between them, and each was closed although an
    // exception passed through. A bracket left open would leave the manager in its loading state.
    EXPECT_EQ(brackets, manager.mLoading);
    // The listener is declared after the manager and so is destroyed before it; without this the
    // manager would be left holding a pointer to a dead object.
    manager.RemoveListener(&listener);
}
