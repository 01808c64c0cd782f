#include "Updater/Relaunch.h"

#include "Log/CLog.h"
#include "platform/Process.h"

namespace Quindel::Updater
{
int FinishUpdater(const RelaunchRequest& request, int exitCode)
{
    if (request.mRelaunch && !request.mArguments.empty())
    {
        Platform::ReplaceProcess(request.mArguments.front(), request.mArguments);
        return 1;
    }
    // Ends the logger's thread and flushes it, when anything made one.
    CSingleton<CLog>::Kill();
    return exitCode;
}
} // namespace Quindel::Updater
