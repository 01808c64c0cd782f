/*
 * Checks the functions that turn short attribute texts into justification flags, corner flags and
 * colours. The flag tests are tables run by CheckCases, which expects either a value or an exact
 * error message, and a separate check pins the location reported with the error. Colours behave
 * differently: text that cannot be read gives a fixed "no colour" value and no error.
 */
#include "DrawableTestSupport.h"

namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
{
namespace
{
struct ParserCase
{
    const char* mValue;
    int mFlags;
    // Null means that parsing succeeds and gives mFlags; otherwise this is the expected error and
    // mFlags is ignored.
    const char* mMessage;
};

void CheckCases(const std::vector<ParserCase>& cases, const std::function<int(const char*)>& parse)
{
    for (const ParserCase& c : cases)
    {
        if (c.mMessage == nullptr)
            EXPECT_EQ(parse(c.mValue), c.mFlags) << c.mValue;
        else
            EXPECT_EQ(Message([&] { parse(c.mValue); }), c.mMessage);
    }
}

TEST(DrawableParsersTest, Justification)
{
    // The values are JUCE's justification flags added up: "tl" is left 1 plus top 8. A direction
    // left out is centred, so "r" is 2 + 32. Numbers follow C notation, which makes "010" octal 8.
    // Three letters are too many even if the first two are valid.
    const std::vector<ParserCase> cases{
        {"tl", 9, nullptr},
        {"c", 36, nullptr},
        {"cc", 36, nullptr},
        {"r", 34, nullptr},
        {"bj", 80, nullptr},
        {"L", 33, nullptr},
        {"tB", 0, "2 vertical flags in justification type for drawable knob: \"tB\"."},
        {"36", 36, nullptr},
        {"0", 0, nullptr},
        {"0x11", 17, nullptr},
        {"010", 8, nullptr},
        {"lr", 0, "2 horizontal flags in justification type for drawable knob: \"lr\"."},
        {"tlx", 0, "Bad justification type for drawable knob: \"tlx\"."},
        {"", 0, "Bad justification type for drawable knob: \"\"."},
        {"x", 0, "Unknown justification flag 'x' for drawable knob: \"x\"."},
    };
    CheckCases(cases, [](const char* value) { return ADrawable::GetJustificationFromAttribute(value, "knob"); });
    EXPECT_EQ(Location([] { ADrawable::GetJustificationFromAttribute("q", "knob"); }),
              "Quindel::JuceQuindelLib::ADrawable::GetJustificationFromAttribute");
}

TEST(DrawableParsersTest, Corners)
{
    // "1" and "a" both mean all four corners, while the other digits tried give none. Two letters
    // are the limit, so "tlr" fails although its letters are known.
    const std::vector<ParserCase> cases{
        {"t", kCornerTop, nullptr},
        {"tl", kCornerTop | kCornerLeft, nullptr},
        {"1", 15, nullptr},
        {"a", 15, nullptr},
        {"A", 15, nullptr},
        {"br", kCornerBottom | kCornerRight, nullptr},
        {"2", 0, nullptr},
        {"0", 0, nullptr},
        {"", 0, "Bad corner flag for drawable drawable: \"\"."},
        {"tlr", 0, "Bad corner flag for drawable drawable: \"tlr\"."},
        {"q", 0, "Unknown Corner flag 'q' for drawable drawable: \"q\"."},
    };
    CheckCases(cases, [](const char* value) { return ADrawable::GetCornerFromAttribute(value, "drawable"); });
    EXPECT_EQ(Location([] { ADrawable::GetCornerFromAttribute("q", "drawable"); }),
              "Quindel::JuceQuindelLib::ADrawable::GetCornerFromAttribute");
}

TEST(DrawableParsersTest, ColourFromString)
{
    EXPECT_EQ(GetColourFromString("ff112233"), juce::Colour(0xff112233));
    EXPECT_EQ(GetColourFromString("not a colour"), Ground::kNoColour);
    EXPECT_EQ(GetColourFromString(""), Ground::kNoColour);
    // Nine hex digits are rejected as a whole, not cut down to the last eight.
    EXPECT_EQ(GetColourFromString("1ff112233"), Ground::kNoColour) << "beyond 32 bits";
}
} // namespace
} // namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
