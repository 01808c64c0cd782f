/*
 * Runs a function generator built from XML and compares the values it produces tick by tick. The
 * tests call timerCallback directly, so no real time passes, and mostly read the result from the
 * first attached parameter. A second attached parameter, when there is one, sets the length of the
 * period. The last part is a table of faulty definitions and the start of the message each must
 * fail with.
 */
#include "AnimationTestSupport.h"

#include "actions/ParameterDrivers/FunctionGenerator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using DeclarativeUI::FunctionAttributes;
using DeclarativeUI::FunctionGenerator;

class FunctionGeneratorTest : public ::testing::Test
{
protected:
    FunctionGeneratorTest()
    {
        mEnv.Declare(1, "out", 0, 0.0f);
        mEnv.Declare(2, "period", 0, 0.0f);
        // Needed by the error table: the third parameter has to exist for the count of parameters
        // to be what fails.
        mEnv.Declare(3, "spare", 0, 0.0f);
    }

    std::unique_ptr<FunctionGenerator> Make(const std::string& attributes, const std::string& children = "")
    {
        const ParsedXml xml("<function-generator title=\"gen\" " + attributes + ">" + children +
                            "</function-generator>");
        return FunctionGenerator::Create(*xml.Root(), "gen", mEnv.mContext);
    }
    // The values the first parameter receives over the ticks.
    std::vector<float> Run(FunctionGenerator& generator, int ticks)
    {
        std::vector<float> values;
        for (int tick = 0; tick < ticks; ++tick)
        {
            // The value is read after the tick, so the first entry is the start of the curve and
            // not the declared 0.
            generator.timerCallback();
            values.push_back(mEnv.Value(1));
        }
        return values;
    }
    static void ExpectValues(const std::vector<float>& actual, const std::vector<float>& expected)
    {
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < actual.size(); ++i)
            EXPECT_NEAR(actual[i], expected[i], 1e-6f) << "tick " << i;
    }

    AnimationEnvironment mEnv;
};

// 100 / 10 gives 10 steps, and both ends are sent, so a period takes 11 ticks: 0 to 1.0 on ticks 0
// to 10. Tick 11 is 0 again, which means the restart is a jump with no tick in between.
TEST_F(FunctionGeneratorTest, LinearRampHasElevenTicksPerPeriod)
{
    auto generator = Make(R"(param="out" function-time="100" increment-time="10" function-type="linear")");
    EXPECT_EQ(generator->GetStepsPerPeriod(), 10);
    EXPECT_EQ(generator->getTimerInterval(), 10);
    ExpectValues(Run(*generator, 13), {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f, 0.0f, 0.1f});
}

// Four steps of 0.25 run from 1 down to 0, five ticks in all, and the sixth tick jumps back to 1.
TEST_F(FunctionGeneratorTest, ReverseRampFallsAndRestartsHigh)
{
    auto generator = Make(R"(param="out" function-time="40" increment-time="10" function-type="linear" reverse="1")");
    ExpectValues(Run(*generator, 7), {1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 1.0f, 0.75f});
}

// The level changes with each tick and not at half of the period, so function-time does not set
// the width of the pulses. The first value is the high one.
TEST_F(FunctionGeneratorTest, SquareAlternatesOnEveryTick)
{
    auto generator = Make(R"(param="out" function-time="30" increment-time="10" function-type="square")");
    ExpectValues(Run(*generator, 9), {1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f});
}

TEST_F(FunctionGeneratorTest, SineStartsMidRangeAndPeaksAQuarterLater)
{
    auto generator = Make(R"(param="out" function-time="80" increment-time="10" function-type="sine" )"
                          R"(min-val="0.2" max-val="0.6")");
    const std::vector<float> values = Run(*generator, 10);
    EXPECT_NEAR(values[0], 0.4f, 1e-6f);
    EXPECT_NEAR(values[2], 0.6f, 1e-6f);
    EXPECT_NEAR(values[6], 0.2f, 1e-6f);
    EXPECT_NEAR(values[8], 0.4f, 1e-6f);
    // The restart value is the middle again.
    EXPECT_NEAR(values[9], 0.4f, 1e-6f);
}

