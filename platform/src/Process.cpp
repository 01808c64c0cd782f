/*
 * Starts other programs through the POSIX spawn and exec calls: with a wait for the exit code, on
 * their own, or in place of the calling process. Each way copies its arguments into local strings
 * first, because the argument array needs writable text that lives until the call has taken it.
 */
#include "platform/Process.h"

#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace Quindel::Platform
{
namespace
{
// The pointers reach into texts, so it must stay alive and unchanged while the array is used. The
// null entry ends the array.
std::vector<char*> ArgumentPointers(std::vector<std::string>& texts)
{
    std::vector<char*> argv;
    for (std::string& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    return argv;
}

int WaitForExit(pid_t child)
{
    int status = 0;
    // A signal may interrupt the wait; giving up then would leave the child unreaped.
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    // A child ended by a signal has no exit code and gives -1, as a failed start does.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
} // namespace

std::string RemoveAddedQuotes(const std::string& argument)
{
    // A lone quote is both front and back, so the size check keeps it from counting as a pair.
    if (argument.size() >= 2 && argument.front() == '"' && argument.back() == '"')
        return argument.substr(1, argument.size() - 2);
    return argument;
}

int SpawnAndWait(const std::string& program, const std::vector<std::string>& arguments)
{
    std::vector<std::string> texts;
    for (const std::string& argument : arguments)
        texts.push_back(RemoveAddedQuotes(argument));
    std::vector<char*> argv = ArgumentPointers(texts);

    pid_t child = 0;
    if (::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    return WaitForExit(child);
}

int StartDetached(const std::vector<std::string>& arguments)
{
    if (arguments.empty())
        return EINVAL;
    std::vector<std::string> texts = arguments;
    std::vector<char*> argv = ArgumentPointers(texts);

    pid_t child = 0;
    const int error = ::posix_spawnp(&child, texts.front().c_str(), nullptr, nullptr, argv.data(), environ);
    if (error != 0)
        return error;
    // The thread reaps the child, which would otherwise stay a zombie after its exit, while the
    // caller goes on.
    std::thread([child] { WaitForExit(child); }).detach();
    return 0;
}

int ReplaceProcess(const std::string& program, const std::vector<std::string>& arguments)
{
    std::vector<std::string> texts = arguments;
    std::vector<char*> argv = ArgumentPointers(texts);
    ::execv(program.c_str(), argv.data());
    // Reached only when execv failed, since success never returns here.
    return errno;
}
} // namespace Quindel::Platform
