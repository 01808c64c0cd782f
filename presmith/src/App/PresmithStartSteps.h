#pragma once

#include "App/ApplicationParts.h"
#include "App/IAutoUpdate.h"
#include "App/ProgramStart.h"

namespace Quindel
{
// The program's real start steps: the update manager's check, the developer
// folder of the source tree, and the JUCE application with its message loop.
class PresmithStartSteps : public IStartSteps
{
public:
    PresmithStartSteps(int argc, const char* argv[], AutoUpdateFactory makeAutoUpdate, ApplicationParts parts);

    bool UpdateIfNeeded() override;
    std::string GetDeveloperResourcesFolder() override;
    void RunApplication() override;

private:
    int mArgc;
    const char** mArgv;
    AutoUpdateFactory mMakeAutoUpdate;
    ApplicationParts mParts;
};
} // namespace Quindel