// Unlike "sine", this type does not add the middle of the range: 0.25 to 0.75 gives values from
// -0.5 to 0.5. They are read from the generator itself, so the negative half is checked before any
// parameter is involved.
TEST_F(FunctionGeneratorTest, PureSineSwingsAroundZero)
{
    auto generator = Make(R"(param="out" function-time="40" increment-time="10" function-type="pure-sine" )"
                          R"(min-val="0.25" max-val="0.75")");
    std::vector<float> values;
    for (int tick = 0; tick < 4; ++tick)
    {
        generator->timerCallback();
        values.push_back(generator->GetCurrentValue());
    }
    ExpectValues(values, {0.0f, 0.5f, 0.0f, -0.5f});
}

// The curve rises on each tick but stops short of the top: the last tick of the period gives 1 -
// e^-5, about 0.9933, and not 1.
TEST_F(FunctionGeneratorTest, ExponentialStaysInRange)
{
    auto generator = Make(R"(param="out" function-time="100" increment-time="10" function-type="exponential")");
    const std::vector<float> values = Run(*generator, 11);
    EXPECT_FLOAT_EQ(values[0], 0.0f);
    for (std::size_t i = 1; i < values.size(); ++i)
        EXPECT_GT(values[i], values[i - 1]);
    EXPECT_NEAR(values[10], 1.0f - std::exp(-5.0f), 1e-6f);
}

// The limits are compared without a tolerance, so a value may equal 0.3 or 0.4 but not pass them
// by rounding.
TEST_F(FunctionGeneratorTest, RandomValuesStayInRange)
{
    auto generator = Make(R"(param="out" function-time="100" increment-time="10" function-type="random" )"
                          R"(min-val="0.3" max-val="0.4")");
    for (const float value : Run(*generator, 30))
    {
        EXPECT_GE(value, 0.3f);
        EXPECT_LE(value, 0.4f);
    }
}

// Limits outside 0 to 1 are cut to it without an error: -2 becomes 0 and 3 becomes 1. Without a
// max-time attribute the maximum time is 10000. The attributes can be read without a title or a
// parameter, since no generator is built here.
TEST_F(FunctionGeneratorTest, RangeIsLimitedToZeroOne)
{
    const ParsedXml xml(R"(<function-generator function-time="100" increment-time="10" function-type="sine" )"
                        R"(min-val="-2" max-val="3"/>)");
    const FunctionAttributes attributes = FunctionGenerator::GetFunctionAttributes(*xml.Root(), mEnv.mContext);
    EXPECT_FLOAT_EQ(attributes.mLowValue, 0.0f);
    EXPECT_FLOAT_EQ(attributes.mHighValue, 1.0f);
    EXPECT_EQ(attributes.mMaximumTime, 10000);
    EXPECT_EQ(attributes.mFunctionType, DeclarativeUI::kFunctionSine);
}

// The second parameter runs the period backwards from max-time to the increment: 1010 - 0.5 *
// (1010 - 10) = 510 ms, and 1010 ms at 0. It replaces the function-time of 100. The new value is
// in force after the next tick, with 1010 / 10 = 101 steps.
TEST_F(FunctionGeneratorTest, SecondParameterSetsThePeriod)
{
    mEnv.SetValue(2, 0.5f);
    auto generator = Make(R"(function-time="100" increment-time="10" max-time="1010" function-type="linear")",
                          R"(<multiple_params param="out"/><multiple_params param="period"/>)");
    EXPECT_EQ(generator->GetFunctionTime(), 510);
    mEnv.SetValue(2, 0.0f);
    generator->timerCallback();
    EXPECT_EQ(generator->GetFunctionTime(), 1010);
    EXPECT_EQ(generator->GetStepsPerPeriod(), 101);
}

