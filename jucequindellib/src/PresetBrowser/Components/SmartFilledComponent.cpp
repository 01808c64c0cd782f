/*
 * Keeps the selection of a filter list and turns it into SQL. mItems and mItemNames run in
 * parallel by index, and only the first mItemCount entries are in use, though more buttons may
 * exist. Clicks, keyboard toggles and the setters all change mActiveNames, then restyle items or
 * send the colour signal as needed, and BuildCondition translates those names into key
 * comparisons. Scaling starts once InitAfterAllGUILoaded has recorded the initial width.
 */
#include "PresetBrowser/Components/SmartFilledComponent.h"

#include "PresetBrowser/Components/EditableButton.h"
#include "PresetBrowser/PresetBrowserController.h"
#include "PresetBrowser/SqlText.h"

#include <stdexcept>

namespace Quindel::JuceQuindelLib
{
using DeclarativeUI::kSignalInt;
using DeclarativeUI::kSignalString;
using DeclarativeUI::Slot;

namespace
{
// Context: std::vector<std::string>. A row of one column appends its text; a
// row of any other shape ends the statement as failed.
int ReadSingleColumn(void* context, int columnCount, char** values, char**)
{
    if (columnCount != 1)
        return 1;
    // An SQL NULL arrives as a null pointer, from which no std::string may be built, so it is
    // skipped.
    if (values[0] != nullptr)
        static_cast<std::vector<std::string>*>(context)->push_back(values[0]);
    return 0;
}
} // namespace

SmartFilledComponent::SmartFilledComponent(const std::string& name, const SmartFilledComponentAttribute& attribute,
                                           PresetBrowserController* controller)
    : SmartComponent(name), ISmartComponentListener(attribute.mTable + attribute.mColumn + "_Listener"),
      mController(controller), mAttribute(attribute)
{
    RegisterSignalsAndSlots();
}

SmartFilledComponent::~SmartFilledComponent()
{
    // Every button ever made is visited, in use or not, and the pointers in mItems must still be
    // valid here.
    for (EditableButton* item : mItems)
        item->RemoveListener(this);
}

void SmartFilledComponent::RegisterSignalsAndSlots()
{
    RegisterSignal("UpdateListenersColor", kSignalString, &mUpdateListenersColour);
    // The string sent with the signal is ignored; its arrival alone triggers the new layout.
    RegisterSlot("update-filled-component", kSignalString,
                 Slot<void(const std::string&)>([this](const std::string&) { UpdateHeight(); }));
    RegisterSlot("clear-selection", kSignalInt,
                 Slot<void(int)>(
                     [this](int value)
                     {
                         // A value of 0 leaves the selection alone.
                         if (value != 0)
                             ClearSelection();
                     }));
}

// Queries

std::string SmartFilledComponent::GetItemsQuery(const std::string& condition, const std::string& alias) const
{
    std::string query = "SELECT DISTINCT " + alias + ".name FROM Preset_Id pi " + condition;
    // A non-empty condition is taken to contain its WHERE part already, so the filter continues it
    // with AND. With an empty condition, alias t, column kind and value 2, the filter reads "
    // WHERE t.kind = 2".
    if (!mAttribute.mFilterColumn.empty())
        query += (condition.empty() ? " WHERE " : " AND ") + alias + "." + mAttribute.mFilterColumn + " = " +
                 mAttribute.mFilterValue;
    return query + " ORDER BY LOWER(" + alias + ".name) ASC";
}

// Works in two steps: it looks up the keys of the active names, then compares the column with each
// key. Keys 3 and 7 with column pack_id and joiner " OR " give "(pack_id=3 OR pack_id=7)".
std::string SmartFilledComponent::BuildCondition(const std::string& joiner)
{
    const std::vector<std::string> names = GetActiveNames();
    if (names.empty() || mController == nullptr || mAttribute.mTable.empty() || mAttribute.mColumn.empty())
        return {};
    std::string query = "SELECT key_id FROM " + mAttribute.mTable + " WHERE name IN (" + QuoteList(names) + ")";
    // The value is inserted without quotes, which relies on it being a decimal integer.
    if (!mAttribute.mFilterColumn.empty())
        query += " AND " + mAttribute.mFilterColumn + " = " + mAttribute.mFilterValue;
    std::vector<std::string> keys;
    mController->GetPresetDatabase().GetDatabase().execute(query, ReadSingleColumn, &keys);
    std::string condition;
    for (const std::string& key : keys)
    {
        // Keys read back enter the statement only as decimal integers.
        if (!IsDecimalKey(key))
            continue;
        condition += (condition.empty() ? "(" : joiner) + mAttribute.mColumn + "=" + key;
    }
    // The opening bracket is written with the first accepted key, so without one there is nothing
    // to close.
    return condition.empty() ? condition : condition + ")";
}

// Active names

std::vector<std::string> SmartFilledComponent::GetActiveNames() const
{
    std::vector<std::string> names;
    // The filter is needed because SetActiveNames and AddActiveName insert names without checking
    // for the add item's text.
    for (const std::string& name : mActiveNames)
        if (name != kAddItemText)
            names.push_back(name);
    return names;
}

void SmartFilledComponent::ClearSelection()
{
    mActiveNames.clear();
    NotifySelectionColour();
    UpdateAllItems();
}

void SmartFilledComponent::SetActiveNames(const std::vector<std::string>& names)
{
    // The set drops duplicates and sorts the names, so the caller's order is lost.
    mActiveNames = std::set<std::string>(names.begin(), names.end());
    UpdateAllItems();
    UpdateHeight();
    NotifySelectionColour();
}

void SmartFilledComponent::AddActiveName(const std::string& name)
{
    // Read before the insertion, because the colour depends only on whether a name is active:
    // going from none to one sends the signal, going from one to two does not.
    const bool wasEmpty = GetActiveNames().empty();
    mActiveNames.insert(name);
    // The loop does not stop at the first hit, so items that share a name are all restyled.
    for (std::size_t i = 0; i < mItemCount; ++i)
        if (mItemNames[i] == name)
            UpdateItem(i);
    if (wasEmpty)
        NotifySelectionColour();
}

void SmartFilledComponent::AddActiveNames(const std::vector<std::string>& names)
{
    const bool wasEmpty = GetActiveNames().empty();
    mActiveNames.insert(names.begin(), names.end());
    UpdateAllItems();
    UpdateHeight();
    if (wasEmpty)
        NotifySelectionColour();
}

void SmartFilledComponent::RemoveActiveName(const std::string& name)
{
    mActiveNames.erase(name);
    for (std::size_t i = 0; i < mItemCount; ++i)
        if (mItemNames[i] == name)
            UpdateItem(i);
    if (GetActiveNames().empty())
        NotifySelectionColour();
}

void SmartFilledComponent::ToggleName(const std::string& name)
{
    // erase returns how many names it removed, so 0 means the name was not active and is now
    // inserted. The add item's text can be removed this way but never added.
    if (!mActiveNames.erase(name) && name != kAddItemText)
        mActiveNames.insert(name);
    for (std::size_t i = 0; i < mItemCount; ++i)
        if (mItemNames[i] == name)
            UpdateItem(i);
    NotifySelectionColour();
}

void SmartFilledComponent::NotifySelectionColour()
{
    const juce::Colour colour = GetActiveNames().empty() ? GetTextColour() : mAttribute.mActiveItemColour;
    // The signal carries a string, so the colour travels as hexadecimal ARGB text.
    mUpdateListenersColour(colour.toString().toStdString());
}

// Matching names and the hover

void SmartFilledComponent::SetMatchingNames(const std::vector<std::string>& names)
{
    mMatchingNames = std::set<std::string>(names.begin(), names.end());
    UpdateAllItems();
    // Before initialisation this does only the base class's part, and the list's own layout waits.
    ResizeChildren();
}

std::int32_t SmartFilledComponent::FindMatchingItem(std::int32_t start, bool forward) const
{
    if (start < 0 || static_cast<std::size_t>(start) >= mItemCount)
        return -1;
    // The start item itself is tested, so a caller moving past a hit must pass its neighbour. The
    // index is signed so that a backward search can end at -1: from 2 it tests 2, 1 and 0.
    for (std::int32_t i = start; i >= 0 && static_cast<std::size_t>(i) < mItemCount; i += forward ? 1 : -1)
        if (mMatchingNames.count(mItemNames[static_cast<std::size_t>(i)]) != 0)
            return i;
    return -1;
}

bool SmartFilledComponent::CanTakeHover(std::int32_t index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= mItemCount)
        return false;
    const EditableButton& item = *mItems[static_cast<std::size_t>(index)];
    return item.isVisible() && item.isEnabled();
}

