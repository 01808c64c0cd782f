// The real-time rules of the processor, checked on the real engine: what the
// audio thread may do inside Process, and what reaches the kernel from it.
#include "CountingAllocator.h"
#include "KernelProbe.h"

#include "../CallerBlock.h"
#include "processor/CorrinVProcessor.h"

#include "platform/FloatingPoint.h"

#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace Quindel::Processor;
using namespace Quindel::Processor::Test;

namespace
{
// These bits are masked out when the control word is compared, as ordinary arithmetic may set
// them.
constexpr uint32_t kExceptionFlags = 0x3F;
constexpr uint32_t kCutoff = 12;
constexpr uint32_t kResonance = 13;
constexpr uint32_t kArpeggioMode = 974;
constexpr uint32_t kFirstPartSequencerMode = 579;
constexpr uint32_t kFirstPartLineEffects[] = {249, 344};
constexpr uint32_t kMasterEffects[] = {980, 995};
constexpr uint32_t kTooltipUpdate = 1026;

// What one caller block carries besides its frames.
enum class Traffic
{
    None,
    Notes,
    ParameterChanges,
    NotesAndParameterChanges,
    EffectTypeChanges,
};

// One parameter set of ProcessCallTest. The name becomes part of the test's name, so it must be
// unique and made of letters and digits.
struct Scenario
{
    const char* name;
    uint32_t blockFrames;
    Traffic traffic;
};

// The caller's side of a run: every list it hands over exists before the run.
class Caller
{
public:
    Caller(uint32_t blockFrames, Traffic traffic) : mBlock(blockFrames), mTraffic(traffic)
    {
        // Prepare adds at most five MIDI events and two changes, so the lists never outgrow this.
        mBlock.midi.reserve(8);
        mBlock.changes.reserve(8);
    }

    // Fills call number `call`'s lists; the storage is reused from call to call.
    void Prepare(int call)
    {
        mBlock.midi.clear();
        mBlock.changes.clear();
        // The last frame of the block, which is also frame 0 when the block has only one.
        const int32_t last = static_cast<int32_t>(mBlock.data.frames) - 1;
        const bool notes = mTraffic == Traffic::Notes || mTraffic == Traffic::NotesAndParameterChanges;
        const bool changes = mTraffic == Traffic::ParameterChanges || mTraffic == Traffic::NotesAndParameterChanges;
        if (notes)
        {
            // Keys run from 36 to 83 and repeat; the second note, 7 higher, reaches at most 90 and
            // stays within MIDI's range.
            const auto key = static_cast<uint8_t>(36 + call % 48);
            mBlock.midi.push_back(Midi(0x90, key, 100, 0));
            mBlock.midi.push_back(Midi(0x90, static_cast<uint8_t>(key + 7), 90, last));
            // Releases the first key of four calls earlier: call 4 ends key 36 from call 0.
            // Several notes therefore sound at once.
            if (call >= 4)
                mBlock.midi.push_back(Midi(0x80, static_cast<uint8_t>(36 + (call - 4) % 48), 0, last));
            mBlock.midi.push_back(Midi(0xB0, 1, static_cast<uint8_t>(call % 128), 0));
            mBlock.midi.push_back(Midi(0xE0, 0, static_cast<uint8_t>(call % 128), 0));
        }
        if (changes)
        {
            // The two parameters move in opposite directions, one at each end of the block: call
            // 25 sends 0.25 at the first frame and 0.75 at the last.
            const float sweep = static_cast<float>(call % 100) / 100.0f;
            mBlock.changes.push_back(ParameterChange{kCutoff, 0, sweep});
            mBlock.changes.push_back(ParameterChange{kResonance, last, 1.0f - sweep});
        }
        if (mTraffic == Traffic::EffectTypeChanges)
        {
            // Line slots step through their effects, master slots through theirs.
            mBlock.changes.push_back(ParameterChange{kFirstPartLineEffects[call % 2], 0, float(call % 6) / 5.0f});
            // Both kinds of slot alternate by call: call 7 sends 0.2 to parameter 344 and 0.5 to
            // parameter 995. The note that follows gives the effects something to process.
            mBlock.changes.push_back(ParameterChange{kMasterEffects[call % 2], 0, float(call % 5) / 4.0f});
            mBlock.midi.push_back(Midi(0x90, static_cast<uint8_t>(48 + call % 12), 100, 0));
        }
        // Set after the lists are filled, so that pointers and counts describe this call's
        // contents.
        mBlock.data.midi = mBlock.midi.data();
        mBlock.data.midiCount = static_cast<uint32_t>(mBlock.midi.size());
        mBlock.data.parameterChanges = mBlock.changes.data();
        mBlock.data.parameterChangeCount = static_cast<uint32_t>(mBlock.changes.size());
    }