// At 1 the period shrinks to the increment of 10 ms, which leaves a single step. A ramp of one
// step is just low and high, and the generator switches to the square function, which starts high.
// The linear type from the XML stays overruled as long as the parameter is there.
TEST_F(FunctionGeneratorTest, SecondParameterAtOneBehavesAsSquare)
{
    mEnv.SetValue(2, 1.0f);
    auto generator = Make(R"(function-time="100" increment-time="10" function-type="linear")",
                          R"(<multiple_params param="out"/><multiple_params param="period"/>)");
    ExpectValues(Run(*generator, 6), {1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f});
    EXPECT_EQ(generator->GetEffectiveFunctionType(), DeclarativeUI::kFunctionSquare);
    EXPECT_EQ(generator->GetStepsPerPeriod(), 1);
}

// One faulty definition. The message holds just the start of the expected text, up to the bracket
// where the details begin.
struct GeneratorErrorCase
{
    const char* mName;
    const char* mAttributes;
    const char* mChildren;
    const char* mMessage;
};

// Derives from the fixture to reuse Make and its declared parameters, and adds the table row
// through WithParamInterface.
class FunctionGeneratorErrors : public FunctionGeneratorTest, public ::testing::WithParamInterface<GeneratorErrorCase>
{
};

TEST_P(FunctionGeneratorErrors, FailWithTheirText)
{
    const std::string text = ThrownText([&] { Make(GetParam().mAttributes, GetParam().mChildren); });
    EXPECT_TRUE(StartsWith(text, GetParam().mMessage)) << text;
}

// The rows are otherwise valid, so the named fault is the one reported. HalfPeriodIncrement marks
// the limit: 50 is exactly half of 100 and is already refused, so the increment must be smaller
// than half of function-time. "Sine" fails because type names are case-sensitive, and a min-val
// makes max-val required.
INSTANTIATE_TEST_SUITE_P(
    Table, FunctionGeneratorErrors,
    ::testing::Values(
        GeneratorErrorCase{"NoIncrement", R"(param="out" function-time="100" function-type="linear")", "",
                           "Attribute (increment-time) required not defined("},
        GeneratorErrorCase{"NoFunctionTime", R"(param="out" increment-time="10" function-type="linear")", "",
                           "Attribute (function-time) required not defined("},
        GeneratorErrorCase{"NoType", R"(param="out" function-time="100" increment-time="10")", "",
                           "Attribute (function-type) required not defined("},
        GeneratorErrorCase{"HalfPeriodIncrement",
                           R"(param="out" function-time="100" increment-time="50" function-type="linear")", "",
                           "Invalid increment time for this action("},
        GeneratorErrorCase{"ZeroIncrement",
                           R"(param="out" function-time="100" increment-time="0" function-type="linear")", "",
                           "Invalid increment time for this action("},
        GeneratorErrorCase{"NegativeIncrement",
                           R"(param="out" function-time="100" increment-time="-5" function-type="linear")", "",
                           "Invalid increment time for this action("},
        GeneratorErrorCase{"UnknownType", R"(param="out" function-time="100" increment-time="10" function-type="Sine")",
                           "", "Invalid function type : Sine("},
        GeneratorErrorCase{"InvertedRange",
                           R"(param="out" function-time="100" increment-time="10" function-type="sine" )"
                           R"(min-val="0.8" max-val="0.2")",
                           "", "Invalid range : min is higher than max("},
        GeneratorErrorCase{"MinWithoutMax",
                           R"(param="out" function-time="100" increment-time="10" function-type="sine" min-val="0.8")",
                           "", "Attribute (max-val) required not defined("},
        GeneratorErrorCase{"ThreeParameters", R"(function-time="100" increment-time="10" function-type="sine")",
                           R"(<multiple_params param="out"/><multiple_params param="period"/>)"
                           R"(<multiple_params param="spare"/>)",
                           "Too many parameters attached to this function, only 2 parameters can be used("},
        GeneratorErrorCase{"NoParameter", R"(function-time="100" increment-time="10" function-type="sine")", "",
                           "No parameter passed to component: gen("}),
    [](const ::testing::TestParamInfo<GeneratorErrorCase>& info) { return std::string(info.param.mName); });
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
