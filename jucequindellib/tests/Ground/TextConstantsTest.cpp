#include "Ground/TextConstants.h"

#include "LogLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
namespace
{
// Hands each value through unchanged, so the first test sees nothing but the effect of the order
// of replacement.
std::string Same(const std::string& value)
{
    return value;
}

// Names are taken in map order, one pass for each name. With A=B and B=x, "A" becomes "B" and then
// "x"; with A=x and B=A, "B" becomes "A" and stays, because the pass for A is already over. W=WW
// shows that an inserted value is not searched again for its own name.
TEST(TextConstantsTest, ReplacesInAscendingNameOrder)
{
    const struct
    {
        Ground::TextConstantMap constants;
        const char* text;
        const char* result;
    } cases[] = {
        {{{"A", "B"}, {"B", "x"}}, "A", "x"}, {{{"A", "x"}, {"B", "A"}}, "B", "A"},
        {{{"W", "WW"}}, "W", "WW"},           {{{"W", "WW"}}, "W-W", "WW-WW"},
        {{}, "TITLE_A", "TITLE_A"},           {{{"NAME", "knob"}, {"IDX", "3"}}, "NAME_IDX_NAME", "knob_3_knob"},
        {{{"name", "knob"}}, "NAME", "NAME"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReplaceConstantsInText(c.text, c.constants, Same), c.result) << c.text;
}

// The transform receives the value, not the name, and its result goes in where the name stood:
// SKIN gives "dark", which is inserted as "<dark>". Text around the name stays as it is.
TEST(TextConstantsTest, InsertsTheTransformedValue)
{
    const Ground::TextConstantMap constants{{"SKIN", "dark"}};
    const auto upper = [](const std::string& value) { return "<" + value + ">"; };
    EXPECT_EQ(ReplaceConstantsInText("img/SKIN/a.png", constants, upper), "img/<dark>/a.png");
}

// Constants "CHA", "CHB", ... whose values name the next one mentions times,
// joined by separator with the constant's own letter; the last one is "x".
Ground::TextConstantMap Chain(int count, int mentions, bool lettered)
{
    // Names are made from one capital letter counted from 'A', so count must not exceed 26. The
    // added letters are lower case and can't be taken for a constant's name. Chain(2, 2, true)
    // gives CHA = "CHB-CHB/a" and CHB = "x-x/b".
    Ground::TextConstantMap constants;
    for (int index = 0; index < count; ++index)
    {
        const std::string next = index + 1 < count ? "CH" + std::string(1, static_cast<char>('A' + index + 1)) : "x";
        std::string value = next;
        for (int mention = 1; mention < mentions; ++mention)
            value += "-" + next;
        if (lettered)
            value += "/" + std::string(1, static_cast<char>('a' + index));
        constants["CH" + std::string(1, static_cast<char>('A' + index))] = value;
    }
    return constants;
}

// What the chain's first name stands for, built from the last value back.
std::string Expanded(int count, int mentions, bool lettered)
{
    std::string text = "x";
    // Runs from the last constant to the first, wrapping the text so far at each step. For (2, 2,
    // true), "x" becomes "x-x/b" and then "x-x/b-x-x/b/a", which is CHA with both CHB names
    // replaced.
    for (int index = count - 1; index >= 0; --index)
    {
        std::string joined = text;
        for (int mention = 1; mention < mentions; ++mention)
            joined += "-" + text;
        text = lettered ? joined + "/" + std::string(1, static_cast<char>('a' + index)) : joined;
    }
    return text;
}

// Unlettered chains end with mentions to the power of count x's and a dash between neighbours: 5 x
// 4 gives 1024 x's and 1023 dashes, 2047 bytes, while 10 x 4 would pass two million. A chain with
// one mention grows only by its letters, so even twenty links stay short.
TEST(TextConstantsTest, AChainOfValuesNamingTheNextStopsAtItsBound)
{
    const struct
    {
        int mCount;
        int mMentions;
        bool mLettered;
        bool mWithin;
    } cases[] = {
        {5, 4, false, true},
        {10, 4, false, false},
        {20, 4, false, false},
        {20, 3, true, false},
        {8, 3, false, true},
        {20, 1, true, true},
        {5, 1, false, true},
        // 39365 bytes in the end, but 78731 while the ninth constant's names stand.
        {10, 3, false, false},
    };
    for (const auto& c : cases)
    {
        const std::string row = std::to_string(c.mCount) + " x " + std::to_string(c.mMentions);
        const Ground::TextConstantMap constants = Chain(c.mCount, c.mMentions, c.mLettered);
        // Each row must end in one of two ways, and both branches check mWithin, so a missing
        // exception fails as surely as an unexpected one. Expanded is called only for a result
        // that came back, so the huge expansions are never built here.
        try
        {
            const std::string result = ReplaceConstantsInText("<CHA>", constants);
            EXPECT_TRUE(c.mWithin) << row << ": " << result.size() << " bytes";
            EXPECT_EQ(result, "<" + Expanded(c.mCount, c.mMentions, c.mLettered) + ">") << row;
        }
        catch (const Ground::ETextConstantsBound& error)
        {
            EXPECT_FALSE(c.mWithin) << row;
            EXPECT_EQ(error.Bound(), Ground::kReplacedTextRoom) << row;
            const std::string message = error.what();
            // Only the start is compared, because the location follows the opening bracket.
            EXPECT_EQ(message.rfind("Text constants make a text longer than 65536 bytes(", 0), 0u) << message;
        }
    }
}

TEST(TextConstantsTest, TheBoundGrowsWithTheTextAndTheLongestValue)
{
    // 5000 names of 16 bytes each: 80000 bytes, past the room but within
    // sixteen times the text plus the value.
    const std::string text(5000, 'W');
    EXPECT_EQ(ReplaceConstantsInText(text, {{"W", std::string(16, 'v')}}), std::string(80000, 'v'));
    // Sixteen times 5000 plus 17 is 80017. With a 17-byte value the result would need 85000 bytes
    // and is refused, while the 16-byte value needs 80000 of its 80016.
    EXPECT_EQ(Ground::ReplacedTextBound(text, 17), 80017u);
    EXPECT_THROW(ReplaceConstantsInText(text, {{"W", std::string(17, 'v')}}), Ground::ETextConstantsBound);
    // One value longer than the room fits where its name stands once.
    const std::string huge(100000, 'h');
    EXPECT_EQ(ReplaceConstantsInText("H", {{"H", huge}}), huge);
    // Sixteen times 2 plus 10 is only 42, so the fixed room is the lower limit of the bound.
    EXPECT_EQ(Ground::ReplacedTextBound("ab", 10), Ground::kReplacedTextRoom);
}

TEST(TextConstantsTest, AnAttributePastItsBoundIsRefusedByNameAndReadAsItsStandIn)
{
    const Quindel::Testing::LogCapture log;
    const Ground::TextConstantMap constants = Chain(20, 4, false);
    EXPECT_EQ(Ground::ReplaceConstantsInAttribute("CHA", "text", "label", constants, "stand-in"), "stand-in");
    EXPECT_EQ(Testing::LoggedMessages(log, "description", "error"),
              std::vector<std::string>{"Attribute text in node label refused: its text constants make it longer "
                                       "than 65536 bytes; read as \"stand-in\""});
    // CHT is the twentieth and last name of the chain, so its value holds only x's. The same
    // constants that refused CHA are harmless here, and the error count stays at one.
    EXPECT_EQ(Ground::ReplaceConstantsInAttribute("CHT", "text", "label", constants, "stand-in"), "x-x-x-x");
    EXPECT_EQ(Testing::LoggedMessages(log, "description", "error").size(), 1u);
}
} // namespace
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
