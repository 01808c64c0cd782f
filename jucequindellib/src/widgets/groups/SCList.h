#pragma once

#include "DeclarativeUI/Components/ISmartComponentListener.h"
#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "DeclarativeUI/Signals/SignalType.h"
#include "Ground/XmlTypes.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
// The keys that move a list's last-active item.
enum class SCListKey
{
    Up,
    Down,
    PageUp,
    PageDown
};

// One item of a list: whether it takes part in the layout, its component
// and, for the components the list was handed, their ownership.
struct SCListItem
{
    bool mShown = true;
    DeclarativeUI::SmartComponent* mComponent = nullptr;
    std::unique_ptr<DeclarativeUI::SmartComponent> mOwned;
};

// Child components stacked from top to bottom, with a selection (item
// indexes in the order they were selected) and a last-active item. Clicks,
// control-clicks, shift-clicks and the arrow and page keys change them;
// every change of the last-active item is announced. Selected items may swap
// their background colour for an active colour. With "fit-on-child-resize"
// the items stay packed and the list's height follows them.
class SCList : public DeclarativeUI::SmartComponent, public DeclarativeUI::ISmartComponentListener
{
public:
    static constexpr const char* kLastActiveSignal = "SCList_LastActive";
    static constexpr const char* kCleanItemSignal = "SCList_CleanItem";

    explicit SCList(const std::string& name);
    // Detaches every item, deleting the ones it owns.
    ~SCList() override;

    // The factory of "sclist". Malformed booleans and colours throw.
    static std::unique_ptr<SCList> Create(const Ground::XmlNode& element, const std::string& name,
                                          const DeclarativeUI::UIBuildContext& context);

    // The new last-active index for a key, from the last-active index before
    // it (-1 for none) and the number of navigable items.
    static int KeyTarget(SCListKey key, int lastActive, int navigableCount);

    // Collects the registered children name_Item_1, name_Item_2, ... up to
    // the first missing number and listens to them and their clean children.
    void UpdateAfterChildrenLoading() override;
    void ResizeChildren() override;
    // Moves by the first navigation key held down; always consumes the key.
    bool keyStateChanged(bool isKeyDown) override;

    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentResized(DeclarativeUI::SmartComponent* component) override;
    bool canSmartComponentBeVisible(DeclarativeUI::SmartComponent* component, bool visible) override;

    // The key's move: the selection becomes the new last-active item alone,
    // announced and logged. An empty list ignores it.
    void MoveWithKey(SCListKey key);

    // The item's child name_Clean, null when it has none.
    static DeclarativeUI::SmartComponent* GetCleanChild(DeclarativeUI::SmartComponent* item);

    // Highlights the item at the index as given, then makes the index
    // clamped to the items the last-active one and appends it to the
    // selection. On an empty list nothing is active and nothing is appended.
    void SetLastActive(int index, bool notify);
    void HighlightItem(int index);
    void ClearSelection();
    // The control-click on the item of that index.
    void ToggleSelection(int index);
    void RestoreItemColour(int index);

    // Appends a component the list takes ownership of; a null one is logged
    // and refused.
    void AddItem(std::unique_ptr<DeclarativeUI::SmartComponent> component, bool visible);
    // Appends each component, shown; the vector is left empty.
    void AddItems(std::vector<std::unique_ptr<DeclarativeUI::SmartComponent>>& components);
    // Drops up to count items from the end (every item when count < 0).
    void RemoveLastItems(bool resize, int count);
    void ClearItems();
    void SetItemShown(DeclarativeUI::SmartComponent* component, bool shown);
    // Packs the items from the index on below the one before it and fits
    // the list's height to them.
    void ReorganizeToFit(int index);

    // Throws std::out_of_range beyond the last item.
    DeclarativeUI::SmartComponent* GetItemComponent(unsigned index) const;
    const std::vector<int>& GetSelection() const { return mSelection; }
    int GetLastActive() const { return mLastActive; }
    int GetItemCount() const { return static_cast<int>(mItems.size()); }
    bool HasNoItems() const { return mItems.empty(); }
    int GetNavigableCount() const;
    bool IsItemShown(int index) const;
    void SetAllowEmptySelection(bool allow) { mAllowEmptySelection = allow; }
    bool GetAllowEmptySelection() const { return mAllowEmptySelection; }
    void SetMultiSelectOrder(int order) { mMultiSelectOrder = order; }
    int GetMultiSelectOrder() const { return mMultiSelectOrder; }
    void SetFitOnChildResize(bool fit) { mFitOnChildResize = fit; }
    bool GetFitOnChildResize() const { return mFitOnChildResize; }
    void SetActiveColour(juce::Colour colour);
    juce::Colour GetActiveColour() const { return mActiveColour; }
    juce::Colour GetSavedColour() const { return mSavedColour; }

protected:
    void EmitLastActive();

private:
    bool IsItemIndex(int index) const;
    bool IsSelected(int index) const;
    // The bottom of the last item's component, 0 without one.
    int LastItemBottom() const;
    void Attach(DeclarativeUI::SmartComponent& component);
    void Detach(SCListItem& item);
    void ShiftClick(int index);

    int mLastActive = -1;
    std::vector<int> mSelection;
    bool mFitOnChildResize = false;
    bool mReorganizing = false;
    int mVisibleCount = 0;
    juce::Colour mActiveColour{0x00000000};
    juce::Colour mSavedColour{0x00000000};
    bool mHasActiveColour = false;
    bool mAllowEmptySelection = true;
    int mMultiSelectOrder = 1;
    std::vector<SCListItem> mItems;
    DeclarativeUI::Signal<void(const std::string&, int)> mLastActiveSignal;
    DeclarativeUI::Signal<void(const std::string&, int)> mCleanItemSignal;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(SCList)
};
} // namespace Quindel::JuceQuindelLib
