#pragma once

#include "Conversion/ConvertedPreset.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "GUI/TreeView.h"
#include "GUI/TreeViewItem.h"

#include "LookAndFeelTestSupport.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace Quindel::Testing
{
// The look-and-feel environment with its fonts and a build context.
struct TreeEnvironment
{
    TreeEnvironment();

    // The path of a file in the resources folder.
    std::string ResourcePath(const std::string& relative) const { return mLook.mTemp / relative; }
    // Writes the check-box images <prefix>On.png, <prefix>Off.png and
    // <prefix>HoverOn.png and the open/close images, each of its own colour.
    void WriteImages(const std::string& prefix) const;

    JuceQuindelLib::Testing::LookAndFeelEnvironment mLook;
    JuceQuindelLib::DeclarativeUI::UIBuildContext mContext;
};

// The colours WriteImages paints its images in.
extern const juce::Colour kOnColour;
extern const juce::Colour kOffColour;
extern const juce::Colour kHoverOnColour;
extern const juce::Colour kOpenedColour;
extern const juce::Colour kClosedColour;

// A "treeview" built by its factory from the element's text.
std::unique_ptr<TreeView> MakeTreeView(const std::string& element, const TreeEnvironment& environment);

// One instrument with banks of presets, built as the main panel builds it:
// a hidden root without record, the instrument row bound to the converter's
// entry, bank rows bound to their own records, preset rows to the found
// presets; rows added at their sorted places.
class InstrumentTree
{
public:
    // selections[b][p]: the selection flag preset p of bank "Bank<b>" has
    // after the scan (false: the history lists it).
    InstrumentTree(TreeView& tree, const std::vector<std::vector<bool>>& selections);

    TreeViewItem& Instrument() const { return *mInstrumentRow; }
    TreeViewItem& Bank(std::size_t bank) const { return *mBankRows.at(bank); }
    TreeViewItem& Preset(std::size_t bank, std::size_t preset) const { return *mPresetRows.at(bank).at(preset); }

    ConvertedPreset mInstrumentEntry;
    std::deque<ConvertedPreset> mBankRecords;
    std::vector<std::vector<ConvertedPreset>> mPresets;

private:
    TreeViewItem* mInstrumentRow = nullptr;
    std::vector<TreeViewItem*> mBankRows;
    std::vector<std::vector<TreeViewItem*>> mPresetRows;
};

// A left-button event at (x, y) on the component.
juce::MouseEvent MakeClick(juce::Component& component, int x, int y, int clicks = 1);
// Lets JUCE's tree lay its rows out (its updates are asynchronous).
void DispatchMessages();

// A JUCE row that is neither a preset row nor a bank: no record, no style.
class PlainItem : public juce::TreeViewItem
{
public:
    bool mightContainSubItems() override { return false; }
};
} // namespace Quindel::Testing
