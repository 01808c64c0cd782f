#pragma once

#include "PresetLibrary.h"

#include "PresetBrowser/Components/EditableSmartFilledComponent.h"
#include "PresetBrowser/Components/FilterCharacteristicsHolder.h"
#include "PresetBrowser/Components/SmartFilledComponent.h"
#include "PresetBrowser/IResultsPanel.h"
#include "PresetBrowser/IStudioView.h"

#include <set>
#include <string>
#include <vector>

namespace Quindel::Testing
{
// The playlists list as the browser will attach it: an editable list that
// names the current instrument's playlists and keeps the selection.
class PlaylistsList : public JuceQuindelLib::EditableSmartFilledComponent, public JuceQuindelLib::IStudioView
{
public:
    explicit PlaylistsList(JuceQuindelLib::PresetBrowserController& controller);

    std::string GetItemsQuery(const std::string& condition, const std::string& alias) const override;

    std::int32_t GetSelectedPlaylist() const override { return mSelected; }
    bool IsStudioView() const override { return false; }
    std::int32_t GetStudioViewInstrumentId() const override { return 0; }
    void NextStudioInstrument() override {}
    void SelectPlaylistIndex(std::int32_t idx) override { mSelected = idx; }
    void SetSelectedEntry(std::int32_t entry) override { mEntry = entry; }

    std::int32_t mSelected = -1;
    std::int32_t mEntry = -1;
};

// The browser panel's side of the controller, written down call by call.
class RecordingPanel : public JuceQuindelLib::IResultsPanel
{
public:
    void UpdateResults(bool runSearch) override { mCalls.push_back(runSearch ? "update with search" : "update"); }
    void SelectResult(std::int32_t index) override { mCalls.push_back("select " + std::to_string(index)); }

    std::vector<std::string> mCalls;
};

// The forty presets of PresetLibrary with the browser's six filter lists
// attached to the controller, all visible and filled.
class BrowserLists
{
public:
    BrowserLists();

    // The plain search: no text, no favourites, by name.
    void Search();
    // The keys of the results, sorted as texts (the command-line program's
    // answers are sorted the same way).
    std::vector<std::string> SortedResultKeys() const;
    // The command-line program's answer lines, sorted.
    std::vector<std::string> CliLines(const std::string& sql) const;
    // The names of the items in use.
    static std::vector<std::string> ItemNames(const JuceQuindelLib::SmartFilledComponent& list);
    static std::vector<std::string> Matching(const JuceQuindelLib::SmartFilledComponent& list);

    PresetLibrary mLibrary;
    JuceQuindelLib::PresetBrowserController& mController = *mLibrary.mController;
    JuceQuindelLib::SmartFilledComponent mFactoryPacks;
    JuceQuindelLib::SmartFilledComponent mUserPacks;
    JuceQuindelLib::SmartFilledComponent mTypes;
    JuceQuindelLib::FilterCharacteristicsHolder mCharacteristics;
    PlaylistsList mPlaylists;
    JuceQuindelLib::SmartFilledComponent mInstruments;
};

// A list's record: items 20 high, every item shown whether it matches or not.
JuceQuindelLib::SmartFilledComponentAttribute ListAttribute(const std::string& table, const std::string& column,
                                                            const std::string& filterColumn = "",
                                                            const std::string& filterValue = "");
} // namespace Quindel::Testing
