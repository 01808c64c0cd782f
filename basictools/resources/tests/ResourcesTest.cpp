/*
 * Checks the order in which Resources searches its folders, the lines it logs and the folder texts
 * it returns. The fixture points program data at a temporary folder through an environment
 * variable and captures the log. A failed search logs the paths it tried, so looking for one
 * missing file reveals the whole order. The instance is process-wide and reads its environment
 * only in the constructor, so tests destroy it to start anew.
 */
#include "TestSupport/FileBytes.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/ScopedEnvironment.h"
#include "TestSupport/TempFolder.h"

#include "Resources/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Quindel;
using namespace Quindel::Testing;
namespace fs = std::filesystem;

namespace
{
// Folder and product must match the test program's own location and file name, since Resources
// derives both from the module path.
const std::string kBinaryFolder = TEST_BINARY_DIR "/";
const std::string kProduct = "basictools_resources_tests";
const std::string kMissing = "quindel-missing-file.txt";

class ResourcesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetLogThresholds(mTemp, "description debug\n");
        // An instance left from an earlier test would keep that test's program data path and
        // search list.
        CSingleton<Resources>::Kill();
    }
    void TearDown() override { CSingleton<Resources>::Kill(); }

    // Creates an instance only on the first call after Kill; later calls in the same test return
    // the same object with its list and resources folder.
    Resources& Fresh() { return *CSingleton<Resources>::GetInstance(); }

    // The tried paths of the last "not found" line.
    std::string TriedPaths() const
    {
        const auto lines = mLog.Matching({"[CONF] File not found on "});
        if (lines.empty())
            return "no not-found line";
        const std::string& line = lines.back();
        // The result keeps the newline after each tried path and the one that ends the log line,
        // which is why expected texts carry an extra "\n".
        return line.substr(line.find("[CONF] File not found on ") + std::string("[CONF] File not found on ").size());
    }

    // The order of these members matters: mProgramData is made from mTemp, and the override takes
    // its value from mProgramData.
    TempFolder mTemp;
    std::string mProgramData = mTemp.Folder("programdata");
    ScopedEnvironment mProgramDataOverride{"QUINDEL_FOLDER_PROGRAMDATA", mProgramData};
    LogCapture mLog;
};

// Repeats the order of InitDefaultPaths. The fifth entry is the bare name, for the current folder,
// and the seventh has a double slash because data already ends in one.
std::string DefaultTriedPaths(const std::string& programData, const std::string& name)
{
    const std::string parent = fs::path(TEST_BINARY_DIR).parent_path().string();
    const std::string data = programData + "/Quindel/" + kProduct + "/";
    return kBinaryFolder + name + "\n" + kBinaryFolder + "resources/" + name + "\n" + parent + "/resources/" + name +
           "\n" + parent + "/" + name + "\n" + name + "\n" + data + name + "\n" + data + "/resources/" + name + "\n";
}
} // namespace

TEST_F(ResourcesTest, DefaultSearchFoldersInTheirOrder)
{
    // A marker value, to show that a failed search does not write to folder.
    std::string folder = "unchanged";
    EXPECT_FALSE(Fresh().FindFile(kMissing, folder, true));
    EXPECT_EQ(folder, "unchanged");
    EXPECT_EQ(TriedPaths(), DefaultTriedPaths(mProgramData, kMissing) + "\n");
    EXPECT_EQ(mLog.Matching({"| description", "| warning", "[CONF] File not found on "}).size(), 1u);
}

TEST_F(ResourcesTest, ConstructorReportsProgramDataAndProductName)
{
    // Creating the instance is enough: the constructor writes both lines.
    Fresh();
    EXPECT_EQ(mLog.Matching({"| info", "[CONF] ProgramData Path : " + mProgramData}).size(), 1u);
    EXPECT_EQ(mLog.Matching({"| notice", "[CONF] productname:" + kProduct}).size(), 1u);
    EXPECT_EQ(Fresh().GetProgramDataPath(), mProgramData);
}

// Works without the fixture, whose override names a folder that exists.
TEST(ResourcesWithoutProgramData, DataFoldersStartAtTheRoot)
{
    TempFolder temp;
    SetLogThresholds(temp, "description debug\n");
    const ScopedEnvironment missing("QUINDEL_FOLDER_PROGRAMDATA", temp.Path() + "/does-not-exist");
    LogCapture log;
    CSingleton<Resources>::Kill();
    std::string folder;
    EXPECT_FALSE(CSingleton<Resources>::GetInstance()->FindFile(kMissing, folder, true));
    EXPECT_EQ(log.Matching({"| error", "[CONF] ProgramData not found - Path : "}).size(), 1u);
    EXPECT_EQ(CSingleton<Resources>::GetInstance()->GetProgramDataPath(), "");
    // The newline in front of "/Quindel/" shows that nothing precedes the slash: the empty program
    // data path puts this entry at the root.
    EXPECT_NE(log.mLines.back().find("\n/Quindel/" + kProduct + "/" + kMissing + "\n"), std::string::npos);
    CSingleton<Resources>::Kill();
}

