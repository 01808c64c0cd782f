/*
 * Checks three filters that turn free text into names fit for files, each with a limit on the
 * length. FilterFileNameCharacters only drops bytes outside its set, FilterPathComponent also
 * keeps the result from being "." or "..", and FilterPresetName also strips leading dots. The
 * expected texts fix the order of the steps: bytes are dropped first, then the special names are
 * handled, and the limit holds for the final text.
 */
#include "Conversion/FileNameFilter.h"

#include <gtest/gtest.h>

using Quindel::FilterFileNameCharacters;
using Quindel::FilterPathComponent;

namespace
{
struct FilterCase
{
    // A std::string and not a char pointer, so that a case can hold a zero byte.
    std::string mText;
    std::size_t mMaxCount;
    bool mAllowSeparators;
    std::string mExpected;
};

void PrintTo(const FilterCase& c, std::ostream* os)
{
    *os << "\"" << c.mText << "\" " << c.mMaxCount;
}

class FileNameFilter : public ::testing::TestWithParam<FilterCase>
{
};
} // namespace

TEST_P(FileNameFilter, KeepsOnlyFileNameCharacters)
{
    const FilterCase& c = GetParam();
    EXPECT_EQ(c.mExpected, FilterFileNameCharacters(c.mText, c.mMaxCount, c.mAllowSeparators));
}

// The limit counts kept characters, not those read: the text with four stars and limit 3 still
// gives abc. The explicit length 3 keeps the zero byte inside its text, where a plain literal
// would end.
INSTANTIATE_TEST_SUITE_P(Table, FileNameFilter,
                         ::testing::Values(FilterCase{"Lead 1", 21, false, "Lead 1"},
                                           FilterCase{"(x){y}[z] & it's_a.b-c", 40, false, "(x){y}[z] & it's_a.b-c"},
                                           FilterCase{"Bass/Sub:1\\x", 21, false, "BassSub1x"},
                                           FilterCase{"Bass/Sub:1\\x", 21, true, "Bass/Sub:1\\x"},
                                           FilterCase{"Caf\xC3\xA9 Noir", 21, false, "Caf Noir"},
                                           FilterCase{"a*b?c\"d<e>f|g\th\n", 21, false, "abcdefgh"},
                                           FilterCase{"abcdefgh", 3, false, "abc"},
                                           FilterCase{"**ab**cd", 3, false, "abc"},
                                           FilterCase{std::string("a\0b", 3), 21, false, "ab"},
                                           FilterCase{"abc", 0, false, ""}, FilterCase{"", 5, true, ""},
                                           FilterCase{"Zelmo4 to Zelmo5", 16, false, "Zelmo4 to Zelmo5"}));

TEST(FileNameFilterShortForm, KeepsEveryAllowedByte)
{
    EXPECT_EQ("a/b c", FilterFileNameCharacters("a/b c", true));
    EXPECT_EQ("ab c", FilterFileNameCharacters("a/b c", false));
    EXPECT_EQ("abcdefghijklmnopqrstuvwxyz0123456789",
              FilterFileNameCharacters("abcdefghijklmnopqrstuvwxyz0123456789", false));
}

// The underscore is added after filtering, so "/.." is caught once its slash is gone. It counts
// toward the limit: 30 dots with limit 16 give one underscore and 15 dots. Text that filters to
// nothing becomes "_", while empty text stays empty.
TEST(FilterPathComponent, NeverNamesTheFolderItselfOrItsParent)
{
    EXPECT_EQ("_..", FilterPathComponent("..", 21));
    EXPECT_EQ("_.", FilterPathComponent(".", 21));
    EXPECT_EQ("_..", FilterPathComponent("/..", 21));
    EXPECT_EQ("_", FilterPathComponent("\xC3\xA9", 21));
    EXPECT_EQ("_" + std::string(15, '.'), FilterPathComponent(std::string(30, '.'), 16));
    EXPECT_EQ("a..b", FilterPathComponent("a..b", 21));
    EXPECT_EQ("Lead", FilterPathComponent("Le/ad", 21));
    EXPECT_EQ("", FilterPathComponent("", 21));
}

// A preset's name never begins with ".": leading dots go as bytes outside the
// set do; a name made only of dots, or emptied, keeps the rule above.
TEST(FilterPresetName, NeverBeginsWithADot)
{
    // Leading dots do not use up the limit: one dot and 30 letters still give 21 letters. A blank
    // after the dot stays.
    const struct
    {
        std::string mText;
        std::size_t mMaxCount;
        std::string mExpected;
    } cases[] = {
        {".Hidden Pad", 21, "Hidden Pad"},
        {".info", 21, "info"},
        {"...Deep", 21, "Deep"},
        {"\xC3\xA9.Deep", 21, "Deep"},
        {"/.Deep", 21, "Deep"},
        {". Deep", 21, " Deep"},
        {"." + std::string(30, 'n'), 21, std::string(21, 'n')},
        {"Lead.saving0", 21, "Lead.saving0"},
        {"Pad.", 21, "Pad."},
        {"..", 21, "_.."},
        {".", 21, "_."},
        {"\xC3\xA9", 21, "_"},
        {".Pad", 0, ""},
        {"", 21, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.mExpected, Quindel::FilterPresetName(c.mText, c.mMaxCount)) << c.mText;
}
