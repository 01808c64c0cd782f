#include "EffectMapperRig.h"

#include "engine/CorrinVKernel.h"
#include "engine/tests/SignalAnalysis.h"

#include <cmath>

namespace Quindel::Processor {
namespace {

constexpr double kSampleRate = 44100.0;
constexpr double kPi = 3.14159265358979323846;

// Energy of the Hann-windowed spectrum between two frequencies, bin by bin (Goertzel). The
// two detuned oscillators give two close lines per harmonic; summing the band makes the
// measure independent of their phases.
double BandEnergy(const std::vector<float>& x, double low, double high)
{
    const size_t n = x.size();
    std::vector<double> windowed(n);
    for (size_t i = 0; i < n; ++i)
        windowed[i] = x[i] * (0.5 - 0.5 * std::cos(2.0 * kPi * static_cast<double>(i) / static_cast<double>(n - 1)));
    double energy = 0.0;
    const double binWidth = kSampleRate / static_cast<double>(n);
    for (auto k = static_cast<size_t>(std::ceil(low / binWidth)); static_cast<double>(k) * binWidth <= high; ++k) {
        const double coefficient = 2.0 * std::cos(2.0 * kPi * static_cast<double>(k) / static_cast<double>(n));
        double s1 = 0.0, s2 = 0.0;
        for (double v : windowed) {
            const double s = v + coefficient * s1 - s2;
            s2 = s1;
            s1 = s;
        }
        energy += s1 * s1 + s2 * s2 - coefficient * s1 * s2;
    }
    return energy;
}

// A note sounding through the engine while the table changes part 1's second line-effect slot
// (between the low-pass filter and the amplifier).
class EffectSelectorMapperSoundTest : public testing::Test {
protected:
    void SetUp() override
    {
        kernel.Initialize();
        model.Initialize();
        Render(1);
    }
    void TearDown() override { kernel.Terminate(); }

    std::vector<float> Render(int blocks)
    {
        std::vector<float> samples;
        for (int b = 0; b < blocks; ++b) {
            float left[32] = {}, right[32] = {};
            float* outputs[2] = {left, right};
            kernel.Process(nullptr, 0, 2, outputs, 32);
            samples.insert(samples.end(), left, left + 32);
        }
        return samples;
    }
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
        return BandEnergy(held, 1035.0, 1065.0) / BandEnergy(held, 2075.0, 2125.0);
    }
    void Set(int slotRelative, float value) { table.SetValue(LineEffectTableIndex(slotRelative, 1, 0), value); }

    corrinv::CorrinVKernel kernel;
    corrinv::CorrinKernelProgram model{&kernel};
    effects_test::EffectTable table{&model, nullptr};
};

TEST_F(EffectSelectorMapperSoundTest, EqualiserPeakChosenThroughTheTableShowsInTheSpectrum)
{
    const double direct = FourthOverEighth();

    Set(kLineEffectType, 0.6f);
    Set(48, 1.0f);             // fully wet
    Set(53, 6585 / 16384.0f);  // peak 1 at 1048 Hz, the fourth harmonic
    Set(55, 1.0f);             // +20 dB
    Set(57, 0.5f);             // Q 6: an octave above it is hardly raised
    Set(336, 1.0f);            // peak 1 on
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
