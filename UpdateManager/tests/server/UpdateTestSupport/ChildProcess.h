#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace Quindel::UpdateManager::Testing
{
// How a program started by a test ended.
struct ChildResult
{
    pid_t mPid = -1;
    // The exit code; -1 when it did not exit normally or was killed at the
    // time-out.
    int mExitCode = -1;
    bool mTimedOut = false;
    // Standard output and standard error together.
    std::string mOutput;
};

// Runs the program with the argument vector (argv[0] first) in the test's
// environment, its output caught in a file of the folder, and waits for its
// end; after the time-out it is killed.
ChildResult RunChild(const std::string& program, const std::vector<std::string>& arguments,
                     const std::string& outputFolder, std::chrono::seconds timeout = std::chrono::seconds(60));

// The NUL-separated entries of a file (what printf '%s\0' wrote); none when
// it does not exist.
std::vector<std::string> NulSeparatedEntries(const std::string& path);
} // namespace Quindel::UpdateManager::Testing
