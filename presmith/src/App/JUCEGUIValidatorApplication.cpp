/*
 * Runs the JUCE side of the program: it takes the parts set beforehand, installs the look and feel
 * and opens the main window. SetApplicationParts must come before JUCE calls
 * CreateApplicationInstance, because the two meet only in the static object behind NextParts.
 */
#include "App/JUCEGUIValidatorApplication.h"

#include "Log/CLog.h"

#include <utility>

namespace Quindel
{
namespace
{
ApplicationParts& NextParts()
{
    static ApplicationParts parts;
    return parts;
}
} // namespace

JUCEGUIValidatorApplication::JUCEGUIValidatorApplication(ApplicationParts parts) : mParts(std::move(parts)) {}

// The window goes before the JUCE base.
JUCEGUIValidatorApplication::~JUCEGUIValidatorApplication() = default;

const juce::String JUCEGUIValidatorApplication::getApplicationName()
{
    return "Presmith Converter";
}

const juce::String JUCEGUIValidatorApplication::getApplicationVersion()
{
    return "1.0.0";
}

bool JUCEGUIValidatorApplication::moreThanOneInstanceAllowed()
{
    // With false, JUCE passes a second launch to the running instance through
    // anotherInstanceStarted, which ignores it.
    return false;
}

void JUCEGUIValidatorApplication::initialise(const juce::String&)
{
    // Without a display no window can be placed; end instead of crashing.
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
    {
        CSingleton<CLog>::GetInstance()->LogError("gui", "No display to open the main window on");
        // quit only asks the message loop to stop, so the return is needed to keep the window from
        // being created.
        quit();
        return;
    }
    // The default look and feel is set before the window exists, so its components find it from
    // the start. Both an empty function and a null result leave JUCE's own in place.
    if (mParts.GetLookAndFeel)
        if (juce::LookAndFeel* lookAndFeel = mParts.GetLookAndFeel())
            juce::LookAndFeel::setDefaultLookAndFeel(lookAndFeel);
    mMainWindow = mParts.CreateMainWindow();
    mMainWindow->Init();
}

// The window is not released here; it lives until the application object is deleted.
void JUCEGUIValidatorApplication::shutdown() {}

void JUCEGUIValidatorApplication::anotherInstanceStarted(const juce::String&) {}

void SetApplicationParts(ApplicationParts parts)
{
    NextParts() = std::move(parts);
}

juce::JUCEApplicationBase* CreateApplicationInstance()
{
    // The parts are copied, not moved out, so a further application would get the same ones.
    return new JUCEGUIValidatorApplication(NextParts());
}
} // namespace Quindel
