/*
 * Runs real shell scripts through the process functions and checks what reached them. A script
 * appends its own path and its arguments to a marker file, a line each, and ends with a chosen
 * code, so the marker shows how the arguments arrived and the code shows what the caller gets
 * back. StartDetached does not wait, so its test polls the marker. ReplaceProcess is tried in a
 * forked child, since a success would replace the test itself.
 */
#include "platform/Process.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace Quindel::Platform;

namespace
{
// A shell script in a fresh folder that writes its arguments, one a line,
// to a marker file and exits with the given code.
class ScriptFolder
{
public:
    ScriptFolder()
    {
        char pattern[] = "/tmp/process_test.XXXXXX";
        mFolder = ::mkdtemp(pattern);
    }
    ~ScriptFolder() { std::filesystem::remove_all(mFolder); }

    std::string Script(const std::string& name, int exitCode, const std::string& interpreter = "/bin/sh")
    {
        const std::string path = mFolder + "/" + name;
        // printf with '%s\n' writes an argument as it is, backslashes included, where echo might
        // interpret them.
        std::ofstream(path) << "#!" << interpreter << "\nfor a in \"$0\" \"$@\"; do printf '%s\\n' \"$a\" >> '"
                            << Marker() << "'; done\nexit " << exitCode << "\n";
        // The stream above is closed by now; a script still open for writing could not be
        // executed.
        std::filesystem::permissions(path, std::filesystem::perms::owner_exec, std::filesystem::perm_options::add);
        return path;
    }
    std::string Marker() const { return mFolder + "/marker"; }
    std::string MarkerText() const
    {
        // Without a marker file the text is empty, which tests take as a sign that no script has
        // run.
        std::ifstream in(Marker());
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    std::string mFolder;
};

TEST(RemoveAddedQuotes, TakesOffOnePairAroundTheWhole)
{
    EXPECT_EQ(RemoveAddedQuotes("\"/a b/c\""), "/a b/c");
    EXPECT_EQ(RemoveAddedQuotes("/SILENT"), "/SILENT");
    EXPECT_EQ(RemoveAddedQuotes("\"a"), "\"a");
    // A quote at the end alone is part of the argument and stays.
    EXPECT_EQ(RemoveAddedQuotes("a\"b\""), "a\"b\"");
    EXPECT_EQ(RemoveAddedQuotes("\"\""), "");
    // One character cannot be a pair, though it is the first and the last at once.
    EXPECT_EQ(RemoveAddedQuotes("\""), "\"");
}

TEST(SpawnAndWait, EachArgumentArrivesAsOneElementWithoutAddedQuotes)
{
    ScriptFolder folder;
    const std::string script = folder.Script("run me.sh", 0);
    // The pair around the whole first argument is taken off; the quote inside a"b stays. No shell
    // splits "two words".
    EXPECT_EQ(SpawnAndWait(script, {"\"" + script + "\"", "/SILENT", "two words", "a\"b"}), 0);
    // The first line is $0, which for a #! script is the path the system ran, not the first
    // argument.
    EXPECT_EQ(folder.MarkerText(), script + "\n/SILENT\ntwo words\na\"b\n");
}

TEST(SpawnAndWait, GivesTheExitCode)
{
    ScriptFolder folder;
    const std::string script = folder.Script("three.sh", 3);
    EXPECT_EQ(SpawnAndWait(script, {script}), 3);
}

TEST(SpawnAndWait, ProgramThatCannotStartGivesMinusOne)
{
    ScriptFolder folder;
    // The script exists and may be executed, but its interpreter does not exist, so the start
    // itself fails.
    const std::string noInterpreter = folder.Script("broken.sh", 0, "/nonexistent/interpreter");
    EXPECT_EQ(SpawnAndWait(noInterpreter, {noInterpreter}), -1);
    EXPECT_EQ(SpawnAndWait(folder.Marker() + ".missing", {"x"}), -1);
    EXPECT_EQ(folder.MarkerText(), "");
}
} // namespace

namespace
{
// Waits until the marker file holds a line end or the child cannot have
// started at all.
std::string WaitForMarker(const ScriptFolder& folder)
{
    // Polls every 10 ms, for about 5 seconds at most, so a script that never ran gives an empty
    // text and not a hang.
    for (int attempt = 0; attempt < 500 && folder.MarkerText().empty(); ++attempt)
        ::usleep(10000);
    return folder.MarkerText();
}

TEST(StartDetached, FindsTheProgramOnThePathAndPassesTheArgumentsVerbatim)
{
    ScriptFolder folder;
    const std::string script = folder.Script("opener", 0);
    const std::string folderPath = script.substr(0, script.rfind('/'));
    const char* previous = std::getenv("PATH");
    // Copied because the setenv below replaces the variable the pointer came from.
    const std::string previousPath = previous != nullptr ? previous : "";
    ::setenv("PATH", (folderPath + ":" + previousPath).c_str(), 1);
    // The program is looked up in this process's PATH, so the change is needed only around the
    // call. It is undone before the assertion, which may leave the test early.
    const int started = StartDetached({"opener", "\"quoted\"", "http://x/$(touch T)"});
    ::setenv("PATH", previousPath.c_str(), 1);
    ASSERT_EQ(started, 0);
    // Unlike SpawnAndWait, StartDetached keeps the quotes, and $(touch T) arrives as plain text
    // because no shell sees it.
    EXPECT_EQ(WaitForMarker(folder), script + "\n\"quoted\"\nhttp://x/$(touch T)\n");
}

TEST(StartDetached, MissingProgramGivesItsErrorNumber)
{
    EXPECT_EQ(StartDetached({"quindel-no-such-program-here"}), ENOENT);
    EXPECT_EQ(StartDetached({}), EINVAL);
}
} // namespace

namespace
{
// Runs ReplaceProcess in a forked child; its exit code, 99 when the
// replacement returned.
int ReplaceInChild(const std::string& program, const std::vector<std::string>& arguments, pid_t& child)
{
    child = ::fork();
    if (child == 0)
    {
        // On success this does not return. Otherwise the child leaves by _exit, which runs none of
        // the exit handlers and flushes none of the buffers inherited from the test.
        ReplaceProcess(program, arguments);
        ::_exit(99);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ReplaceProcess, TheSameProcessRunsTheProgramWithTheArgumentsVerbatim)
{
    ScriptFolder folder;
    const std::string script = folder.Marker() + ".sh";
    // Writes the script's process id to a file and then execs args.sh, which keeps that id and
    // supplies the exit code, 5.
    std::ofstream(script) << "#!/bin/sh\necho $$ > '" << folder.Marker()
                          << ".pid'\nexec \"$(dirname \"$0\")/args.sh\" \"$@\"\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_exec, std::filesystem::perm_options::add);
    const std::string args = folder.Script("args.sh", 5);

    pid_t child = 0;
    EXPECT_EQ(ReplaceInChild(script, {script, "a", "b c", "x\"y", "back\\", "\"q\"", ""}, child), 5);
    // The blank line at the end is the empty last argument, which must arrive and not be dropped.
    EXPECT_EQ(folder.MarkerText(), args + "\na\nb c\nx\"y\nback\\\n\"q\"\n\n");
    std::ifstream pid(folder.Marker() + ".pid");
    pid_t recorded = 0;
    pid >> recorded;
    // The same id shows that the program took over the forked child and that no further process
    // was started.
    EXPECT_EQ(recorded, child);
}

TEST(ReplaceProcess, AMissingProgramReturnsItsErrorNumber)
{
    ScriptFolder folder;
    // Called in the test process itself, which works only because the program is missing and the
    // call returns.
    EXPECT_EQ(ReplaceProcess(folder.Marker() + ".missing", {"x"}), ENOENT);
    pid_t child = 0;
    EXPECT_EQ(ReplaceInChild(folder.Marker() + ".missing", {"x"}, child), 99);
}
} // namespace
