#pragma once

#include "PresetBrowser/Components/EditableSmartFilledComponent.h"
#include "PresetBrowser/IStudioView.h"
#include "PresetBrowser/Playlist.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
class OkCancelDialog;
class PresetBrowserController;

// The browser's list of playlists of the current instrument, in idx order,
// followed by the " + " item that creates one. Presets dragged from the
// result list are appended to the playlist they are dropped on; a playlist
// dragged inside the list moves to a free idx. Its static part keeps the
// playlists file "plugin.playlist.xml" and the database's playlists in step.
class PlaylistComponent : public EditableSmartFilledComponent,
                          public IStudioView,
                          public juce::DragAndDropTarget,
                          public juce::Timer
{
public:
    static constexpr const char* kPresetDrag = "ROW_PRESET_DRAG";
    static constexpr const char* kPlaylistDrag = "DRAG_PLAYLIST";
    static constexpr const char* kDeleteDialogName = "missing playlist delete dialog";
    static constexpr const char* kMissingDeleteDialog = "Missing mandatory delete dialog in PresetBrowser";

    PlaylistComponent(const std::string& name, const SmartFilledComponentAttribute& attribute,
                      PresetBrowserController* controller);
    ~PlaylistComponent() override;

    // The factory of "playlistcomponent".
    static std::unique_ptr<PlaylistComponent> Create(const Ground::XmlNode& node, const std::string& name,
                                                     IPresetManager* presetManager,
                                                     const DeclarativeUI::UIBuildContext& context);

    // The controller's playlist at that item; an empty name and idx -1 past
    // them.
    PlaylistInfo GetPlaylistInfo(std::size_t itemIndex) const;
    // idx + 1 " - " name.
    static std::string GetItemLabel(const PlaylistInfo& info);
    // The idx a new playlist takes: 0 without playlists, else the largest
    // idx + 1, or -1 when the largest is 127.
    std::int32_t GetNextPlaylistIdx() const;
    // The place after the playlist's last filled place (0 when empty); -1 for
    // an unknown playlist or a full one.
    std::int32_t GetNextEntryIndex(std::int32_t playlistIdx) const;
    // The item whose vertical extent holds the position (in the list's
    // coordinates); -1 for none.
    std::int32_t GetItemIndexAt(juce::Point<int> position) const;
    // The free idx a dragged playlist would take between the item under the
    // position and the one above it; -1 for none.
    std::int32_t GetDropIdx(juce::Point<int> position) const;
    // Asks for confirmation in the delete dialog; a confirmed deletion runs at
    // the next timer tick.
    void AskDeletePlaylist(std::int32_t idx);
    std::int32_t GetPendingDeletion() const { return mPendingDeletion; }
    // Marks the playlists that can take count presets and starts their
    // fading highlight.
    void StartDraggingPresets(std::int32_t count);
    const std::vector<bool>& GetDropTargets() const { return mDropTargets; }
    std::int32_t GetFadeCountdown() const { return mFadeCountdown; }
    // The selected playlist's name; empty for none.
    std::string GetSelectedPlaylistName() const;
    // The selected playlist becomes idx (-1 none); its item alone is on.
    void SelectPlaylist(std::int32_t idx);
    std::int32_t GetCurrentEntry() const { return mCurrentEntry; }
    // The studio view slots.
    void SetStudioView(std::int32_t value);
    void StudioViewSwitchInstrument(std::int32_t id);
    // The line that shows where a dragged playlist would go.
    DeclarativeUI::SmartComponent& GetDropLine() { return mDropLine; }
    OkCancelDialog* GetDeleteDialog() const { return mDeleteDialog; }

    // IStudioView
    std::int32_t GetSelectedPlaylist() const override { return mSelectedPlaylist; }
    bool IsStudioView() const override { return mStudioView; }
    std::int32_t GetStudioViewInstrumentId() const override { return mStudioInstrument; }
    void NextStudioInstrument() override;
    void SelectPlaylistIndex(std::int32_t idx) override { SelectPlaylist(idx); }
    void SetSelectedEntry(std::int32_t entry) override { mCurrentEntry = entry; }

    // SmartFilledComponent
    std::string GetItemsQuery(const std::string& condition, const std::string& alias) const override;
    void SetItems(const std::vector<std::string>& names, bool replaceMatching, bool multiSelection) override;
    void ClearSelection() override;
    void CreateEntry(const std::string& name) override;
    void InitAfterAllGUILoaded(DeclarativeUI::SmartComponent* root) override;
    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentTextEditFinished(DeclarativeUI::SmartComponent* component) override;

    // juce::DragAndDropTarget
    bool isInterestedInDragSource(const SourceDetails& details) override;
    void itemDragMove(const SourceDetails& details) override;
    void itemDragExit(const SourceDetails& details) override;
    void itemDropped(const SourceDetails& details) override;

    // Rebuilds the items from the controller's playlists.
    void RebuildItems();

    // Reads the playlists file; true only when it was read whole. On false
    // playlists holds what was read before the failure.
    static bool ParseFromFile(std::vector<Playlist>& playlists, bool firstOnly);
    // Writes the controller's playlists to the playlists file; entries under
    // the presets root are written relative to it, empty places not at all.
    static void SaveToFile(PresetBrowserController& controller);
    // Adds or renames each playlist and stores its entries; with relative
    // paths an entry's file must exist under the presets root. True.
    static bool ImportPlaylistsToDatabase(PresetBrowserController& controller, const std::vector<Playlist>& playlists,
                                          bool relativePaths);
    // Deletes the user playlists the file does not hold and empties the
    // places whose preset the file or the file system no longer has.
    static void CleanDatabasePlaylists(PresetBrowserController& controller, const std::vector<Playlist>& playlists);
    // Sets the playlists file's place (the "User" folder beside the resources
    // folder), copying the factory playlists there on first use; the path of
    // the first entry of the first playlist, or empty.
    static std::string GetFirstPlaylistPresetPath();

    // Where the playlists file is; empty until GetFirstPlaylistPresetPath ran.
    static std::string sPlaylistConfFile;
    // The presets root folder the entries are relative to.
    static std::string sPresetsRootFolder;

    // Runs the highlight's fading step, then a pending deletion.
    void timerCallback() override;

private:
    void RegisterSignalsAndSlots();
    std::vector<PlaylistInfo> Playlists() const;
    void SetupPlaylistItem(std::size_t index);
    void SetupAddItem();
    void RestoreItemBackgrounds();
    void MarkDropTargets(std::int32_t count);
    void HighlightDropTargets(const SourceDetails& details);
    void ShowDropLine(const SourceDetails& details);
    void DropPresets(const SourceDetails& details);
    void DropPlaylist(const SourceDetails& details);
    void RunPendingDeletion();
    void StopListeningToItems();

    std::int32_t mSelectedPlaylist = 0;
    std::int32_t mCurrentEntry = 0;
    std::int32_t mPendingDeletion = -1;
    std::int32_t mFadeCountdown = 10;
    std::vector<bool> mDropTargets;
    bool mStudioView = false;
    std::int32_t mStudioInstrument = 0;
    DeclarativeUI::SmartComponent mDropLine;
    OkCancelDialog* mDeleteDialog = nullptr;
    DeclarativeUI::Signal<void()> mUpdatePresetInfo;
    DeclarativeUI::Signal<void()> mStudioViewSwitchInstrument;
    DeclarativeUI::Signal<void(int)> mStudioViewSwitchInstrumentId;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PlaylistComponent)
};
} // namespace Quindel::JuceQuindelLib
