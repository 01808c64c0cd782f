/*
 * Pins down the results, error texts and nesting limit of the formula evaluator, and the text that
 * CException builds. Most checks go through EvaluateExpression, which takes a formula and its
 * constants in one call; one test keeps an ArithmeticExpression object and evaluates it
 * repeatedly. Error cases compare complete texts, so a changed word, place or line number in a
 * message fails here.
 */
#include "math/ArithmeticExpression.h"
#include "core/CException.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace Quindel;

namespace
{
struct ValueCase
{
    const char* text;
    double expected;
};

struct ErrorCase
{
    const char* text;
    const char* what; // the whole exception text
};

// W is a prefix of WH on purpose, so that the tests can show which of the two names is matched.
const ArithmeticExpression::Constants kConstants = {{"W", 10.0}, {"WH", 5.0}, {"H", 3.0}};
} // namespace

// Covers precedence, grouping from the left (8/2/2 is 2, not 8), repeated and inner minus signs,
// numbers with a bare point, and spaces, which are ignored.
TEST(ArithmeticExpression, EvaluatesTheTable)
{
    const ValueCase cases[] = {
        {"1 + 2 * 3", 7.0}, {"(1+2)*3", 9.0}, {"8/2/2", 2.0},        {"2-3-4", -5.0},  {"--2", 2.0},
        {"2*-3", -6.0},     {"-2*3+1", -5.0}, {".5", 0.5},           {"5.", 5.0},      {".", 0.0},
        {"12.25", 12.25},   {"W*2", 20.0},    {" W + H * 2 ", 16.0}, {"(W-H)/2", 3.5}, {"-(1+2)", -3.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EvaluateExpression(c.text, kConstants), c.expected) << c.text;
}

// EXPECT_EQ compares doubles exactly. 3 * 0.1 is 0.30000000000000004, so a parser that used the
// nearest double to 0.3 would fail here.
TEST(ArithmeticExpression, FractionsAreBuiltInDoublePrecisionDigitByDigit)
{
    // 0.3 is 3 * 0.1, 0.25 is 2 * 0.1 + 5 * (0.1 * 0.1): not the nearest double of the decimal.
    EXPECT_EQ(EvaluateExpression("0.3", {}), 3 * 0.1);
    EXPECT_EQ(EvaluateExpression("0.25", {}), 2 * 0.1 + 5 * (0.1 * 0.1));
}

TEST(ArithmeticExpression, DivisionByZeroIsInfinite)
{
    EXPECT_EQ(EvaluateExpression("1/0", {}), std::numeric_limits<double>::infinity());
    // Not-a-number is unequal even to itself, so it needs isnan instead of EXPECT_EQ.
    EXPECT_TRUE(std::isnan(EvaluateExpression("0/0", {})));
}

// The place tells the two kinds of unknown character apart: constant reports one found where a
// value should start, as in "2*Q", and evaluate reports one left over after a finished value, as
// in "2)". Spaces are gone from the quoted formula, while a tab stays and counts as unknown.
TEST(ArithmeticExpression, ErrorsNameTheFormulaThePlaceAndTheLine)
{
    const ErrorCase cases[] = {
        {"", "Unexpected end of expression (Quindel::ArithmeticExpression::factor::Line 107)"},
        {"2+", "Unexpected end of expression 2+(Quindel::ArithmeticExpression::factor::Line 107)"},
        {"2 * ", "Unexpected end of expression 2*(Quindel::ArithmeticExpression::factor::Line 107)"},
        {"(1+2", "Mismatching parenthesis in expression(1+2(Quindel::ArithmeticExpression::factor::Line 99)"},
        {"2)", "Unknown character in expression 2)(Quindel::ArithmeticExpression::evaluate::Line 27)"},
        {"1.5.2", "Unknown character in expression 1.5.2(Quindel::ArithmeticExpression::evaluate::Line 27)"},
        {"1e3", "Unknown character in expression 1e3(Quindel::ArithmeticExpression::evaluate::Line 27)"},
        {"2*Q", "Unknown character in expression 2*Q(Quindel::ArithmeticExpression::constant::Line 82)"},
        {"1\t+2", "Unknown character in expression 1\t+2(Quindel::ArithmeticExpression::evaluate::Line 27)"},
        {"\t1", "Unknown character in expression \t1(Quindel::ArithmeticExpression::constant::Line 82)"},
        // The first name in key order wins: W, then the H is left over.
        {"WH", "Unknown character in expression WH(Quindel::ArithmeticExpression::evaluate::Line 27)"},
    };
    for (const auto& c : cases)
    {
        try
        {
            EvaluateExpression(c.text, kConstants);
            // Reached only when nothing was thrown. It records the failure without leaving the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << "no exception for " << c.text;
        }
        catch (const CException& e)
        {
            EXPECT_STREQ(e.what(), c.what) << c.text;
        }
    }
}

// With the nameless constant present, A must still give 2, and B must fail instead of taking the
// value 1.
TEST(ArithmeticExpression, EmptyConstantNamesNeverMatch)
{
    const ArithmeticExpression::Constants constants = {{"", 1.0}, {"A", 2.0}};
    EXPECT_EQ(EvaluateExpression("A", constants), 2.0);
    EXPECT_THROW(EvaluateExpression("B", constants), CException);
}

// Constants belong to the call, not to the object: W+1 gives 11, then 2 with another W. The last
// check shows that a failed evaluation leaves the object usable.
TEST(ArithmeticExpression, EvaluatesAgainOnTheSameObject)
{
    ArithmeticExpression expression("W+1");
    EXPECT_EQ(expression.evaluate(kConstants), 11.0);
    EXPECT_EQ(expression.evaluate({{"W", 1.0}}), 2.0);
    EXPECT_THROW(expression.evaluate({}), CException);
    EXPECT_EQ(expression.evaluate(kConstants), 11.0);
}

// Formulas come from description files: a crafted nesting must end in an
// error, not in a stack overflow.
TEST(ArithmeticExpression, NestingBeyondTheLimitIsRefused)
{
    // Repeats open before the 1 and close after it: depth 2 with "-(" and ")" gives "-(-(1))".
    const auto nested = [](std::size_t depth, const std::string& open, const std::string& close)
    {
        std::string text;
        for (std::size_t i = 0; i < depth; ++i)
            text += open;
        text += "1";
        for (std::size_t i = 0; i < depth; ++i)
            text += close;
        return text;
    };
    // 255 parentheses pass and 256 are refused below, which fixes the limit from both sides.
    EXPECT_EQ(EvaluateExpression(nested(255, "(", ")"), {}), 1.0);
    // An even number of minus signs cancels out, so the result is 1 again.
    EXPECT_EQ(EvaluateExpression(nested(126, "-(", ")"), {}), 1.0);

    const std::string prefix = "Expression nested deeper than 256 levels ";
    // The last text never closes its parentheses, yet the depth error must come before the one
    // about mismatching parentheses.
    for (const std::string& text :
         {nested(256, "(", ")"), nested(50000, "(", ")"), nested(50000, "-", ""), nested(50000, "(", "")})
    {
        try
        {
            EvaluateExpression(text, {});
            ADD_FAILURE() << "no exception at length " << text.size();
        }
        catch (const CException& e)
        {
            const std::string what = e.what();
            // Searching backwards from position 0 tests for a prefix. The printed text is cut
            // because the formula in it can be 100000 characters long.
            EXPECT_EQ(what.rfind(prefix, 0), 0u) << what.substr(0, 80);
            EXPECT_NE(what.find("(Quindel::ArithmeticExpression::factor::Line 91)"), std::string::npos);
        }
    }
}

// The message brings its own trailing space; the class adds the parentheses, the "::Line " and the
// number. A copy must carry the same text.
TEST(CException, TextIsMessagePlaceAndLine)
{
    const CException e("Bad thing ", "some/file.h", 12);
    EXPECT_STREQ(e.what(), "Bad thing (some/file.h::Line 12)");
    const CException copy = e;
    EXPECT_STREQ(copy.what(), e.what());
}
