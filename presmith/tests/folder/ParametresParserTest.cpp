/*
 * Tests ParseParametres from file bytes to stored values, printed messages and exceptions.
 * ParseContent writes the text to a temporary file, reads it with ReadParametresLines and parses
 * the lines with the hooks it is given; ParseLines puts the header lines in front and supplies
 * fresh hooks. One case list pins the storing rules, another the errors. Expected messages are
 * whole texts in order, so an extra or moved message fails a case.
 */
#include "Converters/Folder/ParametresParser.h"

#include "Converters/Folder/SplitValue.h"
#include "LegacyFixtureWriter.h"
#include "TestSupport/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <stdexcept>

namespace Quindel
{
namespace
{
using Testing::FloatsText;
using Testing::Join;
using Testing::LegacyFixtureWriter;
using Testing::SplitValueLines;
using Testing::TempFolder;

// A small set of hooks: two table rows, one ignored name and one name that starts the raw section.
// The members are public so that a test can look at mAdapted after parsing.
class TestHooks : public ILegacyHooks
{
public:
    const ParamRangeTable& GetParameterRanges() const override { return mRanges; }
    const std::vector<std::string>& GetIgnoredParameters() const override { return mIgnored; }
    bool IsRawSectionStart(const std::string& name) const override { return name == "RAW"; }
    // SplitValueLines and Split() are called with false in these tests too; the flags must agree,
    // or the parts would be decoded with the other variant.
    bool UsesSecondSplitVariant() const override { return false; }
    void AdaptParameter(const std::string& name, const std::string& valueText, float& value) override
    {
        // Records the name and leaves value alone, so the stored results show the parser's own
        // work.
        mAdapted.push_back(name);
    }

