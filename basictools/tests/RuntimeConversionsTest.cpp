/*
 * Checks that the number readers behave like the standard string conversions, down to the
 * exception type and message, but with fixed 32 bit ranges. Failure turns an exception into text,
 * so one comparison covers both its type and its message, and an empty text means success. Blanks
 * in front are skipped and characters after the number are ignored.
 */
#include "core/RuntimeConversions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>

using namespace Quindel;

namespace
{
// The exception text a conversion throws, or "" when it answers.
std::string Failure(const std::function<void()>& convert)
{
    try
    {
        convert();
    }
    catch (const std::invalid_argument& error)
    {
        // The prefix keeps the two exception types apart. An exception of another type is not
        // caught and fails the test.
        return std::string("invalid: ") + error.what();
    }
    catch (const std::out_of_range& error)
    {
        return std::string("range: ") + error.what();
    }
    return "";
}

struct UnsignedCase
{
    std::string text;
    int base;
    std::uint32_t value;
    std::string failure;
};
} // namespace

TEST(RuntimeConversions, UnsignedFollowsAThirtyTwoBitStoul)
{
    // A minus sign negates within 32 bits, so "-1" gives 4294967295, while "-4294967296" fails
    // because its magnitude alone needs 33 bits. The limit must not follow the platform: where
    // unsigned long has 64 bits, std::stoul itself would accept 4294967296.
    const UnsignedCase cases[] = {
        {"0", 10, 0u, ""},
        {"4294967295", 10, 4294967295u, ""},
        {"4294967296", 10, 0u, "range: stoul argument out of range"},
        {"18446744073709551616", 10, 0u, "range: stoul argument out of range"},
        {"  12abc", 10, 12u, ""},
        {"-1", 10, 4294967295u, ""},
        {"-4294967296", 10, 0u, "range: stoul argument out of range"},
        {"ff00ff00", 16, 0xff00ff00u, ""},
        {"0xff00ff00", 16, 0xff00ff00u, ""},
        {"ff00ff00zz", 16, 0xff00ff00u, ""},
        {"1ffffffff", 16, 0u, "range: stoul argument out of range"},
        {"", 16, 0u, "invalid: invalid stoul argument"},
        {"zz", 16, 0u, "invalid: invalid stoul argument"},
    };
    for (const UnsignedCase& c : cases)
    {
        std::uint32_t value = 0;
        EXPECT_EQ(Failure([&] { value = ReadUInt32(c.text, c.base); }), c.failure) << c.text;
        // After a failure the value was never assigned, so it is compared only on success.
        if (c.failure.empty())
            EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(RuntimeConversions, IntegerAndFloatTexts)
{
    // The LL suffix makes the literal's type explicit, as 2147483648 does not fit a 32 bit int
    // before it is negated.
    EXPECT_EQ(ReadInt32(" -2147483648"), -2147483648LL);
    EXPECT_EQ(ReadInt32("12abc"), 12);
    EXPECT_EQ(Failure([] { ReadInt32("2147483648"); }), "range: stoi argument out of range");
    EXPECT_EQ(Failure([] { ReadInt32("x1"); }), "invalid: invalid stoi argument");
    EXPECT_FLOAT_EQ(ReadFloat("2.5e1"), 25.0f);
    EXPECT_EQ(Failure([] { ReadFloat("1e40"); }), "range: stof argument out of range");
    EXPECT_EQ(Failure([] { ReadFloat(""); }), "invalid: invalid stof argument");
}

// The reader for values bound for parameters: the same float as std::stof,
// bit for bit, for every text that names a finite number; NaN and the
// infinities are refused as texts that name no number.
TEST(RuntimeConversions, ReadFiniteFloatIsStofWithoutNanAndInfinities)
{
    // The texts include signed zero, hexadecimal, values near the ends of the normal float range,
    // and one just below the midpoint between 1 and the next float, where rounding is most
    // delicate.
    for (const char* text : {"0.1", "1e-3", "-0", "0", "0.5", "  0.25", "7x", "+3.5e2", "1.5e-38", "3.4028234e38",
                             "0x1p-3", "0.30000001192092896", "1.00000005960464477539", ".5", "5."})
    {
        const float expected = std::stof(text);
        const float read = ReadFiniteFloat(text);
        // Compares the bits, since an ordinary comparison treats -0 and 0 as equal.
        EXPECT_EQ(std::memcmp(&read, &expected, sizeof read), 0) << text << ": " << read << " vs " << expected;
    }
    EXPECT_TRUE(std::signbit(ReadFiniteFloat("-0")));
    // Spelling, case, sign and a NaN payload make no difference: all of these are refused as
    // invalid, while a finite number too large for a float is out of range.
    for (const char* text : {"nan", "NaN", "-nan", "nan(0x1)", "inf", "-inf", "+INF", "infinity", "-Infinity"})
        EXPECT_EQ(Failure([&] { ReadFiniteFloat(text); }), "invalid: invalid stof argument") << text;
    EXPECT_EQ(Failure([] { ReadFiniteFloat("1e40"); }), "range: stof argument out of range");
    EXPECT_EQ(Failure([] { ReadFiniteFloat("abc"); }), "invalid: invalid stof argument");
}

TEST(RuntimeConversions, SubstringBeyondTheEndIsAnInvalidPosition)
{
    // A start equal to the length is still valid and gives an empty text; only a start beyond it
    // throws.
    EXPECT_EQ(Substring("abc", 1), "bc");
    EXPECT_EQ(Substring("abc", 3), "");
    EXPECT_EQ(Failure([] { Substring("", 1); }), "range: invalid string position");
}
