#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/CorrinVKernel.h"
#include "engine/KernelMessage.h"
#include "engine/SoftwareKernelListener.h"
#include "engine/program/CorrinKernelProgram.h"

namespace corrinv
{
namespace
{

constexpr int kArpeggiatorKernelInstance = 40;
constexpr int kStartUpPeriod = 6328; // samples per step at the start-up rate, 44100 Hz

// The arpeggiator's note records as the listener receives them: [key, status & 0xF0].
class ArpeggioListener : public SoftwareKernelListener
{
public:
    struct Record
    {
        int block, key, status;
    };
    void OnKernelNotification(int part, int instance, int kind, const void* data, int size) override
    {
        if (instance != kArpeggiatorKernelInstance || size != 2)
            return;
        EXPECT_EQ(part, 0);
        EXPECT_EQ(kind, 0);
        const auto* bytes = static_cast<const uint8_t*>(data);
        records.push_back({block, bytes[0], bytes[1]});
    }
    void OnParameterDisplay(int, int, int, int, float, int32_t) override {}

    int block = 0;
    std::vector<Record> records;
};

struct Strike
{
    int block, key;
    bool operator==(const Strike& other) const { return block == other.block && key == other.key; }
};

// The instrument as the processor drives it: the program model posts the default program
// and the multi settings, notes arrive through the kernel's note handler.
class ArpeggiatorInKernel : public testing::Test
{
protected:
    void SetUp() override
    {
        kernel.Initialize();
        kernel.AddListener(&listener);
        model.Initialize();
        Render(1);
    }
    void TearDown() override { kernel.Terminate(); }

    void Render(int blocks)
    {
        for (int b = 0; b < blocks; ++b)
        {
            float left[32] = {}, right[32] = {};
            float* outputs[2] = {left, right};
            kernel.Process(nullptr, 0, 2, outputs, 32);
            kernel.DispatchNotifications();
            ++listener.block;
        }
    }

    // Counting starts at the block rendered next (the one that hears notes sent now).
    void StartCounting()
    {
        listener.block = 0;
        listener.records.clear();
    }

    void ArpeggioMode(int mode)
    {
        model.SetArpeggioMode(mode);
        Render(1);
    }

    void SetArpeWords(std::initializer_list<std::pair<int, int>> words)
    {
        int count = 0;
        int16_t* block = model.GetModuleParameters(0, kArpeggiatorKernelInstance, &count);
        ASSERT_EQ(count, 15);
        for (const auto& [index, value] : words)
            block[index] = static_cast<int16_t>(value);
        model.SendModule(0, kArpeggiatorKernelInstance);
        Render(1);
    }

    void Press(std::initializer_list<int> keys)
    {
        for (int key : keys)
            kernel.HandleNote(0x90, key, 100);
    }
    void Release(std::initializer_list<int> keys)
    {
        for (int key : keys)
            kernel.HandleNote(0x80, key, 0);
    }

    // The note-ons the arpeggiator played. A step sends [off, on] or [on]; releasing the last
    // key sends the same velocity-0 note-on twice in one block, which is no strike.
    std::vector<Strike> Strikes() const
    {
        std::vector<Strike> strikes;
        const auto& r = listener.records;
        for (size_t i = 0; i < r.size(); ++i)
        {
            if (r[i].status != 0x90)
                continue;
            const bool silence =
                i + 1 < r.size() && r[i + 1].status == 0x90 && r[i + 1].block == r[i].block && r[i + 1].key == r[i].key;
            if (silence)
                ++i;
            else
                strikes.push_back({r[i].block, r[i].key});
        }
        return strikes;
    }
    std::vector<int> StruckKeys() const
    {
        std::vector<int> keys;
        for (const Strike& s : Strikes())
            keys.push_back(s.key);
        return keys;
    }
    // Renders until n strikes have been heard (or a bound is hit).
    std::vector<int> PlayUntil(size_t n)
    {
        for (int b = 0; b < 20000 && Strikes().size() < n; ++b)
            Render(1);
        return StruckKeys();
    }

    const NoteList& PartHeld(int part) const { return kernel.ProgramAt(part)->Allocator().Held(); }
    std::vector<int> SoundingKeys(int part)
    {
        std::vector<int> keys;
        for (int v = 0; v < kVoiceCount; ++v)
            if (kernel.VoiceAt(v).Owner() == part && kernel.VoiceAt(v).GetState() == Voice::kSounding)
                keys.push_back(kernel.VoiceAt(v).Note());
        return keys;
    }

