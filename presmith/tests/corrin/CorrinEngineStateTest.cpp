/*
 * Checks the engine state byte by byte and the value conversions by parameter index. The state is
 * built from fixture chunks, then stamped with a version and compared by its first four bytes. The
 * value tests need no state: index and value go in, the converted value comes out.
 */
#include "Converters/Corrin/CorrinEngineState.h"
#include "Converters/Corrin/CorrinValueTransforms.h"

#include "CorrinFixtures.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace CorrinFixtures;
using namespace Quindel::CorrinValueTransforms;

// The payloads 1, 2 and 3 differ so that swapped sections show up, as both programs share the id
// "prog".
TEST(CorrinEngineState, SectionsAreMultiThenPartTwoThenPartOne)
{
    const Bytes multi = Chunk("mult", {1});
    const Bytes program2 = Chunk("prog", {2});
    const Bytes program1 = Chunk("prog", {3});
    EXPECT_EQ(Quindel::BuildEngineState(multi, program2, program1),
              Concat({Int32(0), Tag("MultiFakePresetID"), multi, Int32(0), Tag("LowerFakePresetID"), program2, Int32(0),
                      Tag("UpperFakePresetID"), program1, Int32(0)}));
}

TEST(CorrinEngineState, AStampReplacesOnlyTheVersionWord)
{
    const Bytes state = Quindel::BuildEngineState(Chunk("mult", {1}), {}, {});
    const Bytes stamped = Quindel::StampEngineState(state, 3);
    // The version is stored as a float: a stamp of 3 gives the bytes of 3.0f, not those of the
    // integer 3.
    const float three = 3.0f;
    Bytes expected = state;
    std::memcpy(expected.data(), &three, 4);
    EXPECT_EQ(stamped, expected);

    EXPECT_TRUE(Quindel::HasVersionWordOf(stamped, stamped));
    // Four bytes are enough for a match, and an unstamped state starts with a zero word. Empty and
    // three-byte inputs below do not match.
    EXPECT_TRUE(Quindel::HasVersionWordOf(Int32(0), state));
    EXPECT_FALSE(Quindel::HasVersionWordOf(state, stamped));
    EXPECT_FALSE(Quindel::HasVersionWordOf(Quindel::StampEngineState(state, 4), stamped));
    EXPECT_FALSE(Quindel::HasVersionWordOf({}, state));
    EXPECT_FALSE(Quindel::HasVersionWordOf({0, 0, 0}, state));
}

TEST(CorrinValueTransforms, ProgramValuesByIndex)
{
    struct Case
    {
        uint32_t index;
        float in;
        float out;
    };
    // Part 2's indices lie 361 above part 1's: 328 + 361 = 689 and 579 + 361 = 940. Inputs such as
    // 4.5f / 129 sit in the middle of one of 129 equal slots, so float rounding cannot push them
    // into the next. Slot 3 comes back unchanged.
    const Case cases[] = {
        {328, 0.49f, 0.0f},
        {328, 0.5f, 1.0f},
        {438, 0.7f, 1.0f},
        {331, 0.7f, 0.7f}, // 331 is no switch
        {689, 0.7f, 0.7f}, // part 2's 328
        {579, 0.0f, -0.33333334f},
        {579, 0.2f, 0.0f},
        {579, 0.99f, 1.0f},
        {940, 1.0f, 1.0f},
        {579, 1.5f, 1.0f},
        {579, -2.0f, -0.33333334f},
        {581, 2.5f / 129, 0.0f},
        {581, 4.5f / 129, 0.1f},
        {942, 48.5f / 129, 0.8f},
        {581, 128.5f / 129, 1.0f},
        {581, 3.5f / 129, 3.5f / 129},
        {581, 2.0f, 1.0f},
        {10, 1.7f, 1.7f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(TransformProgramValue(c.index, c.in), c.out) << c.index << " " << c.in;
}

TEST(CorrinValueTransforms, MultiSwitchesSnap)
{
    EXPECT_EQ(TransformMultiValue(981, 0.49f), 0.0f);
    EXPECT_EQ(TransformMultiValue(1009, 0.5f), 1.0f);
    EXPECT_EQ(TransformMultiValue(982, 0.49f), 0.49f);
}
