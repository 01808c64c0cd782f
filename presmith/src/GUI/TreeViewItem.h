#pragma once

#include "Conversion/ConvertedPreset.h"
#include "DeclarativeUI/Components/SmartComponent.h"
#include "GUI/TreeStyle.h"
#include "widgets/buttons/Button.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>
#include <string>

namespace Quindel
{
class IConverter;

// One row of the preset tree (instrument, bank or preset) with a tri-state
// check box: ticked, unticked, or partial when its sub-rows differ. The row
// shows and sets its record's selection flag and colours its text by the
// record's conversion status. Its SmartComponent part is never on screen: it
// holds the open/close images and the listeners told of clicks.
class TreeViewItem : public juce::TreeViewItem, public JuceQuindelLib::DeclarativeUI::SmartComponent
{
public:
    static constexpr int kHeight = 20;
    static constexpr int kTextLeft = 25;
    static constexpr int kCheckBoxLeft = 10;
    static constexpr const char* kCheckBoxPrefix = "Checkbox_";

    // A row without style: no images, the default status colours.
    TreeViewItem(const std::string& name, ConvertedPreset* record);
    TreeViewItem(const std::string& name, ConvertedPreset* record, const TreeStyle* style);
    ~TreeViewItem() override;

    // Sets the check-box and open/close images of the style; nothing without one.
    void ApplyStyle();

    // Takes the row and inserts it among the sub-rows in byte order of names.
    void AddSubItemSorted(std::unique_ptr<TreeViewItem> item);

    // This row and every row below it ticked or cleared.
    void SetCheckedRecursive(bool checked);
    // This row and each ancestor recomputed from their sub-rows.
    void UpdateCheckStateUpwards();
    // Every state below this row recomputed from the preset rows up.
    void RefreshCheckStates();

    // The record's status is read through the converter that owns it, under
    // the converter's lock, so that a row painted during a conversion reads
    // it safely. Without one the record is read directly.
    void SetStatusSource(const IConverter* converter) { mStatusSource = converter; }

    const std::string& GetName() const { return mName; }
    bool IsPartial() const { return mPartial; }
    bool IsChecked() const { return mCheckBox.GetToggleState(); }
    ConvertedPreset* GetRecord() const { return mRecord; }
    const TreeStyle* GetStyle() const { return mStyle; }
    JuceQuindelLib::Button& GetCheckBox() { return mCheckBox; }

    bool mightContainSubItems() override;
    juce::String getUniqueName() const override;
    int getItemWidth() const override;
    int getItemHeight() const override;
    bool canBeSelected() const override;
    std::unique_ptr<juce::Component> createItemComponent() override;
    void paintItem(juce::Graphics& g, int width, int height) override;
    void paintOpenCloseButton(juce::Graphics& g, const juce::Rectangle<float>& area, juce::Colour backgroundColour,
                              bool isMouseOver) override;
    void itemClicked(const juce::MouseEvent& event) override;
    void itemDoubleClicked(const juce::MouseEvent& event) override;

private:
    void SetRecordState(bool checked);
    std::int32_t ReadStatus() const;
    // False when the tree holding the row refuses clicks.
    bool AcceptsClicks() const;

    std::string mName;
    bool mPartial = false;
    ConvertedPreset* mRecord;
    const TreeStyle* mStyle;
    JuceQuindelLib::Button mCheckBox;
    const IConverter* mStatusSource = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TreeViewItem)
};

// Orders rows by their names as byte strings; 0 when either is not a row.
struct TreeViewItemOrder
{
    static int compareElements(juce::TreeViewItem* first, juce::TreeViewItem* second);
};
} // namespace Quindel
