/*
 * Checks how ParamRange::Map turns a file value into a normalised one and what it prints on the
 * way. A case list covers kinds, clamping and messages, with standard output captured around the
 * call; two more tests cover repeated table names and NaN.
 */
#include "Converters/Folder/ParamRange.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace Quindel
{
namespace
{
struct MapCase
{
    ParamRange range;
    float input;
    float expected;
    const char* message; // "" when nothing is printed
};

class ParamRangeMapTest : public ::testing::TestWithParam<MapCase>
{
};

TEST_P(ParamRangeMapTest, MapsAndReports)
{
    const MapCase& c = GetParam();
    ::testing::internal::CaptureStdout();
    const float result = c.range.Map(c.input);
    // The capture ends before the checks, so a failure report is not swallowed.
    const std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_FLOAT_EQ(result, c.expected);
    EXPECT_EQ(printed, std::string(c.message).empty() ? std::string() : std::string(c.message) + "\n");
}

const char* const kLinear = "Error: parameter is out of bounds";
const char* const kStepped = "Error: discrete parameter is out of bounds";

INSTANTIATE_TEST_SUITE_P(
    Kinds, ParamRangeMapTest,
    ::testing::Values(
        // stepped, n = 3
        MapCase{{0, 2, 2, false}, 0.5f, 0.5f, ""}, MapCase{{0, 2, 2, false}, 0.9f, 1.0f, ""},
        MapCase{{0, 2, 2, false}, 1.0f, 1.0f, ""}, MapCase{{0, 2, 2, false}, 1.1f, 1.0f, kStepped},
        MapCase{{0, 2, 2, true}, 1.1f, 1.0f, kStepped}, MapCase{{0, 2, 2, false}, -0.5f, -1.0f, ""},
        // linear
        MapCase{{0, 35, 1, false}, 7.0f, 0.2f, ""}, MapCase{{0, 35, 1, false}, 40.0f, 1.0f, kLinear},
        MapCase{{0, 35, 1, true}, 40.0f, 1.0f, ""}, MapCase{{0, 35, 1, false}, -42.0f, 0.0f, kLinear},
        MapCase{{-1, 1, 4, false}, -1.0f, 0.0f, ""}, MapCase{{-1, 1, 4, false}, 0.0f, 0.5f, ""},
        MapCase{{-1, 1, 4, false}, 1.0f, 1.0f, ""}, MapCase{{0, 1, 5, true}, 0.25f, 0.25f, ""},
        // kind 3: ends included, bound n / (n - 1)
        MapCase{{32, 127, 3, false}, 0.5f, 47.0f / 95.0f, ""}, MapCase{{32, 127, 3, false}, 1.01f, 1.0f, ""},
        MapCase{{32, 127, 3, false}, 1.02f, 1.0f, kStepped},
        // automatic: a fraction is a step, an index is linear
        MapCase{{0, 2, 0, false}, 1.0f, 0.5f, ""}, MapCase{{0, 2, 0, false}, 0.5f, 0.5f, ""},
        MapCase{{0, 2, 0, false}, 0.9f, 1.0f, ""}, MapCase{{0, 2, 0, false}, 1.1f, 1.0f, kStepped},
        MapCase{{0, 2, 0, false}, 2.0f, 1.0f, ""}, MapCase{{0, 9, 0, false}, -1.0f, 0.0f, kLinear},
        // any further kind is stepped
        MapCase{{0, 2, 7, false}, 0.5f, 0.5f, ""}));

// The later row is dropped whole, so max stays 3 instead of 9.
TEST(ParamRangeTableTest, FirstRowOfARepeatedNameCounts)
{
    const ParamRangeTable table = MakeParamRangeTable({{"A", {0, 3, 1, false}}, {"A", {0, 9, 2, true}}});
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table.at("A").max, 3);
}

// NaN equals nothing, so the float comparison of the case list could not check it.
TEST(ParamRangeMapNaNTest, AutomaticKindTakesNaNAsLinear)
{
    EXPECT_TRUE(std::isnan(ParamRange{0, 2, 0, true}.Map(std::nanf(""))));
}
} // namespace
} // namespace Quindel