    // M is linear over 0..35, so "M 7" gives 7 / 35 = 0.2; STEP has three steps, so 0.5 stays 0.5.
    ParamRangeTable mRanges = MakeParamRangeTable({{"M", {0, 35, 1, false}}, {"STEP", {0, 2, 2, false}}});
    std::vector<std::string> mIgnored{"IGN"};
    std::vector<std::string> mAdapted;
};

// Single values end up in parameters, arrays in texts as the raw bytes of their floats.
struct Parsed
{
    std::map<std::string, float> parameters;
    std::map<std::string, std::string> texts;
    std::string printed;
};

Parsed ParseContent(const std::string& content, TestHooks& hooks)
{
    TempFolder folder;
    const boost::filesystem::path path(folder / "Parametres");
    LegacyFixtureWriter::WriteFile(path, content);
    LegacyLines lines;
    // EXPECT rather than ASSERT, because ASSERT needs a function that returns void.
    EXPECT_TRUE(ReadParametresLines(path.wstring(), lines));
    Parsed parsed;
    ::testing::internal::CaptureStdout();
    // GoogleTest allows one stdout capture at a time. Without the release in the catch branch, the
    // next CaptureStdout after a throwing case would abort the run.
    try
    {
        ParseParametres(lines, hooks, ParsedValues{parsed.parameters, parsed.texts});
    }
    catch (...)
    {
        ::testing::internal::GetCapturedStdout();
        // Passed on unchanged, since the failure tests check the exception type.
        throw;
    }
    parsed.printed = ::testing::internal::GetCapturedStdout();
    return parsed;
}

// The hooks last for this call only; a test that needs mAdapted calls ParseContent with its own.
Parsed ParseLines(const std::vector<std::string>& lines)
{
    TestHooks hooks;
    return ParseContent(LegacyFixtureWriter::ParametresText(lines), hooks);
}

// Exact comparison, NaN included.
::testing::AssertionResult SameValues(const std::map<std::string, float>& actual,
                                      const std::map<std::string, float>& expected)
{
    // With equal sizes, finding every expected name also rules out unexpected ones.
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure() << "size " << actual.size() << " instead of " << expected.size();
    for (const auto& [name, value] : expected)
    {
        const auto found = actual.find(name);
        if (found == actual.end())
            return ::testing::AssertionFailure() << name << " missing";
        // Compares bits, so a NaN matches the same NaN, while 0.0 and -0.0 differ.
        if (std::memcmp(&found->second, &value, sizeof value) != 0)
            return ::testing::AssertionFailure() << name << " = " << found->second << " instead of " << value;
    }
    return ::testing::AssertionSuccess();
}

// The rule doubles as the test name, so it must be unique and hold only letters, digits and
// underscores.
struct ParseCase
{
    const char* rule;
    std::vector<std::string> lines;
    std::map<std::string, float> parameters;
    std::map<std::string, std::string> texts;
    std::string printed;
};

class ParametresRuleTest : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P(ParametresRuleTest, StoresWhatTheRuleGives)
{
    const ParseCase& c = GetParam();
    const Parsed parsed = ParseLines(c.lines);
    EXPECT_TRUE(SameValues(parsed.parameters, c.parameters));
    EXPECT_EQ(parsed.texts, c.texts);
    EXPECT_EQ(parsed.printed, c.printed);
}

// Takes the expected value from the decoder itself, so the cases check which four parts are
// gathered, not the arithmetic.
float Split(std::array<std::int32_t, 4> parts)
{
    return DecodeSplitValue(parts, false);
}

std::string CaseName(const ::testing::TestParamInfo<ParseCase>& info)
{
    return info.param.rule;
}

// An unreadable value becomes -42, and a table row still maps it: "M abc" ends at 0.0 with two
// messages. Four lines in a row with one name form a split value; X breaks the run of R, so 1 and
// 2 are discarded and 3, 4, 5, 6 decoded. An array count is cut to a whole number, 2.9 to 2. With
// an extra array word, "2.0" is stored as a name with -42 and "Y 7" is lost. From RAW on, values
// out of bounds bring no message, but unreadable ones still do.
INSTANTIATE_TEST_SUITE_P(
    Rules, ParametresRuleTest,
    ::testing::Values(
        ParseCase{"PlainValuesInTheCLocale",
                  {"A " + LegacyFixtureWriter::FormatValue(0.5), "B 1.000000e+000 ignored words", "C -0.5e-1"},
                  {{"A", 0.5f}, {"B", 1.0f}, {"C", -0.05f}},
                  {},
                  "Error: Param C is out of bounds\n"},
        ParseCase{"OnlyTheFourExactTextsAreRewritten",
                  {"A 2.500000e-001", "B 2.500000e-01", "C 7.500000e-001", "D 7.500000e-01", "E 0.75", "F 2.5e-1"},
                  {{"A", 0.0f}, {"B", 0.0f}, {"C", 1.0f}, {"D", 1.0f}, {"E", 0.75f}, {"F", 0.25f}},
                  {},
                  ""},
        ParseCase{"TableRowsAreMapped",
                  {"M 7", "STEP 0.5", "M2 7"},
                  {{"M", 0.2f}, {"STEP", 0.5f}, {"M2", 7.0f}},
                  {},
                  "Error: Param M2 is out of bounds\n"},
        ParseCase{"UnreadableValueIsNotSet",
                  {"Q abc", "M abc"},
                  {{"Q", -42.0f}, {"M", 0.0f}},
                  {},
                  "Error: Param Q has a non-initialized value\nError: Param M has a non-initialized value\n"
                  "Error: parameter is out of bounds\n"},
        ParseCase{
            "HeaderLinesAreSkipped", {"Nom de la banque 0.5", "x Nom du fichier 0.5", "A 0.5"}, {{"A", 0.5f}}, {}, ""},
        ParseCase{"ShortLinesAreSkipped", {"", "LONE", "A 0.5", "   "}, {{"A", 0.5f}}, {}, ""},
        ParseCase{"LastOfTwoValuesCounts", {"A 0.1", "A 0.2"}, {{"A", 0.2f}}, {}, ""},
        ParseCase{"IgnoredNamesAreNeverStored", {"IGN 0.5", "A 0.5"}, {{"A", 0.5f}}, {}, ""},
        ParseCase{"SplitRunIsStoredOnce",
                  Join({SplitValueLines("S", 0.375f, false), {"A 0.5"}}),
                  {{"S", 0.375f}, {"A", 0.5f}},
                  {},
                  ""},
        ParseCase{"SplitOfTenTwentyThirtyForty",
                  {"S 10", "S 20", "S 30", "S 40"},
                  {{"S", Split({10, 20, 30, 40})}},
                  {},
                  "Error: Param S is out of bounds\n"},
        ParseCase{"BrokenRunDoesNotCarryItsParts",
                  {"R 1", "R 2", "X 0.5", "R 3", "R 4", "R 5", "R 6"},
                  {{"R", Split({3, 4, 5, 6})}, {"X", 0.5f}},
                  {},
                  "Error: Param R is out of bounds\n"},
        ParseCase{"RawSectionStoresWithoutBoundsMessage",
                  {"A 1.5", "RAW 1.5", "B 1.5", "C abc"},
                  {{"A", 1.5f}, {"RAW", 1.5f}, {"B", 1.5f}, {"C", -42.0f}},
                  {},
                  "Error: Param A is out of bounds\nError: Param C has a non-initialized value\n"},
        ParseCase{"ValuesThatAreNotFiniteAreNotSet",
                  {"RAW 0", "N nan", "I inf", "J -INFINITY", "H 1e39", "A 0.5"},
                  {{"RAW", 0.0f}, {"N", -42.0f}, {"I", -42.0f}, {"J", -42.0f}, {"H", -42.0f}, {"A", 0.5f}},
                  {},
                  "Error: Param N has a non-initialized value\nError: Param I has a non-initialized value\n"
                  "Error: Param J has a non-initialized value\nError: Param H has a non-initialized value\n"},
        ParseCase{"ArrayOverTwoLines",
                  {"RAW 0", "ARR 3", "1.0 2.0", "3.0", "B 0.5"},
                  {{"RAW", 0.0f}, {"B", 0.5f}},
                  {{"ARR", FloatsText({1.0f, 2.0f, 3.0f})}},
                  ""},
        ParseCase{"ArrayWithCountZeroSkipsTheNextLine",
                  {"RAW 0", "ARR 0", "9.0 unread", "B 0.5"},
                  {{"RAW", 0.0f}, {"B", 0.5f}},
                  {{"ARR", ""}},
                  ""},
        ParseCase{"ArrayBeforeTheRawSectionIsKeptAsText",
                  {"ARR 2.9", "1.5 2.5", "B 0.5"},
                  {{"B", 0.5f}},
                  {{"ARR", FloatsText({1.5f, 2.5f})}},
                  ""},
        ParseCase{"ExtraArrayWordSplitsTheNextLine",
                  {"RAW 0", "ARR 2", "1.0 2.0 extra", "Y 7", "B 0.5"},
                  {{"RAW", 0.0f}, {"2.0", -42.0f}, {"B", 0.5f}},
                  {{"ARR", FloatsText({1.0f, 2.0f})}},
                  "Error: Param 2.0 has a non-initialized value\n"},
        ParseCase{"ExtraArrayWordWithoutANextLineIsDropped",
                  {"RAW 0", "ARR 1", "1.0 extra"},
                  {{"RAW", 0.0f}},
                  {{"ARR", FloatsText({1.0f})}},
                  ""}),
    CaseName);

TEST(ParametresFileTest, CrLfAndTrailingNulAreDropped)
{
    TestHooks hooks;
    const std::string nul(1, '\0');
    // Has no header lines, and the last line ends in a NUL without CR LF, so both kinds of ending
    // are covered.
    const std::string content = "A 5.000000e-001" + nul + "\r\nB 1.000000e+000" + nul;
    const Parsed parsed = ParseContent(content, hooks);
    EXPECT_TRUE(SameValues(parsed.parameters, {{"A", 0.5f}, {"B", 1.0f}}));
}

// An ignored name is still offered to the hook, and the four lines of a split value give one call,
// not four.
TEST(ParametresHooksTest, EveryStoredOrIgnoredEntryReachesAdaptParameterOnce)
{
    TestHooks hooks;
    ParseContent(LegacyFixtureWriter::ParametresText(Join({{"IGN 0.5"}, SplitValueLines("S", 0.5f, false)})), hooks);
    EXPECT_EQ(hooks.mAdapted, (std::vector<std::string>{"IGN", "S"}));
}

// The exception type is held as text, because a type cannot be a field value.
struct FailureCase
{
    const char* rule;
    std::vector<std::string> lines;
    std::string exception;
};

class ParametresFailureTest : public ::testing::TestWithParam<FailureCase>
{
};

// Each handler compares the caught type with the expected name, so the wrong one of the two fails.
// Another type, such as std::length_error from an oversized container, leaves the test body and
// fails it as well.
TEST_P(ParametresFailureTest, ThrowsTheConversionError)
{
    const FailureCase& c = GetParam();
    try
    {
        ParseLines(c.lines);
        // Reached only when nothing was thrown.
        FAIL() << "no exception";
    }
    catch (const std::invalid_argument&)
    {
        EXPECT_EQ(c.exception, "invalid_argument");
    }
    catch (const std::bad_alloc&)
    {
        EXPECT_EQ(c.exception, "bad_alloc");
    }
}

// "S abc" is followed by another S line and so is converted as a split part, which throws; a lone
// "Q abc" just gives -42. Counts of 1e30, -1 and infinity must end in bad_alloc, not in a wrapped
// or clamped size.
INSTANTIATE_TEST_SUITE_P(
    BadInput, ParametresFailureTest,
    ::testing::Values(FailureCase{"ElementIsNoNumber", {"RAW 0", "ARR 2", "1.0 x"}, "invalid_argument"},
                      FailureCase{"ElementIsNotFinite", {"RAW 0", "ARR 3", "1.0 nan -inf"}, "invalid_argument"},
                      FailureCase{"SplitPartIsNoNumber", {"S abc", "S 1"}, "invalid_argument"},
                      FailureCase{"CountIsNoNumber", {"ARR abc", "1.0"}, "invalid_argument"},
                      FailureCase{"HugeCount", {"ARR 1e30", "1.0"}, "bad_alloc"},
                      FailureCase{"NegativeCount", {"ARR -1", "1.0"}, "bad_alloc"},
                      FailureCase{"InfiniteCount", {"ARR inf", "1.0"}, "bad_alloc"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.rule); });

// Kept apart because the handlers above have no branch for out_of_range. 99999999999 is beyond the
// 32-bit limit of 2147483647, and the second S line makes the first one a split part.
TEST(ParametresFailureTest, OutOfRangeSplitPartThrows)
{
    EXPECT_THROW(ParseLines({"S 99999999999", "S 1"}), std::out_of_range);
}

} // namespace
} // namespace Quindel
