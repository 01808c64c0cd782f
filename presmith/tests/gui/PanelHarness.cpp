/*
 * Assembles the converter's main panel with its children and drives its scan and conversion jobs
 * by hand. PanelFolders is made first: it points the process-wide finder and history at temporary
 * folders. MakePanel then builds the panel, Scan and Convert click a button and tick the timer
 * until it stops, and the lookup helpers find children and tree rows so that a test can read the
 * result. A missing child, an unfinished job or an unknown row ends in an exception.
 */
#include "PanelHarness.h"

#include "Conversion/ConversionHistory.h"
#include "FolderFixtures.h"
#include "Resources/Resources.h"
#include "widgets/buttons/Button.h"

#include <boost/filesystem/operations.hpp>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace Quindel::PanelTest
{
namespace
{
using JuceQuindelLib::Button;
using JuceQuindelLib::DeclarativeUI::UIBuildContext;
using JuceQuindelLib::Ground::XmlDocument;

// The status colours of the converter's description.
constexpr const char* kTreeElement = "<treeview text-color=\"ff202020\" success-color=\"ff00a000\" "
                                     "warning-color=\"ffffaf80\" error-color=\"ffff0000\"/>";

// The info, warning, error and version children are plain components whatever kind is asked for,
// the tree is built from its XML element, and the remaining names become buttons. kMissing is not
// handled here: AddChildren leaves such a child out before calling.
std::unique_ptr<SmartComponent> MakeChild(const std::string& name, ChildKind kind)
{
    if (kind == ChildKind::kPlain || name == PCComponent::kInfoBoxName || name == PCComponent::kWarningBoxName ||
        name == PCComponent::kErrorBoxName || name == PCComponent::kVersionName)
        return std::make_unique<SmartComponent>(name);
    if (name == PCComponent::kTreeName)
    {
        // rapidxml parses in place and its nodes point into the buffer, so it needs a writable
        // copy of the literal, and both text and document must live until TreeView::Create has
        // read the node.
        std::string text = kTreeElement;
        XmlDocument document;
        document.parse<0>(text.data());
        const UIBuildContext context;
        return std::unique_ptr<SmartComponent>(TreeView::Create(*document.first_node(), name, context));
    }
    return std::make_unique<Button>(name, false);
}

// Adds the child as the builder does: a JUCE child first, then registered.
void Adopt(SmartComponent& parent, std::unique_ptr<SmartComponent> child, int x, int y, int width, int height)
{
    child->setBounds(x, y, width, height);
    parent.addAndMakeVisible(*child);
    // release() hands over the bare pointer; if the unique_ptr kept it, the child would be deleted
    // on return while the parent still refers to it.
    parent.AddSmartChild(child.release());
}

std::vector<std::string> NamesFor(const juce::TreeViewItem& row)
{
    std::vector<std::string> names;
    for (int index = 0; index < row.getNumSubItems(); ++index)
        names.push_back(dynamic_cast<const TreeViewItem&>(*row.getSubItem(index)).GetName());
    return names;
}

// Walks the rows depth first and keeps those without sub-rows, in sub-row order. The starting row
// itself is not tested, so a root without sub-rows gives an empty list, while an empty bank would
// be collected as if it were a preset.
void CollectPresetRows(const juce::TreeViewItem& row, std::vector<TreeViewItem*>& rows)
{
    for (int index = 0; index < row.getNumSubItems(); ++index)
    {
        auto* const sub = dynamic_cast<TreeViewItem*>(row.getSubItem(index));
        if (sub->getNumSubItems() == 0)
            rows.push_back(sub);
        else
            CollectPresetRows(*sub, rows);
    }
}

const std::vector<std::string> kPlainLines = {Fixtures::FormatOldValueLine("FIXTURE_LEVEL", 0.5),
                                              Fixtures::FormatOldValueLine("FIXTURE_DEPTH", 0.25)};
} // namespace

// Members are initialised in the order of their declaration, so each path can build on an earlier
// one and the environment variable is set before the body runs. On destruction the variable goes
// first and the temporary folder last.
PanelFolders::PanelFolders()
    : mRoot(mTemp.Path()), mProgramData(mRoot / "ProgramData"), mMaker(mProgramData / "Quindel"),
      mDestination(mMaker / "Presets"), mResources(mRoot / "resources"),
      mProgramDataVariable("QUINDEL_FOLDER_PROGRAMDATA", mProgramData.string())
{
    fs::create_directories(mProgramData);
    fs::create_directories(mResources);
    // The finder reads ProgramData when it is made.
    CSingleton<Resources>::Kill();
    CSingleton<Resources>::GetInstance()->SetResourcesFolder(mResources.string());
    ForgetHistory();
}

// The singletons go before the members are destroyed, so no finder or history made over the
// temporary folders outlives them into the next test.
PanelFolders::~PanelFolders()
{
    ForgetHistory();
    CSingleton<Resources>::Kill();
}

void PanelFolders::ForgetHistory()
{
    CSingleton<ConversionHistory>::Kill();
}

void AddChildren(PCComponent& panel, const std::map<std::string, ChildKind>& kinds)
{
    const auto kindOf = [&kinds](const std::string& name)
    {
        const auto found = kinds.find(name);
        return found == kinds.end() ? ChildKind::kProper : found->second;
    };
    auto treeHolder = std::make_unique<SmartComponent>("treeholder");
    if (kindOf(PCComponent::kTreeName) != ChildKind::kMissing)
        Adopt(*treeHolder, MakeChild(PCComponent::kTreeName, kindOf(PCComponent::kTreeName)), 0, 0, 800, 480);
    Adopt(panel, std::move(treeHolder), 0, 0, 800, 480);
    // y moves on even when a child is left out, so the others keep their places: convert at 480,
    // scan at 500, and so on to version at 580, which ends at MakePanel's height of 600.
    int y = 480;
    for (const char* name : {PCComponent::kConvertName, PCComponent::kScanName, PCComponent::kInfoBoxName,
                             PCComponent::kWarningBoxName, PCComponent::kErrorBoxName, PCComponent::kVersionName})
    {
        if (kindOf(name) != ChildKind::kMissing)
            Adopt(panel, MakeChild(name, kindOf(name)), 0, y, 400, 20);
        y += 20;
    }
}

std::unique_ptr<PCComponent> MakePanel()
{
    auto panel = PCComponent::Create(JuceQuindelLib::Ground::XmlNode(rapidxml::node_element), "pccomponent");
    panel->setSize(800, 600);
    AddChildren(*panel);
    panel->UpdateAfterChildrenLoading();
    return panel;
}

juce::MouseEvent MakeMouseEvent(juce::Component& component)
{
    const juce::Point<float> position(1.0f, 1.0f);
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), position,
                            juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier),
                            juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                            juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                            juce::MouseInputSource::defaultTiltY, &component, &component, juce::Time(0), position,
                            juce::Time(0), 1, false);
}

