#include "EffectMapperRig.h"

#include "engine/tests/DefaultProgramKernel.h"
#include "engine/tests/SignalAnalysis.h"

#include <cmath>

namespace Quindel::Processor
{
namespace
{

constexpr double kSampleRate = 44100.0;

// A note sounding through the engine while the table changes part 1's second line-effect slot
// (between the low-pass filter and the amplifier).
class EffectSelectorMapperSoundTest : public corrinv::test::DefaultProgramKernel
{
protected:
    // The fourth harmonic's energy over the eighth's, for a new note 60 (voices are wired
    // when they start).
    double FourthOverEighth()
    {
        kernel.HandleNote(0x90, 60, 100);
        Render(40);
        const std::vector<float> held = Render(1378);
        kernel.HandleNote(0x80, 60, 0);
        Render(400);
        EXPECT_GT(corrinv::test::Peak(held), 1e-3);
        return corrinv::test::BandEnergy(held, kSampleRate, 1035.0, 1065.0) /
               corrinv::test::BandEnergy(held, kSampleRate, 2075.0, 2125.0);
    }
    void Set(int slotRelative, float value) { table.SetValue(LineEffectTableIndex(slotRelative, 1, 0), value); }

    effects_test::EffectTable table{&model, nullptr};
};

TEST_F(EffectSelectorMapperSoundTest, EqualiserPeakChosenThroughTheTableShowsInTheSpectrum)
{
    const double direct = FourthOverEighth();

    Set(kLineEffectType, 0.6f);
    Set(48, 1.0f);            // fully wet
    Set(53, 6585 / 16384.0f); // peak 1 at 1048 Hz, the fourth harmonic
    Set(55, 1.0f);            // +20 dB
    Set(57, 0.5f);            // Q 6: an octave above it is hardly raised
    Set(336, 1.0f);           // peak 1 on
    const double boosted = FourthOverEighth();

    // Back to the direct connection: the equaliser is out of the path again.
    Set(kLineEffectType, 0.0f);
    const double directAgain = FourthOverEighth();

    // The peak raises the fourth harmonic's energy about fortyfold against the eighth's.
    EXPECT_GT(boosted / direct, 20.0);
    EXPECT_NEAR(directAgain / direct, 1.0, 0.05);
}

} // namespace
} // namespace Quindel::Processor
