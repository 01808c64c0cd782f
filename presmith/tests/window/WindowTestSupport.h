#pragma once

#include "TestSupport/LogCapture.h"
#include "TestSupport/ScopedEnvironment.h"
#include "TestSupport/TempFolder.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <string>

namespace Quindel::WindowTest
{
// The program's shipped data files and the build's fonts copied into folder.
void CopyShippedResources(const std::string& folder);

// A temporary resources folder holding the shipped data files, an empty
// ProgramData for the converter, and the logger's lines captured.
class WindowFixture
{
public:
    WindowFixture();
    ~WindowFixture();

    std::string ResourcesFolder() const { return mTemp / "resources"; }
    std::string MakerFolder() const { return mTemp / "ProgramData/Quindel"; }
    // Replaces a text of the shipped description (the first occurrence).
    void EditDescription(const std::string& from, const std::string& to) const;

    Testing::TempFolder mTemp;
    Testing::ScopedEnvironment mProgramData;
    Testing::LogCapture mLog;
};

// The category and level fields of a log line, as the logger pads them.
std::string CategoryField(const std::string& category);
std::string LevelField(const std::string& level);

// Runs the message loop until done() holds or the time is up; done()'s last answer.
bool PumpUntil(const std::function<bool()>& done, int timeoutMs);

// The pointer moved to a point of the component, then a press and a release
// there through the peer of its window, as the windowing system sends them.
void ClickAt(juce::Component& target, juce::Point<int> local);
} // namespace Quindel::WindowTest
