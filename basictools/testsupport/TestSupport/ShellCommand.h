#pragma once

#include <string>

namespace Quindel::Testing
{
struct CommandResult
{
    int mExitCode = -1;  // -1 when the command did not exit normally
    std::string mOutput; // standard output and standard error together
};

// Runs a command line through the shell and waits for it.
CommandResult RunShellCommand(const std::string& command);

// The text between single quotes for the shell (a quote inside is escaped).
std::string ShellQuoted(const std::string& text);
} // namespace Quindel::Testing
