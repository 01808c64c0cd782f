#include "Ground/TextConstants.h"

#include <gtest/gtest.h>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
namespace
{
std::string Same(const std::string& value)
{
    return value;
}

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

TEST(TextConstantsTest, InsertsTheTransformedValue)
{
    const Ground::TextConstantMap constants{{"SKIN", "dark"}};
    const auto upper = [](const std::string& value) { return "<" + value + ">"; };
    EXPECT_EQ(ReplaceConstantsInText("img/SKIN/a.png", constants, upper), "img/<dark>/a.png");
}
} // namespace
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
