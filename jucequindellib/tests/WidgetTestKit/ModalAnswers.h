#pragma once

#include "Services/FileChooserRunner.h"
#include "Services/MenuRunner.h"
#include "dialogs/DialogRunner.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib::Testing
{
// One entry of a pop-up menu as the user sees it.
struct MenuEntry
{
    int mId = 0;
    std::string mText;
    bool mEnabled = true;
    bool mTicked = false;
    bool mHeader = false;
    bool mSeparator = false;
    // The entry shows a component of its own instead of its text.
    bool mCustomComponent = false;
    // A copy of the entry's icon; null without one.
    std::shared_ptr<const juce::Drawable> mIcon;
    std::vector<MenuEntry> mSubMenu;
};

// The menu's entries in order (sub-menus nested), read with JUCE's item iterator.
std::vector<MenuEntry> ReadMenu(const juce::PopupMenu& menu);
// "id:text" per entry, flags after it ("-" disabled, "*" ticked, "#" header,
// "|" separator, "@" custom component), joined by ", ": easy to compare.
std::string DescribeMenu(const std::vector<MenuEntry>& entries);

// Answers every menu shown while it lives instead of the user; records what was shown.
class ScopedMenuAnswer : public IMenuRunner
{
public:
    using Answer = std::function<int(const std::vector<MenuEntry>& entries, const juce::PopupMenu::Options& options)>;

    // Answers the id (0: the menu is dismissed).
    explicit ScopedMenuAnswer(int id = 0);
    explicit ScopedMenuAnswer(Answer answer);

    int Run(const juce::PopupMenu& menu, const juce::PopupMenu::Options& options) override;

    struct Shown
    {
        std::vector<MenuEntry> mEntries;
        juce::Component* mTarget = nullptr;
        int mItemThatMustBeVisible = 0;
        int mMinimumWidth = 0;
        int mMaximumNumColumns = 0;
        int mStandardItemHeight = 0;
    };
    std::vector<Shown> mShown;

private:
    Answer mAnswer;
    MenuRunners::Scoped mInPlace{*this};
};

// Answers every dialog run while it lives with a button index (the
// function may fill the dialog's inputs first); the inputs are then
// collected as a real run does.
class ScopedDialogAnswer : public IDialogRunner
{
public:
    using Answer = std::function<int(QuindelDialog& dialog)>;

    explicit ScopedDialogAnswer(int buttonIndex);
    explicit ScopedDialogAnswer(Answer answer);

    int Run(QuindelDialog& dialog) override;

    // The titles of the dialogs run, in order.
    std::vector<std::string> mTitles;

private:
    Answer mAnswer;
    DialogRunners::Scoped mInPlace{*this};
};

// Answers every file chooser run while it lives with a path, or a cancel
// when there is none; records the requests.
class ScopedFileChooserAnswer : public IFileChooserRunner
{
public:
    explicit ScopedFileChooserAnswer(std::optional<std::string> path);

    std::optional<juce::File> Run(const FileChooserRequest& request) override;

    std::vector<FileChooserRequest> mRequests;

private:
    std::optional<std::string> mPath;
    FileChooserRunners::Scoped mInPlace{*this};
};
} // namespace Quindel::JuceQuindelLib::Testing
