/*
 * Runs test code in a forked child, so that a file size limit set there ends with the child and
 * leaves the test program alone.
 */
#include "TestSupport/FileSizeLimit.h"

#include <cerrno>
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Quindel::Testing
{
namespace
{
// Reserved for a thrown exception: a body that returns 255 itself is also answered with -1.
constexpr int kChildFailed = 255;

int RunChild(const std::function<int()>& body)
{
    try
    {
        return body();
    }
    catch (...)
    {
        return kChildFailed;
    }
}
} // namespace

int RunInChildProcess(const std::function<int()>& body)
{
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0)
        // No exit handlers: the parent's objects are not torn down twice.
        ::_exit(RunChild(body));
    int status = 0;
    // A signal can interrupt the wait before the child has ended, so that case is retried.
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    if (!WIFEXITED(status) || WEXITSTATUS(status) == kChildFailed)
        return -1;
    return WEXITSTATUS(status);
}

bool LimitFileSizes(std::uint64_t maxFileBytes)
{
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0)
        return false;
    // Only the soft limit changes; the hard limit is written back as read.
    limit.rlim_cur = static_cast<rlim_t>(maxFileBytes);
    return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}
} // namespace Quindel::Testing
