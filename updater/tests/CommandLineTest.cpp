/*
 * Checks ParseCommandLine against a table of argument lists, and WriteUsage against its exact
 * text. Each row of the table becomes a test of its own, which parses the row's arguments and
 * compares four fields of the result with the values the row expects. The rows share no state, so
 * a case is added by adding a row.
 */
#include "Updater/CommandLine.h"

#include <gtest/gtest.h>

#include <sstream>

namespace Quindel::Updater
{
namespace
{
// The arguments come without the program's name. The fields after them are the expected result, in
// the order the table's initialisers rely on.
struct LineCase
{
    const char* name;
    std::vector<std::string> arguments;
    std::string sku;
    std::string server;
    std::vector<std::string> relaunch;
    bool usageError;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages
// instead of the struct's bytes.
void PrintTo(const LineCase& c, std::ostream* out)
{
    *out << c.name;
}

class CommandLineTest : public ::testing::TestWithParam<LineCase>
{
};

TEST_P(CommandLineTest, ReadsTheOptionsAndTheRelaunchCommand)
{
    const LineCase& c = GetParam();
    const CommandLine line = ParseCommandLine(c.arguments);
    // The fields are compared in rows with a usage error too, since what was read before the error
    // is kept: "--product-sku a --product-sku" still gives the SKU "a".
    EXPECT_EQ(line.mSku, c.sku);
    EXPECT_EQ(line.mServer, c.server);
    EXPECT_EQ(line.mRelaunch, c.relaunch);
    EXPECT_EQ(line.mUsageError, c.usageError);
}

// An option takes the next argument whatever it looks like, the last value given wins, names are
// matched by case, and the first "--" passes the rest on untouched. A SKU that is missing, empty
// or left without its value is a usage error; a server option without a value is not. The row
// names become test names, so they must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineTest,
    ::testing::Values(LineCase{"Nothing", {}, "", "", {}, true},
                      LineCase{"SkuAlone", {"--product-sku", "presmith-updater"}, "presmith-updater", "", {}, false},
                      LineCase{"Everything",
                               {"--product-sku", "p", "--server", "127.0.0.1:80", "--", "/opt/P", "a"},
                               "p",
                               "127.0.0.1:80",
                               {"/opt/P", "a"},
                               false},
                      LineCase{"SkuOptionLast", {"--server", "s", "--product-sku"}, "", "s", {}, true},
                      LineCase{"SkuOptionLastAfterASku", {"--product-sku", "a", "--product-sku"}, "a", "", {}, true},
                      LineCase{"SkuTakesTheNextWhateverItIs", {"--product-sku", "--server"}, "--server", "", {}, false},
                      LineCase{"EmptySku", {"--product-sku", "", "--", "/opt/P"}, "", "", {"/opt/P"}, true},
                      LineCase{"ServerWithoutValue", {"--product-sku", "p", "--server"}, "p", "", {}, false},
                      LineCase{"LaterOptionsReplaceEarlier",
                               {"--product-sku", "a", "--server", "x", "--product-sku", "b", "--server", "y"},
                               "b",
                               "y",
                               {},
                               false},
                      LineCase{"UnknownBeforeSeparatorSkipped",
                               {"-v", "--product-sku", "p", "extra", "--PRODUCT-SKU", "q"},
                               "p",
                               "",
                               {},
                               false},
                      LineCase{"OptionsAfterSeparatorAreRelaunched",
                               {"--product-sku", "p", "--", "/opt/P", "--product-sku", "q", "--server", "--", "-v"},
                               "p",
                               "",
                               {"/opt/P", "--product-sku", "q", "--server", "--", "-v"},
                               false},
                      LineCase{"EmptyAndQuotedRelaunchArgumentsKept",
                               {"--product-sku", "p", "--", "\"/opt/My P\"", "", "x\"y", "back\\"},
                               "p",
                               "",
                               {"\"/opt/My P\"", "", "x\"y", "back\\"},
                               false},
                      LineCase{"SeparatorBeforeSku",
                               {"--", "/opt/P", "--product-sku", "p"},
                               "",
                               "",
                               {"/opt/P", "--product-sku", "p"},
                               true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Usage, TwoLinesEachFlushed)
{
    std::ostringstream out;
    WriteUsage(out);
    // ProgramTest.cpp compares the program's output with the same text in kUsage, so the two
    // change together.
    EXPECT_EQ(out.str(), "Usage: updater --product-sku SKU [-- RELAUNCH_ARG [RELAUNCH_ARG ...]]\n"
                         "Example: updater --product-sku myproduct -- \"/Application/Quindel/My Product.app\" "
                         "myarg1 myarg2\n");
}
} // namespace
} // namespace Quindel::Updater
