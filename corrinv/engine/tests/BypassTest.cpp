/*
 * Checks that a bypass module copies each connected input to the output of the same index, sample
 * by sample, whatever the connection amounts are. SetUp builds one module and two source ports
 * with different ramps. ProcessModule then gets the connections, the sources and a connection
 * count per input, and the counts decide what is copied.
 */
#include <gtest/gtest.h>

#include "engine/BypassModule.h"
#include "engine/Connection.h"
#include "engine/ModuleContext.h"
#include "engine/ModuleDispatch.h"
#include "engine/ModuleTypes.h"
#include "engine/ParameterState.h"
#include "engine/SignalBufferPool.h"

namespace corrinv
{
namespace
{

class Bypass : public testing::Test
{
protected:
    void SetUp() override
    {
        // The pool goes into the context before InitModule, since the module's outputs are not
        // handed a pool directly as the source ports are.
        context.bufferPool = &pool;
        InitModule(&bypass, kTypeByps, &state, 1, &context);
        for (OutputPort& port : bypass.outputs)
            port.Acquire();
        for (int i = 0; i < 2; ++i)
        {
            sourcesPorts[i].Init(&pool);
            sourcesPorts[i].Acquire();
            for (int s = 0; s < kBlockSize; ++s)
                sourcesPorts[i].Buffer()[s] = 0.1f * static_cast<float>(s + 1) * (i == 0 ? 1.0f : -3.0f);
            sources[i] = &sourcesPorts[i];
        }
        // 7 occurs in neither ramp, so an output that was left alone can be told from one that was
        // written.
        bypass.outputs[1].Fill(7.0f);
        connections[0].amount = 1234;
        connections[1].amount = 0;
    }

    ModuleContext context;
    // Declared before the module and the ports, so it is destroyed after them.
    SignalBufferPool pool;
    ParameterState state;
    BypassModule bypass;
    OutputPort sourcesPorts[2];
    OutputPort* sources[2] = {};
    Connection connections[2];
};

TEST_F(Bypass, HeaderAndOutputs)
{
    EXPECT_EQ(ModuleHeaderType(bypass.header), kTypeByps);
    EXPECT_EQ(ModuleHeaderVoice(bypass.header), 1);
    EXPECT_EQ(GetModuleOutput(&bypass, 2), nullptr);
    ResetModule(&bypass);
    EXPECT_EQ(bypass.header, 0u);
}

TEST_F(Bypass, OnlyInputZeroConnected)
{
    // Source 1 still holds its ramp here; just its count of 0 keeps it out of output 1.
    const int counts[2] = {1, 0};
    ProcessModule(&bypass, connections, sources, counts);
    for (int s = 0; s < kBlockSize; ++s)
    {
        EXPECT_EQ(bypass.outputs[0].Buffer()[s], sourcesPorts[0].Buffer()[s]);
        EXPECT_EQ(bypass.outputs[1].Buffer()[s], 7.0f);
    }
}

TEST_F(Bypass, BothInputsAreCopiedBitExactWhateverTheAmounts)
{
    const int counts[2] = {1, 1};
    ProcessModule(&bypass, connections, sources, counts);
    for (int s = 0; s < kBlockSize; ++s)
    {
        EXPECT_EQ(bypass.outputs[0].Buffer()[s], sourcesPorts[0].Buffer()[s]);
        EXPECT_EQ(bypass.outputs[1].Buffer()[s], sourcesPorts[1].Buffer()[s]);
    }
    ProcessModule(&bypass, nullptr, nullptr, nullptr); // no inputs at all: nothing happens
}

TEST_F(Bypass, ParametersChangeNothing)
{
    // Arbitrary start values that must survive the call.
    float display = 2.0f;
    int unit = 4;
    SetModuleParameterByType(kTypeByps, 16384, 0, &display, &unit, &state, &context);
    EXPECT_EQ(display, 2.0f);
    EXPECT_EQ(unit, 4);
}

} // namespace
} // namespace corrinv
