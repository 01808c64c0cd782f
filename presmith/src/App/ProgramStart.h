#pragma once

#include <string>

namespace Quindel
{
// The steps of the program start that come from elsewhere; tests replace them.
class IStartSteps
{
public:
    virtual ~IStartSteps() = default;

    // True when a newer version exists and the hand-over was attempted.
    virtual bool UpdateIfNeeded() = 0;
    // The folder searched first for the program's data.
    virtual std::string GetDeveloperResourcesFolder() = 0;
    // Runs the application until its message loop ends.
    virtual void RunApplication() = 0;
};

// The whole life of the program on the main thread: update check, resources
// folder and logger set-up from "log.conf", the application, then the
// logger's shutdown. Returns the process's exit code, always 0.
int RunProgramStart(IStartSteps& steps);
} // namespace Quindel
