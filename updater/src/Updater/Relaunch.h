#pragma once

#include <string>
#include <vector>

namespace Quindel::Updater
{
// What the updater does once its window is gone.
struct RelaunchRequest
{
    // The command line to start, the program first; empty: nothing to start.
    std::vector<std::string> mArguments;
    // Set only when the install completed.
    bool mRelaunch = false;
};

// Replaces the process with the requested program when the install completed
// and a command line was given (each argument handed on exactly as it
// stands), ending with code 1 when that fails. Otherwise ends the process-wide
// logger (when one was made) and gives back exitCode.
int FinishUpdater(const RelaunchRequest& request, int exitCode);
} // namespace Quindel::Updater