    ProcessData& Data() { return mBlock.data; }
    // Looks at the left channel of the latest block only; a single nonzero sample is enough.
    bool Sounds() const
    {
        for (const float sample : mBlock.left)
            if (sample != 0.0f)
                return true;
        return false;
    }
    // The effect type traffic counts too, since it plays a note in each call.
    bool PlaysNotes() const { return mTraffic != Traffic::None && mTraffic != Traffic::ParameterChanges; }

private:
    CallerBlock mBlock;
    Traffic mTraffic;
};

// Unlike MakeProcessor of the offline tests, this leaves the kernel's counter callback as
// Initialize set it.
std::unique_ptr<CorrinVProcessor> MakeInitialisedProcessor()
{
    auto processor = std::make_unique<CorrinVProcessor>();
    processor->Initialize(nullptr);
    return processor;
}

std::string ScenarioName(const testing::TestParamInfo<Scenario>& info)
{
    return info.param.name;
}

class ProcessCallTest : public testing::TestWithParam<Scenario>
{
};

// Block lengths below, at and above the kernel's 32 frames. Lengths such as 1, 7 and 33 make the
// kernel's block boundaries fall at changing places within the caller's blocks.
const Scenario kScenarios[] = {
    {"Idle32", 32, Traffic::None},
    {"Idle1", 1, Traffic::None},
    {"Notes64", 64, Traffic::Notes},
    {"Notes7", 7, Traffic::Notes},
    {"ParameterChanges512", 512, Traffic::ParameterChanges},
    {"NotesAndChanges4096", 4096, Traffic::NotesAndParameterChanges},
    {"NotesAndChanges33", 33, Traffic::NotesAndParameterChanges},
    {"EffectTypeChanges64", 64, Traffic::EffectTypeChanges},
};
} // namespace

TEST_P(ProcessCallTest, AllocatesNothingAfterWarmUp)
{
    const Scenario& scenario = GetParam();
    auto processor = MakeInitialisedProcessor();
    processor->SetParameter(kArpeggioMode, 0.0f);
    Caller caller(scenario.blockFrames, scenario.traffic);
    // Warm-up: the first pass may fill lazily made engine state.
    constexpr int kCalls = 120;
    for (int call = 0; call < kCalls; ++call)
    {
        caller.Prepare(call);
        ASSERT_TRUE(processor->Process(caller.Data()));
    }
    // Compared with PlaysNotes at the end, so note traffic must be heard and the other scenarios
    // must stay silent.
    bool sounded = false;
    // Repeats the call numbers of the warm-up, so the measured pass sends the same events and
    // changes again.
    for (int call = 0; call < kCalls; ++call)
    {
        caller.Prepare(call);
        size_t allocations = 0;
        {
            // The scope holds nothing but Process and the reading of the count. Preparing the
            // lists and the assertion stay outside, so that their own allocations cannot be
            // counted.
            const ScopedAllocationCount count;
            processor->Process(caller.Data());
            allocations = count.Count();
        }
        ASSERT_EQ(allocations, 0u) << "call " << call;
        sounded = sounded || caller.Sounds();
    }
    // The measured calls rendered voices, not an idle engine.
    EXPECT_EQ(sounded, caller.PlaysNotes());
}

