/*
 * Holds the parts of the jobs that need no converter type: the failure log line and the status
 * wording.
 */
#include "Driver/ConversionJobs.h"

namespace Quindel::ConversionJobs
{
void LogJobFailure(const char* job, const std::string& product, const char* reason)
{
    CSingleton<CLog>::GetInstance()->LogError("preset", "Failed to ", job, " the presets of ", product, " : ", reason);
}

const char* GetStatusText(std::int32_t status)
{
    switch (status)
    {
    case kStatusNotConverted: return "Not converted";
    case kStatusConverted:
    case kStatusModified: return "Success";
    // Any status not named above, not just kStatusFailed, reads as a failure.
    default: return "Failure";
    }
}
} // namespace Quindel::ConversionJobs
