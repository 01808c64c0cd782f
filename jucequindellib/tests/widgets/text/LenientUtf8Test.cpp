// Reading log and description bytes that may not be UTF-8.
#include "widgets/text/LenientUtf8.h"

#include <gtest/gtest.h>

namespace Quindel::JuceQuindelLib
{
namespace
{
struct Utf8Case
{
    // Printed when a case fails, because the bytes alone say little about which rule of the
    // encoding was at stake.
    const char* mWhat;
    std::string mBytes;
    std::string mShown;
};

class LenientUtf8 : public ::testing::TestWithParam<Utf8Case>
{
};

TEST_P(LenientUtf8, EveryByteStartingNoSequenceBecomesOneReplacement)
{
    // The text goes back to UTF-8, so the comparison is byte by byte against the expected string.
    const juce::String text = FromLenientUtf8(GetParam().mBytes);
    EXPECT_EQ(text.toStdString(), GetParam().mShown) << GetParam().mWhat;
}

// U+FFFD, the replacement character, written as its three UTF-8 bytes.
const std::string kR = "\xEF\xBF\xBD";

// Well-formed sequences of one to four bytes come through unchanged. In a malformed one each byte
// counts by itself: E0 80 AF gives three replacements, not one for the group. A broken lead does
// not swallow what follows it, so E2 before "(" gives one replacement and the bracket stays.
INSTANTIATE_TEST_SUITE_P(Bytes, LenientUtf8,
                         ::testing::Values(Utf8Case{"ascii", "plain\n", "plain\n"},
                                           Utf8Case{"two to four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
                                                    "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
                                           Utf8Case{"highest", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
                                           Utf8Case{"stray continuation", "a\x80z", "a" + kR + "z"},
                                           Utf8Case{"invalid lead", "\xFF\xFE", kR + kR},
                                           Utf8Case{"overlong two", "\xC0\xAF", kR + kR},
                                           Utf8Case{"overlong three", "\xE0\x80\xAF", kR + kR + kR},
                                           Utf8Case{"surrogate", "\xED\xA0\x80", kR + kR + kR},
                                           Utf8Case{"beyond U+10FFFF", "\xF4\x90\x80\x80", kR + kR + kR + kR},
                                           Utf8Case{"cut short at the end", "ok\xE2\x82", "ok" + kR + kR},
                                           Utf8Case{"cut short before ascii", "\xE2(", kR + "("}));
} // namespace
} // namespace Quindel::JuceQuindelLib