    CorrinVKernel kernel;
    CorrinKernelProgram model{&kernel};
    ArpeggioListener listener;
};

// Strike k (k = 0 at the block the chord arrives) falls in the first block whose end is at
// or past k periods: the first step waits a full period from the first key.
int StrikeBlock(int period, int k)
{
    return k == 0 ? 0 : (period * k + 31) / 32 - 1;
}

TEST_F(ArpeggiatorInKernel, HeldChordStepsInSlotOrderAtTheStepPeriod)
{
    ArpeggioMode(1);
    StartCounting();
    Press({64, 60, 67});
    const std::vector<int> keys = PlayUntil(7);
    EXPECT_EQ(keys, (std::vector<int>{64, 60, 67, 64, 60, 67, 64}));
    const std::vector<Strike> strikes = Strikes();
    for (int k = 0; k < static_cast<int>(strikes.size()); ++k)
    {
        EXPECT_EQ(strikes[k].block, StrikeBlock(kStartUpPeriod, k)) << "strike " << k;
        // For k >= 1, the block whose frames reach k whole periods.
        if (k > 0)
        {
            EXPECT_LT(strikes[k].block * 32, k * kStartUpPeriod);
            EXPECT_GE(strikes[k].block * 32 + 32, k * kStartUpPeriod);
        }
    }
    // Each step goes through the part's own note handling: one voice sounds the step's key.
    EXPECT_EQ(SoundingKeys(0), std::vector<int>{64});
    EXPECT_EQ(PartHeld(0).Count(), 1);
    EXPECT_EQ(PartHeld(0).LastKey(), 64);
}

TEST_F(ArpeggiatorInKernel, PatternsFromTheArpeggioMode)
{
    struct Case
    {
        int mode, range;
        std::vector<int> keys;
    };
    const Case cases[] = {
        {1, 0, {64, 60, 64, 60}},
        {1, 1, {64, 60, 76, 72, 64, 60}},
        {2, 0, {60, 64, 60, 64}},
        {2, 1, {72, 76, 60, 64, 72}},
        {3, 1, {64, 60, 76, 72, 76, 60, 64, 60, 76}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " range " << c.range);
        ArpeggioMode(c.mode);
        SetArpeWords({{11, c.range}});
        StartCounting();
        Press({64, 60});
        EXPECT_EQ(PlayUntil(c.keys.size()), c.keys);
        Release({64, 60});
        Render(1);
    }
}

// The generator's draws, worked out here from its recurrence.
std::vector<int> RandomKeys(const std::vector<int>& held, int range, int steps)
{
    uint32_t s = 0;
    const auto draw = [&s]
    {
        s = s * 196314165u + 907633515u;
        return static_cast<double>(static_cast<int32_t>(s)) / 2147483648.0;
    };
    std::vector<int> keys;
    for (int k = 0; k < steps; ++k)
    {
        const double first = draw();
        const double second = draw();
        const int position = static_cast<int>(static_cast<double>(held.size()) * (first + 1.0) * 0.5);
        const int octave = static_cast<int>((second + 1.0) * 0.5 * (range + 1));
        keys.push_back(held[static_cast<size_t>(position)] + 12 * octave);
    }
    return keys;
}

TEST_F(ArpeggiatorInKernel, RandomPatternFollowsItsGenerator)
{
    ArpeggioMode(4);
    SetArpeWords({{11, 2}});
    StartCounting();
    Press({60, 67, 63});
    EXPECT_EQ(PlayUntil(12), RandomKeys({60, 67, 63}, 2, 12));
}

// One arpeggiator serves the parts whose flag the multi mode sets: part 1 alone, both parts
// in layer mode, the lower part only in split mode (its upper keys play directly).
TEST_F(ArpeggiatorInKernel, TheMultiModeChoosesTheArpeggiatedParts)
{
    struct Case
    {
        int multiMode;
        std::vector<int> keys;
        std::vector<int> firstStep[2], secondStep[2];
    };
    const Case cases[] = {
        {0, {60, 64}, {{60}, {}}, {{64}, {}}},
        {1, {60, 64}, {{60}, {60}}, {{64}, {64}}},
        {2, {48, 72, 52}, {{72}, {48}}, {{72}, {52}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "multi mode " << c.multiMode);
        model.SetMultiMode(c.multiMode);
        ArpeggioMode(1);
        for (int key : c.keys)
            kernel.HandleNote(0x90, key, 100);
        Render(1);
        for (int part = 0; part < 2; ++part)
            EXPECT_EQ(SoundingKeys(part), c.firstStep[part]) << "part " << part + 1;
        Render(StrikeBlock(kStartUpPeriod, 1));
        for (int part = 0; part < 2; ++part)
            EXPECT_EQ(SoundingKeys(part), c.secondStep[part]) << "part " << part + 1;
        for (int key : c.keys)
            kernel.HandleNote(0x80, key, 0);
        Render(1);
    }
}

TEST_F(ArpeggiatorInKernel, OffPlaysTheChordDirectly)
{
    ArpeggioMode(1);
    ArpeggioMode(0);
    StartCounting();
    Press({64, 60, 67});
    Render(3 * kStartUpPeriod / 32);
    EXPECT_TRUE(listener.records.empty());
    std::vector<int> sounding = SoundingKeys(0);
    std::sort(sounding.begin(), sounding.end());
    EXPECT_EQ(sounding, (std::vector<int>{60, 64, 67}));
    EXPECT_EQ(PartHeld(0).Count(), 3);
}

TEST_F(ArpeggiatorInKernel, ReleasingTheKeysOrAllNotesOffStopsIt)
{
    for (const bool allNotesOff : {false, true})
    {
        SCOPED_TRACE(allNotesOff ? "all notes off" : "keys released");
        ArpeggioMode(1);
        StartCounting();
        Press({60, 64});
        PlayUntil(3);
        ASSERT_EQ(SoundingKeys(0), std::vector<int>{60});
        if (allNotesOff)
            kernel.AllNotesOff();
        else
            Release({60, 64});
        const size_t before = listener.records.size();
        Render(1);
        // The last key gets a velocity-0 note-on, twice, in the very next block.
        ASSERT_EQ(listener.records.size(), before + 2);
        for (size_t i = before; i < before + 2; ++i)
        {
            EXPECT_EQ(listener.records[i].key, 60);
            EXPECT_EQ(listener.records[i].status, 0x90);
        }
        EXPECT_TRUE(SoundingKeys(0).empty());
        EXPECT_EQ(PartHeld(0).Count(), 0);
        Render(3 * kStartUpPeriod / 32);
        EXPECT_EQ(listener.records.size(), before + 2);
    }
}

TEST_F(ArpeggiatorInKernel, TempoSyncAndRateSetTheStepPeriod)
{
    struct Case
    {
        int sync, rateWord;
        float tempo;
        double sampleRate;
        int period;
    };
    // 418.14 steps per minute unsynchronised; rate word 8192 is divisor 2 (two steps per
    // beat), 6144 is divisor -2 (one step per two beats).
    const Case cases[] = {{0, 11468, 120.0f, 44100.0, 6328}, {0, 11468, 120.0f, 48000.0, 6887},
                          {1, 8192, 120.0f, 44100.0, 11025}, {1, 8192, 60.0f, 44100.0, 22050},
                          {1, 6144, 120.0f, 44100.0, 44100}, {1, 8192, 120.0f, 48000.0, 12000}};
    ArpeggioMode(1);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "sync " << c.sync << " word " << c.rateWord << " tempo " << c.tempo
                                        << " rate " << c.sampleRate);
        kernel.SetTempo(c.tempo);
        kernel.SetSampleRate(c.sampleRate);
        SetArpeWords({{13, c.rateWord}, {14, c.sync}});
        StartCounting();
        Press({60});
        PlayUntil(4);
        const std::vector<Strike> strikes = Strikes();
        ASSERT_EQ(strikes.size(), 4u);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(strikes[k].block, StrikeBlock(c.period, k)) << "strike " << k;
        Release({60});
        Render(1);
    }
}

TEST_F(ArpeggiatorInKernel, HoldKeepsTheArpeggioUntilItIsLetGo)
{
    ArpeggioMode(1);
    model.SetHold(0, true);
    ASSERT_EQ(kernel.PartHold(0), 2);
    StartCounting();
    Press({60, 64});
    Render(1);
    Release({60, 64});
    EXPECT_EQ(PlayUntil(4), (std::vector<int>{60, 64, 60, 64}));
    // Hold with re-trigger: a new key first lets go of the most recently released one.
    Press({67});
    StartCounting();
    EXPECT_EQ(PlayUntil(4), (std::vector<int>{67, 60, 67, 60}));
    model.SetHold(0, false);
    Render(1);
    // The held-back release of 60 reached the arpeggiator; 67 is still down.
    StartCounting();
    EXPECT_EQ(PlayUntil(2), (std::vector<int>{67, 67}));
    Release({67});
    Render(1);
    EXPECT_TRUE(SoundingKeys(0).empty());
}

TEST_F(ArpeggiatorInKernel, SwitchingTheWordHandsAHeldChordOver)
{
    StartCounting();
    Press({60, 64});
    Render(1);
    ASSERT_EQ(PartHeld(0).Count(), 2);
    // On: the part lets go of the chord it plays itself and the arpeggiator takes over.
    kernel.PostMessage(KernelMessage::MakeModuleParameter(0, kArpeggiatorKernelInstance, 7, 1, -1));
    Render(1);
    EXPECT_EQ(PartHeld(0).Count(), 0);
    EXPECT_TRUE(SoundingKeys(0).empty());
    // It kept stepping while off, so either key may come first.
    std::vector<int> stepped = PlayUntil(2);
    std::sort(stepped.begin(), stepped.end());
    EXPECT_EQ(stepped, (std::vector<int>{60, 64}));
    // Off: the part strikes the held keys again itself, and no more steps arrive.
    kernel.PostMessage(KernelMessage::MakeModuleParameter(0, kArpeggiatorKernelInstance, 7, 0, -1));
    Render(1);
    std::vector<int> sounding = SoundingKeys(0);
    std::sort(sounding.begin(), sounding.end());
    EXPECT_EQ(sounding, (std::vector<int>{60, 64}));
    EXPECT_EQ(PartHeld(0).Count(), 2);
    EXPECT_EQ(PartHeld(0).LastVelocity(), 85);
    StartCounting();
    Render(3 * kStartUpPeriod / 32);
    EXPECT_TRUE(Strikes().empty());
}

} // namespace
} // namespace corrinv
