#pragma once

#include <string>

namespace Quindel::SvgWorker
{
// Closes every descriptor but standard input, output and error, then holds
// the process to its limits for good: about 512 MiB of address space, no
// file opened or written, no core file, no new privileges and, where the
// kernel offers it, a system-call filter that refuses opening files and
// sockets and starting programs. Returns what could not be set (empty when
// all was).
std::string SealWorker();

// Allows the next request a little more CPU time than the cache grants it,
// from what the worker has used so far: the cache ends the worker first, the
// kernel ends it should the cache not.
void BoundNextRequestCpu();
} // namespace Quindel::SvgWorker
