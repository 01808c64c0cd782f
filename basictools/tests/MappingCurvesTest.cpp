/*
 * Checks the curves that tags select: their values in both directions, their symmetry, the sharing
 * of one object per tag, and the errors for bad tags. Curves are obtained through
 * GetPotardMapping, whose cache lasts for the whole process, so tests that use the same tag also
 * use the same object. Further tests call the two tag-reading functions directly, without making a
 * curve.
 */
#include "CurveTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

using namespace Quindel;
using namespace Quindel::MappingTools;
using namespace Quindel::MappingTools::Testing;

namespace
{
// The end of an exception text for the given line, closing parenthesis included.
std::string Suffix(int line)
{
    return "::Line " + std::to_string(line) + ")";
}

// The final '(' is the one that opens the place, so a match also proves that nothing stands
// between the list of types and the place.
const char* const kMalformedTail =
    " - Expected: Type(Order,Center), where order is a float and type can be X,InvX,Exp,BipolarExp,BipolarX(";
} // namespace

// The bipolar rows bend each half on its own. BipolarX(2) at 0.25 is halfway to the centre: 0.5 -
// 0.5 * 0.5^2 = 0.375. With centre 0.25, the position 0.625 leaves half of the upper part: 1 -
// 0.75 * 0.5^2 = 0.8125. The tolerance grows with the expected value, so 40000 may be off by 0.4.
TEST(MappingCurves, MapValuesOfEveryCurveType)
{
    const float e3 = std::exp(3.0f);
    ExpectCurveValues(
        {
            {"X(2)", 0.5f, 0.25f},
            {"X(2)junk", 0.5f, 0.25f}, // inner text "2)jun" reads as 2
            {"X", 0.3f, 0.3f},
            {"linear(5)", 0.3f, 0.3f}, // order forced to 1
            {"linear", 0.7f, 0.7f},
            {"InvX(2)", 0.5f, 0.75f},
            {"Exp(3)", 0.0f, 0.0f},
            {"Exp(3)", 1.0f, 1.0f},
            {"Exp(3)", 0.5f, (std::exp(1.5f) - 1.0f) / (e3 - 1.0f)},
            {"BipolarExp(4)", 0.0f, 0.0f},
            {"BipolarExp(4)", 0.5f, 0.5f},
            {"BipolarExp(4)", 1.0f, 1.0f},
            {"BipolarExp(4)", 0.75f, (std::exp(2.0f) - 1.0f) / (std::exp(4.0f) - 1.0f) * 0.5f + 0.5f},
            {"BipolarX(2)", 0.25f, 0.375f},
            {"BipolarX(2)", 0.75f, 0.625f},
            {"BipolarX(2)", 0.5f, 0.5f},
            {"BipolarX(3)", 0.25f, 0.4375f},
            {"BipolarX(3)", 0.75f, 0.5625f},
            {"BipolarVariableCenterInvPow(2,0.25)", 0.25f, 0.25f},
            {"BipolarVariableCenterInvPow(2,0.25)", 0.125f, 0.0625f},
            {"BipolarVariableCenterInvPow(2,0.25)", 0.625f, 0.8125f},
            {"BipolarVariableCenterInvPow(2)", 0.25f, 0.125f}, // centre 0.5
            {"BipolarVariableCenterInvPow(2)", 0.75f, 0.875f},
            {"PotA(xyz)", 0.0f, 0.0f},
            {"PotA", 0.5f, 0.1f},
            {"PotA", 1.0f, 1.0f},
            {"EnveloppeTime", 0.0f, 11.0f},
            {"EnveloppeTime", 1.0f, 40000.0f},
            {"EnveloppeTime", 0.025f, 16.5f},
            {"EnveloppeTime", -1.0f, 11.0f},
            {"EnveloppeTime", 0.5f, 1524.0f},
            {"MixerTime", 1.0f / 9.0f, 57.0f},
            {"MixerTime", 2.0f, 40525.0f},
            {"MixerTime", 0.5f, 1168.0f},
            {"MixerTime(whatever)", 0.0f, 0.0f},
        },
        Direction::Map, 1e-5f);
}

