/*
 * Feeds skins written as XML text into the AColour singleton and reads single style colours back,
 * to pin down how skins merge, which child elements count as styles and what a failure leaves
 * behind. The fixture carries the flow: AddSkin parses and registers, GetStyleColour looks up by
 * skin and style name, and StyleError turns a failed lookup into its message. A skin has to be
 * added before its styles are asked for.
 */
#include "LookAndFeelTestSupport.h"

#include "LookAndFeel/AColour.h"

#include <gtest/gtest.h>

using namespace Quindel;
using namespace Quindel::JuceQuindelLib;
using namespace Quindel::JuceQuindelLib::Testing;

namespace
{
class SkinTest : public ::testing::Test
{
protected:
    AColour& Colours() { return *CSingleton<AColour>::GetInstance(); }

    void AddSkin(const std::string& text)
    {
        const ParsedXml xml(text);
        // The map gives the skins one colour by name: color="ACCENT" in a style reads back as
        // 0xff0000ff.
        Colours().AddSkin(xml.Root(), {{"ACCENT", "ff0000ff"}});
    }

    // The message of the CException that reading the style throws.
    std::string StyleError(const std::string& skin, const std::string& style)
    {
        return ThrownText([&] { Colours().GetStyleColour(skin, style); });
    }

    LookAndFeelEnvironment mEnvironment;
};
} // namespace

TEST_F(SkinTest, SkinsOfOneNameMergeAndTheLaterStyleWins)
{
    // title stands in the first skin alone and hint in the second alone, so finding both proves a
    // merge, while text goes from red to ACCENT.
    AddSkin(R"(<skin name="dark"><style name="title" color="ff101010"/><style name="text" color="red"/></skin>)");
    AddSkin(R"(<skin name="dark"><style name="text" color="ACCENT"/><style name="hint" color="0xff202020"/></skin>)");
    EXPECT_EQ(Colours().GetStyleColour("dark", "title").getARGB(), 0xff101010u);
    EXPECT_EQ(Colours().GetStyleColour("dark", "text").getARGB(), 0xff0000ffu);
    EXPECT_EQ(Colours().GetStyleColour("dark", "hint").getARGB(), 0xff202020u);
}

TEST_F(SkinTest, StylesRunFromTheFirstStyleOverEveryLaterElement)
{
    // before precedes the first style and is skipped; b follows it and counts although its element
    // isn't called style.
    AddSkin(R"(<skin name="s"><note name="before" color="ff111111"/><style name="a" color="ff222222"/>)"
            R"(<other name="b" color="ff333333"/></skin>)");
    EXPECT_EQ(Colours().GetStyleColour("s", "a").getARGB(), 0xff222222u);
    EXPECT_EQ(Colours().GetStyleColour("s", "b").getARGB(), 0xff333333u);
    EXPECT_TRUE(StartsWith(StyleError("s", "before"), "This font style doesn't exist("));
}

TEST_F(SkinTest, UndeclaredSkinsAndStylesThrow)
{
    // A skin without styles is reported as a missing skin, not as a missing style.
    AddSkin(R"(<skin name="light"/>)");
    EXPECT_TRUE(StartsWith(StyleError("light", "text"), "This skin doesn't exist(")) << StyleError("light", "text");
    AddSkin(R"(<skin name="dark"><style name="text" color="white"/></skin>)");
    EXPECT_TRUE(StartsWith(StyleError("Dark", "text"), "This skin doesn't exist("));
    EXPECT_TRUE(StartsWith(StyleError("dark", "Text"), "This font style doesn't exist("));
}

TEST_F(SkinTest, AFailingStyleStopsTheSkinAndKeepsTheStylesBeforeIt)
{
    // white is accepted in the test above but White is not: a is stored, b throws, and c is not
    // reached.
    EXPECT_THROW(AddSkin(R"(<skin name="s"><style name="a" color="ff444444"/><style name="b" color="White"/>)"
                         R"(<style name="c" color="ff555555"/></skin>)"),
                 std::invalid_argument);
    EXPECT_EQ(Colours().GetStyleColour("s", "a").getARGB(), 0xff444444u);
    EXPECT_TRUE(StartsWith(StyleError("s", "c"), "This font style doesn't exist("));
}

TEST_F(SkinTest, StylesNeedANameAndAColour)
{
    const std::pair<const char*, const char*> cases[] = {
        {R"(<skin name="s"><style color="ff444444"/></skin>)", "Attribute (name) required not defined("},
        {R"(<skin name="s"><style name="a" colour="ff444444"/></skin>)", "Attribute (color) required not defined("},
    };
    for (const auto& [text, message] : cases)
    {
        const std::string error = ThrownText([&] { AddSkin(text); });
        EXPECT_TRUE(StartsWith(error, message)) << error;
    }
}
