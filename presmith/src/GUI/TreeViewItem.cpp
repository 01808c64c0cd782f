/*
 * Implements a tree row whose check box mirrors the selection flag of a record it points to but
 * does not own. A click sets the row and everything below it, then recomputes every ancestor from
 * its direct children, and only then notifies the listeners. A parent with mixed children is
 * partial and its record counts as selected, so the flag of a bank or instrument means that at
 * least something below it is chosen.
 */
#include "GUI/TreeViewItem.h"

#include "Conversion/IConverter.h"
#include "GUI/TreeView.h"

namespace Quindel
{
using JuceQuindelLib::Button;

TreeViewItem::TreeViewItem(const std::string& name, ConvertedPreset* record) : TreeViewItem(name, record, nullptr) {}

TreeViewItem::TreeViewItem(const std::string& name, ConvertedPreset* record, const TreeStyle* style)
    : SmartComponent(name), mName(name), mRecord(record), mStyle(style), mCheckBox(kCheckBoxPrefix + name, true)
{
    ApplyStyle();
    if (mRecord != nullptr)
        mCheckBox.SetToggleState(mRecord->mSelected);
}

TreeViewItem::~TreeViewItem()
{
    mRecord = nullptr;
    mStyle = nullptr;
}

void TreeViewItem::ApplyStyle()
{
    // Rows built without a style, such as the hidden root, get no images.
    if (mStyle == nullptr)
        return;
    mCheckBox.SetImage(Button::kImageOn, mStyle->mCheckBoxOnImage);
    mCheckBox.SetImage(Button::kImageOff, mStyle->mCheckBoxOffImage);
    mCheckBox.SetImage(Button::kImageHoverOn, mStyle->mCheckBoxHoverOnImage);
    mCheckBox.SetImage(Button::kImageHoverOff, mStyle->mCheckBoxOffImage);
    SetImage(TreeView::kClosedImage, mStyle->mClosedImage);
    SetImage(TreeView::kOpenedImage, mStyle->mOpenedImage);
}

void TreeViewItem::AddSubItemSorted(std::unique_ptr<TreeViewItem> item)
{
    TreeViewItemOrder order;
    // JUCE's item owns its sub-items from here.
    addSubItemSorted(order, item.release());
}

// The comparison is case-sensitive, so "Zed" sorts before "alpha". Items of a foreign type count
// as equal.
int TreeViewItemOrder::compareElements(juce::TreeViewItem* first, juce::TreeViewItem* second)
{
    const auto* firstRow = dynamic_cast<const TreeViewItem*>(first);
    const auto* secondRow = dynamic_cast<const TreeViewItem*>(second);
    if (firstRow == nullptr || secondRow == nullptr)
        return 0;
    const int order = firstRow->GetName().compare(secondRow->GetName());
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

// Requires a record; callers test for null first. Changes record and check box together so that
// they cannot drift apart.
void TreeViewItem::SetRecordState(bool checked)
{
    mRecord->mSelected = checked;
    mCheckBox.SetToggleState(mRecord->mSelected);
}

void TreeViewItem::SetCheckedRecursive(bool checked)
{
    if (mRecord != nullptr)
        SetRecordState(checked);
    repaintItem();
    for (int index = 0; index < getNumSubItems(); ++index)
        if (auto* row = dynamic_cast<TreeViewItem*>(getSubItem(index)))
        {
            // A subtree set to one value has no mixed rows left. The starting row's own partial
            // flag is settled by UpdateCheckStateUpwards.
            row->mPartial = false;
            row->SetCheckedRecursive(checked);
        }
}

// Goes from this row to the root, judging each row by its direct children. Children checked and
// unchecked make it partial and its record selected; all unchecked clear the record. A row without
// children keeps its state.
void TreeViewItem::UpdateCheckStateUpwards()
{
    for (TreeViewItem* row = this; row != nullptr; row = dynamic_cast<TreeViewItem*>(row->getParentItem()))
    {
        bool partial = false;
        bool seenChecked = false;
        bool seenUnchecked = false;
        const TreeViewItem* last = nullptr;
        for (int index = 0; index < row->getNumSubItems() && !partial; ++index)
        {
            const auto* sub = dynamic_cast<const TreeViewItem*>(row->getSubItem(index));
            if (sub == nullptr)
                break;
            last = sub;
            (sub->IsChecked() ? seenChecked : seenUnchecked) = true;
            // One partial child is enough, and the loop then stops, as further children cannot
            // change the result.
            partial = sub->mPartial || (seenChecked && seenUnchecked);
        }
        const bool checked = last != nullptr ? last->IsChecked() : row->IsChecked();
        row->mPartial = partial;
        if (row->mRecord != nullptr)
            row->SetRecordState(partial || checked);
        row->repaintItem();
    }
}

// Descends to rows whose children are presets and recomputes upwards from there. The first
// childless child settles its whole level, so presets and groups must not be mixed under one
// parent. With banks A and B, the instrument is computed after A and again after B, when both are
// right.
void TreeViewItem::RefreshCheckStates()
{
    for (int index = 0; index < getNumSubItems(); ++index)
    {
        juce::TreeViewItem* sub = getSubItem(index);
        if (sub->getNumSubItems() == 0)
        {
            UpdateCheckStateUpwards();
            return;
        }
        if (auto* row = dynamic_cast<TreeViewItem*>(sub))
            row->RefreshCheckStates();
    }
}

bool TreeViewItem::AcceptsClicks() const
{
    const juce::TreeView* owner = getOwnerView();
    // A row not yet in a tree has no owner and accepts clicks.
    return owner == nullptr || owner->isEnabled();
}

void TreeViewItem::itemClicked(const juce::MouseEvent& event)
{
    if (!AcceptsClicks())
        return;
    // A partial row shows as checked, so clicking a bank with 1 of 2 presets selected clears both;
    // a second click selects both.
    if (mRecord != nullptr)
        SetCheckedRecursive(!mCheckBox.GetToggleState());
    UpdateCheckStateUpwards();
    // The listeners hear of the click once every state has changed.
    SmartComponent::mouseUp(event);
}

// Left empty to suppress JUCE's default of opening or closing the row on a double click.
void TreeViewItem::itemDoubleClicked(const juce::MouseEvent&) {}

bool TreeViewItem::mightContainSubItems()
{
    return getNumSubItems() > 0;
}

juce::String TreeViewItem::getUniqueName() const
{
    return juce::String::fromUTF8(mName.c_str());
}

int TreeViewItem::getItemWidth() const
{
    // In JUCE a negative width makes the row fill the available width.
    return -1;
}

int TreeViewItem::getItemHeight() const
{
    return kHeight;
}

bool TreeViewItem::canBeSelected() const
{
    return false;
}

std::unique_ptr<juce::Component> TreeViewItem::createItemComponent()
{
    return nullptr;
}

std::int32_t TreeViewItem::ReadStatus() const
{
    // Requires a record, so it must not be called on the root row.
    return mStatusSource != nullptr ? mStatusSource->GetPresetStatus(*mRecord) : mRecord->mStatus;
}
} // namespace Quindel
