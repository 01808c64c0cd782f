// The navigator's dialog, answered through the file-chooser seam.
#include "FileNavigatorTestSupport.h"

#include "MouseEvents.h"

#include "ModalAnswers.h"

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using Kind = FileChooserRequest::Kind;

// One answer of the dialog and what should come of it. The kind is checked for refused answers
// too, since the dialog opens before the choice is judged.
struct BrowseCase
{
    const char* mName;
    const char* mAttributes;
    // Relative to the folder "files"; none: the dialog is cancelled.
    std::optional<std::string> mAnswer;
    bool mAccepted;
    Kind mKind;
};

// Adds the case parameter to the navigator fixture, as TEST_P requires.
class FileNavigatorBrowseTest : public FileNavigatorTest, public ::testing::WithParamInterface<BrowseCase>
{
};

TEST_P(FileNavigatorBrowseTest, TheChoiceIsSetWhenItFits)
{
    const BrowseCase& c = GetParam();
    ASSERT_TRUE(BuildNavigator(c.mAttributes)) << ErrorMessage();
    // Must be in place before Browse, which asks it instead of opening a real dialog. An empty
    // optional stands for cancelling.
    ScopedFileChooserAnswer answer(c.mAnswer ? std::optional<std::string>(PathOf(*c.mAnswer)) : std::nullopt);
    EXPECT_EQ(Navigator().Browse(), c.mAccepted);
    // Stops the test if nothing was asked, because the next line reads the first request.
    ASSERT_EQ(answer.mRequests.size(), 1u);
    const FileChooserRequest& request = answer.mRequests[0];
    EXPECT_EQ(request.mKind, c.mKind);
    EXPECT_EQ(request.mTitle, "Please select the moose you want to load...");
    EXPECT_EQ(request.mPatterns, juce::String(Navigator().GetWildcard()));
    // No path is set yet, so the dialog is given no starting location.
    EXPECT_EQ(request.mInitialLocation, juce::File());
    EXPECT_TRUE(request.mUseNativeDialog);
    if (c.mAccepted)
    {
        EXPECT_EQ(Navigator().GetCurrentPath(), PathOf(*c.mAnswer));
        // Exactly one announcement, carrying the full path and not just the name.
        EXPECT_EQ(mAnnounced, std::vector<std::string>{PathOf(*c.mAnswer)});
    }
    else
    {
        EXPECT_TRUE(Navigator().GetCurrentPath().empty());
        EXPECT_TRUE(mAnnounced.empty());
    }
}

// An answer is not taken on trust from the dialog: the folder f2 is refused in file mode, and f9,
// which does not exist, is refused in folder mode.
INSTANTIATE_TEST_SUITE_P(Choices, FileNavigatorBrowseTest,
                         ::testing::Values(BrowseCase{"FileChosen", "wildcard=\"*.wav;*.aif\"", "b.aif", true,
                                                      Kind::FileToOpen},
                                           BrowseCase{"FolderChosen", "mode=\"1\"", "f2", true, Kind::Folder},
                                           BrowseCase{"Cancelled", "", std::nullopt, false, Kind::FileToOpen},
                                           BrowseCase{"FolderInFileMode", "", "f2", false, Kind::FileToOpen},
                                           BrowseCase{"MissingFolder", "mode=\"1\"", "f9", false, Kind::Folder}),
                         [](const ::testing::TestParamInfo<BrowseCase>& info)
                         { return std::string(info.param.mName); });

TEST_F(FileNavigatorTest, AClickOnTheSelectorOpensTheDialog)
{
    ASSERT_TRUE(BuildNavigator("")) << ErrorMessage();
    ScopedFileChooserAnswer answer(PathOf("c"));
    ClickAt(Selector(), 1, 1);
    EXPECT_EQ(answer.mRequests.size(), 1u);
    // The selector shows the bare name, while the announcement carries the whole path.
    EXPECT_EQ(Selector().GetText(), "c");
    EXPECT_EQ(mAnnounced, std::vector<std::string>{PathOf("c")});
}

TEST_F(FileNavigatorTest, OtherModesOpenNoDialog)
{
    // Mode -1 is neither file (0) nor folder (1), so both Browse and the click have to give up
    // before asking.
    ASSERT_TRUE(BuildNavigator("mode=\"-1\"")) << ErrorMessage();
    // Answers with a file that exists, so a dialog opened by mistake would show up as a request
    // and as a changed path.
    ScopedFileChooserAnswer answer(PathOf("c"));
    EXPECT_FALSE(Navigator().Browse());
    ClickAt(Selector(), 1, 1);
    EXPECT_TRUE(answer.mRequests.empty());
    EXPECT_TRUE(Navigator().GetCurrentPath().empty());
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
