#pragma once

namespace Quindel::Bench
{
// The process's peak resident set in MiB since the last ResetPeakMemory.
double PeakResidentMegabytes();

// The process's resident set in MiB now.
double ResidentMegabytes();

// Starts a new peak at the current resident set.
void ResetPeakMemory();
} // namespace Quindel::Bench
