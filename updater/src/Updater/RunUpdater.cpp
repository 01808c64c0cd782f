/*
 * Runs the JUCE application, then passes the request it filled and its exit code to FinishUpdater.
 */
#include "Updater/RunUpdater.h"

#include "Updater/JUCEUpdaterApplication.h"

namespace Quindel::Updater
{
namespace
{
// Read after the application is gone.
RelaunchRequest gRequest;

juce::JUCEApplicationBase* CreateUpdaterApplication()
{
    return new JUCEUpdaterApplication(gRequest);
}
} // namespace

int RunUpdater(int argc, const char* argv[])
{
    // Must be set before main, which creates the application through it.
    juce::JUCEApplicationBase::createInstance = &CreateUpdaterApplication;
    const int exitCode = juce::JUCEApplicationBase::main(argc, argv);
    return FinishUpdater(gRequest, exitCode);
}
} // namespace Quindel::Updater
