#include "SvgWorkerLimits.h"

#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <vector>

namespace Quindel::SvgWorker
{
namespace
{
constexpr rlim_t kSvgWorkerAddressSpace = rlim_t{512} << 20;
// Seconds of CPU past those already used at which the kernel ends the
// worker: beyond the budget the cache measures.
constexpr rlim_t kSvgWorkerCpuBackstop = 4;

// What drawing with librsvg, cairo, pango and glib calls once the fonts and
// image loaders are in: memory, threads waiting on each other, time, the two
// pipes. Anything else (open, openat, socket, execve, fork, ...) fails with
// EPERM.
constexpr int kSvgWorkerAllowedCalls[] = {
    SYS_read,
    SYS_write,
    SYS_readv,
    SYS_writev,
    SYS_close,
    SYS_lseek,
    SYS_fstat,
    SYS_newfstatat,
    SYS_mmap,
    SYS_munmap,
    SYS_mremap,
    SYS_mprotect,
    SYS_madvise,
    SYS_brk,
    SYS_futex,
    SYS_exit,
    SYS_exit_group,
    SYS_clock_gettime,
    SYS_gettimeofday,
    SYS_clock_getres,
    SYS_getrandom,
    SYS_rt_sigreturn,
    SYS_rt_sigprocmask,
    SYS_rt_sigaction,
    SYS_sigaltstack,
    SYS_sched_yield,
    SYS_sched_getaffinity,
    SYS_getpid,
    SYS_gettid,
    SYS_getrusage,
    SYS_prlimit64,
    SYS_set_robust_list,
    SYS_rseq,
    SYS_poll,
    SYS_ppoll,
    SYS_nanosleep,
    SYS_clock_nanosleep,
    SYS_tgkill,
    SYS_prctl,
    SYS_membarrier,
    SYS_getuid,
    SYS_geteuid,
    SYS_getgid,
    SYS_getegid,
    SYS_uname,
    SYS_eventfd2,
    SYS_pipe2,
};

// Threads are created with clone and CLONE_THREAD; clone3, whose flags a
// filter cannot read, is told it does not exist so that the C library falls
// back to clone.
std::vector<sock_filter> SvgWorkerFilterProgram()
{
    std::vector<sock_filter> program;
    const auto add = [&program](sock_filter instruction) { program.push_back(instruction); };
    add(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)));
    add(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0));
    add(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS));
    add(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)));
    for (const int call : kSvgWorkerAllowedCalls)
    {
        add(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<unsigned>(call), 0, 1));
        add(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    }
    add(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_clone3, 0, 1));
    add(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOSYS));
    add(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_clone, 0, 4));
    add(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[0])));
    add(BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, CLONE_THREAD, 0, 1));
    add(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    add(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EPERM));
    add(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EPERM));
    return program;
}

void CloseSvgWorkerDescriptors()
{
    if (syscall(SYS_close_range, 3u, ~0u, 0u) == 0)
        return;
    const long last = sysconf(_SC_OPEN_MAX);
    for (long descriptor = 3; descriptor < last && descriptor < 65536; ++descriptor)
        close(static_cast<int>(descriptor));
}

bool SetSvgWorkerLimit(int resource, rlim_t value)
{
    const rlimit limit{value, value};
    return setrlimit(resource, &limit) == 0;
}

std::string SvgWorkerFailure(const char* what)
{
    return std::string(what) + " (" + std::strerror(errno) + "); ";
}
} // namespace

std::string SealWorker()
{
    std::string failures;
    CloseSvgWorkerDescriptors();
    // The descriptors open now are the only ones: no file, socket or pipe
    // can be added.
    if (!SetSvgWorkerLimit(RLIMIT_NOFILE, 3))
        failures += SvgWorkerFailure("open files");
    if (!SetSvgWorkerLimit(RLIMIT_FSIZE, 0))
        failures += SvgWorkerFailure("file size");
    if (!SetSvgWorkerLimit(RLIMIT_CORE, 0))
        failures += SvgWorkerFailure("core size");
    if (!SetSvgWorkerLimit(RLIMIT_AS, kSvgWorkerAddressSpace))
        failures += SvgWorkerFailure("address space");
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        failures += SvgWorkerFailure("new privileges");
    std::vector<sock_filter> program = SvgWorkerFilterProgram();
    const sock_fprog filter{static_cast<unsigned short>(program.size()), program.data()};
    // A kernel without the filter (EINVAL) leaves the limits above.
    if (prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter, 0, 0) != 0 && errno != EINVAL)
        failures += SvgWorkerFailure("system-call filter");
    BoundNextRequestCpu();
    return failures;
}

void BoundNextRequestCpu()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto used = static_cast<rlim_t>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + 1);
    const rlimit limit{used + kSvgWorkerCpuBackstop, RLIM_INFINITY};
    setrlimit(RLIMIT_CPU, &limit);
}
} // namespace Quindel::SvgWorker
