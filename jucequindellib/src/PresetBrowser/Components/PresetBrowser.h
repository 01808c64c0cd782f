#pragma once

#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"
#include "PresetBrowser/Components/BrowserSortState.h"
#include "PresetBrowser/Components/PresetBrowserResultList.h"
#include "PresetBrowser/Components/PresetBrowserResultListHeader.h"
#include "PresetBrowser/IResultsPanel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
class Button;
class IPresetManager;
class PlaylistComponent;
class PresetBrowserController;
class PresetBrowserResultListFooter;
class PresetDataId;
class SmartSearchBar;
class ZoomableComponent;

// The browser panel: finds its filter lists, result list, header, footer
// and search bar among its descendants, hands the filter lists to the
// controller, keeps the sort state and turns every search or playlist into
// rows of the result list. One panel per controller is live: the first one
// attaches its children, later ones attach nothing.
class PresetBrowser : public DeclarativeUI::SmartComponent,
                      public DeclarativeUI::ISmartComponentListener,
                      public PresetBrowserResultList::IListener,
                      public PresetBrowserResultListHeader::IListener,
                      public IResultsPanel
{
public:
    static constexpr const char* kColumnTwoPreference = "Pref_presetbrowserresultlist_column2_type";

    // Takes the manager's controller (std::runtime_error without one) and
    // the column-2 type from the preference.
    PresetBrowser(const std::string& name, IPresetManager& presetManager);
    ~PresetBrowser() override;

    // The factory of "presetbrowser": "highlight-color" and
    // "darker-color-coef", both optional.
    static std::unique_ptr<PresetBrowser> Create(const Ground::XmlNode& node, const std::string& name,
                                                 IPresetManager* presetManager,
                                                 const DeclarativeUI::UIBuildContext& context);

    // Hands the descendants to the controller, in a fixed order; throws
    // std::runtime_error naming the first missing one.
    void AttachComponents();
    // Runs the search again (requery) or shows the playlist, rebuilds the
    // rows and keeps the selected presets selected by database key.
    void Refresh(bool requery);
    // The controller's results as rows of the list.
    std::vector<PresetBrowserResultList::Row> BuildRows() const;

    std::string GetSearchText() const;
    // Empties the search bar and the filter lists and searches again.
    void ClearFilters(bool refresh) override;
    // The selection becomes the row (-1: none), with the footer's counts.
    void SelectRow(std::int32_t index);
    // SelectRow after making the result the controller's current preset.
    void SelectResult(std::int32_t index) override;
    void SelectPreset(const PresetDataId& id, const std::string& filePath) override;
    void ShowCurrentPreset(const PresetDataId& id) override;
    void ClearCurrentPreset();
    void UpdatePresetInDatabase(const PresetDataId& id, const std::string& filePath);
    // Steps through the results; false past the ends.
    bool SelectNext() override;
    bool SelectPrevious() override;
    void MarkRow(std::int32_t row) override;
    void ClearPlaylistSelection();
    std::vector<std::int32_t> GetSelectedPresetKeys() const override;
    std::vector<std::int32_t> GetRowsOfPresetKeys(const std::vector<std::int32_t>& keys) const;
    bool HasMultipleSelection() const override;
    bool CanSaveFactoryPresets() const;
    // Auto-scrolls the filter viewport at y of the component.
    void AutoScrollFilterViewport(int y, int edgeDistance, int maximumSpeed, juce::Component* component);

    PresetBrowserResultList* GetResultList() const { return mResultList; }
    const PresetDataId& GetCurrentPresetId() const;
    const BrowserSortState& GetSortState() const { return mSort; }
    juce::Colour GetHighlightColour() const { return mHighlightColour; }
    float GetDarkerColourCoef() const { return mDarkerColourCoef; }
    void SetHighlightColour(juce::Colour colour);
    void SetDarkerColourCoef(float coef);
    // The values of the panel made last, for the components drawn with them.
    static juce::Colour GetSharedHighlightColour() { return sHighlightColour; }
    static float GetSharedDarkerColourCoef() { return sDarkerColourCoef; }

    // IResultsPanel.
    void UpdateResults(bool runSearch) override { Refresh(runSearch); }

    // The result list's and the header's reports.
    void OnPlaylistEntryChanged(int entry, int sourceRow) override;
    void OnSelectionChanged(const std::vector<std::int32_t>& selection) override;
    void OnFavouriteToggled(int row, const PresetBrowserResultList::Row& data) override;
    void OnColumnTypeChosen(int type) override;
    void OnSortClicked(int column, bool ascending) override;

    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void UpdateAfterChildrenLoading() override;
    bool ShouldSaveBounds() override { return false; }

private:
    // The descendant of that name and class; throws the text when missing.
    template <typename Child>
    Child& Require(const std::string& name, const char* error);
    void RefreshPlaylist(std::int32_t playlist, std::int32_t entry, bool requery);
    void RefreshSearch(bool requery);
    // The list's selection becomes the rows, with the footer's counts.
    void ShowSelection(const std::vector<std::int32_t>& rows);
    void UpdateFooter(std::int32_t selected);
    void ShowPlaylistTop();
    std::int32_t ResultCount() const;
    bool IsResult(std::int32_t index) const;

    IPresetManager& mPresetManager;
    PresetBrowserController& mController;
    PresetBrowserResultList* mResultList = nullptr;
    PresetBrowserResultListHeader* mHeader = nullptr;
    std::vector<DeclarativeUI::SmartComponent*> mListenedButtons;
    PresetBrowserResultListFooter* mFooter = nullptr;
    bool mRefreshing = false;
    Button* mClearFilterButton = nullptr;
    SmartSearchBar* mSearchBar = nullptr;
    ZoomableComponent* mFilterViewport = nullptr;
    PlaylistComponent* mPlaylists = nullptr;
    BrowserSortState mSort;
    juce::Colour mHighlightColour{0xff808080};
    float mDarkerColourCoef = 0.5f;
    DeclarativeUI::Signal<void(const std::string&, int)> mNewPresetSelected;
    DeclarativeUI::Signal<void(const std::string&, int)> mNewPresetToDisplay;

    static juce::Colour sHighlightColour;
    static float sDarkerColourCoef;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PresetBrowser)
};
} // namespace Quindel::JuceQuindelLib
