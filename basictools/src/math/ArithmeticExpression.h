#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace Quindel
{
// Evaluates a formula of numbers, named constants, + - * /, unary minus and
// parentheses, in double precision, while parsing it (recursive descent).
// Errors are thrown as CException, also for a nesting of parentheses and
// unary minus deeper than 256 levels.
class ArithmeticExpression
{
public:
    using Constants = std::map<std::string, double>;

    // Keeps the text with every blank (code 32) removed.
    explicit ArithmeticExpression(const std::string& text);

    // The value of the whole text; throws when characters are left over.
    double evaluate(const Constants& constants);

private:
    class NestingLevel;

    double ParseExpression(const Constants& constants);
    double ParseTerm(const Constants& constants);
    double factor(const Constants& constants);
    // The first name in ascending key order that the rest of the text begins with.
    double constant(const Constants& constants);
    bool IsNumberStart() const;
    double ParseNumber();
    char Current() const;
    char NextChar();

    char mEndMarker;
    std::string mExpression;
    uint32_t mPosition;
    // Factors being parsed one inside the other.
    uint32_t mNesting = 0;
};

// Evaluates text with a temporary ArithmeticExpression.
double EvaluateExpression(const std::string& text, const ArithmeticExpression::Constants& constants);
} // namespace Quindel