void SmartFilledComponent::SetHighlightedIndex(std::int32_t index)
{
    const std::int32_t previous = mHighlightedIndex;
    mHighlightedIndex = index;
    // The bound is the number of buttons, not of items in use, so an old highlight is still
    // restyled after the list has shrunk. Values outside it, such as -1, are skipped because
    // UpdateItem would throw.
    for (const std::int32_t changed : {previous, index})
        if (changed >= 0 && static_cast<std::size_t>(changed) < mItems.size())
            UpdateItem(static_cast<std::size_t>(changed));
}

SmartFilledComponent::HighlightedItem SmartFilledComponent::GetHighlightedItem() const
{
    HighlightedItem item;
    item.mDisplayName = mAttribute.mDisplayName;
    if (mHighlightedIndex < 0 || static_cast<std::size_t>(mHighlightedIndex) >= mItemCount)
        return item;
    const std::size_t index = static_cast<std::size_t>(mHighlightedIndex);
    // The name returned is the text shown, while the active test uses the name behind it; the two
    // can differ after SetDisplayName.
    item.mName = mItems[index]->GetText();
    item.mActive = mActiveNames.count(mItemNames[index]) != 0;
    return item;
}

void SmartFilledComponent::ToggleHoveredItem()
{
    if (mHighlightedIndex < 0 || static_cast<std::size_t>(mHighlightedIndex) >= mItemCount ||
        !mItems[static_cast<std::size_t>(mHighlightedIndex)]->isVisible())
        return;
    ToggleName(mItemNames[static_cast<std::size_t>(mHighlightedIndex)]);
}

