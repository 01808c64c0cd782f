// Stepping through the current folder: the extension rule of the wildcard,
// wrapping around, a current entry that does not qualify, folders, and
// listings that fail.
#include "FileNavigatorTestSupport.h"

#include "MouseEvents.h"

#include "LogLines.h"

#include <filesystem>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
// A starting entry, a string of steps and the names expected after each of them; mVisited
// therefore has one name per character of mSteps.
struct StepCase
{
    const char* mName;
    const char* mAttributes;
    const char* mStart;
    // '+' next, '-' previous.
    const char* mSteps;
    std::vector<std::string> mVisited;
};

class FileNavigatorStepTest : public FileNavigatorTest, public ::testing::WithParamInterface<StepCase>
{
};

TEST_P(FileNavigatorStepTest, StepsVisit)
{
    const StepCase& c = GetParam();
    ASSERT_TRUE(BuildNavigator(c.mAttributes)) << ErrorMessage();
    // Set without announcing, so mAnnounced holds nothing but the steps.
    ASSERT_TRUE(Navigator().SetFile(PathOf(c.mStart), false));
    std::vector<std::string> visited;
    for (const char* step = c.mSteps; *step != '\0'; ++step)
    {
        // Each step has to report success, even one that lands on the entry it started from.
        EXPECT_TRUE(*step == '+' ? Navigator().SelectNext() : Navigator().SelectPrevious());
        visited.push_back(CurrentName());
    }
    EXPECT_EQ(visited, c.mVisited);
    std::vector<std::string> announced;
    for (const std::string& name : c.mVisited)
        announced.push_back(PathOf(name));
    // Every step is announced, also when the path stays the same: "++-" from c announces c three
    // times.
    EXPECT_EQ(mAnnounced, announced);
}

// With "*.wav;*.aif" the entries are a.wav, b.aif and c, since a file without extension qualifies
// too. Going forward from a.wav visits b.aif and c, then wraps to a.wav. From d.txt the previous
// entry is number 3 - 2 = 1, counted from zero, which is b.aif. Folders wrap the same way: from f2
// to f3, then to f1.
INSTANTIATE_TEST_SUITE_P(
    Steps, FileNavigatorStepTest,
    ::testing::Values(
        // "*" holds no extension text: only the file without one qualifies.
        StepCase{"StarVisitsOnlyFilesWithoutExtension", "", "c", "++-", {"c", "c", "c"}},
        StepCase{"StarFromAnotherFileGoesToTheOnlyOne", "wildcard=\"*\"", "a.wav", "-", {"c"}},
        StepCase{"ListedExtensionsAndNoneForward", "wildcard=\"*.wav;*.aif\"", "a.wav", "+++", {"b.aif", "c", "a.wav"}},
        StepCase{
            "ListedExtensionsAndNoneBackward", "wildcard=\"*.wav;*.aif\"", "a.wav", "---", {"c", "b.aif", "a.wav"}},
        // d.txt does not qualify: next is the first entry, previous entry N - 2.
        StepCase{"NotQualifyingNextIsFirst", "wildcard=\"*.wav;*.aif\"", "d.txt", "+", {"a.wav"}},
        StepCase{"NotQualifyingPreviousIsNMinusTwo", "wildcard=\"*.wav;*.aif\"", "d.txt", "-", {"b.aif"}},
        StepCase{"FoldersStepThroughTheSiblingFolders", "mode=\"1\"", "f2", "++--", {"f3", "f1", "f3", "f2"}}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.mName); });

TEST_F(FileNavigatorTest, TheButtonsStepAndTheSelectorShowsTheName)
{
    ASSERT_TRUE(BuildNavigator("wildcard=\"*.wav;*.aif\"")) << ErrorMessage();
    ASSERT_TRUE(Navigator().SetFile(PathOf("b.aif"), false));
    // The selector follows the path even when the change is not announced.
    EXPECT_EQ(Selector().GetText(), "b.aif");
    ClickAt(NextButton(), 1, 1);
    EXPECT_EQ(Selector().GetText(), "c");
    ClickAt(PreviousButton(), 1, 1);
    // Two steps back from c pass b.aif and end at a.wav; d.txt lies in the same folder but is
    // skipped.
    ClickAt(PreviousButton(), 1, 1);
    EXPECT_EQ(Selector().GetText(), "a.wav");
    EXPECT_EQ(mAnnounced, (std::vector<std::string>{PathOf("c"), PathOf("b.aif"), PathOf("a.wav")}));
}

