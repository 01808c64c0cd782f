/*
 * Tests the concrete instrument filter from its kernel notifications to saving and loading its
 * state. Notifications are passed in by hand as byte payloads and observed as feedback values or
 * key states. State tests compare whole byte blocks between filters, and the hand-over tests tell
 * states apart by the version number in their first four bytes. Those last tests depend on the
 * thread: the test thread is the message thread, and a worker plays the host calling from
 * elsewhere.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <utility>
#include <vector>

#include <juce_events/juce_events.h>

#include "FilterFixtures.h"
#include "engine/program/CorrinKernelProgram.h"
#include "filter/CorrinAudioFilter.h"
#include "filter/LibraryMessageManager.h"
#include "mapping/CorrinParameters.h"

namespace Quindel::Processor
{
namespace
{
using test::BytesOf;

class RecordingNotifier : public Quindel::NKSHostNotifier
{
public:
    bool SetKeyState(int key, bool on) override
    {
        states.emplace_back(key, on);
        return true;
    }
    bool SendToHost(int, const void*, int) override { return true; }

    std::vector<std::pair<int, bool>> states;
};

// Counts the loads that reach the filter, whichever road they took.
class CountingFilter : public CorrinAudioFilter
{
public:
    CountingFilter() { Initialize(); }
    void SetStateInformation(const void* data, int size) override
    {
        ++loads;
        CorrinAudioFilter::SetStateInformation(data, size);
    }
    // Raises the loading flag, which subclasses alone can set, around a single SetHold call, so
    // the rule for a running load can be tested without loading a state.
    void SetHoldWhileLoading(bool on)
    {
        SetLoading(true);
        SetHold(on);
        SetLoading(false);
    }
    int loads = 0;
};

// Packs each word with its lowest byte first, whatever the byte order of the machine: 8192, or
// 0x2000, becomes 00 20 00 00.
std::vector<uint8_t> Words(std::initializer_list<uint32_t> words)
{
    std::vector<uint8_t> bytes;
    for (uint32_t word : words)
        for (int b = 0; b < 4; ++b)
            bytes.push_back(static_cast<uint8_t>(word >> (8 * b)));
    return bytes;
}

// The tests of this suite share one filter, so parameter values, split key and multi mode carry
// over from one test to the next. A test that changes something others depend on has to put it
// back.
class CorrinAudioFilterTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { sFilter = new CountingFilter(); }
    // The deletion matters beyond memory: the last test in the file expects the message manager to
    // go with the last filter, which a filter left alive here would prevent.
    static void TearDownTestSuite()
    {
        delete sFilter;
        sFilter = nullptr;
    }
    // Notifiers are locals of the test bodies and are gone by now, so the shared filter must not
    // keep the pointer for the next test.
    void TearDown() override { sFilter->SetHostNotifier(nullptr); }

    void Notify(int part, int instance, const std::vector<uint8_t>& payload)
    {
        sFilter->OnKernelNotification(part, instance, 0, payload.data(), static_cast<int>(payload.size()));
    }

    static CountingFilter* sFilter;
};

CountingFilter* CorrinAudioFilterTest::sFilter = nullptr;

TEST_F(CorrinAudioFilterTest, NebrixLfoAndSequencerNotificationsBecomeFeedbackValues)
{
    // The first two words are scaled to 0..1, so 8192 / 16384 gives 0.5. The next two are centred
    // on 8192 and run from -1 to 1: 16384 gives 1 and 0 gives -1. The fifth word, 999, shows up in
    // none of the values checked. Upper values have odd indices and the lower value follows each
    // at the next even one.
    Notify(1, 25, Words({8192, 16384, 16384, 0, 999}));
    EXPECT_EQ(sFilter->GetFeedbackValue(1013), 0.5f);
    EXPECT_EQ(sFilter->GetFeedbackValue(1015), 1.0f);
    EXPECT_EQ(sFilter->GetFeedbackValue(1017), 1.0f);
    EXPECT_EQ(sFilter->GetFeedbackValue(1019), -1.0f);
    Notify(1, 24, Words({31}));
    EXPECT_EQ(sFilter->GetFeedbackValue(1023), 1.0f);
    Notify(1, 23, Words({4096}));
    EXPECT_EQ(sFilter->GetFeedbackValue(1021), 0.25f);

    // Any part but 1 updates the lower set.
    Notify(2, 24, Words({0}));
    EXPECT_EQ(sFilter->GetFeedbackValue(1024), 0.0f);
    Notify(3, 25, Words({4096, 0, 8192, 16384}));
    EXPECT_EQ(sFilter->GetFeedbackValue(1014), 0.25f);
    EXPECT_EQ(sFilter->GetFeedbackValue(1016), 0.0f);
    EXPECT_EQ(sFilter->GetFeedbackValue(1018), 0.0f);
    EXPECT_EQ(sFilter->GetFeedbackValue(1020), 1.0f);
    // The upper value from the first notification is still there, so the two sets are stored
    // apart.
    EXPECT_EQ(sFilter->GetFeedbackValue(1013), 0.5f);

    // 1012 and 1025 are the neighbours just outside the feedback range and answer 0.
    EXPECT_EQ(sFilter->GetFeedbackValue(1012), 0.0f);
    EXPECT_EQ(sFilter->GetFeedbackValue(1025), 0.0f);
    // A payload shorter than its words is not read.
    Notify(1, 24, {1, 2});
    EXPECT_EQ(sFilter->GetFeedbackValue(1023), 1.0f);
}

TEST_F(CorrinAudioFilterTest, NoteDisplaysBecomeKeyStatesAndARepeatReleasesTheKey)
{
    RecordingNotifier notifier;
    // Without a notifier only the last key and status change.
    Notify(0, 40, {60, 0x90});
    sFilter->SetHostNotifier(&notifier);
    Notify(0, 40, {60, 0x90});
    Notify(0, 40, {62, 0x90});
    Notify(0, 40, {62, 0x80});
    // Key 60 was already the last key, with the same status 0x90, when the notifier was attached,
    // so its first report is a release. Key 62 is new and goes on, then 0x80, a MIDI note-off,
    // releases it.
    const std::vector<std::pair<int, bool>> expected{{60, false}, {62, true}, {62, false}};
    EXPECT_EQ(notifier.states, expected);
}

TEST_F(CorrinAudioFilterTest, InSplitModeOnlyKeysBelowTheSplitAreShown)
{
    corrinv::CorrinKernelProgram& program = *sFilter->GetCorrinProgram();
    RecordingNotifier notifier;
    sFilter->SetHostNotifier(&notifier);
    program.SetSplitKey(60);
    program.SetMultiMode(2);
    // With the split at 60, key 59 is the highest one shown and key 60 itself already belongs to
    // the hidden side, so it sends nothing to the notifier.
    Notify(0, 40, {59, 0x90});
    Notify(0, 40, {60, 0x90});
    EXPECT_TRUE(sFilter->IsNoteShown(59));
    EXPECT_FALSE(sFilter->IsNoteShown(60));
    // Leaves split mode, both to show that a key above the split is reported again and to restore
    // the shared filter. Key 61 has not been used here, so it cannot count as a repeat.
    program.SetMultiMode(0);
    Notify(0, 40, {61, 0x90});
    const std::vector<std::pair<int, bool>> expected{{59, true}, {61, true}};
    EXPECT_EQ(notifier.states, expected);
}

TEST_F(CorrinAudioFilterTest, IdsNamesAndFixedAnswers)
{
    juce::String text;
    EXPECT_EQ(sFilter->GetParameterID(text, 1011).toStdString(), "");
    EXPECT_EQ(sFilter->GetParameterID(text, 1013).toStdString(), "kParameterNebrixXUpper");
    EXPECT_EQ(sFilter->GetParameterID(text, 1024).toStdString(), "kParameterSeqCurrentStepLower");
    EXPECT_EQ(sFilter->GetParameterID(text, 0).toStdString(), "PROG1_LfoRate");
    // 248 is the last main parameter, so the pair checks both sides of the border.
    EXPECT_TRUE(sFilter->IsMainParameter(248));
    EXPECT_FALSE(sFilter->IsMainParameter(249));
    EXPECT_EQ(sFilter->GetNumParameters(), 1030);
    EXPECT_EQ(sFilter->GetName(text).toStdString(), "Corrix V3");
}

TEST_F(CorrinAudioFilterTest, TheHoldPedalSetsBothPartsHoldUnlessAStateLoads)
{
    juce::MidiBuffer midi;
    midi.addEvent(juce::MidiMessage::controllerEvent(1, 64, 100), 0);
    juce::AudioSampleBuffer buffer(2, 0);
    sFilter->ProcessBlock(buffer, midi);
    EXPECT_EQ(sFilter->GetParameterMapping()->GetCachedValue(234), 1.0f);
    EXPECT_EQ(sFilter->GetParameterMapping()->GetCachedValue(235), 1.0f);
    EXPECT_TRUE(sFilter->GetCorrinProgram()->IsHold(0));
    // This release arrives during a load and must be dropped, so both the table's cached value and
    // the program's own flag stay on. The release after it takes effect and leaves the shared
    // filter without hold.
    sFilter->SetHoldWhileLoading(false);
    EXPECT_EQ(sFilter->GetParameterMapping()->GetCachedValue(235), 1.0f);
    EXPECT_TRUE(sFilter->GetCorrinProgram()->IsHold(1));
    sFilter->SetHold(false);
    EXPECT_EQ(sFilter->GetParameterMapping()->GetCachedValue(234), 0.0f);
    EXPECT_FALSE(sFilter->GetCorrinProgram()->IsHold(1));
}

TEST(CorrinAudioFilterState, AFreshStateOpensWithVersionZeroAndMultiInfo)
{
    CountingFilter filter;
    juce::MemoryBlock state;
    filter.GetStateInformation(state);
    // Four zero bytes are the version 0.0 as a float, then comes "MULTI" with its closing zero,
    // then the 24-byte info chunk: 4 + 6 + 24 = 34 bytes.
    const std::vector<uint8_t> opening{0,    0,    0,    0,    'M',  'U',  'L',  'T', 'I', 0, 0x6B, 0x68,
                                       0x63, 0x61, 0x6F, 0x66, 0x6E, 0x69, 0x0C, 0,   0,   0, 'v',  'e',
                                       'r',  's',  'i',  'o',  'n',  0,    2,    0,   0,   0};
    const std::vector<uint8_t> bytes = BytesOf(state);
    ASSERT_GT(bytes.size(), opening.size());
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(opening.size())), opening);
}

TEST(CorrinAudioFilterState, GetSetGetGivesIdenticalBytesAndValues)
{
    CountingFilter source;
    for (const auto& [index, value] : std::vector<std::pair<int, float>>{
             {0, 0.3f}, {12, 0.5f}, {100, 0.25f}, {185, 0.3f}, {300, 0.7f}, {971, 0.5f}, {980, 0.4f}})
        source.SetParameter(index, value);
    // The state carries the table's cached values; reading every parameter first, as the
    // converter does, brings the cache in line with the model.
    for (int index = 0; index < CorrinAudioFilter::kParameterCount; ++index)
        source.GetParameter(index);
    juce::MemoryBlock state;
    source.GetStateInformation(state);
    // The kept version travels with the state.
    const float version = 1.5f;
    std::memcpy(state.getData(), &version, 4);

    CountingFilter target;
    juce::MemoryBlock before;
    target.GetStateInformation(before);
    // Makes sure the load has something to change; with equal states the comparison below would
    // pass even if loading did nothing.
    ASSERT_NE(BytesOf(before), BytesOf(state));
    target.SetStateInformation(state.getData(), static_cast<int>(state.getSize()));
    EXPECT_EQ(target.GetStateVersion(), 1.5f);
    juce::MemoryBlock again;
    target.GetStateInformation(again);
    EXPECT_EQ(BytesOf(again), BytesOf(state));
    for (int index = 0; index <= 1010; ++index)
        ASSERT_EQ(target.GetParameter(index), source.GetParameter(index)) << "index " << index;
}

TEST(CorrinAudioFilterState, AFreshStateLoadsBackWithTheModelsOwnValues)
{
    CountingFilter source;
    juce::MemoryBlock state;
    source.GetStateInformation(state);

    CountingFilter target;
    // Moves the volume away from its default, so the 0.5 found afterwards must come from the load.
    target.SetParameter(184, 0.9f);
    target.SetStateInformation(state.getData(), static_cast<int>(state.getSize()));
    // Volume and split key as a fresh model has them, not the zeros the table starts with.
    EXPECT_FLOAT_EQ(target.GetParameter(184), 0.5f);
    EXPECT_FLOAT_EQ(target.GetParameter(972), 60.0f);
    for (int index = 0; index <= 1010; ++index)
        ASSERT_EQ(target.GetParameter(index), source.GetParameter(index)) << "index " << index;
}

TEST(CorrinAudioFilterState, InitializingAgainStartsFromAFreshModel)
{
    CountingFilter fresh;
    juce::MemoryBlock expected;
    fresh.GetStateInformation(expected);

    CountingFilter filter;
    filter.SetParameter(300, 0.7f);
    filter.Initialize();
    EXPECT_EQ(filter.GetParameter(300), 0.0f);
    juce::MemoryBlock state;
    filter.GetStateInformation(state);
    EXPECT_EQ(BytesOf(state), BytesOf(expected));
}

// Stamps the version into the copy alone; the filter keeps its own, so a later change of its
// version shows that this block was loaded.
juce::MemoryBlock StateWithVersion(CorrinAudioFilter& filter, float version)
{
    juce::MemoryBlock state;
    filter.GetStateInformation(state);
    std::memcpy(state.getData(), &version, 4);
    return state;
}

TEST(CorrinAudioFilterHandOver, OnTheMessageThreadTheStateLoadsBeforeTheCallReturns)
{
    CountingFilter filter;
    ASSERT_TRUE(LibraryMessageManager::IsMessageThread());
    const juce::MemoryBlock state = StateWithVersion(filter, 3.0f);
    filter.SetStateInformationAsync(state.getData(), static_cast<int>(state.getSize()));
    EXPECT_EQ(filter.GetStateVersion(), 3.0f);
}

TEST(CorrinAudioFilterHandOver, WithoutAServedLoopAWorkerFindsTheStateInForceOnReturn)
{
    CountingFilter filter;
    ASSERT_TRUE(LibraryMessageManager::IsMessageThread());
    const juce::MemoryBlock state = StateWithVersion(filter, 4.0f);
    float seen = 0.0f;
    // The test thread waits in join and dispatches no messages, so a load left to the message loop
    // would not have happened yet. The version is therefore read on the worker, right after the
    // call; reading the result after join needs no lock.
    std::thread worker(
        [&]
        {
            filter.SetStateInformationAsync(state.getData(), static_cast<int>(state.getSize()));
            seen = filter.GetStateVersion();
        });
    worker.join();
    EXPECT_EQ(seen, 4.0f);
    EXPECT_EQ(filter.loads, 1);
}

TEST(CorrinAudioFilterHandOver, TwoHandOversBeforeTheLoopRunsLoadOnlyTheSecond)
{
    CountingFilter filter;
    ASSERT_TRUE(LibraryMessageManager::IsMessageThread());
    const juce::MemoryBlock first = StateWithVersion(filter, 5.0f);
    const juce::MemoryBlock second = StateWithVersion(filter, 6.0f);
    // Announces a served loop before the worker starts, so its hand-overs are left for the loop.
    // Since join comes before any dispatching, both are pending together, and the second replaces
    // the first.
    LibraryMessageManager::ScopedLoopService service;
    std::thread worker(
        [&]
        {
            filter.SetStateInformationAsync(first.getData(), static_cast<int>(first.getSize()));
            filter.SetStateInformationAsync(second.getData(), static_cast<int>(second.getSize()));
        });
    worker.join();
    EXPECT_EQ(filter.loads, 0);
    // Dispatches in steps of 10 ms and gives up after 100, so a lost message fails the test after
    // about a second instead of hanging it.
    for (int i = 0; i < 100 && filter.loads == 0; ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
    EXPECT_EQ(filter.loads, 1);
    EXPECT_EQ(filter.GetStateVersion(), 6.0f);
}

TEST(CorrinAudioFilterHandOver, TheMessageManagerGoesWithTheLastFilter)
{
    {
        CountingFilter first;
        CountingFilter second;
        ASSERT_TRUE(LibraryMessageManager::IsMessageThread());
        ASSERT_NE(juce::MessageManager::getInstanceWithoutCreating(), nullptr);
    }
    // Asks without creating, because getInstance would make a new manager and hide the result. The
    // check holds only if no other filter is alive in the process.
    EXPECT_EQ(juce::MessageManager::getInstanceWithoutCreating(), nullptr);
}

} // namespace
} // namespace Quindel::Processor