void SmartFilledComponent::SetDisplayName(const std::string& name, const std::string& text)
{
    // Only one mapping is held, so a second call replaces the first.
    mMappedName = name;
    mMappedText = text;
    UpdateAllItems();
}

// Clicks

std::int32_t SmartFilledComponent::FindItem(const DeclarativeUI::SmartComponent* component) const
{
    for (std::size_t i = 0; i < mItems.size(); ++i)
        if (mItems[i] == component)
            return static_cast<std::int32_t>(i);
    return -1;
}

void SmartFilledComponent::onSmartComponentClicked(DeclarativeUI::SmartComponent* component,
                                                   const juce::MouseEvent& event)
{
    const std::int32_t index = FindItem(component);
    if (index < 0)
        return;
    EditableButton& item = *mItems[static_cast<std::size_t>(index)];
    // A plain click replaces the selection, while a click with Command on macOS or Ctrl elsewhere
    // adds to it or removes from it. With A and B active, a plain click on C leaves only C. A
    // plain click on A leaves nothing, because the loop switches A off before OnItemToggled reads
    // its state.
    if (mExclusiveSelection && !event.mods.isCommandDown())
    {
        mUpdatingItem = true;
        for (std::size_t i = 0; i < mItemCount; ++i)
            if (mActiveNames.count(mItemNames[i]) != 0)
                mItems[i]->SetToggleState(false);
        mUpdatingItem = false;
        mActiveNames.clear();
    }
    OnItemToggled(item, mItemNames[static_cast<std::size_t>(index)]);
    // Reset before the signal goes out, so a receiver that asks IsFilled already gets false.
    mFilled = false;
    mMouseDownVoid();
}

void SmartFilledComponent::onSmartComponentDoubleClicked(DeclarativeUI::SmartComponent* component,
                                                         const juce::MouseEvent& event)
{
    // The event's position is relative to the item, so it is converted before the list handles the
    // double click as its own.
    if (FindItem(component) >= 0)
        SmartComponent::mouseDoubleClick(event.getEventRelativeTo(this));
}

void SmartFilledComponent::OnItemToggled(EditableButton& item, const std::string& name)
{
    // The button's toggle state decides, not the set, so the button must have switched before this
    // is called.
    if (item.GetToggleState() && name != kAddItemText)
        mActiveNames.insert(name);
    else
        mActiveNames.erase(name);
    NotifySelectionColour();
}

// Building hooks

void SmartFilledComponent::InitAfterAllGUILoaded(DeclarativeUI::SmartComponent*)
{
    // A list built without width keeps the scale 1.
    mInitialWidth = getWidth() > 0 ? static_cast<float>(getWidth()) : 1.0f;
    // Must be set before the call below, which otherwise returns before it computes the scale.
    mInitialised = true;
    ResizeChildren();
}

void SmartFilledComponent::ResizeChildren()
{
    SmartComponent::ResizeChildren();
    // mResizing keeps a layout under way from starting another one.
    if (!mInitialised || mResizing)
        return;
    // Measured against the initial width, not the last one, so rounding does not build up over
    // repeated resizes: 300 pixels after an initial 200 give 1.5.
    mScale = static_cast<float>(getWidth()) / mInitialWidth;
    UpdateHeight();
}
} // namespace Quindel::JuceQuindelLib
