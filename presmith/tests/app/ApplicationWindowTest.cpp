// The real application under Xvfb: the start sequence runs JUCE's main, the
// placeholder window opens, its close button ends the message loop, and the
// application deletes the window before the logger shuts down.
#include "TestSupport/FileBytes.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/ScopedEnvironment.h"
#include "TestSupport/TempFolder.h"

#include "App/PresmithStartSteps.h"
#include "OfflineAutoUpdate.h"
#include "PlaceholderMainWindow.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <filesystem>

using namespace Quindel;
using namespace Quindel::Testing;
namespace fs = std::filesystem;

namespace
{
// Belongs to the test and not to the window, so that what the window noted can still be read once
// the application has deleted it.
struct WindowRecord
{
    bool shown = false;
    bool destroyed = false;
    std::string applicationName;
    std::string windowTitle;
};

class ObservedWindow : public PlaceholderMainWindow
{
public:
    explicit ObservedWindow(WindowRecord& record) : mRecord(record) {}
    ~ObservedWindow() override { mRecord.destroyed = true; }

    // Presses the close button once the window is up, as a user would.
    bool Init() override
    {
        PlaceholderMainWindow::Init();
        // Init has to return before the message loop can run, so the closing is left to a timer
        // that fires 200 ms later. The lambda holds the bare window pointer, which relies on
        // nothing else closing the window before then.
        juce::Timer::callAfterDelay(
            200,
            [this]
            {
                mRecord.shown = isShowing();
                mRecord.windowTitle = getName().toStdString();
                mRecord.applicationName = juce::JUCEApplicationBase::getInstance()->getApplicationName().toStdString();
                // Comes last because it asks the application to quit, and the window is deleted on
                // the way out. The names and the visible state must be noted before that.
                closeButtonPressed();
            });
        return true;
    }

private:
    WindowRecord& mRecord;
};

// The offline factory reports no update, so the sequence goes on to the application, and the
// developer folder is the one the test has prepared.
class TestSteps : public PresmithStartSteps
{
public:
    TestSteps(int argc, const char* argv[], ApplicationParts parts, std::string developerFolder)
        : PresmithStartSteps(argc, argv, MakeOfflineAutoUpdateFactory(), std::move(parts)),
          mDeveloperFolder(std::move(developerFolder))
    {
    }
    std::string GetDeveloperResourcesFolder() override { return mDeveloperFolder; }

private:
    std::string mDeveloperFolder;
};

// A test body takes no parameters, so main leaves the command line here for the steps.
int gArgc = 0;
const char** gArgv = nullptr;
} // namespace

TEST(ApplicationWindow, OpensAndClosesWithTheUser)
{
    TempFolder temp;
    const ScopedEnvironment programData("QUINDEL_FOLDER_PROGRAMDATA", temp.Folder("programdata"));
    const std::string developer = temp.Folder("project/resources");
    WriteFile(developer + "/log.conf", "gui info\n");

    WindowRecord record;
    ApplicationParts parts = MakePlaceholderApplicationParts();
    // Replaces only the window and keeps the placeholder's look and feel. The record is captured
    // by reference and must outlive the steps.
    parts.CreateMainWindow = [&record] { return std::make_unique<ObservedWindow>(record); };
    TestSteps steps(gArgc, gArgv, std::move(parts), developer);
    // Blocks until the window has closed and the application has ended, so the checks below see
    // the final record and a finished log file.
    EXPECT_EQ(RunProgramStart(steps), 0);

    EXPECT_TRUE(record.shown);
    EXPECT_EQ(record.windowTitle, "Presmith");
    EXPECT_EQ(record.applicationName, "Presmith Converter");
    EXPECT_TRUE(record.destroyed);
    // The logger was configured from the developer folder and shut down last.
    bool destructionLast = false;
    // The log file lies beside the resources folder, hence the search in "project". Without a
    // matching file the flag stays false and the test fails.
    for (const auto& entry : fs::directory_iterator(temp.Path() + "/project"))
        if (entry.path().filename().string().rfind("conversion.log_", 0) == 0)
        {
            const std::string text = ReadFile(entry.path().string());
            // The expected ending is 30 characters long with both line breaks. The size is tested
            // first, since a shorter text would make the start position wrap round and substr
            // throw.
            destructionLast = text.size() >= 30 && text.substr(text.size() - 30) == "\n#### Log engine destruction.\n";
        }
    EXPECT_TRUE(destructionLast);
}

int main(int argc, char* argv[])
{
    gArgc = argc;
    gArgv = const_cast<const char**>(argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
