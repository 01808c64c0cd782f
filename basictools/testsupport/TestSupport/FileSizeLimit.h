#pragma once

#include <cstdint>
#include <functional>

namespace Quindel::Testing
{
// Runs body in a forked child process and answers body's answer, its exit
// code; -1 when the child could not run, ended by a signal or body threw.
// The child owns copies of the parent's objects: what body changes in memory
// stays in the child, only files are shared.
int RunInChildProcess(const std::function<int()>& body);

// From now on the calling process's files may not grow beyond maxFileBytes,
// as on a full disk: a write past the limit fails (EFBIG) instead of ending
// the process. Meant for a child process; false when the limit was not set.
bool LimitFileSizes(std::uint64_t maxFileBytes);
} // namespace Quindel::Testing
