/*
 * Runs a command through the shell, collecting its output until the pipe closes, and quotes text
 * for use in such commands.
 */
#include "TestSupport/ShellCommand.h"

#include <cstdio>
#include <sys/wait.h>

namespace Quindel::Testing
{
CommandResult RunShellCommand(const std::string& command)
{
    CommandResult result;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr)
        return result;
    char buffer[4096];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        result.mOutput.append(buffer, count);
    const int status = pclose(pipe);
    // A command ended by a signal has no exit code and gives -1.
    result.mExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string ShellQuoted(const std::string& text)
{
    // A single quote cannot be escaped inside single quotes, so it closes them, adds an escaped
    // quote and reopens them: it's becomes 'it'\''s'.
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}
} // namespace Quindel::Testing
