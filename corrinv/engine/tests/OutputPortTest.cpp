/*
 * Checks output ports and the dispatch functions that act on modules of any type. A signal port
 * takes a buffer from the shared pool at its first Acquire and returns it at the last Release or
 * at a Reset, while a control port holds a value and never a buffer. InitModule writes the type
 * into the object, and the later calls for outputs, processing and reset go by that stored type,
 * so it has to come first.
 */
#include <gtest/gtest.h>

#include "engine/ModuleContext.h"
#include "engine/ModuleDispatch.h"
#include "engine/ModuleTypes.h"
#include "engine/OutputPort.h"
#include "engine/ParameterState.h"
#include "engine/PlaceholderModules.h"
#include "engine/SignalBufferPool.h"

namespace corrinv
{
namespace
{

TEST(OutputPort, SignalOutputStateWord)
{
    SignalBufferPool pool;
    OutputPort port;
    port.Init(&pool);
    // The buffer number starts at bit 12, and 0xFFFF there means that the port has no buffer. The
    // whole word is 0x0FFFF015.
    EXPECT_EQ(port.StateWord(), 5u | (1u << 4) | (0xFFFFu << 12));
    port.Acquire();
    EXPECT_EQ(port.BufferNumber(), 0u);
    EXPECT_EQ(port.ReferenceCount(), 1);
    port.Fill(0.5f);
    EXPECT_FALSE(port.IsSilent());
    EXPECT_EQ(port.Buffer()[31], 0.5f);
    // The count is now 2, so the first Release keeps the buffer and only the second gives it back
    // to the pool.
    port.Acquire();
    port.Release();
    EXPECT_NE(port.Buffer(), nullptr);
    port.Release();
    EXPECT_EQ(port.Buffer(), nullptr);
    EXPECT_EQ(port.BufferNumber(), 0xFFFFu);
    EXPECT_EQ(pool.FreeCount(), 256);
}

TEST(OutputPort, ControlReferenceCountSaturatesWithoutTouchingOtherBits)
{
    OutputPort port;
    port.InitControl();
    port.SetValue(0.25f);
    for (int i = 0; i < 1000; ++i)
        port.AddRef();
    // At the limit the true number of users is lost: 1000 references look like 127. Counting down
    // from there could reach 0 while users remain, so only Reset clears it.
    EXPECT_EQ(port.ReferenceCount(), 127);
    EXPECT_EQ(port.Kind(), 0);
    EXPECT_EQ(port.BufferNumber(), 0u);
    EXPECT_EQ(port.Buffer(), nullptr);
    port.DropRef();
    EXPECT_EQ(port.ReferenceCount(), 127); // a saturated count keeps its consumers
    EXPECT_EQ(port.Value(), 0.25f);
    port.Reset();
    EXPECT_EQ(port.ReferenceCount(), 0);
    // Dropping a reference at 0 stays at 0 and does not wrap round to a large count.
    port.DropRef();
    EXPECT_EQ(port.ReferenceCount(), 0);
}

TEST(PlaceholderModules, FkSrHasEightSignalOutputsAndNoOthers)
{
    ModuleContext context;
    SignalBufferPool pool;
    context.bufferPool = &pool;
    FkSrModule source;
    ParameterState state;
    InitModule(&source, kTypeFkSr, &state, 0, &context);
    // The header holds the type shifted left by three bits: 58 x 8 = 464 = 0x1D0.
    EXPECT_EQ(source.header, 0x1D0u);
    for (int n = 0; n < 8; ++n)
    {
        ASSERT_NE(GetModuleOutput(&source, n), nullptr);
        EXPECT_TRUE(GetModuleOutput(&source, n)->IsSignal());
        EXPECT_EQ(GetModuleOutput(&source, n)->Buffer(), nullptr); // nothing acquired it
    }
    EXPECT_EQ(GetModuleOutput(&source, 8), nullptr);
    EXPECT_EQ(GetModuleOutput(&source, 15), nullptr);
    GetModuleOutput(&source, 2)->Acquire();
    EXPECT_EQ(pool.FreeCount(), 255);
    // Reset also returns the buffer that was acquired on output 2 from outside the module.
    ResetModule(&source);
    EXPECT_EQ(source.header, 0u);
    EXPECT_EQ(pool.FreeCount(), 256);
}

TEST(PlaceholderModules, SettingParametersLeavesDisplayAndUnit)
{
    ParameterState state;
    for (int type : {int(kTypeFkSr), int(kTypeFkDs), 11, 0, 63})
    {
        // 1.5 and 7 are arbitrary marks: finding them unchanged shows that the call wrote to
        // neither.
        float display = 1.5f;
        int unit = 7;
        SetModuleParameterByType(type, 1234, 0, &display, &unit, &state, nullptr);
        EXPECT_EQ(display, 1.5f) << type;
        EXPECT_EQ(unit, 7) << type;
    }
}

TEST(ModuleDispatch, ObjectsOfTypesWithoutBehaviourAreTypeZero)
{
    alignas(16) unsigned char slot[256];
    // The slot is filled with a non-zero pattern so that a type of 0 can only have been written by
    // InitModule. Processing and resetting such an object must then be harmless.
    std::fill(std::begin(slot), std::end(slot), 0xAB);
    ModuleContext context;
    InitModule(slot, 11, nullptr, 3, &context);
    EXPECT_EQ(ModuleObjectType(slot), 0);
    EXPECT_EQ(GetModuleOutput(slot, 0), nullptr);
    ProcessModule(slot, nullptr, nullptr, nullptr);
    ResetModule(slot);
    EXPECT_EQ(GetModuleOutput(nullptr, 0), nullptr);
}

} // namespace
} // namespace corrinv
