#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "SignalAnalysis.h"
#include "engine/CorrinVKernel.h"
#include "engine/program/CorrinKernelProgram.h"

namespace corrinv {
namespace {

using test::Peak;

// The kernel started by the program model, as the processor starts it: the
// default program must make a note sound without any other set-up.
class DefaultProgramSounds : public testing::Test {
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

    CorrinVKernel kernel;
    CorrinKernelProgram model{&kernel};
};

TEST_F(DefaultProgramSounds, Note60SoundsAbout262HzNote72AnOctaveAboveThenSilence)
{
    EXPECT_EQ(Peak(Render(8)), 0.0);
    kernel.HandleNote(0x90, 60, 100);
    Render(40);
    const std::vector<float> c4 = Render(64);
    ASSERT_GT(Peak(c4), 1e-3);
    const double period60 = test::AutocorrelationPeriod(c4, 120, 220);
    EXPECT_NEAR(44100.0 / period60, 262.0, 3.0);
    kernel.HandleNote(0x80, 60, 0);
    Render(400);
    EXPECT_EQ(Peak(Render(8)), 0.0);

    kernel.HandleNote(0x90, 72, 100);
    Render(40);
    const std::vector<float> c5 = Render(64);
    const double period72 = test::AutocorrelationPeriod(c5, 60, 110);
    EXPECT_NEAR(period60 / period72, 2.0, 0.04);
}

} // namespace
} // namespace corrinv
