/*
 * Keeps an extra item for adding at the end of a filled list and turns the text typed into it into
 * a new entry. Opening its editor widens the item; finishing the edit either creates an entry or
 * resets the item. ResetAddItem changes the item under mUpdatingItem, which makes both listener
 * callbacks return at once, so its own changes can't start another round.
 */
#include "PresetBrowser/Components/EditableSmartFilledComponent.h"

#include "PresetBrowser/Components/EditableButton.h"
#include "PresetBrowser/PresetBrowserController.h"

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr const char* kCharacteristicsTable = "Characteristics";
} // namespace

EditableSmartFilledComponent::EditableSmartFilledComponent(const std::string& name,
                                                           const SmartFilledComponentAttribute& attribute,
                                                           PresetBrowserController* controller)
    : SmartFilledComponent(name, attribute, controller)
{
    mExclusiveSelection = false;
}

void EditableSmartFilledComponent::SetItems(const std::vector<std::string>& names, bool replaceMatching,
                                            bool multiSelection)
{
    std::vector<std::string> withAddItem = names;
    withAddItem.emplace_back(kAddItemText);
    SmartFilledComponent::SetItems(withAddItem, replaceMatching, multiSelection);
    ResetAddItem();
}

std::vector<std::string> EditableSmartFilledComponent::EntryNames() const
{
    std::vector<std::string> names;
    // The add item shares the name list with the entries, so it is left out by its text.
    for (std::size_t i = 0; i < mItemCount; ++i)
        if (mItemNames[i] != kAddItemText)
            names.push_back(mItemNames[i]);
    return names;
}

void EditableSmartFilledComponent::CreateEntry(const std::string& name)
{
    // Only the characteristics table is also told to the controller; for other tables the entry is
    // just added to the list.
    if (mController != nullptr && mAttribute.mTable == kCharacteristicsTable)
        mController->AddCharacteristics({name});
    AddItem(name);
}

void EditableSmartFilledComponent::AddItem(const std::string& name)
{
    mMatchingNames.insert(name);
    mActiveNames.insert(name);
    // The old add item's place goes to the new entry and a new last place to the add item. With 3
    // items the count becomes 4, the entry takes index 2 and the add item 3; an empty list gets 2.
    const std::size_t count = std::max<std::size_t>(mItemCount + 1, 2);
    EnsureItemButtons(count);
    RenameItem(count - 2, name);
    RenameItem(count - 1, kAddItemText);
    ResetAddItem();
    NotifySelectionColour();
    UpdateHeight();
}

void EditableSmartFilledComponent::RenameItem(std::size_t index, const std::string& name)
{
    SmartFilledComponent::RenameItem(index, name);
    EditableButton& item = *mItems[index];
    item.SetEditable(name == kAddItemText);
}

void EditableSmartFilledComponent::ResetAddItem()
{
    if (mItemCount == 0)
        return;
    const std::size_t last = mItemCount - 1;
    const juce::ScopedValueSetter<bool> updating(mUpdatingItem, true);
    mItemNames[last] = kAddItemText;
    EditableButton& item = *mItems[last];
    item.SetText(kAddItemText);
    item.SetEditable(true);
    item.SetJustification(juce::Justification::centred);
    if (item.IsEditorOpen())
        item.CloseEditor();
    item.SetToggleState(false);
    // The add item disappears once the list holds kMaxEntries entries.
    item.setVisible(EntryNames().size() < kMaxEntries);
}

bool EditableSmartFilledComponent::IsAddItem(const DeclarativeUI::SmartComponent* component) const
{
    // Goes by the stored name and not the button's text, which an edit has already replaced when
    // its end is reported.
    return mItemCount > 0 && component == mItems[mItemCount - 1] && mItemNames[mItemCount - 1] == kAddItemText;
}

void EditableSmartFilledComponent::onSmartComponentStateChanged(DeclarativeUI::SmartComponent* component)
{
    if (mUpdatingItem || !IsAddItem(component))
        return;
    EditableButton& item = *mItems[mItemCount - 1];
    if (!item.IsEditorOpen())
        return;
    item.setSize(mAttribute.mEditWidth, item.getHeight());
    UpdateHeight();
}

void EditableSmartFilledComponent::onSmartComponentTextEditFinished(DeclarativeUI::SmartComponent* component)
{
    if (mUpdatingItem || !IsAddItem(component))
        return;
    const std::string text = mItems[mItemCount - 1]->GetText();
    // After a lost focus the button still shows the add text, so nothing is created; an empty text
    // is dropped in the same way.
    if (text != kAddItemText && !text.empty())
        CreateEntry(text);
    else
        ResetAddItem();
    UpdateHeight();
}
} // namespace Quindel::JuceQuindelLib
