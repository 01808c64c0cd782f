/*
 * Exercises the base converter's two setters for normalized parameter values.
 * TrySetNormalizedValue reports whether it stored the value and is run over a table of edge
 * values; SetNormalizedValue throws for a value out of range. Both tests start capturing the
 * standard output before the call, because the printed message is part of the result they check.
 */
#include "TestConverter.h"

#include <cmath>
#include <limits>

using namespace Quindel;
using Quindel::Testing::ConverterTest;
using Quindel::Testing::CoutCapture;

namespace
{
struct ValueCase
{
    const char* mLabel;
    float mValue;
    bool mStored;
    // Empty means nothing may be printed; otherwise the text must appear exactly once.
    std::string mMessage;
};

void PrintTo(const ValueCase& c, std::ostream* os)
{
    *os << c.mLabel;
}

class ConverterNormalizedValue : public ConverterTest, public ::testing::WithParamInterface<ValueCase>
{
};

// The search resumes one character after each hit, so overlapping hits count too.
std::size_t CountOf(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}
} // namespace

TEST_P(ConverterNormalizedValue, StoresOnlyValuesBetweenZeroAndOne)
{
    const ValueCase& c = GetParam();
    CoutCapture log;
    EXPECT_EQ(c.mStored, mConverter.TrySetNormalizedValue("P", c.mValue));
    const auto& values = mConverter.Preset().mParamValues;
    if (c.mStored)
    {
        ASSERT_EQ(1u, values.count("P"));
        // NaN counts as stored, but as 0. -0.0f compares equal to 0.0f, so its sign is not
        // checked.
        EXPECT_EQ(std::isnan(c.mValue) ? 0.0f : c.mValue, values.at("P"));
    }
    else
    {
        EXPECT_EQ(0u, values.count("P"));
    }
    if (c.mMessage.empty())
        EXPECT_EQ("", log.Text());
    else
        EXPECT_EQ(1u, CountOf(log.Text(), c.mMessage)) << log.Text();
}

// 1.0000001f is above 1 but prints as 1.000000 with six decimals, so the message shows a number
// that looks legal.
INSTANTIATE_TEST_SUITE_P(
    Table, ConverterNormalizedValue,
    ::testing::Values(ValueCase{"Zero", 0.0f, true, ""}, ValueCase{"One", 1.0f, true, ""},
                      ValueCase{"NegativeZero", -0.0f, true, ""},
                      ValueCase{"AboveOne", 1.0000001f, false,
                                "Trying to set value 1.000000 for param P which is not between 0 and 1"},
                      ValueCase{"BelowZero", -0.000001f, false,
                                "Trying to set value -0.000001 for param P which is not between 0 and 1"},
                      ValueCase{"NaN", std::numeric_limits<float>::quiet_NaN(), true, "Param P is NaN "}),
    [](const auto& info) { return std::string(info.param.mLabel); });

TEST_F(ConverterTest, SetNormalizedValueThrowsAfterLoggingOnce)
{
    const std::string message = "Trying to set value 2.000000 for param P which is not between 0 and 1";
    CoutCapture log;
    try
    {
        mConverter.SetNormalizedValue("P", 2.0f);
        FAIL() << "no exception";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_EQ(message, error.what());
    }
    EXPECT_EQ(1u, CountOf(log.Text(), message));
    // The throw leaves the converter usable: a later value in range is stored.
    mConverter.SetNormalizedValue("Q", 0.25f);
    EXPECT_FLOAT_EQ(0.25f, mConverter.Preset().mParamValues.at("Q"));
}
