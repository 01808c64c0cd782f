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

// A program stand-in: an executable shell script that writes its process id,
// its path and each of its arguments to the record file, each ended by a NUL
// (read back with NulSeparatedEntries), and exits with the code.
void WriteArgumentRecorder(const std::string& path, const std::string& record, int exitCode);

// The marker file's lines (none when it does not exist).
std::vector<std::string> MarkerLines(const std::string& marker);
} // namespace Quindel::UpdateManager::Testing
