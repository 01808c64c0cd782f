/*
 * Checks the easing curves and the lookup that turns a curve name into its index. Names go through
 * GetEasingIndex and the index goes to Ease, so the parameterised cases test both together. The
 * remaining tests pin the order of the indices and the linear fallback.
 */
#include "DeclarativeUI/Animations/Easing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
namespace
{
struct EasingCase
{
    std::string mName;
    // The curve at 0.25, 0.5 and 0.75.
    float mQuarter;
    float mHalf;
    float mThreeQuarters;
};

class EasingCurves : public ::testing::TestWithParam<EasingCase>
{
};

// An unknown name would ease linearly, so a misspelt row of a non-linear curve fails at the
// quarter point instead of passing unnoticed.
TEST_P(EasingCurves, NamedCurveHasItsValuesAndEnds)
{
    const EasingCase& c = GetParam();
    const std::int32_t index = GetEasingIndex(c.mName);
    EXPECT_FLOAT_EQ(Ease(0.0f, index), 0.0f);
    EXPECT_FLOAT_EQ(Ease(0.25f, index), c.mQuarter);
    EXPECT_FLOAT_EQ(Ease(0.5f, index), c.mHalf);
    EXPECT_FLOAT_EQ(Ease(0.75f, index), c.mThreeQuarters);
    EXPECT_FLOAT_EQ(Ease(1.0f, index), 1.0f);
}

// Quarter points raised to whole powers are exact in binary. An Out curve is its In curve turned
// round: OutCubic at 0.25 is 1 - 0.75^3 = 0.578125. An InOut curve runs the In curve at double
// speed and half height: InOutQuad at 0.25 is 0.5 * 0.5^2 = 0.125. The names become test name
// suffixes, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(AllThirteen, EasingCurves,
                         ::testing::Values(EasingCase{"Linear", 0.25f, 0.5f, 0.75f},
                                           EasingCase{"InQuad", 0.0625f, 0.25f, 0.5625f},
                                           EasingCase{"OutQuad", 0.4375f, 0.75f, 0.9375f},
                                           EasingCase{"InOutQuad", 0.125f, 0.5f, 0.875f},
                                           EasingCase{"InCubic", 0.015625f, 0.125f, 0.421875f},
                                           EasingCase{"OutCubic", 0.578125f, 0.875f, 0.984375f},
                                           EasingCase{"InOutCubic", 0.0625f, 0.5f, 0.9375f},
                                           EasingCase{"InQuart", 0.00390625f, 0.0625f, 0.31640625f},
                                           EasingCase{"OutQuart", 0.68359375f, 0.9375f, 0.99609375f},
                                           EasingCase{"InOutQuart", 0.03125f, 0.5f, 0.96875f},
                                           EasingCase{"InQuint", 0.0009765625f, 0.03125f, 0.2373046875f},
                                           EasingCase{"OutQuint", 0.7626953125f, 0.96875f, 0.9990234375f},
                                           EasingCase{"InOutQuint", 0.015625f, 0.5f, 0.984375f}),
                         [](const ::testing::TestParamInfo<EasingCase>& info) { return info.param.mName; });

// Inserting or moving a curve shifts the indices after it and fails here.
TEST(EasingNames, IndicesFollowTheTableOrder)
{
    const std::vector<std::string> names = {"Linear",   "InQuad",     "OutQuad",   "InOutQuad", "InCubic",
                                            "OutCubic", "InOutCubic", "InQuart",   "OutQuart",  "InOutQuart",
                                            "InQuint",  "OutQuint",   "InOutQuint"};
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(GetEasingIndex(names[i]), static_cast<std::int32_t>(i)) << names[i];
}

// The match is exact: a trailing space is enough to lose the curve, and the caller gets linear
// instead of an error.
TEST(EasingNames, CaseMattersAndUnknownNamesAreLinear)
{
    EXPECT_EQ(GetEasingIndex("inquad"), kEaseLinear);
    EXPECT_EQ(GetEasingIndex("INQUAD"), kEaseLinear);
    EXPECT_EQ(GetEasingIndex("InQuad "), kEaseLinear);
    EXPECT_EQ(GetEasingIndex(""), kEaseLinear);
}

// The two indices lie just below and just past the valid range. Both return the input unchanged,
// where InQuad would give 0.09.
TEST(EasingNames, IndexOutsideTheTableEasesLinearly)
{
    EXPECT_FLOAT_EQ(Ease(0.3f, -1), 0.3f);
    EXPECT_FLOAT_EQ(Ease(0.3f, kEasingCount), 0.3f);
}
} // namespace
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
