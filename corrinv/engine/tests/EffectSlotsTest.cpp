/*
 * Renders two kernels side by side, changes effects in only one and compares the outputs, so that
 * what an effect adds shows up as a difference. The comparison holds only while both get the same
 * notes and render the same number of blocks, which the fixture's Note, Render and
 * RenderUntilSilent see to. The last two tests work with one kernel and look for bounded output,
 * returned pool objects and changes made from a second thread.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "EffectSlotFixture.h"
#include "SignalAnalysis.h"
#include "engine/ModulePools.h"

namespace corrinv
{
namespace
{

using test::EffectSlotKernel;
using test::StereoBlocks;

constexpr int kPart1 = 1;
constexpr int kEqInstance = 16; // slot 1's equaliser; slot 2's is the next instance

// Two kernels started alike and fed the same notes: `wet` gets the effect changes, `dry`
// keeps the start-up slots (direct line slots, bypass in every master slot).
class EffectSlots : public testing::Test
{
protected:
    void Note(int key, int velocity)
    {
        wet.Note(key, velocity);
        dry.Note(key, velocity);
    }
    void Render(int blocks, StereoBlocks& w, StereoBlocks& d)
    {
        w = wet.Render(blocks);
        d = dry.Render(blocks);
    }
    // Both kernels until the dry one has rendered four silent blocks in a row.
    void RenderUntilSilent()
    {
        // A sounding block sets quiet back to 0. The cap of 2000 blocks, about 1.45 s, ends the
        // loop even if the dry kernel keeps sounding.
        for (int b = 0, quiet = 0; b < 2000 && quiet < 4; ++b)
        {
            // The wet kernel renders along although its output is ignored: its block time must
            // stay level with the dry one's, or later notes would be seeded differently. Its own
            // tail may still ring at the end.
            wet.Render(1);
            quiet = test::Peak(dry.Render(1).left) == 0.0 ? quiet + 1 : 0;
        }
    }
    // The largest difference between two renders.
    static double PeakDifference(const std::vector<float>& a, const std::vector<float>& b)
    {
        double peak = 0.0;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i)
            peak = std::fmax(peak, std::fabs(static_cast<double>(a[i]) - b[i]));
        return peak;
    }
    static bool AllFinite(const std::vector<float>& x)
    {
        for (float v : x)
            if (!std::isfinite(v))
                return false;
        return true;
    }
    // The equaliser of a part's slot with peak 1 at 1000 Hz raised by 20 dB, fully wet.
    void BoostEqualiser(int slot)
    {
        const int eq = kEqInstance + slot;
        wet.model.SetModuleParameter(kPart1, eq, 9, 6554);
        wet.model.SetModuleParameter(kPart1, eq, 10, 16384);
        wet.model.SetModuleParameter(kPart1, eq, 18, 1);
        wet.model.SetModuleParameter(kPart1, eq, 21, 16384);
    }
    // Note 60 through that equaliser in part 1's slot, after a settling time.
    void PlayThroughBoostedEqualiser(int slot, StereoBlocks& w, StereoBlocks& d)
    {
        test::SelectLineEffect(wet.model, kPart1, slot, test::kLineEqualiser);
        BoostEqualiser(slot);
        Note(60, 100);
        // These 40 blocks (1280 samples, 29 ms) are overwritten by the next call, so w and d keep
        // only the 4096 samples that follow.
        Render(40, w, d);
        Render(128, w, d);
    }
    void Release(int key)
    {
        Note(key, 0);
        RenderUntilSilent();
    }

    EffectSlotKernel wet;
    EffectSlotKernel dry;
};

TEST_F(EffectSlots, TwinKernelsRenderTheSameNoteBitForBit)
{
    // The other comparisons rest on this one: with equal slots and notes the twins match exactly,
    // so a later difference comes from the effect.
    Note(60, 100);
    StereoBlocks w, d;
    Render(64, w, d);
    ASSERT_GT(test::Peak(d.left), 1e-3);
    EXPECT_EQ(w.left, d.left);
    EXPECT_EQ(w.right, d.right);
}

TEST_F(EffectSlots, EqualiserBoostInALineSlotShowsInTheSpectrum)
{
    for (int slot = 0; slot < 2; ++slot)
    {
        SCOPED_TRACE(slot);
        StereoBlocks w, d;
        PlayThroughBoostedEqualiser(slot, w, d);
        // The fourth harmonic of note 60 (about 1047 Hz) lies in the boost, the fundamental outside.
        const double boosted = test::BandEnergy(w.left, 44100.0, 950.0, 1150.0);
        const double plain = test::BandEnergy(d.left, 44100.0, 950.0, 1150.0);
        EXPECT_GT(boosted, 10.0 * plain);
        // Around the fundamental the wet to dry ratio must stay near 1, which rules out a plain
        // gain over the whole spectrum as the source of the tenfold boost.
        const double fundamentalRatio =
            test::BandEnergy(w.left, 44100.0, 230.0, 290.0) / test::BandEnergy(d.left, 44100.0, 230.0, 290.0);
        EXPECT_GT(fundamentalRatio, 0.7);
        EXPECT_LT(fundamentalRatio, 1.4);
        Release(60);
        test::SelectLineEffect(wet.model, kPart1, slot, test::kLineNone);
    }
}

TEST_F(EffectSlots, LineSlotBackToNoEffectGivesTheDrySignalBitExactly)
{
    for (int slot = 0; slot < 2; ++slot)
    {
        SCOPED_TRACE(slot);
        StereoBlocks w, d;
        PlayThroughBoostedEqualiser(slot, w, d);
        // Without this check the test would also pass if the equaliser had never been in the
        // signal path.
        ASSERT_GT(PeakDifference(w.left, d.left), 1e-3);
        Release(60);
        test::SelectLineEffect(wet.model, kPart1, slot, test::kLineNone);
        EXPECT_TRUE(test::IsLineEffectActive(wet.model, kPart1, slot, test::kLineNone));
        Note(64, 100);
        Render(64, w, d);
        ASSERT_GT(test::Peak(d.left), 1e-3);
        EXPECT_EQ(w.left, d.left);
        EXPECT_EQ(w.right, d.right);
        Release(64);
    }
}

TEST_F(EffectSlots, EveryLineEffectSoundsThroughEitherSlotWithItsProgramDefaults)
{
    for (int slot = 0; slot < 2; ++slot)
    {
        for (int effect = test::kLineChorus; effect < test::kLineEffectCount; ++effect)
        {
            SCOPED_TRACE(testing::Message() << "slot " << slot << " effect " << effect);
            test::SelectLineEffect(wet.model, kPart1, slot, effect);
            ASSERT_TRUE(test::IsLineEffectActive(wet.model, kPart1, slot, effect));
            ASSERT_FALSE(test::IsLineEffectActive(wet.model, kPart1, slot, test::kLineNone));
            if (effect == test::kLineEqualiser)
                BoostEqualiser(slot);
            StereoBlocks w, d;
            Note(62, 100);
            Render(64, w, d);
            EXPECT_TRUE(AllFinite(w.left) && AllFinite(w.right));
            EXPECT_GT(test::Peak(w.left), 1e-3);
            EXPECT_GT(PeakDifference(w.left, d.left), 0.01 * test::Peak(d.left));
            Release(62);
        }
        test::SelectLineEffect(wet.model, kPart1, slot, test::kLineNone);
    }
}

// Time 1 and 2 at 400 samples, no feedback, half wet; loaded whole so the time does not glide.
void LoadShortDelay(EffectSlotKernel& kernel, int slot)
{
    kernel.model.SetEffectType(slot, test::kMasterDelay);
    // Hosted parameter p lies in word p + 10 of the slot's block, so 7 to 10 fill words 17 to 20.
    // SendModule follows once all four are set, so the block it sends holds the complete setting.
    for (int p : {7, 8, 9, 10})
        test::SetHostedParameter(kernel.model, slot, p, 0);
    kernel.model.SendModule(0, CorrinVKernel::kFirstSlotInstance + slot);
}

TEST_F(EffectSlots, DelayInAMasterSlotAddsACopyFourHundredSamplesLater)
{
    constexpr int kDelay = 400;
    for (int slot = 0; slot < 2; ++slot)
    {
        SCOPED_TRACE(slot);
        LoadShortDelay(wet, slot);
        EXPECT_EQ(wet.model.GetEffectType(slot), test::kMasterDelay);
        StereoBlocks w, d;
        Render(2, w, d);
        Note(60, 100);
        Render(96, w, d);
        // The first non-zero sample of the dry kernel's right side; a silent render would leave it
        // at 3072 and fail the length check below.
        size_t onset = 0;
        while (onset < d.right.size() && d.right[onset] == 0.0f)
            ++onset;
        ASSERT_LT(onset + kDelay + 1024, d.right.size());
        // Until the echo arrives the slot gives the dry half; the delay's output 0 carries
        // its second channel.
        for (size_t n = 0; n < onset + kDelay; ++n)
            ASSERT_EQ(w.left[n], 0.5f * d.right[n]) << n;
        // From then on the rest is the dry signal 400 samples late, damped and softly
        // saturated: about 0.45 of it.
        std::vector<float> echo(w.left.size());
        for (size_t n = 0; n < echo.size(); ++n)
            echo[n] = w.left[n] - 0.5f * d.right[n];
        EXPECT_NE(echo[onset + kDelay], 0.0f);
        // The cross sum over the root of both energies measures likeness of shape whatever the
        // gain, and the root of the energy ratio is the gain. An exact copy at 0.45 would give 1
        // and 0.45.
        double cross = 0.0, echoEnergy = 0.0, dryEnergy = 0.0;
        for (size_t n = onset + kDelay; n < echo.size(); ++n)
        {
            const double late = d.right[n - kDelay];
            cross += echo[n] * late;
            echoEnergy += static_cast<double>(echo[n]) * echo[n];
            dryEnergy += late * late;
        }
        EXPECT_GT(cross / std::sqrt(echoEnergy * dryEnergy), 0.95);
        EXPECT_NEAR(std::sqrt(echoEnergy / dryEnergy), 0.45, 0.02);
        Release(60);
        wet.model.SetEffectType(slot, test::kMasterNone);
    }
}

TEST_F(EffectSlots, MasterSlotBackToBypassGivesTheDrySignalBitExactly)
{
    const int key[] = {60, 64, 67, 72};
    for (int slot = 0; slot < 2; ++slot)
    {
        for (int type = test::kMasterChorus; type <= test::kMasterPhaser; ++type)
        {
            SCOPED_TRACE(testing::Message() << "slot " << slot << " type " << type);
            wet.model.SetEffectType(slot, type);
            StereoBlocks w, d;
            Note(key[type - 1], 100);
            Render(48, w, d);
            EXPECT_TRUE(AllFinite(w.left) && AllFinite(w.right));
            ASSERT_GT(PeakDifference(w.left, d.left), 1e-4);
            // The note is still held here, so the next 16 blocks must match from the first sample
            // after the switch, with no room for a fade.
            wet.model.SetEffectType(slot, test::kMasterNone);
            EXPECT_EQ(wet.model.GetEffectType(slot), test::kMasterNone);
            Render(16, w, d);
            EXPECT_EQ(w.left, d.left);
            EXPECT_EQ(w.right, d.right);
            Release(key[type - 1]);
        }
    }
}

TEST_F(EffectSlots, ReverbInAMasterSlotRingsOnAfterTheDrySignalEnds)
{
    wet.model.SetEffectType(1, test::kMasterReverb);
    StereoBlocks w, d;
    Note(60, 100);
    Render(64, w, d);
    // Release returns once the dry kernel has been silent for four blocks, so the blocks rendered
    // after it hold only what the reverb still gives.
    Release(60);
    Render(8, w, d);
    EXPECT_EQ(test::Peak(d.left), 0.0);
    EXPECT_GT(test::Peak(w.left), 1e-5);
    EXPECT_GT(test::Peak(w.right), 1e-5);
}

// Types of both master slots and the line effects of both parts change while notes sound:
// the output stays finite and every pooled module is given back once all is quiet again.
TEST_F(EffectSlots, ChangingEffectTypesWhileRenderingIsSafe)
{
    EffectSlotKernel& k = wet;
    k.model.SetMultiMode(1);
    k.Render(2);
    ModulePools& pools = k.kernel.Pools();
    const int pooled[] = {1, 3, 5, 6};
    int freeBefore[4];
    // Counted after multi mode is set and two blocks are rendered, so the baseline matches the
    // state the test returns to at the end.
    for (int i = 0; i < 4; ++i)
        freeBefore[i] = pools.Pool(pooled[i])->FreeCount();

    const int keys[] = {48, 55, 60, 64, 67, 71};
    for (int b = 0; b < 600; ++b)
    {
        // The periods 7, 11, 5, 13 and 17 share no factor, so type changes, rewiring and notes
        // keep meeting in new combinations. At block 35, for example, slot 0 gets type 0 while
        // part 2 gets line effect 5 in its slot 1.
        if (b % 7 == 0)
            k.model.SetEffectType(0, (b / 7) % 5);
        if (b % 11 == 0)
            k.model.SetEffectType(1, (b / 11 + 2) % 5);
        if (b % 5 == 0)
            test::SelectLineEffect(k.model, 1 + (b / 5) % 2, (b / 10) % 2, (b / 3) % test::kLineEffectCount);
        if (b % 50 == 0)
            for (int burst = 0; burst < 10; ++burst)
                k.model.SetEffectType(burst % 2, (burst + b / 50) % 5);
        if (b % 13 == 0)
            k.Note(keys[(b / 13) % 6], b < 500 ? 90 : 0);
        if (b % 17 == 0)
            k.Note(keys[(b / 17 + 3) % 6], 0);
        const StereoBlocks out = k.Render(1);
        for (int n = 0; n < 32; ++n)
        {
            ASSERT_TRUE(std::isfinite(out.left[n]) && std::isfinite(out.right[n])) << b;
            ASSERT_LT(std::fabs(out.left[n]) + std::fabs(out.right[n]), 100.0f) << b;
        }
    }
    for (int key : keys)
        k.Note(key, 0);
    for (int slot = 0; slot < 2; ++slot)
    {
        k.model.SetEffectType(slot, test::kMasterNone);
        for (int prog = 1; prog <= 2; ++prog)
            test::SelectLineEffect(k.model, prog, slot, test::kLineNone);
    }
    // These 2000 blocks, about 1.45 s, give releases and effect tails time to end; a module still
    // in use would make its pool's count fall short.
    k.Render(2000);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(pools.Pool(pooled[i])->FreeCount(), freeBefore[i]) << "pool " << pooled[i];
}

// As a host does it: effect changes come from the caller's thread through the command ring
// while another thread renders and plays the notes.
TEST(EffectSlotThreads, EffectChangesFromTheCallerWhileAnotherThreadRenders)
{
    EffectSlotKernel k;
    k.model.SetMultiMode(1);
    std::atomic<bool> stop{false};
    std::atomic<bool> unbounded{false};
    // Notes and blocks stay on this one thread, because Note and RenderBlock both write the shared
    // seed pointer; meanwhile the caller's thread touches only the model.
    std::thread renderer(
        [&]
        {
            const int keys[] = {48, 55, 60, 64, 67, 71};
            float left[32], right[32];
            for (int b = 0; !stop.load(); ++b)
            {
                // A key struck in one round of nine blocks is released three rounds later: keys[0]
                // starts at block 0 and ends at block 31, so about four notes overlap.
                if (b % 9 == 0)
                    k.Note(keys[(b / 9) % 6], 90);
                if (b % 9 == 4)
                    k.Note(keys[(b / 9 + 3) % 6], 0);
                k.RenderBlock(left, right);
                for (int n = 0; n < 32; ++n)
                    if (!std::isfinite(left[n]) || !std::isfinite(right[n]) || std::fabs(left[n]) > 100.0f)
                        unbounded.store(true);
            }
            for (int key : keys)
                k.Note(key, 0);
        });
    for (int i = 0; i < 400; ++i)
    {
        k.model.SetEffectType(i % 2, (i / 2) % 5);
        // Four passes take one line effect through both parts and both slots: i = 4 to 7 give
        // effect 1 to slot 0 of parts 1 and 2, then to slot 1 of parts 1 and 2.
        test::SelectLineEffect(k.model, 1 + i % 2, (i / 2) % 2, (i / 4) % test::kLineEffectCount);
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    stop.store(true);
    renderer.join();
    EXPECT_FALSE(unbounded.load());
}

} // namespace
} // namespace corrinv