TEST_F(ResourcesTest, AddedFolderComesFirstOnceAndBecomesTheResourcesFolder)
{
    const std::string a = mTemp.Folder("a");
    const std::string b = mTemp.Folder("b");
    Resources& resources = Fresh();
    resources.AddNewResourcesPath(a);
    resources.AddNewResourcesPath(b + "/");
    resources.AddNewResourcesPath(a + "/"); // the same as the first: moved to the front
    EXPECT_EQ(resources.GetResourcesFolder(), a + "/");

    std::string folder;
    EXPECT_FALSE(resources.FindFile(kMissing, folder, false));
    // The resources folder's own try is not listed; its search-list entry is.
    EXPECT_EQ(TriedPaths(),
              a + "/" + kMissing + "\n" + b + "/" + kMissing + "\n" + DefaultTriedPaths(mProgramData, kMissing) + "\n");
    EXPECT_EQ(mLog.Matching({"| info", "[CONF] File not found on "}).size(), 1u);
    // The text matches a with and without its slash, so two of the three calls count; the log
    // shows the folder as it was passed.
    EXPECT_EQ(mLog.Matching({"| info", "AddNewResourcesPath : " + a}).size(), 2u);
}

TEST_F(ResourcesTest, AddingAnEmptyFolderOnlyFillsTheDefaults)
{
    Resources& resources = Fresh();
    resources.AddNewResourcesPath("");
    EXPECT_EQ(mLog.Matching({"AddNewResourcesPath : "}).size(), 1u);
    // InitDefaultPaths writes this line, so the defaults were filled although no folder was added.
    EXPECT_EQ(mLog.Matching({"[CONF] Get Current Binary Folder absolute path:" + kBinaryFolder}).size(), 1u);
    EXPECT_EQ(resources.GetResourcesFolder(), "");
    // Written by the GetResourcesFolder call just above.
    EXPECT_EQ(mLog.Matching({"| error", "Resources Folder not yet defined"}).size(), 1u);
    std::string folder;
    resources.FindFile(kMissing, folder, true);
    // The seven defaults appear once each, so the search did not fill the list again.
    EXPECT_EQ(TriedPaths(), DefaultTriedPaths(mProgramData, kMissing) + "\n");
}

TEST_F(ResourcesTest, TheResourcesFolderIsTriedBeforeTheSearchList)
{
    const std::string a = mTemp.Folder("a");
    const std::string b = mTemp.Folder("b");
    WriteFile(a + "/data.xml", "a");
    WriteFile(b + "/data.xml", "b");
    Resources& resources = Fresh();
    resources.AddNewResourcesPath(a);
    resources.AddNewResourcesPath(b); // list: b, a; resources folder b
    // The list alone would lead to b, so a hit in a can come only from the resources folder.
    resources.SetResourcesFolder(a);

    std::string folder;
    EXPECT_TRUE(resources.FindFile("data.xml", folder, true));
    EXPECT_EQ(folder, a + "/");
    EXPECT_EQ(mLog.Matching({"| info", "[CONF] File found on " + a + "/data.xml"}).size(), 1u);

    std::string path;
    EXPECT_TRUE(resources.FindFilePath("data.xml", path, true));
    EXPECT_EQ(path, a + "/data.xml");
}

TEST_F(ResourcesTest, FirstSearchFolderThatHoldsTheFileWins)
{
    const std::string data = mTemp.Folder("programdata/Quindel/" + kProduct);
    const std::string dataResources = mTemp.Folder("programdata/Quindel/" + kProduct + "/resources");
    WriteFile(dataResources + "/data.xml", "7");
    std::string folder;
    EXPECT_TRUE(Fresh().FindFile("data.xml", folder, true));
    // This is the seventh default folder, the last one tried; the double slash is passed on to the
    // caller as it stands.
    EXPECT_EQ(folder, data + "//resources/");

    // Now the sixth folder holds the file too and wins over the seventh. The same instance is
    // asked again, so this also shows that an earlier hit is not remembered.
    WriteFile(data + "/data.xml", "6");
    EXPECT_TRUE(Fresh().FindFile("data.xml", folder, true));
    EXPECT_EQ(folder, data + "/");
}

