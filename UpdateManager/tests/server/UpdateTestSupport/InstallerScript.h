#pragma once

#include <string>
#include <vector>

namespace Quindel::UpdateManager::Testing
{
// An installer stand-in: a shell script that runs `before`, appends its path
// and its arguments, one a line, to the marker file and exits with the code.
// It is written without the execute bit, like a downloaded file.
void WriteInstallerScript(const std::string& path, const std::string& marker, int exitCode,
                          const std::string& interpreter = "/bin/sh", const std::string& before = "");

// The marker file's lines (none when it does not exist).
std::vector<std::string> MarkerLines(const std::string& marker);
} // namespace Quindel::UpdateManager::Testing
