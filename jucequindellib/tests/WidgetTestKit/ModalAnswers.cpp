#include "ModalAnswers.h"

#include "dialogs/QuindelDialog.h"

namespace Quindel::JuceQuindelLib::Testing
{
std::vector<MenuEntry> ReadMenu(const juce::PopupMenu& menu)
{
    std::vector<MenuEntry> entries;
    for (juce::PopupMenu::MenuItemIterator items(menu); items.next();)
    {
        const juce::PopupMenu::Item& item = items.getItem();
        MenuEntry entry;
        entry.mId = item.itemID;
        entry.mText = item.text.toStdString();
        entry.mEnabled = item.isEnabled;
        entry.mTicked = item.isTicked;
        entry.mHeader = item.isSectionHeader;
        entry.mSeparator = item.isSeparator;
        entry.mCustomComponent = item.customComponent != nullptr;
        // The icon is copied so that the entry stays valid after the menu is destroyed.
        if (item.image != nullptr)
            entry.mIcon = item.image->createCopy();
        // Sub-menus are read by recursion, so nesting of any depth is kept.
        if (item.subMenu != nullptr)
            entry.mSubMenu = ReadMenu(*item.subMenu);
        entries.push_back(std::move(entry));
    }
    return entries;
}

// A disabled, ticked entry with id 3 and text "Cut" gives "3:Cut-*". A sub-menu follows in square
// brackets, described the same way; an empty one looks the same as none.
std::string DescribeMenu(const std::vector<MenuEntry>& entries)
{
    std::string text;
    for (const MenuEntry& entry : entries)
    {
        if (!text.empty())
            text += ", ";
        text += std::to_string(entry.mId) + ":" + entry.mText;
        if (!entry.mEnabled)
            text += "-";
        if (entry.mTicked)
            text += "*";
        if (entry.mHeader)
            text += "#";
        if (entry.mSeparator)
            text += "|";
        if (entry.mCustomComponent)
            text += "@";
        if (!entry.mSubMenu.empty())
            text += "[" + DescribeMenu(entry.mSubMenu) + "]";
    }
    return text;
}

// The fixed id is wrapped in a function, so Run has one path for both constructors. The id isn't
// checked against the menu's entries.
ScopedMenuAnswer::ScopedMenuAnswer(int id)
    : ScopedMenuAnswer(Answer([id](const std::vector<MenuEntry>&, const juce::PopupMenu::Options&) { return id; }))
{
}

// The header declares mInPlace after mAnswer, so the runner is put in place once the answer is set
// and withdrawn before the answer is destroyed.
ScopedMenuAnswer::ScopedMenuAnswer(Answer answer) : mAnswer(std::move(answer)) {}

int ScopedMenuAnswer::Run(const juce::PopupMenu& menu, const juce::PopupMenu::Options& options)
{
    Shown shown;
    shown.mEntries = ReadMenu(menu);
    shown.mTarget = options.getTargetComponent();
    shown.mItemThatMustBeVisible = options.getItemThatMustBeVisible();
    shown.mMinimumWidth = options.getMinimumWidth();
    shown.mMaximumNumColumns = options.getMaximumNumColumns();
    shown.mStandardItemHeight = options.getStandardItemHeight();
    // Recorded before the answer runs, so the function can already find this menu at the end of
    // mShown.
    mShown.push_back(shown);
    return mAnswer(shown.mEntries, options);
}

ScopedDialogAnswer::ScopedDialogAnswer(int buttonIndex)
    : ScopedDialogAnswer(Answer([buttonIndex](QuindelDialog&) { return buttonIndex; }))
{
}

ScopedDialogAnswer::ScopedDialogAnswer(Answer answer) : mAnswer(std::move(answer)) {}

int ScopedDialogAnswer::Run(QuindelDialog& dialog)
{
    mTitles.push_back(dialog.GetTitle());
    const int answer = mAnswer(dialog);
    // Collected after the answer, so that inputs filled in by the function are included, whichever
    // button index it returns.
    dialog.CollectValues();
    return answer;
}

ScopedFileChooserAnswer::ScopedFileChooserAnswer(std::optional<std::string> path) : mPath(std::move(path)) {}

std::optional<juce::File> ScopedFileChooserAnswer::Run(const FileChooserRequest& request)
{
    // Stored before the path is looked at, so cancelled requests are recorded too.
    mRequests.push_back(request);
    if (!mPath)
        return std::nullopt;
    return juce::File(*mPath);
}
} // namespace Quindel::JuceQuindelLib::Testing
