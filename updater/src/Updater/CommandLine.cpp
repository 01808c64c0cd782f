/*
 * Turns the argument list into a CommandLine with a small state machine. ParseCommandLine feeds
 * the arguments in order to Step, which stores values in the line and returns the state in which
 * the next argument is read.
 */
#include "Updater/CommandLine.h"

namespace Quindel::Updater
{
namespace
{
constexpr const char* kSkuOption = "--product-sku";
constexpr const char* kServerOption = "--server";
constexpr const char* kRelaunchSeparator = "--";

enum class ParseState
{
    Normal,
    ExpectSku,
    ExpectServer,
    Relaunch
};

ParseState Step(ParseState state, const std::string& argument, CommandLine& line)
{
    switch (state)
    {
    // This state is never left, so a later "--" or "--server" goes to the relaunched program
    // untouched.
    case ParseState::Relaunch: line.mRelaunch.push_back(argument); return ParseState::Relaunch;
    // Whatever follows is the value, even an option: "--product-sku --server x" makes "--server"
    // the SKU and skips x.
    case ParseState::ExpectSku: line.mSku = argument; return ParseState::Normal;
    case ParseState::ExpectServer: line.mServer = argument; return ParseState::Normal;
    case ParseState::Normal: break;
    }
    if (argument == kSkuOption)
        return ParseState::ExpectSku;
    if (argument == kServerOption)
        return ParseState::ExpectServer;
    if (argument == kRelaunchSeparator)
        return ParseState::Relaunch;
    return ParseState::Normal;
}
} // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments)
{
    CommandLine line;
    ParseState state = ParseState::Normal;
    for (const std::string& argument : arguments)
        state = Step(state, argument, line);
    // A trailing "--product-sku" is an error even after an earlier valid one; a trailing
    // "--server" is not.
    line.mUsageError = state == ParseState::ExpectSku || line.mSku.empty();
    return line;
}

void WriteUsage(std::ostream& out)
{
    out << "Usage: updater --product-sku SKU [-- RELAUNCH_ARG [RELAUNCH_ARG ...]]" << std::endl;
    out << "Example: updater --product-sku myproduct -- \"/Application/Quindel/My Product.app\" myarg1 myarg2"
        << std::endl;
}
} // namespace Quindel::Updater