void Click(PCComponent& panel, SmartComponent& component)
{
    panel.onSmartComponentClicked(&component, MakeMouseEvent(component));
}

void ClickRow(TreeViewItem& row)
{
    row.itemClicked(MakeMouseEvent(row));
}

void WaitUntilFinished(PCComponent& panel)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!panel.GetConverters().IsFinished())
    {
        if (std::chrono::steady_clock::now() > end)
            throw std::runtime_error("the job did not finish");
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// Each tick is preceded by a wait, so the callback finds the job's finished flag set. A timer that
// has stopped is taken as the sign that the result is shown, and one spare tick is allowed beyond
// a scan's two. If the click started no timer, the function returns at once without an error.
void RunJobToEnd(PCComponent& panel)
{
    // A scan needs two ticks after its end, a conversion one.
    for (int tick = 0; tick < 3 && panel.isTimerRunning(); ++tick)
    {
        WaitUntilFinished(panel);
        panel.timerCallback();
    }
    if (panel.isTimerRunning())
        throw std::runtime_error("the job's result was not shown");
}

void Scan(PCComponent& panel)
{
    Click(panel, ButtonChild(panel, PCComponent::kScanName));
    RunJobToEnd(panel);
}

void Convert(PCComponent& panel)
{
    Click(panel, ButtonChild(panel, PCComponent::kConvertName));
    RunJobToEnd(panel);
}

SmartComponent& Child(PCComponent& panel, const std::string& name)
{
    // true makes the search recursive, which the tree needs because it sits inside "treeholder".
    SmartComponent* const child = panel.GetChild(name, true);
    if (child == nullptr)
        throw std::runtime_error("no child " + name);
    return *child;
}

JuceQuindelLib::Button& ButtonChild(PCComponent& panel, const std::string& name)
{
    // The cast to a reference throws std::bad_cast when the child was built as a plain component.
    return dynamic_cast<Button&>(Child(panel, name));
}

TreeView& Tree(PCComponent& panel)
{
    return dynamic_cast<TreeView&>(Child(panel, PCComponent::kTreeName));
}

std::string Text(PCComponent& panel, const std::string& name)
{
    return Child(panel, name).GetText();
}

std::vector<std::string> SubRowNames(const juce::TreeViewItem& row)
{
    return NamesFor(row);
}

TreeViewItem& SubRow(const juce::TreeViewItem& row, const std::string& name)
{
    for (int index = 0; index < row.getNumSubItems(); ++index)
    {
        auto& sub = dynamic_cast<TreeViewItem&>(*row.getSubItem(index));
        if (sub.GetName() == name)
            return sub;
    }
    throw std::runtime_error("no row " + name);
}

std::vector<TreeViewItem*> PresetRows(const juce::TreeViewItem& row)
{
    std::vector<TreeViewItem*> rows;
    CollectPresetRows(row, rows);
    return rows;
}

void WriteTenPresetInstrument(const fs::path& maker)
{
    for (int index = 0; index < 7; ++index)
    {
        const std::string name = "Plain " + std::to_string(index);
        Fixtures::WriteFolderPreset(maker, kTenPresetInstrument, "pack", "bank", "p" + std::to_string(index),
                                    "Ten Pack", "Pads", name, kPlainLines);
    }
    // The two long names have 28 and 27 characters and already differ in their second one, so they
    // stay distinct when only their beginnings are kept.
    Fixtures::WriteFolderPreset(maker, kTenPresetInstrument, "pack", "bank", "long1", "Ten Pack", "Pads",
                                "A Folder Name Longer Than 21", kPlainLines);
    Fixtures::WriteFolderPreset(maker, kTenPresetInstrument, "pack", "bank", "long2", "Ten Pack", "Pads",
                                "Another Name Longer Than 21", kPlainLines);
    // An array whose element is no number cannot be read.
    Fixtures::WriteFolderPreset(maker, kTenPresetInstrument, "pack", "bank", "broken", "Ten Pack", "Pads", "Broken",
                                {kPlainLines[0], "FIXTURE_TABLE 2", "x.y 1.0"});
    fs::create_directories(maker / "Presets" / kTenPresetProduct);
}

void RepairBrokenPreset(const fs::path& maker)
{
    Fixtures::WriteFolderPreset(maker, kTenPresetInstrument, "pack", "bank", "broken", "Ten Pack", "Pads", "Broken",
                                kPlainLines);
}
} // namespace Quindel::PanelTest
