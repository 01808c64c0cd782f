/*
 * Reads the process's memory figures from Linux's /proc: both getters look up one status entry by
 * its key, and the reset writes to clear_refs.
 */
#include "PeakMemory.h"

#include <fstream>
#include <string>

namespace Quindel::Bench
{
namespace
{
// A "/proc/self/status" entry given in kB, in MiB.
double StatusMegabytes(const std::string& key)
{
    std::ifstream status("/proc/self/status");
    // The key must start the line; stod skips the padding and stops at "kB", so 2048 kB gives 2.0.
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key, 0) == 0)
            return std::stod(line.substr(key.size())) / 1024.0;
    // No such entry, or no readable file, gives 0.
    return 0.0;
}
} // namespace

double PeakResidentMegabytes()
{
    return StatusMegabytes("VmHWM:");
}

double ResidentMegabytes()
{
    return StatusMegabytes("VmRSS:");
}

void ResetPeakMemory()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}
} // namespace Quindel::Bench
