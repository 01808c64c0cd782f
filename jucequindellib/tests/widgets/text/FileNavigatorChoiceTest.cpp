// The navigator's element, the paths it accepts and refuses, and its dialog.
#include "FileNavigatorTestSupport.h"

#include "MouseEvents.h"

#include <filesystem>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
// Without attributes the navigator is in file mode with the wildcard "*" and no path. The
// listener's name is the element's title "nav" with "_Listener" added.
TEST_F(FileNavigatorTest, DefaultsAndChildren)
{
    ASSERT_TRUE(BuildNavigator("")) << ErrorMessage();
    EXPECT_EQ(Navigator().GetMode(), 0);
    EXPECT_EQ(Navigator().GetWildcard(), "*");
    EXPECT_TRUE(Navigator().GetCurrentPath().empty());
    EXPECT_EQ(Navigator().GetListenerName(), "nav_Listener");
}

// An attribute text and the mode that should be read from it.
struct ModeCase
{
    const char* mAttribute;
    int mMode;
};

class FileNavigatorModeTest : public FileNavigatorTest, public ::testing::WithParamInterface<ModeCase>
{
};

TEST_P(FileNavigatorModeTest, ModeIsTheLeadingDecimalInteger)
{
    ASSERT_TRUE(BuildNavigator(std::string("mode=\"") + GetParam().mAttribute + "\"")) << ErrorMessage();
    EXPECT_EQ(Navigator().GetMode(), GetParam().mMode);
}

// Numbers other than 0 and 1 are kept as they are. " 1x" gives 1 because std::stoi skips leading
// blanks and stops at the first character that is no digit.
INSTANTIATE_TEST_SUITE_P(Modes, FileNavigatorModeTest,
                         ::testing::Values(ModeCase{"1", 1}, ModeCase{"0", 0}, ModeCase{"7", 7}, ModeCase{"-3", -3},
                                           ModeCase{" 1x", 1}));

// An attribute text that cannot be read and the complete error the build should report.
struct BadModeCase
{
    const char* mAttribute;
    const char* mMessage;
};

class FileNavigatorBadModeTest : public FileNavigatorTest, public ::testing::WithParamInterface<BadModeCase>
{
};

TEST_P(FileNavigatorBadModeTest, ModeThatIsNoNumberFailsTheBuild)
{
    EXPECT_FALSE(BuildNavigator(std::string("mode=\"") + GetParam().mAttribute + "\""));
    EXPECT_EQ(ErrorMessage(), GetParam().mMessage);
}

// "files" and the empty text hold no digits, which is an invalid argument. 2147483648 is one more
// than a 32-bit int can hold, which is reported separately as out of range.
INSTANTIATE_TEST_SUITE_P(
    BadModes, FileNavigatorBadModeTest,
    ::testing::Values(BadModeCase{"files", "invalid stoi argument for attribute mode in node file_navigator"},
                      BadModeCase{"", "invalid stoi argument for attribute mode in node file_navigator"},
                      BadModeCase{"2147483648",
                                  "stoi argument out of range for attribute mode in node file_navigator"}));

// A path tried in a given mode, and whether it should be taken.
struct RefusalCase
{
    const char* mName;
    const char* mAttributes;
    // Relative to the folder "files"; "" is the empty path.
    const char* mPath;
    bool mAccepted;
};

class FileNavigatorSetFileTest : public FileNavigatorTest, public ::testing::WithParamInterface<RefusalCase>
{
};

