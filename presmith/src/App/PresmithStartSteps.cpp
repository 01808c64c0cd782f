#include "App/PresmithStartSteps.h"

#include "App/DeveloperResources.h"
#include "App/JUCEGUIValidatorApplication.h"
#include "App/UpdateCheck.h"

#include <utility>

namespace Quindel
{
PresmithStartSteps::PresmithStartSteps(int argc, const char* argv[], AutoUpdateFactory makeAutoUpdate,
                                       ApplicationParts parts)
    : mArgc(argc), mArgv(argv), mMakeAutoUpdate(std::move(makeAutoUpdate)), mParts(std::move(parts))
{
}

bool PresmithStartSteps::UpdateIfNeeded()
{
    return Quindel::UpdateIfNeeded(mMakeAutoUpdate);
}

std::string PresmithStartSteps::GetDeveloperResourcesFolder()
{
    return Quindel::GetDeveloperResourcesFolder();
}

// JUCE's main runs the single-instance check, initialise, the message loop,
// shutdown and the deletion of the application; its result is not used.
void PresmithStartSteps::RunApplication()
{
    SetApplicationParts(mParts);
    juce::JUCEApplicationBase::createInstance = &CreateApplicationInstance;
    juce::JUCEApplicationBase::main(mArgc, mArgv);
}
} // namespace Quindel