TEST_F(ResourcesTest, ModuleFolderComesBeforeItsResourcesSubfolder)
{
    // The file goes into the real module folder, so the process id keeps test programs running at
    // the same time apart.
    const std::string name = "quindel-resources-test-" + std::to_string(getpid()) + ".txt";
    fs::create_directories(kBinaryFolder + "resources");
    WriteFile(kBinaryFolder + "resources/" + name, "2");
    std::string folder;
    const bool inSubfolder = Fresh().FindFile(name, folder, true);
    const std::string subfolderHit = folder;
    // Written only after the first search, which had to reach the subfolder.
    WriteFile(kBinaryFolder + name, "1");
    const bool inModuleFolder = Fresh().FindFile(name, folder, true);
    // These files lie outside the temporary folder and must be removed by hand.
    fs::remove(kBinaryFolder + name);
    fs::remove(kBinaryFolder + "resources/" + name);

    EXPECT_TRUE(inSubfolder);
    EXPECT_EQ(subfolderHit, kBinaryFolder + "resources/");
    EXPECT_TRUE(inModuleFolder);
    EXPECT_EQ(folder, kBinaryFolder);
}

TEST_F(ResourcesTest, AFolderNamedLikeTheFileIsNoHit)
{
    const std::string a = mTemp.Folder("a");
    const std::string b = mTemp.Folder("b");
    mTemp.Folder("b/log.conf");
    // An empty file is still a hit, since only opening it is tested.
    WriteFile(a + "/log.conf", "");
    Resources& resources = Fresh();
    resources.AddNewResourcesPath(a);
    // b is now both the resources folder and the first list entry, so its folder named log.conf
    // must be passed over twice before a is reached.
    resources.AddNewResourcesPath(b);
    std::string folder;
    EXPECT_TRUE(resources.FindFile("log.conf", folder, true));
    EXPECT_EQ(folder, a + "/");
}

TEST_F(ResourcesTest, SetResourcesFolderEndsItInOneSeparator)
{
    Resources& resources = Fresh();
    resources.SetResourcesFolder("/x/y");
    EXPECT_EQ(resources.GetResourcesFolder(), "/x/y/");
    resources.SetResourcesFolder("/x/y/");
    EXPECT_EQ(resources.GetResourcesFolder(), "/x/y/");
    // Empty stays empty; a separator here would make the root the resources folder.
    resources.SetResourcesFolder("");
    EXPECT_EQ(resources.GetResourcesFolder(), "");
}

TEST(ResourcesFolders, RootFoldersAreTwoAndThreeLevelsAboveTheModuleFolder)
{
    const fs::path moduleFolder = TEST_BINARY_DIR;
    EXPECT_EQ(Resources::GetDyLibRootFolder(), moduleFolder.parent_path().parent_path().string());
    EXPECT_EQ(Resources::GetSourceTreeRoot(), moduleFolder.parent_path().parent_path().parent_path().string());
}

TEST(ResourcesWithDefaultThresholds, QuietLookUpWritesNothing)
{
    TempFolder temp;
    // No threshold is named for "description", so the quiet search, logged as info, leaves no
    // line, while the same search with warn set leaves one.
    SetLogThresholds(temp, "// nothing named\n");
    LogCapture log;
    CSingleton<Resources>::Kill();
    std::string folder;
    EXPECT_FALSE(CSingleton<Resources>::GetInstance()->FindFile(kMissing, folder, false));
    EXPECT_TRUE(log.Matching({"[CONF] File not found on "}).empty());
    EXPECT_FALSE(CSingleton<Resources>::GetInstance()->FindFile(kMissing, folder, true));
    EXPECT_EQ(log.Matching({"[CONF] File not found on "}).size(), 1u);
    CSingleton<Resources>::Kill();
}

TEST_F(ResourcesTest, WithoutAResourcesFolderTheCurrentFolderKeepsItsPlace)
{
    const std::string name = "quindel-current-test-" + std::to_string(getpid()) + ".txt";
    const std::string current = mTemp.Folder("current");
    WriteFile(current + "/" + name, "5");
    WriteFile(kBinaryFolder + name, "1");
    const fs::path previous = fs::current_path();
    // The current folder belongs to the whole process, so it is put back right after the search,
    // before the checks.
    fs::current_path(current);
    std::string folder;
    const bool found = Fresh().FindFile(name, folder, true);
    fs::current_path(previous);
    fs::remove(kBinaryFolder + name);

    EXPECT_TRUE(found);
    // Both places hold the file. The module folder is first in the list and the current folder
    // fifth, so the module folder must win.
    EXPECT_EQ(folder, kBinaryFolder);
}
