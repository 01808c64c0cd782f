// The tension arithmetic both bend editors share: tension and handle level
// both ways, the clamp at 2 ln 99, and the bent segment through the handle.
#include "widgets/curves/BendArithmetic.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Quindel::JuceQuindelLib::BendArithmetic
{
namespace
{
// The expected pairs fit share = 1 / (1 + exp(tension / 2)). A tension of 2 ln 3 gives 1 / (1 + 3)
// = 0.25, and 2 ln 99 gives 1 / 100.
const float kLn3 = std::log(3.0f);

struct ShareCase
{
    float mTension;
    float mShare;
};

TEST(BendArithmeticTest, ATensionPutsItsHandleAtTheShareOfTheWayAndBack)
{
    for (const ShareCase& c : {ShareCase{2.0f * kLn3, 0.25f}, ShareCase{-2.0f * kLn3, 0.75f}, ShareCase{0.0f, 0.5f},
                               ShareCase{kMaxTension, 0.01f}, ShareCase{-kMaxTension, 0.99f}})
    {
        EXPECT_NEAR(ShareOfTension(c.mTension), c.mShare, 1e-6f) << c.mTension;
        EXPECT_NEAR(TensionOfShare(c.mShare), c.mTension, 1e-5f) << c.mShare;
    }
}

// A share of 0 or 1 would need an infinite tension, so it yields the limit with the matching sign,
// as do shares outside that range. Level 150 between 100 and 300 is 50 / 200 = 0.25.
TEST(BendArithmeticTest, AHandleAtEitherLevelGivesTheStrongestBend)
{
    EXPECT_NEAR(kMaxTension, 2.0 * std::log(99.0), 1e-6);
    // Levels 100 (left) and 300 (right): at the left level the share is 0.
    EXPECT_FLOAT_EQ(ShareOfLevel(100.0f, 100.0f, 300.0f), 0.0f);
    EXPECT_FLOAT_EQ(TensionOfShare(ShareOfLevel(100.0f, 100.0f, 300.0f)), kMaxTension);
    EXPECT_NEAR(TensionOfShare(ShareOfLevel(300.0f, 100.0f, 300.0f)), -kMaxTension, 1e-4f);
    EXPECT_FLOAT_EQ(ShareOfLevel(150.0f, 100.0f, 300.0f), 0.25f);
    EXPECT_FLOAT_EQ(TensionOfShare(-1.0f), kMaxTension);
    EXPECT_NEAR(TensionOfShare(2.0f), -kMaxTension, 1e-4f);
}

TEST(BendArithmeticTest, ABentSegmentJoinsItsEndsAndPassesThroughItsHandleAtTheMiddle)
{
    // Covers a straight segment, one so nearly straight that dividing by its curvature would lose
    // precision, and a tension far beyond the limit.
    for (const float tension : {2.0f * kLn3, -2.0f * kLn3, 0.0f, 5.0f, -40.0f, 1e-6f})
    {
        EXPECT_NEAR(BentLevel(100.0, 300.0, tension, 0.0), 100.0, 1e-9) << tension;
        EXPECT_NEAR(BentLevel(100.0, 300.0, tension, 1.0), 300.0, 1e-6) << tension;
        EXPECT_NEAR(BentLevel(100.0, 300.0, tension, 0.5), 100.0 + 200.0 * ShareOfTension(tension), 1e-3) << tension;
    }
    // Fixed numbers, independent of ShareOfTension: 100 + 200 * 0.25 = 150, and 250 for the
    // opposite bend.
    EXPECT_NEAR(BentLevel(100.0, 300.0, 2.0 * kLn3, 0.5), 150.0, 1e-4);
    EXPECT_NEAR(BentLevel(100.0, 300.0, -2.0 * kLn3, 0.5), 250.0, 1e-4);
}
TEST(BendArithmeticTest, AHandleIsCentredWhereItsSegmentPassesAtTheMiddle)
{
    struct Case
    {
        int mY0;
        int mY1;
        float mTension;
        int mHeight;
        int mTop;
    };
    // The top is the level at the middle minus half the height, with fractions dropped: 100.5 - 19
    // = 81.5 gives 81. Swapping the ends and the sign of the tension describes the same middle,
    // about 175.5, so both cases give 158.
    for (const Case& c : {Case{0, 200, 0.0f, 34, 83}, Case{0, 201, 0.0f, 38, 81}, Case{100, 300, 1.0f, 34, 158},
                          Case{300, 100, -1.0f, 34, 158}, Case{100, 300, kMaxTension, 34, 85}})
        EXPECT_EQ(HandleTop(c.mY0, c.mY1, c.mTension, c.mHeight), c.mTop) << c.mY0 << " " << c.mY1 << " " << c.mTension;
}
} // namespace
} // namespace Quindel::JuceQuindelLib::BendArithmetic