// Checks both sides of the mode switch: denormals are flushed whenever the kernel renders, and the
// caller's thread has its default mode back after every Process.
TEST_P(ProcessCallTest, TheKernelRendersOnly32FrameBlocksWithDenormalsFlushed)
{
    const Scenario& scenario = GetParam();
    auto processor = MakeInitialisedProcessor();
    Caller caller(scenario.blockFrames, scenario.traffic);
    constexpr int kCalls = 64;
    // Started after the processor is built, so only renders from the calls below are logged. The
    // longest scenario makes 64 * 4096 / 32 = 8192 of them, far below the default capacity.
    KernelProbe::Start();
    for (int call = 0; call < kCalls; ++call)
    {
        caller.Prepare(call);
        ASSERT_TRUE(processor->Process(caller.Data()));
        // The mode bits, not the sticky exception flags the render raised.
        ASSERT_EQ(Quindel::Platform::GetFloatingPointControl() & ~kExceptionFlags,
                  Quindel::Platform::kDefaultFloatingPointControl)
            << "denormal mode after call " << call;
    }
    KernelProbe::Stop();
    const std::vector<KernelRenderCall> renders = KernelProbe::RenderCalls();
    // Multiplied before dividing, as short blocks add up across calls: 64 calls of 7 frames are
    // 448 frames, or 14 renders. With 64 calls the total is a multiple of 32 for any block length.
    EXPECT_EQ(renders.size(), kCalls * scenario.blockFrames / 32);
    for (size_t i = 0; i < renders.size(); ++i)
    {
        ASSERT_EQ(renders[i].frames, 32) << "render " << i;
        ASSERT_TRUE(renders[i].denormalsFlushed) << "render " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(RealTime, ProcessCallTest, testing::ValuesIn(kScenarios), ScenarioName);

// Host values every parameter is set to before the tooltips are asked; between them
// they select each effect type of the line and master slots.
const float kTooltipStates[] = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
constexpr uint32_t kTableSize = 1030;
constexpr uint32_t kFirstSpecial = 1025;

// The test parameter is the host value given to every ordinary parameter before the requests.
class TooltipTest : public testing::TestWithParam<float>
{
};

TEST_P(TooltipTest, RequestsForEveryParameterAreAnsweredInsideProcessWithoutAllocating)
{
    auto processor = MakeInitialisedProcessor();
    CallerBlock block(32);
    std::vector<ParameterChange> settings;
    for (uint32_t index = 0; index < kFirstSpecial; ++index)
        settings.push_back(ParameterChange{index, 0, GetParam()});
    block.SetChanges(settings);
    processor->Process(block.data);
    // Without this, the blocks below would send all the settings again.
    block.SetChanges({});
    // The kernel's parameter displays of the new settings arrive.
    for (int call = 0; call < 8; ++call)
        processor->Process(block.data);

    int withDisplayText = 0;
    // Each comparison adds 0 or 1, giving the number of indices that have a display text. Both
    // kinds must occur, so that the requests below cover indices with a text and indices without
    // one.
    for (uint32_t index = 0; index < kTableSize; ++index)
        withDisplayText += processor->GetAudioFilter().GetDisplayText(static_cast<int>(index))[0] != '\0';
    ASSERT_GT(withDisplayText, 0);
    ASSERT_LT(withDisplayText, static_cast<int>(kTableSize));

    // Every index of the table, then values outside it: below 0 answers an empty
    // text, 1030 and beyond (or no number) nothing.
    std::vector<ParameterChange> requests;
    for (uint32_t index = 0; index < kTableSize; ++index)
        requests.push_back(ParameterChange{kTooltipUpdate, 0, static_cast<float>(index)});
    // The order matters: -3 comes first and is the last value to be answered. The four after it
    // give no answer, so its empty text must still be the block's output.
    for (const float outside : {-3.0f, 1030.0f, 1157.0f, 1.0e9f, std::numeric_limits<float>::quiet_NaN()})
        requests.push_back(ParameterChange{kTooltipUpdate, 0, outside});
    // All 1035 requests go into one block, so a single measured Process call handles every one.
    block.SetChanges(requests);
    size_t allocations = 0;
    {
        const ScopedAllocationCount count;
        processor->Process(block.data);
        allocations = count.Count();
    }
    EXPECT_EQ(allocations, 0u);
    ASSERT_EQ(block.data.outDataParameterCount, 1u);
    EXPECT_STREQ(static_cast<const char*>(block.data.outDataParameters->data), "") << "the last answer, for -3";
}

INSTANTIATE_TEST_SUITE_P(RealTime, TooltipTest, testing::ValuesIn(kTooltipStates),
                         [](const testing::TestParamInfo<float>& info)
                         { return "Settings" + std::to_string(static_cast<int>(info.param * 10.0f)); });

// One thread posts 12000 rising cutoff values while another runs Process. The probe then shows
// whether each arrived at the part exactly once and in the order posted.
TEST(ProcessorConcurrency, EveryParameterSetOnAnotherThreadReachesThePartInOrder)
{
    auto processor = MakeInitialisedProcessor();
    CallerBlock block(64);

    // Which word of which instance the cutoff moves, seen on the kernel's side.
    processor->Process(block.data);
    processor->Process(block.data);
    // Recording begins after two plain blocks, so words applied by those are not mistaken for the
    // cutoff's. The first word logged then gives the instance and index to look for.
    KernelProbe::Start();
    processor->SetParameter(kCutoff, 0.5f);
    processor->Process(block.data);
    KernelProbe::Stop();
    const std::vector<AppliedParameter> probe = KernelProbe::AppliedParameters();
    ASSERT_FALSE(probe.empty());
    const AppliedParameter target = probe.front();

    // The values posted are i / 12001 for i from 1 to 12000, so they rise evenly and touch neither
    // 0 nor 1.
    constexpr int kChanges = 12000;
    std::atomic<bool> posted{false};
    // Starts a new log, which discards the entry used to find the target.
    KernelProbe::Start();
    std::thread renderer(
        [&]
        {
            // The flag is tested before the queue. Once it is seen set, every change has been
            // posted, so an empty queue means that all were taken. Tested the other way round, a
            // change posted between the two checks could be left behind.
            while (!posted.load(std::memory_order_acquire) ||
                   processor->GetAudioFilter().GetKernel()->PendingMessageCount() != 0)
                processor->Process(block.data);
        });
    std::thread poster(
        [&]
        {
            // Values far apart enough to give distinct, rising words.
            for (int i = 1; i <= kChanges; ++i)
                processor->SetParameter(kCutoff, static_cast<float>(i) / (kChanges + 1));
            // Released after the last SetParameter, and paired with the renderer's acquire, so the
            // renderer sees the posts once it sees the flag.
            posted.store(true, std::memory_order_release);
        });
    poster.join();
    renderer.join();
    KernelProbe::Stop();

    // Words for other instances or indices may be in the log and are left out.
    std::vector<int16_t> words;
    for (const AppliedParameter& applied : KernelProbe::AppliedParameters())
        if (applied.instance == target.instance && applied.index == target.index)
            words.push_back(applied.value);
    // An exact count rules out lost, merged and repeated changes; the strictly rising words below
    // then prove the order.
    ASSERT_EQ(words.size(), static_cast<size_t>(kChanges));
    for (size_t i = 1; i < words.size(); ++i)
        ASSERT_LT(words[i - 1], words[i]) << "change " << i;
}
