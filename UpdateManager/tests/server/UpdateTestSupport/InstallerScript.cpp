/*
 * Writes small shell scripts that stand in for real programs and leave a trace of how they were
 * called, and reads the line-based trace back.
 */
#include "UpdateTestSupport/InstallerScript.h"

#include "TestSupport/FileBytes.h"

#include <filesystem>
#include <sstream>

namespace Quindel::UpdateManager::Testing
{
namespace
{
// The text between single quotes for the shell.
std::string ShellQuoted(const std::string& text)
{
    std::string quoted = "'";
    // Inside single quotes only the quote itself is special: it's becomes 'it'\''s', which closes,
    // adds an escaped quote and reopens.
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}
} // namespace

void WriteInstallerScript(const std::string& path, const std::string& marker, int exitCode,
                          const std::string& interpreter, const std::string& before)
{
    // Appends, so several runs add up in one marker file.
    Quindel::Testing::WriteFile(path, "#!" + interpreter + "\n" + before +
                                          "\nfor a in \"$0\" \"$@\"; do printf '%s\\n' \"$a\" >> " +
                                          ShellQuoted(marker) + "; done\nexit " + std::to_string(exitCode) + "\n");
}

void WriteArgumentRecorder(const std::string& path, const std::string& record, int exitCode)
{
    // Overwrites, so the record holds only the latest run. NUL keeps arguments with line breaks
    // intact.
    Quindel::Testing::WriteFile(path, "#!/bin/sh\nprintf '%s\\0' \"$$\" \"$0\" \"$@\" > " + ShellQuoted(record) +
                                          "\nexit " + std::to_string(exitCode) + "\n");
    std::filesystem::permissions(path, std::filesystem::perms::owner_exec, std::filesystem::perm_options::add);
}

std::vector<std::string> MarkerLines(const std::string& marker)
{
    std::vector<std::string> lines;
    std::istringstream text(Quindel::Testing::ReadFile(marker));
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);
    return lines;
}
} // namespace Quindel::UpdateManager::Testing