// Mostly the rows of the Map test turned round: X(2) takes 0.5 to 0.25, so 0.25 must come back as
// 0.5.
TEST(MappingCurves, UnmapValuesOfEveryCurveType)
{
    ExpectCurveValues(
        {
            {"X(2)", 0.25f, 0.5f},
            {"X(0.5)", 0.5f, 0.25f},
            {"linear(5)", 0.7f, 0.7f},
            {"InvX(2)", 0.75f, 0.5f},
            {"Exp(3)", 0.0f, 0.0f},
            {"Exp(3)", 1.0f, 1.0f},
            {"BipolarExp(4)", 0.5f, 0.5f},
            {"BipolarX(2)", 0.375f, 0.25f},
            {"BipolarX(2)", 0.625f, 0.75f},
            {"BipolarX(3)", 0.4375f, 0.25f},
            {"BipolarVariableCenterInvPow(2,0.25)", 0.0625f, 0.125f},
            {"BipolarVariableCenterInvPow(2,0.25)", 0.8125f, 0.625f},
            // Curves without an inverse answer 0.
            {"PotA", 0.3f, 0.0f},
            {"EnveloppeTime", 1000.0f, 0.0f},
            {"MixerTime", 57.0f, 0.0f},
        },
        Direction::Unmap, 1e-5f);
}

// Positions up to 0.5 are enough, since each is paired with its mirror image: BipolarX(2) gives
// 0.375 at 0.25 and 0.625 at 0.75, which add up to 1.
TEST(MappingCurves, BipolarCurvesArePointSymmetricAroundTheCentre)
{
    for (const char* tag : {"BipolarExp(4)", "BipolarX(2)", "BipolarX(3)"})
    {
        const IPotardMapping* curve = GetPotardMapping(tag);
        for (int i = 0; i <= 50; ++i)
        {
            const float x = i / 100.0f;
            EXPECT_NEAR(curve->Map(x) + curve->Map(1.0f - x), 1.0f, 1e-5f) << tag << " at " << x;
        }
    }
}

TEST(MappingCurves, UnmapInvertsMapAcrossTheRange)
{
    // Float curves lose digits where they are flat (InvX(3) near 1), hence the tolerance.
    for (const char* tag :
         {"linear", "X(2)", "X(0.5)", "InvX(3)", "Exp(3)", "Exp(-2)", "BipolarExp(4)", "BipolarX(2)", "BipolarX(3)",
          "BipolarVariableCenterInvPow(2,0.25)", "BipolarVariableCenterInvPow(3,0.7)", "OrlunTable(Orl50Herz)",
          "OrlunTable(OrlDecayAdjust)", "OrlunTable(OrlHarmonic)", "OrlunTable(Orl100_0)",
          "OrlunTable(Orl25_000Semitones)", "OrlunTable(Orl30_000)", "OrlunTable(Orl1000_5)"})
    {
        const IPotardMapping* curve = GetPotardMapping(tag);
        for (int i = 0; i <= 100; ++i)
        {
            const float x = i / 100.0f;
            EXPECT_NEAR(curve->Unmap(curve->Map(x)), x, 1e-4f) << tag << " at " << x;
        }
    }
}

// "X(2)" and "X(2.0)" describe the same bend yet get separate objects. PotA accepts any text in
// its parentheses, and that text still counts as part of the key.
TEST(MappingCurves, OneSharedCurvePerDistinctTag)
{
    IPotardMapping* first = GetPotardMapping("X(2)");
    EXPECT_EQ(GetPotardMapping("X(2)"), first);
    EXPECT_EQ(first->GetTag(), "X(2)");
    EXPECT_NE(GetPotardMapping("X(2.0)"), first); // tags compare byte for byte
    EXPECT_EQ(GetPotardMapping("PotA(a)"), GetPotardMapping("PotA(a)"));
    EXPECT_NE(GetPotardMapping("PotA(a)"), GetPotardMapping("PotA(b)"));
}

