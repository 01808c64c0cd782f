#include "core/RuntimeConversions.h"

#include <gtest/gtest.h>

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
        if (c.failure.empty())
            EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(RuntimeConversions, IntegerAndFloatTexts)
{
    EXPECT_EQ(ReadInt32(" -2147483648"), -2147483648LL);
    EXPECT_EQ(ReadInt32("12abc"), 12);
    EXPECT_EQ(Failure([] { ReadInt32("2147483648"); }), "range: stoi argument out of range");
    EXPECT_EQ(Failure([] { ReadInt32("x1"); }), "invalid: invalid stoi argument");
    EXPECT_FLOAT_EQ(ReadFloat("2.5e1"), 25.0f);
    EXPECT_EQ(Failure([] { ReadFloat("1e40"); }), "range: stof argument out of range");
    EXPECT_EQ(Failure([] { ReadFloat(""); }), "invalid: invalid stof argument");
}

TEST(RuntimeConversions, SubstringBeyondTheEndIsAnInvalidPosition)
{
    EXPECT_EQ(Substring("abc", 1), "bc");
    EXPECT_EQ(Substring("abc", 3), "");
    EXPECT_EQ(Failure([] { Substring("", 1); }), "range: invalid string position");
}