TEST_F(FileNavigatorTest, EntriesComeInByteOrderOfTheirNames)
{
    ASSERT_TRUE(BuildNavigator("")) << ErrorMessage();
    // None of the names has an extension, so all of them qualify for the default wildcard. Their
    // first bytes are 0x42, 0x5F, 0x61 and 0xC3, a sequence that ignoring case would change, as
    // would comparing signed bytes.
    const std::vector<std::string> names = {"B", "_", "a", "\xC3\xA9"};
    for (const std::string& name : names)
        Touch("bytes/" + name);
    ASSERT_TRUE(Navigator().SetFile(mTemp / "bytes/B", false));
    std::vector<std::string> visited;
    // As many steps as entries, so the last one wraps around to the start, B.
    for (std::size_t i = 0; i < names.size(); ++i)
    {
        Navigator().SelectNext();
        visited.push_back(CurrentName());
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"_", "a", "\xC3\xA9", "B"}));
}

TEST_F(FileNavigatorTest, NothingToStepWithoutACurrentPathOrQualifyingEntry)
{
    ASSERT_TRUE(BuildNavigator("wildcard=\"*.mid\"")) << ErrorMessage();
    // No path has been set yet, so there is no folder to list.
    EXPECT_FALSE(Navigator().SelectNext());
    // A file without extension qualifies under any wildcard, so c has to go before "*.mid" matches
    // nothing. The folders f1 to f3 beside it do not count in file mode.
    std::filesystem::remove(PathOf("c"));
    ASSERT_TRUE(Navigator().SetFile(PathOf("a.wav"), false));
    EXPECT_FALSE(Navigator().SelectNext());
    EXPECT_FALSE(Navigator().SelectPrevious());
    // A step that finds nothing leaves the current file alone, although a.wav itself does not fit
    // the wildcard.
    EXPECT_EQ(CurrentName(), "a.wav");
    EXPECT_TRUE(mAnnounced.empty());
}

TEST_F(FileNavigatorTest, AFolderGoneMeanwhileStepsNowhere)
{
    ASSERT_TRUE(BuildNavigator("")) << ErrorMessage();
    const std::string path = Touch("gone/c");
    ASSERT_TRUE(Navigator().SetFile(path, false));
    // Removed only after SetFile, which accepts existing paths only. The step then fails and keeps
    // the path, even though it no longer exists.
    std::filesystem::remove_all(mTemp / "gone");
    EXPECT_FALSE(Navigator().SelectNext());
    EXPECT_EQ(Navigator().GetCurrentPath(), path);
}

TEST_F(FileNavigatorTest, AListingThatFailsIsLoggedAndKeepsTheCurrentFile)
{
    ASSERT_TRUE(BuildNavigator("")) << ErrorMessage();
    // The folder has to hold a real current file, as SetFile would refuse a path that does not
    // exist.
    const std::string current = Touch("loop/x.wav");
    // Two links pointing at each other: their status cannot be read, even by root.
    std::filesystem::create_symlink(mTemp / "loop/l2", mTemp / "loop/l1");
    std::filesystem::create_symlink(mTemp / "loop/l1", mTemp / "loop/l2");
    ASSERT_TRUE(Navigator().SetFile(current, false));
    // The listing breaks off at the links, and the step reports failure instead of choosing from a
    // partial list.
    EXPECT_FALSE(Navigator().SelectNext());
    EXPECT_EQ(Navigator().GetCurrentPath(), current);
    EXPECT_TRUE(mAnnounced.empty());
    const std::string folder = std::filesystem::path(current).parent_path().string();
    // BuildNavigator has emptied the log, so only lines written since then are searched. The
    // message has to end with the folder, not with the current file.
    const std::vector<std::string> errors =
        DeclarativeUI::Testing::MessagesEndingWith(*mLog, "gui", "error",
                                                   " [ Quindel::JuceQuindelLib::FileNavigator::SelectNextFile ] "
                                                   "an error occured while trying to iter through the path: " +
                                                       folder);
    ASSERT_EQ(errors.size(), 1u);
    // rfind from position 0 matches only at the start, so this checks the source file named in
    // front and leaves what follows the colon open.
    EXPECT_EQ(errors[0].rfind("FileNavigator.cpp:", 0), 0u) << errors[0];
}

TEST_F(FileNavigatorTest, OtherModesNeitherStepNorBrowse)
{
    // Mode 2 accepts the path c, so there is something to step from; it is the mode alone that
    // makes SelectNext and both buttons do nothing.
    ASSERT_TRUE(BuildNavigator("mode=\"2\"")) << ErrorMessage();
    ASSERT_TRUE(Navigator().SetFile(PathOf("c"), false));
    EXPECT_FALSE(Navigator().SelectNext());
    ClickAt(NextButton(), 1, 1);
    ClickAt(PreviousButton(), 1, 1);
    EXPECT_EQ(CurrentName(), "c");
    EXPECT_TRUE(mAnnounced.empty());
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
