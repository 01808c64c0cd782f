/*
 * Turns mouse, key and drag events on the result list into selection changes, favourite toggles
 * and playlist edits. A click goes from mouseUp through ApplyClick, while a drag goes from
 * mouseDrag to StartDrag and then through the drop target methods, which reorder an editable
 * playlist. These share mDraggedRows, the rows being carried, and mSavedRow, which holds the
 * lifted row while its place in the list is blank. An empty name in mSavedRow means that nothing
 * is lifted, so each drag has to begin and end with it cleared.
 */
#include "PresetBrowser/Components/PresetBrowserResultList.h"

#include "Log/CLog.h"
#include "Services/MillisecondClock.h"
#include "core/CSingleton.h"
#include "widgets/windows/ZoomableComponent.h"

#include <algorithm>
#include <iostream>

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr int kKeyScrollRows = 3;
constexpr float kKeyScrollSpeedRows = 1.5f;
constexpr int kDropScrollRows = 2;
constexpr int kDragThreshold = 1;
// The favourite mark's zone, in row heights from the right edge.
constexpr float kFavouriteZoneStart = 2.5f;
// In row heights from the right edge. With a width of 400 and rows of 20, the mark's zone runs
// from x 350 to 370, which is where PaintRow draws the icon.
constexpr float kFavouriteZoneEnd = 1.5f;
} // namespace

void PresetBrowserResultList::SetHoveredRow(int row)
{
    if (row == mHoveredRow)
        return;
    mHoveredRow = row;
    repaint();
}

void PresetBrowserResultList::mouseMove(const juce::MouseEvent& event)
{
    SmartComponent::mouseMove(event);
    SetHoveredRow(RowAt(event.y));
}

void PresetBrowserResultList::mouseExit(const juce::MouseEvent& event)
{
    SmartComponent::mouseExit(event);
    mHoveredRow = -1;
    repaint();
}

void PresetBrowserResultList::mouseUp(const juce::MouseEvent& event)
{
    // The release that ends a drag must not also count as a click, so it only clears the flag.
    if (mDragging)
    {
        mDragging = false;
        return;
    }
    const std::uint32_t now = MillisecondsNow();
    // Unsigned subtraction stays right when the millisecond counter wraps: from 4294967290 to 10
    // gives 16.
    const std::uint32_t elapsed = now - mLastClickTime;
    // Drops the second release of a double click, which would otherwise undo a toggle made by the
    // first. The row is not compared, so a quick click on another row is dropped too. Only clicks
    // that were applied move mLastClickTime.
    if (elapsed < static_cast<std::uint32_t>(juce::MouseEvent::getDoubleClickTimeout()))
        return;
    const int row = RowAt(event.y);
    if (!IsValidRow(row))
        return;
    std::cout << elapsed << std::endl;
    ApplyClick(row, event);
    NotifySelectionChanged();
    mLastClickTime = now;
}

void PresetBrowserResultList::ApplyClick(int row, const juce::MouseEvent& event)
{
    const float width = static_cast<float>(getWidth());
    const float rowHeight = static_cast<float>(GetRowHeight());
    const float x = static_cast<float>(event.x);
    const juce::ModifierKeys& modifiers = event.mods;
    // The order of the cases matters: modifier keys win over the zones at the right edge, so a
    // command click there changes the selection and neither clears the row nor toggles its mark.
    if (modifiers.isCommandDown() || (modifiers.isShiftDown() && !mSelection.empty()))
    {
        ApplySelectionModifiers(row, modifiers);
    }
    else if (IsEditablePlaylist() && x > width - rowHeight)
    {
        // Clears the slot but keeps it, so the rows below do not move up. The -1 stands where a
        // reorder passes its source row.
        mRows[static_cast<std::size_t>(row)] = Row{};
        NotifyEntryChanged(row, -1);
        repaint();
    }
    else if (x > width - kFavouriteZoneStart * rowHeight && x < width - kFavouriteZoneEnd * rowHeight)
    {
        Row& data = mRows[static_cast<std::size_t>(row)];
        data.mFavourite = !data.mFavourite;
        NotifyFavouriteToggled(row);
        repaint();
    }
    else if (mSelection.size() != 1 || mSelection.front() != row)
    {
        mSelection = {row};
        repaint();
    }
}

void PresetBrowserResultList::ApplySelectionModifiers(int row, const juce::ModifierKeys& modifiers)
{
    if (modifiers.isCommandDown())
        ToggleRowSelection(row);
    else if (modifiers.isShiftDown() && !mSelection.empty())
        SelectRange(row);
    else if (!IsSelected(row))
        mSelection = {row};
}

void PresetBrowserResultList::mouseDoubleClick(const juce::MouseEvent& event)
{
    SmartComponent::mouseDoubleClick(event);
    mListDoubleClicked();
}

bool PresetBrowserResultList::keyPressed(const juce::KeyPress& key)
{
    if (key == juce::KeyPress::deleteKey)
        return IsEditablePlaylist();
    const bool up = key == juce::KeyPress::upKey;
    // Returning false leaves the key unused, so JUCE can offer it to the parent components.
    if ((!up && key != juce::KeyPress::downKey) || mSelection.empty())
        return false;
    MoveSelection(up ? -1 : 1);
    return true;
}

