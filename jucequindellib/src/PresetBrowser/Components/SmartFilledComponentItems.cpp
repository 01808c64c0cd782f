// The items of a filter list: their buttons, their look and their layout.
#include "PresetBrowser/Components/EditableButton.h"
#include "PresetBrowser/Components/SmartFilledComponent.h"

#include <algorithm>
#include <stdexcept>

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr float kHoverAlpha = 0.25f;
constexpr float kNotMatchingAlpha = 0.4f;
// Pixels added to the measured text width in the flow layout, not multiplied by the scale: a text
// 42 pixels wide gives an item of 52.
constexpr int kFlowTextMargin = 10;
} // namespace

// The order matters. The buttons must exist before RenameItem, which throws for an index without
// one, and the matching names must be replaced before it too, because each renaming refreshes the
// item's look from that set.
void SmartFilledComponent::SetItems(const std::vector<std::string>& names, bool replaceMatching, bool multiSelection)
{
    EnsureItemButtons(names.size());
    if (replaceMatching)
        mMatchingNames = std::set<std::string>(names.begin(), names.end());
    for (std::size_t i = 0; i < names.size(); ++i)
        RenameItem(i, names[i]);
    // The flow layout depends on the text and visibility of the items, which the loop has just
    // set, so resizing comes last.
    ResizeChildren();
    mFilled = multiSelection;
}

// The buttons form a pool that grows and never shrinks; surplus ones are hidden and used again.
// Going from 5 items to 3 hides indexes 3 and 4. Going on to 6 makes only index 5 and shows 3 to
// 5.
void SmartFilledComponent::EnsureItemButtons(std::size_t count)
{
    mItems.reserve(count);
    for (std::size_t i = mItems.size(); i < count; ++i)
        MakeItemButton(i);
    for (std::size_t i = mItemCount; i < count; ++i)
        mItems[i]->setVisible(true);
    for (std::size_t i = count; i < mItemCount; ++i)
        mItems[i]->setVisible(false);
    // UpdateItem compares indexes with this count to decide what is visible, so it must be current
    // before any item is renamed.
    mItemCount = count;
}

// Gives a new button the list's whole look. Width and icon font size come from the first button
// when there is one, so that a button made later matches those already on screen.
EditableButton& SmartFilledComponent::MakeItemButton(std::size_t index)
{
    auto item = std::make_unique<EditableButton>(mAttribute.mTable + " filters button " + std::to_string(index), false);
    const EditableButton* first = mItems.empty() ? nullptr : mItems.front();
    item->SetTextColour(GetTextColour());
    item->SetItemColours(mAttribute.mActiveItemColour, mAttribute.mItemBackgroundColour, mAttribute.mItemHoverColour);
    item->SetStateBackgroundColours(mAttribute.mActiveItemColour, mAttribute.mItemBackgroundColour);
    item->SetHoverColour(mAttribute.mItemHoverColour);
    item->setOpaque(mAttribute.mItemHoverColour.getAlpha() != 0);
    item->SetBorderColour(GetBorderColour());
    item->SetBorderThickness(GetBorderThickness());
    item->SetBorder(GetBorderThickness() > 0.0f);
    item->SetActiveTextColour(mAttribute.mTextActiveColour);
    item->SetHoverTextColour(mAttribute.mTextHoverColour);
    item->SetInactiveTextColour(GetTextColour());
    // A dimmed item shows by its text alone, without the disabled veil.
    item->SetDisableColour(Ground::kNoColour);
    item->GetEditor().SetInputRestrictions(mNameLimit, mNameCharacters);
    item->AddListener(this);
    // The list lays its items out itself.
    item->SetIsResizing(false);
    item->setSize(first != nullptr ? first->getWidth() : mAttribute.mEditWidth, GetScaledItemHeight());
    IconAttribute icon = mAttribute.mIcon;
    icon.mFontSize = first != nullptr ? first->GetItemIcon().mFontSize : GetFont().getHeight() * mScale;
    item->SetItemIcon(icon);
    item->SetFont(GetFont());
    item->StyleEditor();
    addAndMakeVisible(*item);
    // The reference is taken before release() empties the unique_ptr. The list itself keeps only a
    // plain pointer in mItems.
    EditableButton& added = *item;
    AddSmartChild(item.release());
    mItems.push_back(&added);
    // Grows in step with mItems: UpdateItem uses one index for both vectors.
    mItemNames.emplace_back();
    return added;
}

