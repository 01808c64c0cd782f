/*
 * Computes a formula's value in the same pass that parses it, without building a tree. Control
 * descends from evaluate through ParseExpression (+ and -) and ParseTerm (* and /) to factor,
 * which reads a number or a constant, or recurses for a minus or a parenthesis. The methods share
 * the cursor mPosition: each starts at the first unread character and leaves the cursor behind
 * what it used. Errors leave as exceptions from whichever level meets them.
 */
#include "math/ArithmeticExpression.h"

#include "core/CException.h"
#include "core/PathHelpers.h"

namespace Quindel
{
namespace
{
// Places and lines that the error texts name; callers and stored logs rely on them.
constexpr const char* kEvaluatePlace = "Quindel::ArithmeticExpression::evaluate";
constexpr const char* kConstantPlace = "Quindel::ArithmeticExpression::constant";
constexpr const char* kFactorPlace = "Quindel::ArithmeticExpression::factor";
constexpr int kLeftOverLine = 27;
constexpr int kUnknownConstantLine = 82;
constexpr int kMismatchingParenthesisLine = 99;
constexpr int kUnexpectedEndLine = 107;
constexpr int kTooDeepLine = 91;
// Parentheses and unary minus recurse; formulas come from files, so a deeper
// nesting than any description needs is refused before the stack runs out.
constexpr std::uint32_t kMaxNesting = 256;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}
} // namespace

// Counts one level of nesting for the lifetime of a factor.
class ArithmeticExpression::NestingLevel
{
public:
    // Tests before counting: a constructor that throws gets no destructor call, so mNesting stays
    // balanced. With 256 factors open the next one is refused; "((1))" opens three, one for each
    // parenthesis and one for the number.
    explicit NestingLevel(ArithmeticExpression& expression) : mExpression(expression)
    {
        if (mExpression.mNesting >= kMaxNesting)
            throw CException("Expression nested deeper than " + std::to_string(kMaxNesting) + " levels " +
                                 mExpression.mExpression,
                             kFactorPlace, kTooDeepLine);
        ++mExpression.mNesting;
    }
    // A copy would lower the count a second time on destruction.
    NestingLevel(const NestingLevel&) = delete;
    NestingLevel& operator=(const NestingLevel&) = delete;
    ~NestingLevel() { --mExpression.mNesting; }

private:
    ArithmeticExpression& mExpression;
};

// With the blanks gone up front the parser never has to skip any, but "1 2" becomes 12 and a
// constant whose name holds a blank can't match.
ArithmeticExpression::ArithmeticExpression(const std::string& text)
    : mEndMarker('$'), mExpression(ReplaceAll(text, " ", "")), mPosition(0)
{
}

double ArithmeticExpression::evaluate(const Constants& constants)
{
    // Starting over lets one object be evaluated repeatedly, even after an exception left the
    // cursor in mid-text.
    mPosition = 0;
    mNesting = 0;
    const double value = ParseExpression(constants);
    // ParseExpression simply stops at a character it can't use, so "2)" yields 2 with the cursor
    // on ")"; only this test turns that into an error.
    if (mPosition == mExpression.size())
        return value;
    throw CException("Unknown character in expression " + mExpression, kEvaluatePlace, kLeftOverLine);
}

// Folding each term into value at once makes the operators group from the left: "8-3-2" goes 8, 5,
// 3.
double ArithmeticExpression::ParseExpression(const Constants& constants)
{
    double value = ParseTerm(constants);
    for (;;)
    {
        const char c = Current();
        if (c != '+' && c != '-')
            return value;
        NextChar();
        if (c == '+')
            value += ParseTerm(constants);
        else
            value -= ParseTerm(constants);
    }
}

// Binds tighter than ParseExpression because it consumes whole runs of * and / before returning.
// "8/4/2" goes 8, 2, 1. Division by zero isn't trapped and follows floating-point rules.
double ArithmeticExpression::ParseTerm(const Constants& constants)
{
    double value = factor(constants);
    for (;;)
    {
        const char c = Current();
        if (c != '*' && c != '/')
            return value;
        NextChar();
        if (c == '*')
            value *= factor(constants);
        else
            value /= factor(constants);
    }
}

double ArithmeticExpression::factor(const Constants& constants)
{
    // Must stay a named local: it holds its level until factor returns, and so throughout the
    // recursion below.
    const NestingLevel level(*this);
    const char c = Current();
    if (c == '-')
    {
        NextChar();
        return -factor(constants);
    }
    // Tested before the constants, so a name that begins with a digit or "." is never looked up.
    if (IsNumberStart())
        return ParseNumber();
    if (c == '(')
    {
        NextChar();
        const double value = ParseExpression(constants);
        // At the end of the text Current gives the end marker, so an unclosed "(1" fails here too.
        if (Current() != ')')
            throw CException("Mismatching parenthesis in expression" + mExpression, kFactorPlace,
                             kMismatchingParenthesisLine);
        NextChar();
        return value;
    }
    // Compares the position rather than the end marker, so a "$" written in the text is looked up
    // as a constant and not mistaken for the end.
    if (mPosition < mExpression.size())
        return constant(constants);
    throw CException("Unexpected end of expression " + mExpression, kFactorPlace, kUnexpectedEndLine);
}

double ArithmeticExpression::constant(const Constants& constants)
{
    for (const auto& [name, value] : constants)
    {
        // The caller has made sure that mPosition is inside the text, as compare throws beyond its
        // end. A name longer than the rest simply doesn't match. Where one name begins another,
        // the shorter sorts first and wins.
        if (!name.empty() && mExpression.compare(mPosition, name.size(), name) == 0)
        {
            mPosition += static_cast<uint32_t>(name.size());
            return value;
        }
    }
    throw CException("Unknown character in expression " + mExpression, kConstantPlace, kUnknownConstantLine);
}

bool ArithmeticExpression::IsNumberStart() const
{
    const char c = Current();
    return c == '.' || IsDigit(c);
}

// For "12.34" the whole part grows 1, 12, then 3 * 0.1 and 4 * 0.01 are added. Digits may be
// absent on either side of the point, and exponents are not read: "1e3" stops before the "e".
double ArithmeticExpression::ParseNumber()
{
    double value = 0.0;
    if (IsDigit(Current()))
        value = NextChar() - '0';
    while (IsDigit(Current()))
        value = value * 10.0 + (NextChar() - '0');
    if (Current() == '.')
    {
        NextChar();
        double scale = 0.1;
        while (IsDigit(Current()))
        {
            value = value + (NextChar() - '0') * scale;
            scale = scale * 0.1;
        }
    }
    return value;
}

char ArithmeticExpression::Current() const
{
    return mPosition < mExpression.size() ? mExpression[mPosition] : mEndMarker;
}

// Advances unconditionally; callers first check through Current that a real character is there,
// which keeps mPosition from passing the end.
char ArithmeticExpression::NextChar()
{
    const char c = Current();
    ++mPosition;
    return c;
}

double EvaluateExpression(const std::string& text, const ArithmeticExpression::Constants& constants)
{
    return ArithmeticExpression(text).evaluate(constants);
}
} // namespace Quindel
