/*
 * Checks that a preset found at another place than its file says takes its name and pack from the
 * path, and that the file is rewritten to match. The file name gives the preset name and the
 * folder above it the pack. A file that already matches must not be written at all, and a failed
 * rewrite must neither damage the file nor stop the load.
 */
#include "TestSupport/CoutCapture.h"
#include "TestSupport/FileBytes.h"
#include "TestSupport/FileSizeLimit.h"
#include "TestSupport/TempFolder.h"

#include <boost/filesystem.hpp>

#include "Preset/PresetData.h"
#include "Preset/PresetFiles.h"
#include "Preset/PresetSync.h"

#include <gtest/gtest.h>

using namespace Quindel::JuceQuindelLib;
using Quindel::Testing::ReadFile;
using Quindel::Testing::TempFolder;

namespace
{
// Name and pack are given apart from the path, so a test can store an id that disagrees with its
// place.
std::string SavePresetNamed(const TempFolder& folder, const std::string& relative, const std::string& name,
                            const std::string& pack)
{
    PresetData data;
    data.mId.mName = name;
    data.mId.mPack = pack;
    data.mParamValues["Cutoff"] = 0.25f;
    const std::string path = folder / relative;
    EXPECT_TRUE(SavePresetToFile(path, data));
    return path;
}
} // namespace

TEST(PresetSync, RewritesAMovedPresetWithItsNewPlace)
{
    TempFolder folder;
    const std::string path = SavePresetNamed(folder, "P/User/Basses/Pad 3", "Pad", "Leads");

    PresetData loaded;
    ASSERT_TRUE(LoadPresetFromFile(path, loaded, true));
    EXPECT_EQ("Pad 3", loaded.mId.mName);
    EXPECT_EQ("Basses", loaded.mId.mPack);
    EXPECT_FLOAT_EQ(0.25f, loaded.mParamValues.at("Cutoff"));

    // Loading again with false shows the id on disk, which proves that the first load changed the
    // file and not just its result.
    PresetData reread;
    ASSERT_TRUE(LoadPresetFromFile(path, reread, false));
    EXPECT_EQ("Pad 3", reread.mId.mName);
    EXPECT_EQ("Basses", reread.mId.mPack);
    // One entry in the folder means that the rewrite left no temporary file behind.
    EXPECT_EQ(1, std::distance(boost::filesystem::directory_iterator(folder / "P/User/Basses"),
                               boost::filesystem::directory_iterator()));
}

TEST(PresetSync, LeavesAMatchingFileUntouched)
{
    TempFolder folder;
    const std::string path = SavePresetNamed(folder, "P/User/Basses/Pad", "Pad", "Basses");
    const std::string before = ReadFile(path);
    // An old time makes a rewrite visible even if it produced the same bytes, which the comparison
    // of contents would miss.
    boost::filesystem::last_write_time(path, 1000);

    PresetDataId id;
    ASSERT_TRUE(ReadPresetDataId(path, id));
    EXPECT_EQ(before, ReadFile(path));
    EXPECT_EQ(1000, boost::filesystem::last_write_time(path));
}

TEST(PresetSync, PassesReadErrorsToTheCaller)
{
    TempFolder folder;
    Quindel::Testing::WriteFile(folder / "P/User/Basses/Pad", "broken");
    PresetDataId id;
    // The exception passes through, and the unreadable file keeps its content instead of being
    // replaced.
    EXPECT_ANY_THROW(SyncPresetIdWithPath(folder / "P/User/Basses/Pad", id));
    EXPECT_EQ("broken", ReadFile(folder / "P/User/Basses/Pad"));
}

// A rewrite cut short (here by a file-size limit in a child process) leaves
// the file whole and the preset loadable, under the place it is found at.
TEST(PresetSync, AnInterruptedRewriteKeepsTheFileAndTheLoad)
{
    TempFolder folder;
    PresetData data;
    data.mId.mName = "Pad";
    data.mId.mPack = "Leads";
    data.mId.mComment = std::string(10000, 'c');
    const std::string path = folder / "P/User/Basses/Pad 3";
    ASSERT_TRUE(SavePresetToFile(path, data));
    const std::string before = ReadFile(path);
    const int answer = Quindel::Testing::RunInChildProcess(
        [&]
        {
            // The capture sits inside the child because the rewrite, and so its log line, happens
            // there.
            const Quindel::Testing::CoutCapture log;
            if (!Quindel::Testing::LimitFileSizes(2705))
                return 3;
            PresetData loaded;
            // The load has to succeed with the id taken from the path, even though that id could
            // not be written back.
            if (!LoadPresetFromFile(path, loaded, true) || loaded.mId.mName != "Pad 3" || loaded.mId.mPack != "Basses")
                return 1;
            const bool logged = log.Text().find("could not reopen preset for save for error checking permissions: " +
                                                path) != std::string::npos;
            return logged ? 0 : 2;
        });
    EXPECT_EQ(answer, 0) << "1 not loaded, 2 not logged, 3 no limit";
    // The comparison is made before the macro sees it, so a failure does not print the bytes of
    // the archive.
    EXPECT_TRUE(ReadFile(path) == before);
    EXPECT_EQ(1, std::distance(boost::filesystem::directory_iterator(folder / "P/User/Basses"),
                               boost::filesystem::directory_iterator()));
}
