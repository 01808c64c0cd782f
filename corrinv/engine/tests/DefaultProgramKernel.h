#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "engine/CorrinVKernel.h"
#include "engine/program/CorrinKernelProgram.h"

namespace corrinv::test
{

// The kernel started by the program model, as the processor starts it: the default program
// makes a note sound without any other set-up.
class DefaultProgramKernel : public testing::Test
{
protected:
    void SetUp() override
    {
        kernel.Initialize();
        model.Initialize();
        Render(1);
    }
    void TearDown() override { kernel.Terminate(); }

    // The left output of the given number of 32-frame blocks.
    std::vector<float> Render(int blocks)
    {
        std::vector<float> samples;
        for (int b = 0; b < blocks; ++b)
        {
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

} // namespace corrinv::test