// Hidden buttons of the pool are returned as well; null means that no button was ever made for the
// index.
EditableButton* SmartFilledComponent::GetItem(std::size_t index) const
{
    return index < mItems.size() ? mItems[index] : nullptr;
}

std::string SmartFilledComponent::GetItemName(std::size_t index) const
{
    return index < mItemNames.size() ? mItemNames[index] : std::string();
}

// The limit is stored as well as applied, because buttons made later take it from the two fields.
void SmartFilledComponent::SetNameLimit(int maximumLength, const std::string& characters)
{
    mNameLimit = maximumLength;
    mNameCharacters = characters;
    for (EditableButton* item : mItems)
        item->GetEditor().SetInputRestrictions(maximumLength, characters);
}

void SmartFilledComponent::RenameItem(std::size_t index, const std::string& name)
{
    if (index >= mItems.size())
        throw std::out_of_range(kOutOfRange);
    mItemNames[index] = name;
    UpdateItem(index);
}

// Covers the hidden surplus too. That does not bring it back, since UpdateItem shows nothing at or
// beyond mItemCount.
void SmartFilledComponent::UpdateAllItems()
{
    for (std::size_t i = 0; i < mItems.size(); ++i)
        UpdateItem(i);
}

void SmartFilledComponent::UpdateItem(std::size_t index)
{
    if (index >= mItems.size())
        throw std::out_of_range(kOutOfRange);
    // Stays true while the item's state changes and is restored on every way out, exceptions
    // included. The list listens to its own items, so the changes below may call back into it.
    const juce::ScopedValueSetter<bool> updating(mUpdatingItem, true);
    EditableButton& item = *mItems[index];
    const std::string& name = mItemNames[index];
    // Only the shown text is replaced. The stored name remains the key for the active and matching
    // sets.
    item.SetText(!mMappedName.empty() && name == mMappedName ? mMappedText : name);
    // The add item counts in mItemCount. With kMaxEntries other items the count is one above the
    // limit, and the add item disappears.
    const bool inUse = index < mItemCount && !(name == kAddItemText && mItemCount > kMaxEntries);
    const bool active = mActiveNames.count(name) != 0;
    // The add item is never a filter: it always matches.
    const bool matching = mMatchingNames.count(name) != 0 || name == kAddItemText;
    const juce::Colour textColour = GetTextColour();
    switch (mAttribute.mNotMatchingMode)
    {
    case kNotMatchingHide:
        // In this mode a name that stops matching also stops being active, so it does not come
        // back selected. The local flag was read before the erase, hence the test of both below.
        if (!matching)
            mActiveNames.erase(name);
        item.SetInactiveTextColour(textColour);
        item.SetToggleState(matching && active);
        item.setEnabled(true);
        item.setVisible(inUse && matching);
        break;
    case kNotMatchingObscure:
    {
        // An active item stays lit and enabled when it no longer matches, so the user can still
        // switch it off.
        const bool lit = matching || active;
        item.SetInactiveTextColour(lit ? textColour : textColour.withAlpha(kNotMatchingAlpha));
        item.SetToggleState(active);
        // Compared as signed numbers, so a negative highlighted index marks no item.
        if (static_cast<std::int32_t>(index) == mHighlightedIndex)
            item.SetBackgroundColour(mAttribute.mItemHoverColour.withAlpha(kHoverAlpha));
        item.setEnabled(lit);
        item.setVisible(inUse);
        break;
    }
    // Takes kNotMatchingShow and any unknown value: every item in use is shown at full strength.
    default:
        item.SetInactiveTextColour(textColour);
        item.SetToggleState(active);
        item.setEnabled(true);
        item.setVisible(inUse);
        break;
    }
    item.repaint();
}

// Layout

std::int32_t SmartFilledComponent::GetScaledItemHeight() const
{
    // Cuts the fraction off: a height of 25 at scale 1.5 gives 37, not 38.
    return static_cast<std::int32_t>(static_cast<float>(mAttribute.mItemHeight) * mScale);
}

