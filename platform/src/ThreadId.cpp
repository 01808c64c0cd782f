/*
 * Gives the calling thread's kernel id through a direct Linux system call.
 */
#include "platform/ThreadId.h"

#include <sys/syscall.h>
#include <unistd.h>

namespace Quindel::Platform
{
std::uint32_t GetCurrentThreadId()
{
    return static_cast<std::uint32_t>(::syscall(SYS_gettid));
}
} // namespace Quindel::Platform
