/*
 * Builds the fixtures that the tree tests share: single-coloured images on disk, a tree view made
 * from XML text, a populated instrument tree and synthetic mouse clicks. A test first writes its
 * images and fills the context of its environment, then builds the view, because the factory reads
 * that context. InstrumentTree then hangs rows on the view and keeps plain pointers to them, while
 * the view owns the rows. Layout changes in JUCE arrive later, so a test pumps messages before it
 * relies on row positions.
 */
#include "TreeTestSupport.h"

namespace Quindel::Testing
{
using JuceQuindelLib::Testing::ParsedXml;
using JuceQuindelLib::Testing::WritePng;

const juce::Colour kOnColour(0xff00ff00);
const juce::Colour kOffColour(0xff0000ff);
const juce::Colour kHoverOnColour(0xffff00ff);
const juce::Colour kOpenedColour(0xffffff00);
const juce::Colour kClosedColour(0xff00ffff);

TreeEnvironment::TreeEnvironment()
{
    mLook.AddLookAndFeelFonts();
}

// Only the three check-box files follow the prefix: "tree/box" gives "tree/boxOn.png", while the
// open and close images always go to the "tree" folder. Each file has one opaque colour, so a
// single pixel tells which image was loaded.
void TreeEnvironment::WriteImages(const std::string& prefix) const
{
    WritePng(ResourcePath(prefix + "On.png"), 8, 8, kOnColour);
    WritePng(ResourcePath(prefix + "Off.png"), 8, 8, kOffColour);
    WritePng(ResourcePath(prefix + "HoverOn.png"), 8, 8, kHoverOnColour);
    WritePng(ResourcePath("tree/opened.png"), 8, 8, kOpenedColour);
    WritePng(ResourcePath("tree/closed.png"), 8, 8, kClosedColour);
}

std::unique_ptr<TreeView> MakeTreeView(const std::string& element, const TreeEnvironment& environment)
{
    const ParsedXml xml(element);
    return std::unique_ptr<TreeView>(TreeView::Create(*xml.Root(), "treeview", environment.mContext));
}

// The rows hold pointers into this object's records, so it has to outlive them. In return, its row
// pointers end when the tree replaces its root.
InstrumentTree::InstrumentTree(TreeView& tree, const std::vector<std::vector<bool>>& selections)
{
    auto root = std::make_unique<TreeViewItem>("Presets to convert", nullptr);
    auto instrument = std::make_unique<TreeViewItem>("Instrument", &mInstrumentEntry, tree.GetStyle());
    mInstrumentRow = instrument.get();
    // Both outer vectors get their full size before any row exists, because growing mPresets later
    // could move the records the rows point to. The bank records sit in a deque, where
    // emplace_back leaves earlier elements in place.
    mPresets.resize(selections.size());
    mPresetRows.resize(selections.size());
    for (std::size_t bank = 0; bank < selections.size(); ++bank)
    {
        const std::string bankName = "Bank" + std::to_string(bank);
        auto bankRow = std::make_unique<TreeViewItem>(bankName, &mBankRecords.emplace_back(), tree.GetStyle());
        mBankRows.push_back(bankRow.get());
        // The rows keep pointers: the records stay where they are from here.
        mPresets[bank].resize(selections[bank].size());
        for (std::size_t preset = 0; preset < selections[bank].size(); ++preset)
        {
            ConvertedPreset& record = mPresets[bank][preset];
            record.mName = "Preset" + std::to_string(preset);
            record.mBank = bankName;
            record.mSelected = selections[bank][preset];
            auto presetRow = std::make_unique<TreeViewItem>(record.mName, &record, tree.GetStyle());
            // The pointer is taken before the move hands the row over. Indexes therefore follow
            // the selections, whatever place the sorting gives the row.
            mPresetRows[bank].push_back(presetRow.get());
            bankRow->AddSubItemSorted(std::move(presetRow));
        }
        instrument->AddSubItemSorted(std::move(bankRow));
    }
    instrument->setOpen(true);
    root->AddSubItemSorted(std::move(instrument));
    tree.SetRootItem(std::move(root), false);
}

juce::MouseEvent MakeClick(juce::Component& component, int x, int y, int clicks)
{
    const juce::Point<float> position(static_cast<float>(x), static_cast<float>(y));
    // The same position serves as current and mouse-down point, and the last argument says the
    // mouse was not dragged, so the event reads as a click in place.
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), position,
                            juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier),
                            juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                            juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                            juce::MouseInputSource::defaultTiltY, &component, &component, juce::Time::getCurrentTime(),
                            position, juce::Time::getCurrentTime(), clicks, false);
}

void DispatchMessages()
{
    // Runs the loop for 20 milliseconds; JUCE allows this on the message thread only.
    juce::MessageManager::getInstance()->runDispatchLoopUntil(20);
}
} // namespace Quindel::Testing