std::int32_t SmartFilledComponent::GetItemY(std::int32_t index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= mItemCount)
        return 0;
    return mItems[static_cast<std::size_t>(index)]->getY();
}

// With padding 2, item height 20, scale 1 and 3 rows, the height is 2 + 3 * (2 + 20) = 68. Without
// rows a strip of the padding plus one scaled pixel remains.
void SmartFilledComponent::UpdateHeight()
{
    const juce::ScopedValueSetter<bool> resizing(mResizing, true);
    const std::int32_t rows = mAttribute.mElementsByRow > 0 ? LayoutInColumns() : LayoutInFlow();
    const float padding = static_cast<float>(mAttribute.mPadding) * mScale;
    // The rows are laid out at least a pixel apart: the height holds them all.
    const float height = rows > 0 ? padding + static_cast<float>(rows) *
                                                  (ItemGap() + static_cast<float>(mAttribute.mItemHeight) * mScale)
                                  : padding + mScale;
    setSize(getWidth(), static_cast<int>(height));
}

// Padding 1 at scale 0.5 would give half a pixel; the gap is then still 1.
float SmartFilledComponent::ItemGap() const
{
    return std::max(1.0f, static_cast<float>(mAttribute.mPadding) * mScale);
}

// With a width of 300, 3 columns and a gap of 2, each item is 300 / 3 - 2 * 2 = 96 wide, and the
// columns start at 0, 98 and 196.
std::int32_t SmartFilledComponent::LayoutInColumns()
{
    const std::int32_t columns = mAttribute.mElementsByRow;
    if (columns <= 0)
        return 0;
    const float gap = ItemGap();
    const int width =
        static_cast<int>(static_cast<float>(getWidth() / columns) - static_cast<float>(columns - 1) * gap);
    const int height = GetScaledItemHeight();
    std::int32_t visible = 0;
    std::int32_t rows = 0;
    for (EditableButton* item : mItems)
    {
        if (!item->isVisible())
            continue;
        // Places are counted over visible items only, so hidden ones leave no hole. With 3 columns
        // the fourth visible item has visible == 3 and lands in column 0 of row 1.
        const std::int32_t column = visible % columns;
        const std::int32_t row = visible / columns;
        item->setBounds(
            static_cast<int>((static_cast<float>(width) + gap) * static_cast<float>(column)),
            static_cast<int>(static_cast<float>(mAttribute.mItemHeight * row) * mScale + static_cast<float>(row) * gap),
            width, height);
        // Counting at the first column includes a last row that is only partly filled.
        if (column == 0)
            ++rows;
        ++visible;
    }
    return rows;
}

std::int32_t SmartFilledComponent::LayoutInFlow()
{
    if (mItems.empty())
        return 0;
    const float gap = ItemGap();
    const float rowHeight = static_cast<float>(mAttribute.mItemHeight) * mScale;
    const int componentWidth = getWidth();
    // Starting at the right edge makes the first visible item wrap at once, which takes rowIndex
    // from -1 to 0 before it is used for a position.
    int x = componentWidth;
    std::int32_t rowIndex = -1;
    std::int32_t rows = 0;
    for (EditableButton* item : mItems)
    {
        item->setSize(item->getWidth(), static_cast<int>(rowHeight));
        const std::string text = item->GetText();
        // Hidden items leave no hole in the flow.
        if (text.empty() || !item->isVisible())
            continue;
        int width = item->GetFont().getStringWidth(juce::String::fromUTF8(text.c_str())) + kFlowTextMargin;
        // The add item does not shrink to its short text but keeps at least the width it already
        // has.
        if (text == kAddItemText)
            width = std::max(width, item->getWidth());
        // An item wider than the whole list still gets a row to itself, at its full width.
        if (static_cast<float>(x + width) + gap > static_cast<float>(componentWidth))
        {
            x = 0;
            ++rowIndex;
            ++rows;
        }
        item->setBounds(x, static_cast<int>((rowHeight + gap) * static_cast<float>(rowIndex)), width,
                        static_cast<int>(rowHeight));
        x += width + static_cast<int>(gap);
    }
    return rows;
}
} // namespace Quindel::JuceQuindelLib
