// The list's selection: clicks, control- and shift-clicks, the navigation
// keys and the active colour of the selected items.
#include "widgets/groups/SCList.h"

#include "Ground/LibraryLog.h"
#include "Log/CLog.h"

#include <algorithm>
#include <cmath>

namespace Quindel::JuceQuindelLib
{
namespace
{
// A page is a tenth of the navigable items, rounded up in float arithmetic.
constexpr float kPageFraction = 0.1f;

using DeclarativeUI::SmartComponent;

// One row per navigation key. The same table serves the polling in keyStateChanged and the log
// text in MoveWithKey.
struct KeyBinding
{
    SCListKey mKey;
    int mKeyCode;
    const char* mLogText;
};

// In the order the keys are looked for.
const KeyBinding kKeyBindings[] = {
    {SCListKey::Up, juce::KeyPress::upKey, "Upkey pressed on SCList "},
    {SCListKey::Down, juce::KeyPress::downKey, "Downkey pressed on SCList "},
    {SCListKey::PageUp, juce::KeyPress::pageUpKey, "pageUpKey pressed on SCList "},
    {SCListKey::PageDown, juce::KeyPress::pageDownKey, "pageDownKey pressed on SCList "},
};

// The search result is dereferenced without a check for the end, so each SCListKey value must have
// a row in kKeyBindings.
const KeyBinding& BindingOf(SCListKey key)
{
    return *std::find_if(std::begin(kKeyBindings), std::end(kKeyBindings),
                         [key](const KeyBinding& binding) { return binding.mKey == key; });
}

// Rounding up keeps a page at one item or more for short lists: 25 items give a step of 3, and 4
// items give 1.
int PageStep(int navigableCount)
{
    return static_cast<int>(std::ceil(static_cast<float>(navigableCount) * kPageFraction));
}
} // namespace

// A lastActive of -1 needs no case of its own: Up and Down both lead to 0. With 25 items, PageDown
// goes from 20 to 23 and from 23 to 24, the last index.
int SCList::KeyTarget(SCListKey key, int lastActive, int navigableCount)
{
    switch (key)
    {
    case SCListKey::Up: return std::max(lastActive - 1, 0);
    case SCListKey::Down: return std::min(lastActive + 1, navigableCount - 1);
    case SCListKey::PageUp: return std::max(lastActive - PageStep(navigableCount), 0);
    case SCListKey::PageDown: return std::min(lastActive + PageStep(navigableCount), navigableCount - 1);
    }
    return lastActive;
}

bool SCList::keyStateChanged(bool)
{
    // The held keys are polled in table order and the first match ends the loop, so Up wins when
    // Up and Down are held together.
    for (const KeyBinding& binding : kKeyBindings)
        if (juce::KeyPress::isKeyCurrentlyDown(binding.mKeyCode))
        {
            MoveWithKey(binding.mKey);
            break;
        }
    return true;
}

void SCList::MoveWithKey(SCListKey key)
{
    if (HasNoItems())
        return;
    // The target has to be worked out before ClearSelection, which resets mLastActive to -1.
    const int target = KeyTarget(key, mLastActive, GetNavigableCount());
    ClearSelection();
    SetLastActive(target, true);
    CSingleton<CLog>::GetInstance()->LogNotice(Ground::kGuiLog, BindingOf(key).mLogText, getName().toStdString(),
                                               ", current idx = ", mLastActive);
}

void SCList::EmitLastActive()
{
    mLastActiveSignal(getName().toStdString(), mLastActive);
}

// Earlier selections stay in place, so callers that want a single selected item call
// ClearSelection first. With 5 items, an index of 7 highlights nothing, yet item 4 becomes
// last-active and joins the selection.
void SCList::SetLastActive(int index, bool notify)
{
    if (HasNoItems())
    {
        // Nothing can be active: no index is kept that later calls would
        // take for an item.
        mLastActive = -1;
        return;
    }
    HighlightItem(index);
    mLastActive = std::clamp(index, 0, GetItemCount() - 1);
    mSelection.push_back(mLastActive);
    if (notify)
        EmitLastActive();
}

// A colour whose ARGB value is zero means no active colour, which turns both highlighting and
// restoring off.
void SCList::SetActiveColour(juce::Colour colour)
{
    mActiveColour = colour;
    mHasActiveColour = colour.getARGB() != 0;
}

void SCList::HighlightItem(int index)
{
    if (!mHasActiveColour || !IsItemIndex(index))
        return;
    SmartComponent* item = mItems[static_cast<std::size_t>(index)].mComponent;
    if (item == nullptr)
        return;
    // The background is taken once, from the first item highlighted while the saved value is still
    // zero. RestoreItemColour paints this one colour on every item it restores.
    if (mSavedColour.getARGB() == 0)
        mSavedColour = item->GetBackgroundColour();
    item->SetBackgroundColour(mActiveColour);
    item->repaint();
}

void SCList::RestoreItemColour(int index)
{
    // Indexes kept from before items were removed name nothing any more.
    if (!mHasActiveColour || !IsItemIndex(index))
        return;
    SmartComponent* item = mItems[static_cast<std::size_t>(index)].mComponent;
    if (item == nullptr)
        return;
    item->SetBackgroundColour(mSavedColour);
    item->repaint();
}

// The colours are restored while mSelection still names the items. No signal is sent, and callers
// that still need the old last-active index must read it beforehand.
void SCList::ClearSelection()
{
    for (const int index : mSelection)
        RestoreItemColour(index);
    mSelection.clear();
    mLastActive = -1;
}

bool SCList::IsSelected(int index) const
{
    return std::find(mSelection.begin(), mSelection.end(), index) != mSelection.end();
}

void SCList::ToggleSelection(int index)
{
    if (!IsSelected(index))
    {
        if (mMultiSelectOrder == 1)
            SetLastActive(index, true);
        else
        {
            // With an order other than 1 the last-active item stays as it was, so the signal
            // carries the earlier index and not the one just selected.
            mSelection.push_back(index);
            EmitLastActive();
        }
        return;
    }
    // When an empty selection is not allowed, a control-click on the only selected item leaves it
    // selected.
    if (mSelection.size() == 1 && !mAllowEmptySelection)
        return;
    RestoreItemColour(index);
    mSelection.erase(std::remove(mSelection.begin(), mSelection.end(), index), mSelection.end());
    if (mSelection.empty())
        ClearSelection();
    else if (index == mLastActive || mMultiSelectOrder == 1)
    {
        // The selection is kept in click order, so its back is the latest item left. Removing 3
        // from {2, 5, 3} makes 5 last-active.
        mLastActive = mSelection.back();
        EmitLastActive();
    }
}

// Selects the range between the last-active item and the clicked one. The anchor is left out of
// the loop and added last through SetLastActive, so it remains the anchor for the next
// shift-click. Anchor 2 and a click on 5 give the selection 3, 4, 5, 2.
void SCList::ShiftClick(int index)
{
    const int anchor = mLastActive;
    ClearSelection();
    if (anchor < 0)
    {
        SetLastActive(index, true);
        return;
    }
    for (int j = std::min(index, anchor); j <= std::max(index, anchor); ++j)
        if (j != anchor)
        {
            HighlightItem(j);
            mSelection.push_back(j);
        }
    SetLastActive(anchor, true);
}

void SCList::onSmartComponentClicked(SmartComponent* component, const juce::MouseEvent& event)
{
    for (std::size_t i = 0; i < mItems.size(); ++i)
    {
        SmartComponent* item = mItems[i].mComponent;
        const int index = static_cast<int>(i);
        if (item == nullptr)
            continue;
        // A click on the clean child only announces the item's index and leaves the selection
        // alone.
        if (component == GetCleanChild(item))
            mCleanItemSignal(getName().toStdString(), index);
        else if (component == item)
        {
            // Control is tested before shift, so a click with both held toggles the item.
            if (event.mods.isCtrlDown())
                ToggleSelection(index);
            else if (event.mods.isShiftDown())
                ShiftClick(index);
            else
            {
                ClearSelection();
                SetLastActive(index, true);
            }
        }
    }
}
} // namespace Quindel::JuceQuindelLib
