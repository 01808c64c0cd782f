#pragma once

#include "BuilderTestSupport.h"
#include "DatabaseFolder.h"

#include "Preset/BasicPresetManager.h"
#include "PresetBrowser/IResultsPanel.h"

#include <map>
#include <string>

namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
{
// The panel as the controller knows it, with the playlists' delete dialog.
class PanelWithDeleteDialog : public SmartComponent, public IResultsPanel
{
public:
    PanelWithDeleteDialog();
    void UpdateResults(bool) override {}
    void SelectResult(std::int32_t) override {}
};

// The browser's elements reach a controller on an empty database through
// the builder's preset manager; parameter 1 of the default model is
// discrete, with two steps.
class ElementTableBuild : public BuilderTest
{
protected:
    ElementTableBuild();
    // The components go before the controller they refer to.
    ~ElementTableBuild() override;

    // The files the elements' minimal descriptions name: the icon font, the
    // keyboards' key folder and a 2 x 2 key image.
    void WriteElementFiles() const;

    Quindel::Testing::DatabaseFolder mDatabase;
    PanelWithDeleteDialog mPanel;
    BasicPresetManager mPresetManager;
};

// The named constants the browser's result components read.
extern const char* const kBrowserLook;

// Elements built in the one tree of every element.
bool InTheSharedTree(const std::string& name);
// Elements that look up a component of a fixed name beside them, each with
// the tree it is built in, after that component.
const std::map<std::string, std::string>& OwnTrees();
// The element's minimal description, after the components it needs built
// before it: its title is its name, its bounds 0, 0, 10 x 10.
std::string ElementText(const std::string& name);
} // namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
