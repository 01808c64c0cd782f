// Every tooltip text against the table written before value texts moved into
// fixed storage: the move must not change one byte.
#include "TooltipTable.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace
{
std::vector<std::string> StoredTable()
{
    std::ifstream in(TOOLTIP_TEXTS_FILE, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}
} // namespace

TEST(TooltipTexts, EveryTextIsTheStoredOne)
{
    const std::vector<std::string> stored = StoredTable();
    const std::vector<std::string> answered = Quindel::Processor::Test::TooltipTable();
    ASSERT_EQ(answered.size(), stored.size()) << TOOLTIP_TEXTS_FILE;
    int differing = 0;
    for (size_t line = 0; line < stored.size(); ++line)
        if (answered[line] != stored[line] && ++differing <= 10)
            ADD_FAILURE() << "line " << line + 1 << ": \"" << answered[line] << "\", stored \"" << stored[line] << "\"";
    EXPECT_EQ(differing, 0);
}