TEST_P(FileNavigatorSetFileTest, PathsFitTheModeAndExist)
{
    const RefusalCase& c = GetParam();
    ASSERT_TRUE(BuildNavigator(c.mAttributes)) << ErrorMessage();
    // Gives each mode a starting path it accepts: folder mode and mode 2 take f1, file mode
    // refuses it and falls through to the file c. The false keeps the start out of mAnnounced,
    // which is compared below.
    ASSERT_TRUE(Navigator().SetFile(PathOf("f1"), false) || Navigator().SetFile(PathOf("c"), false));
    const std::string before = Navigator().GetCurrentPath();
    const std::string path = PathOf(c.mPath);
    // Announcing is asked for even where a refusal is expected, so the empty journal below proves
    // that a refused path is never announced.
    EXPECT_EQ(Navigator().SetFile(path, true), c.mAccepted);
    if (c.mAccepted)
    {
        EXPECT_EQ(Navigator().GetCurrentPath(), path);
        EXPECT_EQ(Selector().GetText(), c.mPath);
        EXPECT_EQ(mAnnounced, std::vector<std::string>{path});
    }
    else
    {
        // A refusal leaves both the path and the shown name at the starting entry.
        EXPECT_EQ(Navigator().GetCurrentPath(), before);
        EXPECT_EQ(Selector().GetText(), std::filesystem::path(before).filename().string());
        EXPECT_TRUE(mAnnounced.empty());
    }
}

// File mode wants an existing file and folder mode an existing folder. Mode 2 checks only that the
// path exists, so it takes a.wav as well as f3 but not f9.
INSTANTIATE_TEST_SUITE_P(Paths, FileNavigatorSetFileTest,
                         ::testing::Values(RefusalCase{"FileInFileMode", "", "d.txt", true},
                                           RefusalCase{"FolderInFileMode", "", "f2", false},
                                           RefusalCase{"MissingInFileMode", "", "missing.wav", false},
                                           RefusalCase{"FolderInFolderMode", "mode=\"1\"", "f2", true},
                                           RefusalCase{"FileInFolderMode", "mode=\"1\"", "a.wav", false},
                                           RefusalCase{"MissingInFolderMode", "mode=\"1\"", "f9", false},
                                           RefusalCase{"FileInOtherMode", "mode=\"2\"", "a.wav", true},
                                           RefusalCase{"FolderInOtherMode", "mode=\"2\"", "f3", true},
                                           RefusalCase{"MissingInOtherMode", "mode=\"2\"", "f9", false}),
                         [](const ::testing::TestParamInfo<RefusalCase>& info)
                         { return std::string(info.param.mName); });

TEST_F(FileNavigatorTest, AnEmptyPathShowsThePlaceholderAndIsRefused)
{
    for (const std::string attributes : {"", "mode=\"1\"", "mode=\"2\""})
    {
        ASSERT_TRUE(BuildNavigator(attributes)) << ErrorMessage();
        // The result is not checked, because folder mode refuses the file c. In the other two
        // modes it makes sure there is a path to clear.
        Navigator().SetFile(PathOf("c"), false);
        EXPECT_FALSE(Navigator().SetFile("", true));
        // Unlike other refused paths, the empty one does not keep the previous path but clears it.
        EXPECT_TRUE(Navigator().GetCurrentPath().empty());
        EXPECT_EQ(Selector().GetText(), "Click to choose a file");
        EXPECT_TRUE(mAnnounced.empty());
        // Empties the root and the journal, so the next round can build another navigator titled
        // "nav".
        NewBuilder();
    }
}

// Leaves out file_selector and previous_file and makes next_file a plain label, so the navigator
// has to cope with absent children and with one of the wrong type.
TEST_F(FileNavigatorTest, WithoutChildrenTheNavigatorStillSetsFiles)
{
    ASSERT_TRUE(Build(DeclarativeUI::Testing::Description(
        "<file_navigator title=\"nav\" x=\"0\" y=\"0\" w=\"80\" h=\"10\">"
        "<label title=\"next_file\" x=\"0\" y=\"0\" w=\"10\" h=\"10\"/></file_navigator>")))
        << ErrorMessage();
    // The empty path would show the placeholder, but here there is no selector to show it on.
    EXPECT_FALSE(Navigator().SetFile("", false));
    EXPECT_TRUE(Navigator().SetFile(PathOf("c"), false));
    // A "next_file" that is no button is not listened to.
    ClickAt(*mBuilder->GetComponent("next_file"), 1, 1);
    // In file mode a step from c would stay on c, so this checks that the click leaves the path in
    // place.
    EXPECT_EQ(Navigator().GetCurrentPath(), PathOf("c"));
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