TEST(MappingCurves, OnlyTheTableCurveIsAbsolute)
{
    EXPECT_TRUE(GetPotardMapping("OrlunTable(Orl50Herz)")->IsAbsolute());
    for (const char* tag : {"linear", "X(2)", "InvX(2)", "Exp(3)", "BipolarExp(4)", "BipolarX(2)",
                            "BipolarVariableCenterInvPow(2)", "PotA", "EnveloppeTime", "MixerTime"})
        EXPECT_FALSE(GetPotardMapping(tag)->IsAbsolute()) << tag;
}

// The place comes from __FILE__ in the header, whose directory part depends on the build, so only
// the file name and line are compared.
TEST(MappingCurves, UnknownTypeIsReportedWithItsTag)
{
    const std::string text = ThrownText("Foo(2)");
    EXPECT_EQ(text.rfind("Potard Mapping not found Foo(2)(", 0), 0u) << text;
    EXPECT_NE(text.find("PotardMappingUtils.h" + Suffix(139)), std::string::npos) << text;
    EXPECT_TRUE(EndsWith(text, Suffix(139))) << text;
    // Not cached: the same failure again.
    EXPECT_EQ(ThrownText("Foo(2)"), text);
    EXPECT_EQ(ThrownText("x(2)").rfind("Potard Mapping not found x(2)(", 0), 0u); // case-sensitive
}

// Foo(abc) has both an unknown type and a bad number, and the number must be reported. "X(2" fails
// because the last character is dropped as if it were the ')', which leaves nothing to read; 1e40
// is beyond the range of a float.
TEST(MappingCurves, UnreadableParametersAreReportedBeforeTheType)
{
    for (const std::string tag : {"X(abc)", "Foo(abc)", "X(", "X(2", "X(1,abc)", "Exp(,1)", "X(1e40)"})
    {
        const std::string text = ThrownText(tag);
        EXPECT_EQ(text.rfind("Not well formed mapping tag " + tag + kMalformedTail, 0), 0u) << text;
        EXPECT_NE(text.find("PotardMappingUtils.h" + Suffix(84)), std::string::npos) << text;
        // A second attempt must throw the same text, which shows that the failed tag was not
        // stored.
        EXPECT_EQ(ThrownText(tag), text) << "cached after a failure: " << tag;
    }
}

// Exact comparison works because all the expected numbers have exact binary forms. Both outputs
// start at 0, which no row expects, so a value left unwritten is noticed.
TEST(MappingCurves, ReadMappingParametersTable)
{
    struct ParameterCase
    {
        const char* tag;
        float order;
        float center;
    };
    const ParameterCase cases[] = {
        {"X", 1.0f, 0.5f},          {"X(3)", 3.0f, 0.5f},     {"X( 2.5)", 2.5f, 0.5f}, {"X(2abc)", 2.0f, 0.5f},
        {"B(2,0.25)", 2.0f, 0.25f}, {"B(1,2,3)", 1.0f, 3.0f}, // split at the last comma: "1,2" reads as 1
        {"a(b)(4)", 4.0f, 0.5f},
    };
    for (const auto& c : cases)
    {
        float order = 0.0f;
        float center = 0.0f;
        ReadMappingParameters(c.tag, order, center);
        EXPECT_EQ(order, c.order) << c.tag;
        EXPECT_EQ(center, c.center) << c.tag;
    }
}

// The output starts with other text to prove that it is replaced, even when the type name is
// empty.
TEST(MappingCurves, TypeNameIsTheTextBeforeTheLastParenthesis)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Exp(3)", "Exp"}, {"X", "X"}, {"a(b)(c)", "a(b)"}, {"", ""}, {"(1)", ""},
    };
    for (const auto& [tag, expected] : cases)
    {
        std::string out = "previous";
        GetMappingTypeName(tag, out);
        EXPECT_EQ(out, expected) << tag;
    }
}

// Order 0 turns the exponential formula into (1 - 1) / (1 - 1), and a negative base with the power
// 0.5 has no real result. Both give not-a-number, and making the curves does not throw.
TEST(MappingCurves, DegenerateOrdersGiveNonFiniteValuesWithoutThrowing)
{
    EXPECT_TRUE(std::isnan(GetPotardMapping("Exp(0)")->Map(0.5f)));
    EXPECT_TRUE(std::isnan(GetPotardMapping("X(0.5)")->Map(-0.5f)));
}
