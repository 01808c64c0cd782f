/*
 * Checks which addresses may be opened and what reaches the opener program. The lower-level tests
 * call IsOpenableUrl and OpenUrlInDefaultBrowser directly, with a recording starter or a PATH
 * without an opener. The component tests go from mouseDown to a fake xdg-open script, which runs
 * as a separate process, so they wait for its record file before comparing.
 */
#include "DeclarativeUI/Components/BrowserLauncher.h"
#include "DeclarativeUI/Components/SmartComponent.h"

#include "LogLines.h"
#include "SmartComponentTestSupport.h"
#include "TestSupport/FileBytes.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/ScopedEnvironment.h"
#include "TestSupport/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
namespace
{
using Quindel::Testing::ReadFile;
using Quindel::Testing::WriteFile;

class BrowserLauncherTest : public ::testing::Test
{
protected:
    void SetUp() override { Quindel::Testing::SetLogThresholds(mTemp, "gui debug\n"); }

    // An "xdg-open" on PATH that writes each argument it gets, one a line,
    // into the record file.
    std::string InstallFakeOpener()
    {
        const std::string folder = mTemp.Folder("bin");
        const std::string script = folder + "/xdg-open";
        // The script collects its arguments in a ".part" file and renames it at the end.
        // WaitForRecord only looks for the final name, so it can't read a half-written record.
        WriteFile(script, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + Record() +
                              ".part'; done\n"
                              "mv '" +
                              Record() + ".part' '" + Record() + "'\n");
        // Without the execute bit the script could not be started from PATH.
        std::filesystem::permissions(script, std::filesystem::perms::owner_exec, std::filesystem::perm_options::add);
        return folder;
    }
    std::string Record() const { return mTemp / "record"; }
    std::string WaitForRecord() const
    {
        // Polls for up to 1000 x 10 ms, about 10 seconds, so a launch that never comes ends in a
        // failed comparison and not in a hang.
        for (int attempt = 0; attempt < 1000 && !std::filesystem::exists(Record()); ++attempt)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return ReadFile(Record());
    }

    Quindel::Testing::TempFolder mTemp;
    Quindel::Testing::LogCapture mLog;
};

TEST_F(BrowserLauncherTest, OnlyWebAndMailAddressesAreOpenable)
{
    const std::pair<const char*, bool> cases[] = {{"http://example.com/", true},
                                                  {"HTTPS://example.com", true},
                                                  {"mailto:someone@example.com", true},
                                                  {"file:///etc/passwd", false},
                                                  {"javascript:alert(1)", false},
                                                  {"ftp://example.com", false},
                                                  {"http://", false},
                                                  {"", false},
                                                  {" http://example.com", false},
                                                  {"-http://x", false}};
    for (const auto& [url, openable] : cases)
        EXPECT_EQ(IsOpenableUrl(url), openable) << url;
}

TEST_F(BrowserLauncherTest, RefusedSchemesAreLoggedAndNeverLaunched)
{
    std::vector<std::vector<std::string>> launched;
    const ProgramStarter recorder = [&launched](const std::vector<std::string>& argv)
    {
        // Keeps the argument list in place of starting a program; the 0 it returns counts as a
        // successful start.
        launched.push_back(argv);
        return 0;
    };
    EXPECT_FALSE(OpenUrlInDefaultBrowser("file:///etc/passwd", recorder));
    EXPECT_FALSE(OpenUrlInDefaultBrowser("javascript:alert(1)", recorder));
    EXPECT_TRUE(launched.empty());
    EXPECT_EQ(
        Testing::LoggedMessages(mLog, "gui", "warning"),
        (std::vector<std::string>{"Only http, https and mailto addresses are opened, not : file:///etc/passwd",
                                  "Only http, https and mailto addresses are opened, not : javascript:alert(1)"}));

    // The blank stays inside the one address argument: the recorded list has two entries, not
    // three.
    EXPECT_TRUE(OpenUrlInDefaultBrowser("https://example.com/a b", recorder));
    EXPECT_EQ(launched, (std::vector<std::vector<std::string>>{{"xdg-open", "https://example.com/a b"}}));
}

TEST_F(BrowserLauncherTest, MissingOpenerIsLogged)
{
    // PATH names one folder with nothing in it, so an opener installed on the machine can't be
    // found either.
    const Quindel::Testing::ScopedEnvironment path("PATH", mTemp.Folder("empty"));
    EXPECT_FALSE(OpenUrlInDefaultBrowser("http://example.com/"));
    EXPECT_EQ(Testing::LoggedMessages(mLog, "gui", "error"),
              std::vector<std::string>{"xdg-open not found, can't open url http://example.com/"});
}

TEST_F(BrowserLauncherTest, PressingAComponentOpensItsAddressWithoutAShell)
{
    const std::string marker = mTemp / "T";
    // A shell would run both touch commands and create the marker file. Passed as a plain
    // argument, the text arrives unchanged.
    const std::string url = "http://x/$(touch " + marker + ")`touch " + marker + "`";
    // The fake opener's folder comes first so that it wins over an installed xdg-open. The system
    // folders must follow because the script itself calls mv.
    const Quindel::Testing::ScopedEnvironment path("PATH", InstallFakeOpener() + ":/usr/bin:/bin");
    SmartComponent component("link");
    component.setSize(10, 10);
    component.SetUrl(url);
    component.mouseDown(Testing::MakeMouseEvent(component, 1, 1));
    EXPECT_EQ(WaitForRecord(), url + "\n");
    // Checked only after the record has arrived; before that, a missing marker would prove
    // nothing.
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST_F(BrowserLauncherTest, DisabledComponentOpensNothing)
{
    std::string folder = InstallFakeOpener();
    const Quindel::Testing::ScopedEnvironment path("PATH", folder + ":/usr/bin:/bin");
    SmartComponent component("link");
    component.SetUrl("http://example.com/");
    component.setEnabled(false);
    // A launch that doesn't happen can't be waited for, so this press is judged by the record of
    // the next one, which carries a different address.
    component.mouseDown(Testing::MakeMouseEvent(component, 1, 1));
    // The enabled press after it is the first one the opener records.
    component.SetUrl("http://example.com/second");
    component.setEnabled(true);
    component.mouseDown(Testing::MakeMouseEvent(component, 1, 1));
    EXPECT_EQ(WaitForRecord(), "http://example.com/second\n");
}
} // namespace
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