void PresetBrowserResultList::MoveSelection(int step)
{
    const int count = static_cast<int>(mRows.size());
    const int rowHeight = GetRowHeight();
    int row = mSelection.back() + step;
    int speed = static_cast<int>(kKeyScrollSpeedRows * static_cast<float>(rowHeight));
    if (row < 0 || row >= count)
    {
        // Steps past either end wrap round: with 10 rows, down from row 9 goes to row 0 and up
        // from row 0 to row 9. The speed then rises from one and a half rows to the full list
        // height, because the way is long.
        row = row < 0 ? count - 1 : 0;
        speed = ListHeight();
    }
    mSelection = {row};
    repaint();
    NotifySelectionChanged();
    ScrollToRow(row, kKeyScrollRows * rowHeight, speed);
}

// Dragging rows out

void PresetBrowserResultList::mouseDrag(const juce::MouseEvent& event)
{
    SmartComponent::mouseDrag(event);
    if (mDragging || event.getDistanceFromDragStart() <= kDragThreshold)
        return;
    StartDrag(event);
}

void PresetBrowserResultList::StartDrag(const juce::MouseEvent& event)
{
    juce::DragAndDropContainer* container = juce::DragAndDropContainer::findParentDragContainerFor(this);
    if (container == nullptr)
        return;
    mDragging = true;
    // Takes the row where the button went down, as the mouse may have reached another row by now.
    const int row = RowAt(event.getMouseDownY());
    // The selection is changed only to work out which rows to carry and is put back below, so a
    // drag leaves it as it was.
    const std::vector<std::int32_t> before = mSelection;
    if (IsValidRow(row))
        ApplySelectionModifiers(row, event.mods);
    mDraggedRows = mSelection;
    std::sort(mDraggedRows.begin(), mDraggedRows.end());
    // CreateDragImage reads mDraggedRows, so that list has to be filled first.
    const juce::Image image = CreateDragImage();
    mSelection = before;
    if (!IsValidRow(row) || mRows[static_cast<std::size_t>(row)].mName.empty() || mDraggedRows.empty())
        return;
    mSavedRow = Row{};
    // The point under the mouse keeps its place in a picture scaled down.
    const juce::Point<int> offset(
        -static_cast<int>(static_cast<std::int64_t>(event.x) * image.getWidth() / DragPictureWidth()),
        -image.getHeight() / 2);
    // With the mouse at x 100, a picture width of 400 and an image scaled to 200 by 40, the offset
    // is -50, -20.
    container->startDragging(kDragDescription, this, juce::ScaledImage(image), false, &offset);
    const int dragged = static_cast<int>(mDraggedRows.size());
    mStartDraggingPresetList(dragged);
    if (dragged == 1)
        mStartDraggingPreset(mRows[static_cast<std::size_t>(mDraggedRows.front())].mMulti ? 1 : 0);
}

// Reordering an editable playlist

bool PresetBrowserResultList::isInterestedInDragSource(const SourceDetails& details)
{
    // Reordering accepts only a single row dragged from this same list. The validity check lets
    // the methods below index mRows with the carried row.
    return details.description.toString() == kDragDescription && details.sourceComponent.get() == this &&
           IsEditablePlaylist() && mDraggedRows.size() == 1 && IsValidRow(mDraggedRows.front());
}

void PresetBrowserResultList::itemDragMove(const SourceDetails& details)
{
    if (!isInterestedInDragSource(details))
        return;
    const int rowHeight = GetRowHeight();
    mDropTargetRow = RowAt(details.localPosition.y);
    if (mViewport != nullptr)
        mViewport->AutoScroll(0, details.localPosition.y, kDropScrollRows * rowHeight, rowHeight / 2);
    Row& dragged = mRows[static_cast<std::size_t>(mDraggedRows.front())];
    // Lifts the row on the first move only; later moves would save the blank that was left behind.
    if (mSavedRow.mName.empty())
    {
        mSavedRow = dragged;
        dragged = Row{};
    }
    repaint();
}

void PresetBrowserResultList::itemDragExit(const SourceDetails&)
{
    // Leaving the list puts the lifted row back. If the drag returns, itemDragMove lifts it again.
    if (mDraggedRows.size() == 1 && IsValidRow(mDraggedRows.front()) && !mSavedRow.mName.empty())
        mRows[static_cast<std::size_t>(mDraggedRows.front())] = mSavedRow;
    mSavedRow = Row{};
    mDropTargetRow = -1;
    repaint();
}

void PresetBrowserResultList::itemDropped(const SourceDetails& details)
{
    if (!isInterestedInDragSource(details))
        return;
    const int source = mDraggedRows.front();
    const int target = RowAt(details.localPosition.y);
    Row& dragged = mRows[static_cast<std::size_t>(source)];
    // Covers a drop that no move came before, when the row is still in its place.
    if (mSavedRow.mName.empty())
        mSavedRow = dragged;
    if (target == source || !IsValidRow(target))
    {
        dragged = mSavedRow;
    }
    else
    {
        // The target's former content is replaced, not shifted. Source and target are reported
        // separately, the target first with the row it came from.
        mRows[static_cast<std::size_t>(target)] = mSavedRow;
        CSingleton<CLog>::GetInstance()->LogError("preset", "Add row ", mSavedRow.mName, " on idx ", target);
        NotifyEntryChanged(target, source);
        // A listener may have given the list new rows meanwhile.
        if (IsValidRow(source))
            mRows[static_cast<std::size_t>(source)] = Row{};
        NotifyEntryChanged(source, -1);
    }
    mSavedRow = Row{};
    mDropTargetRow = -1;
    repaint();
}
} // namespace Quindel::JuceQuindelLib
