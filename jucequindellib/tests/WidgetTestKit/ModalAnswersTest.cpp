/*
 * Checks that menus, dialogs and file choosers can be answered in code while a scoped answer
 * object lives. A test creates the answer first and then calls RunMenu, RunDialog,
 * RunDialogConfirmed or RunFileChooser, which returns according to that answer. The answer also
 * keeps what it was shown, so the test can afterwards compare the request with what the caller
 * passed in. Reading a menu into entries is checked separately, on the same sample menu that the
 * menu answer is given.
 */
#include "ModalAnswers.h"

#include "dialogs/QuindelDialog.h"

#include <gtest/gtest.h>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
// Holds one entry of each kind the reader must tell apart. The menu refers to the custom component
// without owning it, so the caller's component has to outlive the menu.
juce::PopupMenu SampleMenu(juce::Component& custom)
{
    juce::PopupMenu sub;
    sub.addItem(20, "inner", true, true);
    juce::PopupMenu menu;
    menu.addSectionHeader("Head");
    menu.addItem(1, "plain");
    menu.addItem(2, "off", false);
    menu.addItem(3, "ticked", true, true);
    menu.addSeparator();
    menu.addSubMenu("more", sub);
    menu.addCustomItem(4, custom, 10, 10, false);
    return menu;
}

TEST(MenuReading, EveryEntryWithItsFlagsInOrder)
{
    juce::Component custom;
    const std::vector<MenuEntry> entries = ReadMenu(SampleMenu(custom));
    // An entry is written as id:text with marks after it: # for a header, - for disabled, * for
    // ticked, | for a separator, @ for a custom item and brackets around a submenu's entries.
    // Header, separator and submenu were given no id and read as 0.
    EXPECT_EQ(DescribeMenu(entries), "0:Head#, 1:plain, 2:off-, 3:ticked*, 0:|, 0:more[20:inner*], 4:@");
    ASSERT_EQ(entries.size(), 7u);
    EXPECT_FALSE(entries[1].mTicked);
    EXPECT_TRUE(entries[1].mEnabled);
}

TEST(MenuAnswer, AnswersTheChosenIdAndRecordsTheMenuAndItsPlacement)
{
    juce::Component target;
    juce::Component custom;
    // The section header counts as an entry, so index 3 is "ticked", whose id also happens to be
    // 3.
    ScopedMenuAnswer answer([](const std::vector<MenuEntry>& entries, const juce::PopupMenu::Options&)
                            { return entries.at(3).mId; });
    EXPECT_EQ(RunMenu(SampleMenu(custom), MenuOptionsAt(&target, 3, 120, 1, 22)), 3);
    ASSERT_EQ(answer.mShown.size(), 1u);
    const ScopedMenuAnswer::Shown& shown = answer.mShown[0];
    EXPECT_EQ(shown.mTarget, &target);
    EXPECT_EQ(shown.mItemThatMustBeVisible, 3);
    EXPECT_EQ(shown.mMinimumWidth, 120);
    EXPECT_EQ(shown.mMaximumNumColumns, 1);
    EXPECT_EQ(shown.mStandardItemHeight, 22);
    EXPECT_EQ(shown.mEntries.size(), 7u);
}

TEST(MenuAnswer, MenuOptionsWithoutTargetAreJucesDefaults)
{
    const juce::PopupMenu::Options options = MenuOptionsAt(nullptr);
    EXPECT_EQ(options.getTargetComponent(), nullptr);
    EXPECT_EQ(options.getMinimumWidth(), 0);
    EXPECT_EQ(options.getStandardItemHeight(), 0);
}

TEST(DialogAnswer, TheAnswerFillsTheInputsThatAreReadAfterTheRun)
{
    QuindelDialog dialog("ask", 300, 130, nullptr);
    dialog.SetTitle("Save curve");
    dialog.AddTextEditor("velcurve", "", "old", 25, 32, nullptr, false);
    dialog.AddButton("Cancel", [](QuindelDialog*) { return true; });
    dialog.AddButton("OK", [](QuindelDialog*) { return true; });
    ScopedDialogAnswer answer(
        [](QuindelDialog& shown)
        {
            // This runs inside RunDialogConfirmed, so the "old" text is replaced before the
            // attribute is read below.
            shown.GetEditor(0)->setText("typed", false);
            return static_cast<int>(QuindelDialog::kOkButton);
        });
    EXPECT_TRUE(RunDialogConfirmed(dialog));
    EXPECT_EQ(dialog.GetDialogAttribute("velcurve"), "typed");
    EXPECT_EQ(answer.mTitles, std::vector<std::string>{"Save curve"});
}

TEST(DialogAnswer, AnyOtherButtonIsNoConfirmation)
{
    QuindelDialog dialog("ask", 300, 130, nullptr);
    // An answer can be a plain button number instead of a function. It serves both runs below: 0
    // is not the OK button, so the first is unconfirmed and the second returns the number itself.
    const ScopedDialogAnswer answer(0);
    EXPECT_FALSE(RunDialogConfirmed(dialog));
    EXPECT_EQ(RunDialog(dialog), 0);
}

TEST(FileChooserAnswer, APathOrACancelAndTheRequestKept)
{
    FileChooserRequest request;
    request.mKind = FileChooserRequest::Kind::FileToSave;
    request.mTitle = "Export";
    request.mPatterns = "*.xml";
    request.mWarnAboutOverwriting = true;
    {
        // The block ends this answer's life before the cancelling one is created.
        ScopedFileChooserAnswer answer("/tmp/chosen.xml");
        EXPECT_EQ(RunFileChooser(request), juce::File("/tmp/chosen.xml"));
        ASSERT_EQ(answer.mRequests.size(), 1u);
        EXPECT_EQ(answer.mRequests[0].mKind, FileChooserRequest::Kind::FileToSave);
        EXPECT_EQ(answer.mRequests[0].mTitle, "Export");
        EXPECT_EQ(answer.mRequests[0].mPatterns, "*.xml");
        EXPECT_TRUE(answer.mRequests[0].mWarnAboutOverwriting);
    }
    const ScopedFileChooserAnswer cancel(std::nullopt);
    EXPECT_EQ(RunFileChooser(request), std::nullopt);
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
