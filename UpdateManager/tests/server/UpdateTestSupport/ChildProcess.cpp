/*
 * Starts a program with posix_spawn, polls for its end and reads back its output from a file. A
 * file rather than a pipe means that the child cannot block on a full pipe while RunChild only
 * waits.
 */
#include "UpdateTestSupport/ChildProcess.h"

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace Quindel::UpdateManager::Testing
{
namespace
{
// Waits for the child until the deadline; false when it is still running.
bool WaitUntil(pid_t child, std::chrono::steady_clock::time_point deadline, int& status)
{
    while (std::chrono::steady_clock::now() < deadline)
    {
        // WNOHANG returns 0 while the child runs, which keeps the deadline in force.
        const pid_t ended = ::waitpid(child, &status, WNOHANG);
        if (ended == child)
            return true;
        if (ended < 0 && errno != EINTR)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}
} // namespace

ChildResult RunChild(const std::string& program, const std::vector<std::string>& arguments,
                     const std::string& outputFolder, std::chrono::seconds timeout)
{
    ChildResult result;
    const std::string outputPath = outputFolder + "/child-output";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Must follow the open above, since it copies descriptor 1 to 2; both streams then share one
    // file position and do not overwrite each other.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    // argv needs writable strings, hence the copy; it must not change once the pointers are taken.
    std::vector<std::string> texts = arguments;
    std::vector<char*> argv;
    for (std::string& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    const int error = ::posix_spawn(&result.mPid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        return result;

    int status = 0;
    // After the kill, the second waitpid has no deadline; it reaps the child so that no zombie
    // stays behind.
    if (!WaitUntil(result.mPid, std::chrono::steady_clock::now() + timeout, status))
    {
        ::kill(result.mPid, SIGKILL);
        ::waitpid(result.mPid, &status, 0);
        result.mTimedOut = true;
    }
    else if (WIFEXITED(status))
        result.mExitCode = WEXITSTATUS(status);
    std::ifstream output(outputPath, std::ios::binary);
    result.mOutput.assign(std::istreambuf_iterator<char>(output), std::istreambuf_iterator<char>());
    return result;
}

std::vector<std::string> NulSeparatedEntries(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> entries;
    // Empty entries count: "a\0\0b\0" gives "a", "" and "b".
    for (std::string entry; std::getline(in, entry, '\0');)
        entries.push_back(entry);
    return entries;
}
} // namespace Quindel::UpdateManager::Testing
