#pragma once

#include "DeclarativeUI/Components/ISmartComponentListener.h"
#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"
#include "PresetBrowser/Components/SmartFilledComponentAttribute.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
class EditableButton;
class IPresetManager;
class PresetBrowserController;

// A filter list of the preset browser: the distinct names of one table (packs,
// types, instruments) as a grid or a flow of toggle buttons. The names
// switched on are the active names and become the list's part of the search
// condition; the names of the last search's presets are the matching names,
// and the others are shown, dimmed or hidden.
class SmartFilledComponent : public DeclarativeUI::SmartComponent, public DeclarativeUI::ISmartComponentListener
{
public:
    // The text of the editable lists' add item.
    static constexpr const char* kAddItemText = " + ";
    static constexpr const char* kOutOfRange = "SmartFilledComponent: index out of range";
    // The add item shows only while the list holds fewer entries.
    static constexpr std::size_t kMaxEntries = 128;

    // The highlighted item as the controller's filter navigation reads it.
    struct HighlightedItem
    {
        std::string mName;
        std::string mDisplayName;
        bool mActive = false;
    };

    SmartFilledComponent(const std::string& name, const SmartFilledComponentAttribute& attribute,
                         PresetBrowserController* controller);
    ~SmartFilledComponent() override;

    // The factory of "smartfilledcomponent". Throws std::runtime_error when
    // the manager has no browser controller and CException for a bad
    // attribute.
    static std::unique_ptr<SmartFilledComponent> Create(const Ground::XmlNode& node, const std::string& name,
                                                        IPresetManager* presetManager,
                                                        const DeclarativeUI::UIBuildContext& context);
    // Reads and checks the attributes: "table" must name a table of the
    // schema, "column" a column of Preset_Id, "filter-column" a column of the
    // table and "filter-value" a decimal integer.
    static SmartFilledComponentAttribute GetSmartFilledComponentAttribute(const Ground::XmlNode& node,
                                                                          const DeclarativeUI::UIBuildContext& context);
    // The browser controller of the manager; throws std::runtime_error
    // without one.
    static PresetBrowserController& ControllerOf(IPresetManager* presetManager);

    // The statement that lists the names to show under the search condition
    // (joins of Preset_Id pi, then its WHERE part); alias is the list's
    // table alias in the condition.
    virtual std::string GetItemsQuery(const std::string& condition, const std::string& alias) const;
    std::string BuildNamesQuery(const std::string& condition, const std::string& alias) const
    {
        return GetItemsQuery(condition, alias);
    }
    // Writes the names into the items (making buttons on demand); with
    // replaceMatching the matching names become these names.
    virtual void SetItems(const std::vector<std::string>& names, bool replaceMatching, bool multiSelection);
    // The active names in set order, never the add item.
    virtual std::vector<std::string> GetActiveNames() const;
    std::vector<std::string> GetSelectedNames() const { return GetActiveNames(); }
    // Empties the active names, tells the colour signal and restyles every item.
    virtual void ClearSelection();
    // "(" column "=" key ( joiner column "=" key )* ")" over the keys of the
    // active names; empty without active name or known key.
    virtual std::string BuildCondition(const std::string& joiner);
    std::string BuildFilterCondition(const std::string& separator) { return BuildCondition(separator); }
    std::string BuildAndCondition() { return BuildCondition(" AND "); }
    std::string BuildOrCondition() { return BuildCondition(" OR "); }

    // The active names become exactly these; the height is recomputed.
    void SetActiveNames(const std::vector<std::string>& names);
    void SetSelectedNames(const std::vector<std::string>& names) { SetActiveNames(names); }
    void AddActiveName(const std::string& name);
    void AddActiveNames(const std::vector<std::string>& names);
    void RemoveActiveName(const std::string& name);
    // Adds the name to the active names or removes it, and tells the colour signal.
    void ToggleName(const std::string& name);
    bool IsActiveName(const std::string& name) const { return mActiveNames.count(name) != 0; }
    std::size_t GetActiveCount() const { return GetActiveNames().size(); }

