#pragma once

#include "GUI/PCComponent.h"
#include "GUI/TreeView.h"
#include "GUI/TreeViewItem.h"
#include "TestSupport/ScopedEnvironment.h"
#include "TestSupport/TempFolder.h"

#include <boost/filesystem/path.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Quindel::PanelTest
{
namespace fs = boost::filesystem;
using JuceQuindelLib::DeclarativeUI::SmartComponent;

// What the tests and the bench of the main panel build it with, off the
// desktop; the message loop's part (the timer's ticks) is left to them.

// A temporary ProgramData (through QUINDEL_FOLDER_PROGRAMDATA) holding the
// maker's folder, a resources folder beside it, and the process-wide file
// finder and conversion history made afresh over them, and again afterwards.
class PanelFolders
{
public:
    PanelFolders();
    ~PanelFolders();
    PanelFolders(const PanelFolders&) = delete;
    PanelFolders& operator=(const PanelFolders&) = delete;

    // Forgets the history read so far: the next panel reads "converted.csv".
    static void ForgetHistory();

    Testing::TempFolder mTemp;
    fs::path mRoot;
    fs::path mProgramData;
    fs::path mMaker;
    fs::path mDestination;
    fs::path mResources;

private:
    Testing::ScopedEnvironment mProgramDataVariable;
};

// How a child of the panel is built: left out, as a plain component, or as
// the element the description gives it.
enum class ChildKind
{
    kMissing,
    kPlain,
    kProper,
};

// The panel's children as its description builds them, each of its proper
// kind unless kinds says otherwise: "treeview" (inside a container, found
// only by a recursive search), "convert", "scan", "infobox", "warningbox",
// "errorbox" and "version".
void AddChildren(PCComponent& panel, const std::map<std::string, ChildKind>& kinds = {});

// A panel of 800 x 600 with every child, after the builder's hook.
std::unique_ptr<PCComponent> MakePanel();

juce::MouseEvent MakeMouseEvent(juce::Component& component);

// The panel told of a click on the component, as the component tells it.
void Click(PCComponent& panel, SmartComponent& component);
// A click on the row as JUCE's tree hands it over.
void ClickRow(TreeViewItem& row);

// Waits, for at most a minute, until the running job has set its finished
// flag; throws std::runtime_error when it has not.
void WaitUntilFinished(PCComponent& panel);
// Ticks the panel's timer, as the message loop would, until the job's result
// is shown; throws std::runtime_error when it is not.
void RunJobToEnd(PCComponent& panel);
// Starts a scan and runs it until the tree is filled.
void Scan(PCComponent& panel);
// Starts a conversion and runs it until its summary is shown.
void Convert(PCComponent& panel);

SmartComponent& Child(PCComponent& panel, const std::string& name);
JuceQuindelLib::Button& ButtonChild(PCComponent& panel, const std::string& name);
TreeView& Tree(PCComponent& panel);
std::string Text(PCComponent& panel, const std::string& name);

// The names of the row's sub-rows, in their order.
std::vector<std::string> SubRowNames(const juce::TreeViewItem& row);
// The sub-row of that name; throws std::runtime_error when there is none.
TreeViewItem& SubRow(const juce::TreeViewItem& row, const std::string& name);
// Every preset row (a row without sub-rows) below row.
std::vector<TreeViewItem*> PresetRows(const juce::TreeViewItem& row);

// One folder-based instrument ("Pellow V2") with ten presets in the bank
// "Ten Pack": seven that convert unchanged ("Plain 0" .. "Plain 6"), two whose
// names must be cut and one that cannot be read ("Broken").
void WriteTenPresetInstrument(const fs::path& maker);
// Makes the broken preset of WriteTenPresetInstrument readable.
void RepairBrokenPreset(const fs::path& maker);
constexpr const char* kTenPresetInstrument = "Pellow V2";
constexpr const char* kTenPresetProduct = "Pellow V3";
} // namespace Quindel::PanelTest
