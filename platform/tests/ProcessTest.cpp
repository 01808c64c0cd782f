#include "platform/Process.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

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
        std::ofstream(path) << "#!" << interpreter << "\nfor a in \"$0\" \"$@\"; do printf '%s\\n' \"$a\" >> '"
                            << Marker() << "'; done\nexit " << exitCode << "\n";
        std::filesystem::permissions(path, std::filesystem::perms::owner_exec, std::filesystem::perm_options::add);
        return path;
    }
    std::string Marker() const { return mFolder + "/marker"; }
    std::string MarkerText() const
    {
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
    EXPECT_EQ(RemoveAddedQuotes("a\"b\""), "a\"b\"");
    EXPECT_EQ(RemoveAddedQuotes("\"\""), "");
    EXPECT_EQ(RemoveAddedQuotes("\""), "\"");
}

TEST(SpawnAndWait, EachArgumentArrivesAsOneElementWithoutAddedQuotes)
{
    ScriptFolder folder;
    const std::string script = folder.Script("run me.sh", 0);
    EXPECT_EQ(SpawnAndWait(script, {"\"" + script + "\"", "/SILENT", "two words", "a\"b"}), 0);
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
    const std::string noInterpreter = folder.Script("broken.sh", 0, "/nonexistent/interpreter");
    EXPECT_EQ(SpawnAndWait(noInterpreter, {noInterpreter}), -1);
    EXPECT_EQ(SpawnAndWait(folder.Marker() + ".missing", {"x"}), -1);
    EXPECT_EQ(folder.MarkerText(), "");
}
} // namespace