    // The matching names become exactly these; every item is restyled.
    void SetMatchingNames(const std::vector<std::string>& names);
    const std::set<std::string>& GetMatchingNames() const { return mMatchingNames; }
    // From start, forwards or backwards, the first item whose name matches; -1
    // for none or a start outside the items in use.
    std::int32_t FindMatchingItem(std::int32_t start, bool forward) const;

    // The item named name shows text instead.
    void SetDisplayName(const std::string& name, const std::string& text);

    // The hovered (highlighted) item the keyboard moves across the lists.
    std::int32_t GetHighlightedIndex() const { return mHighlightedIndex; }
    // -1 for none; restyles the old and the new item.
    void SetHighlightedIndex(std::int32_t index);
    HighlightedItem GetHighlightedItem() const;
    // The hovered item, when visible, enters or leaves the active names.
    void ToggleHoveredItem();

    // Creates missing buttons up to count, shows those below and hides those
    // from count on; buttons are never destroyed.
    void EnsureItemButtons(std::size_t count);
    // Restyles one item by the not-matching mode. Throws std::out_of_range
    // for an index beyond the buttons.
    void UpdateItem(std::size_t index);
    void UpdateAllItems();
    // Writes name into item index (shown through the display mapping) and
    // restyles it. Throws std::out_of_range for an index beyond the buttons.
    virtual void RenameItem(std::size_t index, const std::string& name);
    // True for an item in use that is shown and enabled.
    bool CanTakeHover(std::int32_t index) const;
    // The name-length limit and character set of every item's editor.
    void SetNameLimit(int maximumLength, const std::string& characters);
    // Lays out the items and sets the height from their rows.
    void UpdateHeight();
    std::int32_t LayoutInColumns();
    // The space between laid out items: the padding, at least a pixel.
    float ItemGap() const;
    std::int32_t LayoutInFlow();

    std::size_t GetItemCount() const { return mItemCount; }
    std::size_t GetButtonCount() const { return mItems.size(); }
    EditableButton* GetItem(std::size_t index) const;
    // The name behind an item (its text before the display mapping).
    std::string GetItemName(std::size_t index) const;
    bool IsFilled() const { return mFilled; }
    std::int32_t GetScaledItemHeight() const;
    std::int32_t GetItemY(std::int32_t index) const;
    float GetScale() const { return mScale; }
    const SmartFilledComponentAttribute& GetAttribute() const { return mAttribute; }
    const std::string& GetTable() const { return mAttribute.mTable; }
    const std::string& GetDisplayName() const { return mAttribute.mDisplayName; }
    PresetBrowserController* GetController() const { return mController; }

    void InitAfterAllGUILoaded(DeclarativeUI::SmartComponent* root) override;
    void ResizeChildren() override;
    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentDoubleClicked(DeclarativeUI::SmartComponent* component,
                                       const juce::MouseEvent& event) override;

protected:
    // The item's name enters or leaves the active names by its toggle state.
    void OnItemToggled(EditableButton& item, const std::string& name);
    // The colour signal: the active colour while a name is active, else the
    // list's text colour.
    void NotifySelectionColour();
    std::int32_t FindItem(const DeclarativeUI::SmartComponent* component) const;

    PresetBrowserController* mController;
    SmartFilledComponentAttribute mAttribute;
    bool mExclusiveSelection = true;
    std::vector<EditableButton*> mItems;
    std::vector<std::string> mItemNames;
    std::size_t mItemCount = 0;
    float mInitialWidth = 1.0f;
    float mScale = 1.0f;
    bool mInitialised = false;
    std::int32_t mHighlightedIndex = -1;
    bool mResizing = false;
    bool mUpdatingItem = false;
    bool mFilled = false;
    std::set<std::string> mActiveNames;
    std::set<std::string> mMatchingNames;
    // The display mapping: an item named mMappedName shows mMappedText.
    std::string mMappedName;
    std::string mMappedText;
    // The name-length limit and character set of the items' editors.
    int mNameLimit = 0;
    std::string mNameCharacters;

    DeclarativeUI::Signal<void(const std::string&)> mUpdateListenersColour;

private:
    void RegisterSignalsAndSlots();
    EditableButton& MakeItemButton(std::size_t index);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(SmartFilledComponent)
};
} // namespace Quindel::JuceQuindelLib
