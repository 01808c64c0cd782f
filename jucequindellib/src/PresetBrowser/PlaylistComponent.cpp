/*
 * Shows the controller's playlists as buttons, followed by an add item, and turns clicks, edits
 * and drops on them into controller calls. Button i stands for row i of the controller's list,
 * which is read again when needed, so a change of the list has to be followed by RebuildItems
 * before buttons and rows are matched again. The selection is kept as a playlist's idx, not as a
 * button position. One timer drives both the fade that marks possible drop targets and the
 * deletion put off after its confirmation.
 */
#include "PresetBrowser/PlaylistComponent.h"

#include "Preset/PresetLog.h"
#include "Preset/PresetProducts.h"
#include "PresetBrowser/Components/EditableButton.h"
#include "PresetBrowser/Components/IResultRowsDragSource.h"
#include "PresetBrowser/IResultsPanel.h"
#include "PresetBrowser/PresetBrowserController.h"
#include "core/CException.h"
#include "dialogs/DialogRunner.h"
#include "dialogs/OkCancelDialog.h"

#include <algorithm>

namespace Quindel::JuceQuindelLib
{
using DeclarativeUI::kSignalInt;
using DeclarativeUI::kSignalVoid;
using DeclarativeUI::Slot;

namespace
{
constexpr std::int32_t kLastIdx = kPlaylistPlaces - 1;
// Paired with the factor 0.1f in timerCallback: 10 steps times 0.1 start the fade at the full
// alpha of the active colour. Change both together.
constexpr std::int32_t kFadeSteps = 10;
constexpr int kFirstFadeTickMs = 10;
constexpr int kTickMs = 100;
constexpr int kDropLineHeight = 5;
constexpr int kDropLineLift = 2;
constexpr std::int32_t kStudioInstruments = 20;

template <class... Pieces>
void LogGui(int level, const Pieces&... pieces)
{
    CSingleton<CLog>::GetInstance()->Log("gui", level, pieces...);
}
} // namespace

PlaylistComponent::PlaylistComponent(const std::string& name, const SmartFilledComponentAttribute& attribute,
                                     PresetBrowserController* controller)
    : EditableSmartFilledComponent(name, attribute, controller), mDropLine(name + "_DraggingLine")
{
    // Mouse events on the line go to whatever lies under it. It is added hidden and is shown by
    // ShowDropLine alone.
    mDropLine.setInterceptsMouseClicks(false, false);
    addChildComponent(mDropLine);
    RegisterSignalsAndSlots();
}

PlaylistComponent::~PlaylistComponent()
{
    // The timer stops first, so no fade step or pending deletion can start while the component is
    // taken down.
    stopTimer();
    StopListeningToItems();
}

void PlaylistComponent::RegisterSignalsAndSlots()
{
    RegisterSignal("UpdatePresetInfo", kSignalVoid, &mUpdatePresetInfo);
    RegisterSignal("StudioViewSwitchInstrument", kSignalVoid, &mStudioViewSwitchInstrument);
    RegisterSignal("StudioViewSwitchInstrument_Id", kSignalInt, &mStudioViewSwitchInstrumentId);
    RegisterSlot("StartDraggingPresetList", kSignalInt,
                 Slot<void(int)>([this](int count) { StartDraggingPresets(count); }));
    RegisterSlot("SetStudioView", kSignalInt, Slot<void(int)>([this](int value) { SetStudioView(value); }));
    // The slot shares its name with a signal registered above but takes an int, while the signal
    // carries no value.
    RegisterSlot("StudioViewSwitchInstrument", kSignalInt,
                 Slot<void(int)>([this](int id) { StudioViewSwitchInstrument(id); }));
}

void PlaylistComponent::StopListeningToItems()
{
    // Walks the whole of mItems rather than the first mItemCount. Factory playlists get no
    // companions from SetupPlaylistItem, hence the null check.
    for (EditableButton* item : mItems)
        for (Button* companion : {item->GetDeleteButton(), item->GetEditButton()})
            if (companion != nullptr)
                companion->RemoveListener(this);
}

std::unique_ptr<PlaylistComponent> PlaylistComponent::Create(const Ground::XmlNode& node, const std::string& name,
                                                             IPresetManager* presetManager,
                                                             const DeclarativeUI::UIBuildContext& context)
{
    PresetBrowserController& controller = ControllerOf(presetManager);
    return std::make_unique<PlaylistComponent>(name, GetEditableAttribute(node, context), &controller);
}

// Playlists

std::vector<PlaylistInfo> PlaylistComponent::Playlists() const
{
    return mController != nullptr ? mController->GetPlaylists() : std::vector<PlaylistInfo>();
}

// An index beyond the playlists, such as that of the add item, gives a default PlaylistInfo. Its
// mIdx of -1 is what callers test for "no playlist".
PlaylistInfo PlaylistComponent::GetPlaylistInfo(std::size_t itemIndex) const
{
    const std::vector<PlaylistInfo> playlists = Playlists();
    return itemIndex < playlists.size() ? playlists[itemIndex] : PlaylistInfo{};
}

namespace
{
std::string LabelPrefix(const PlaylistInfo& info)
{
    // Labels count from 1 while idx counts from 0: idx 2 gives "3 - ". The rename code strips this
    // same prefix, so both must build it here.
    return std::to_string(info.mIdx + 1) + " - ";
}
} // namespace

std::string PlaylistComponent::GetItemLabel(const PlaylistInfo& info)
{
    return LabelPrefix(info) + info.mName;
}

// Answers one past the largest idx, so gaps are not filled: playlists at 0, 1 and 5 give 6. No
// playlists give 0. Once a playlist stands at 127 the answer is -1, even if lower places are free.
std::int32_t PlaylistComponent::GetNextPlaylistIdx() const
{
    const std::vector<PlaylistInfo> playlists = Playlists();
    if (playlists.empty())
        return 0;
    const std::int32_t largest =
        std::max_element(playlists.begin(), playlists.end(),
                         [](const PlaylistInfo& a, const PlaylistInfo& b) { return a.mIdx < b.mIdx; })
            ->mIdx;
    return largest < kLastIdx ? largest + 1 : -1;
}

// Answers the place after the last filled one, or -1 for an unknown playlist or a full one. The
// place is the number of rows left after the trailing ones are cut, so an empty row between filled
// ones still counts and is not reused.
std::int32_t PlaylistComponent::GetNextEntryIndex(std::int32_t playlistIdx) const
{
    const std::vector<PlaylistInfo> playlists = Playlists();
    if (std::none_of(playlists.begin(), playlists.end(),
                     [playlistIdx](const PlaylistInfo& info) { return info.mIdx == playlistIdx; }))
        return -1;
    const std::vector<NumberedText> entries = mController->GetPlaylistPresets(playlistIdx);
    std::size_t count = entries.size();
    // Cuts rows from the end while they are empty or lie beyond place 127. Five rows with the last
    // two empty leave 3, so the next entry goes to place 3.
    while (count > 0 && (entries[count - 1].mText.empty() || entries[count - 1].mIdx > kLastIdx))
        --count;
    return count < static_cast<std::size_t>(kPlaylistPlaces) ? static_cast<std::int32_t>(count) : -1;
}

std::string PlaylistComponent::GetSelectedPlaylistName() const
{
    for (const PlaylistInfo& info : Playlists())
        if (info.mIdx == mSelectedPlaylist)
            return info.mName;
    return {};
}

// Items

void PlaylistComponent::SetItems(const std::vector<std::string>&, bool, bool)
{
    // The labels come from the controller's rows: the names alone can repeat
    // and do not carry the idx.
    const std::vector<PlaylistInfo> playlists = Playlists();
    // The extra one is the add item. With an equal count the buttons are kept, and
    // SetupPlaylistItem below just renames those whose label has changed.
    if (playlists.size() + 1 != mItemCount)
    {
        std::vector<std::string> labels;
        for (const PlaylistInfo& info : playlists)
            labels.push_back(GetItemLabel(info));
        EditableSmartFilledComponent::SetItems(labels, true, false);
        mFilled = false;
    }
    for (std::size_t i = 0; i < playlists.size(); ++i)
        SetupPlaylistItem(i);
    SetupAddItem();
    // Selecting the same idx again puts the toggles, colours and mActiveNames in line with the new
    // labels and keeps mCurrentEntry.
    SelectPlaylist(mSelectedPlaylist);
}

void PlaylistComponent::RebuildItems()
{
    // The names can be left empty because SetItems ignores them and reads the controller's rows.
    SetItems({}, true, false);
}

// Brings one button in line with its row: label, drag behaviour and companions. The index must be
// below both the number of playlists and the number of buttons, as mItems is read without a check.
void PlaylistComponent::SetupPlaylistItem(std::size_t index)
{
    const PlaylistInfo info = GetPlaylistInfo(index);
    EditableButton& item = *mItems[index];
    if (item.IsEditorOpen())
        item.CloseEditor();
    const std::string label = GetItemLabel(info);
    if (mItemNames[index] != label)
    {
        // mMatchingNames holds labels, so the old one is swapped for the new one while mItemNames
        // still has the old text. After RenameItem it could no longer be looked up there.
        mMatchingNames.erase(mItemNames[index]);
        mMatchingNames.insert(label);
        EditableSmartFilledComponent::RenameItem(index, label);
    }
    if (info.mFactory)
    {
        // Factory playlists can be neither dragged, renamed nor deleted from here, so they lose
        // the buttons for it too.
        item.SetDraggable(false);
        item.RemoveCompanions();
    }
    else
    {
        item.SetDraggable(true);
        item.SetDragDescription(kPlaylistDrag);
        item.CreateDeleteButton().AddListener(this);
        item.CreateEditButton().AddListener(this);
    }
    item.repaint();
}

void PlaylistComponent::SetupAddItem()
{
    ResetAddItem();
    if (mItemCount == 0)
        return;
    const std::int32_t next = GetNextPlaylistIdx();
    // The add item is hidden while GetNextPlaylistIdx answers -1, that is once place 127 is taken.
    // The height is updated afterwards because the visible items may have changed.
    mItems[mItemCount - 1]->setVisible(next >= 0 && next <= kLastIdx);
    UpdateHeight();
}

// Makes the playlist with this idx the selected one; an idx that no row has, such as -1, switches
// all playlist buttons off. The entry position belongs to the selected playlist, so it is dropped
// when the idx changes and kept when the same idx is set again.
void PlaylistComponent::SelectPlaylist(std::int32_t idx)
{
    if (idx != mSelectedPlaylist)
        mCurrentEntry = -1;
    mSelectedPlaylist = idx;
    const std::vector<PlaylistInfo> playlists = Playlists();
    mActiveNames.clear();
    // The flag is set while the toggles are changed by code and returns to its former value when
    // the method ends.
    const juce::ScopedValueSetter<bool> updating(mUpdatingItem, true);
    for (std::size_t i = 0; i < mItemCount && i < playlists.size(); ++i)
    {
        EditableButton& item = *mItems[i];
        const bool on = playlists[i].mIdx == idx;
        if (on)
            mActiveNames.insert(mItemNames[i]);
        else if (item.IsEditorOpen())
            item.CloseEditor();
        item.SetToggleState(on);
        item.SetBackgroundColour(on ? item.GetActiveItemColour() : item.GetNormalItemColour());
        if (on)
            item.ResizeChildren();
    }
}

void PlaylistComponent::ClearSelection()
{
    EditableSmartFilledComponent::ClearSelection();
    SetupAddItem();
    SelectPlaylist(-1);
}

void PlaylistComponent::CreateEntry(const std::string& name)
{
    const std::int32_t idx = GetNextPlaylistIdx();
    // No place is left or there is no controller: the add item is put back to its resting state
    // and nothing is stored.
    if (idx < 0 || mController == nullptr)
    {
        SetupAddItem();
        return;
    }
    LogGui(CLog::kNotice, "Add Playlist ", name, " in index ", idx);
    mController->AddOrRenamePlaylist(name, idx, false);
    RebuildItems();
}

void PlaylistComponent::InitAfterAllGUILoaded(DeclarativeUI::SmartComponent* root)
{
    auto* browser =
        mController != nullptr ? dynamic_cast<DeclarativeUI::SmartComponent*>(mController->GetBrowser()) : nullptr;
    mDeleteDialog =
        browser != nullptr ? dynamic_cast<OkCancelDialog*>(browser->GetChild(kDeleteDialogName, true)) : nullptr;
    // Reached also when the controller or its browser is missing, since the dialog is looked up
    // through them. Failing here means a missing dialog shows up at load time rather than at the
    // first deletion.
    if (mDeleteDialog == nullptr)
        throw CException(kMissingDeleteDialog, __FILE__, __LINE__);
    // The dialog is shown only in its own modal window; left showing in the
    // browser it would cover the browser and take its clicks and drops.
    mDeleteDialog->setVisible(false);
    EditableSmartFilledComponent::InitAfterAllGUILoaded(root);
}

void PlaylistComponent::onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event)
{
    if (IsAddItem(component))
    {
        EditableSmartFilledComponent::onSmartComponentClicked(component, event);
        return;
    }
    // Companion buttons are tested before the items, so a click on delete or edit does not change
    // the selection.
    for (std::size_t i = 0; i < mItemCount; ++i)
    {
        EditableButton& item = *mItems[i];
        if (component == item.GetDeleteButton())
        {
            AskDeletePlaylist(GetPlaylistInfo(i).mIdx);
            return;
        }
        if (component == item.GetEditButton())
        {
            item.OpenEditor();
            item.GetEditor().grabKeyboardFocus();
            return;
        }
    }
    const std::int32_t index = FindItem(component);
    if (index < 0)
        return;
    // The toggle state decides, not the click itself: a click that leaves the button off clears
    // the selection with -1. The selection is set before the base class handles the click.
    const bool on = mItems[static_cast<std::size_t>(index)]->GetToggleState();
    SelectPlaylist(on ? GetPlaylistInfo(static_cast<std::size_t>(index)).mIdx : -1);
    EditableSmartFilledComponent::onSmartComponentClicked(component, event);
}

void PlaylistComponent::onSmartComponentTextEditFinished(DeclarativeUI::SmartComponent* component)
{
    if (IsAddItem(component))
    {
        EditableSmartFilledComponent::onSmartComponentTextEditFinished(component);
        return;
    }
    const std::int32_t index = FindItem(component);
    if (index < 0 || mController == nullptr)
        return;
    EditableButton& item = *mItems[static_cast<std::size_t>(index)];
    const PlaylistInfo info = GetPlaylistInfo(static_cast<std::size_t>(index));
    // The editor opens on the whole label; its number is not part of the name.
    std::string text = item.GetText();
    const std::string prefix = LabelPrefix(info);
    // The prefix is removed only if the text still begins with it. For idx 2, "3 - Live" and
    // "Live" both give the name "Live".
    if (text.rfind(prefix, 0) == 0)
        text.erase(0, prefix.size());
    // Factory playlists, empty names and unchanged names are not written to the controller. The
    // button is set up again below in either case, which also closes its editor.
    if (info.mIdx >= 0 && !info.mFactory && !text.empty() && text != info.mName)
    {
        LogGui(CLog::kError, "Update Playlist ", text, " in index ", info.mIdx);
        mController->AddOrRenamePlaylist(text, info.mIdx, false);
    }
    SetupPlaylistItem(static_cast<std::size_t>(index));
    SelectPlaylist(mSelectedPlaylist);
}

// Deletion

void PlaylistComponent::AskDeletePlaylist(std::int32_t idx)
{
    std::string name;
    for (const PlaylistInfo& info : Playlists())
        if (info.mIdx == idx)
            name = info.mName;
    // Deleting a user's playlist is never done without the question.
    if (mDeleteDialog == nullptr)
    {
        LogPreset(CLog::kError, "No delete dialog: playlist ", idx, " kept");
        return;
    }
    mDeleteDialog->SetTitle("Delete Playlist");
    mDeleteDialog->SetText(
        juce::String::fromUTF8(("Are you sure you want to delete the playlist " + name + " ?").c_str()));
    if (!RunDialogConfirmed(*mDeleteDialog))
    {
        LogPreset(CLog::kInfo, "delete playlist action canceled by the user");
        return;
    }
    // The deletion waits for the timer because this runs inside the click callback of a delete
    // button, and deleting rebuilds the items that own those buttons. The callback has returned by
    // the time the timer fires.
    mPendingDeletion = idx;
    startTimer(kTickMs);
}

void PlaylistComponent::RunPendingDeletion()
{
    const std::int32_t idx = mPendingDeletion;
    // Cleared before the work starts, so a later tick cannot delete a second time.
    mPendingDeletion = -1;
    LogGui(CLog::kError, "Delete Playlist ", idx);
    if (mController != nullptr)
        mController->DeletePlaylist(idx);
    RebuildItems();
    // RebuildItems has selected the old idx again, which no longer exists if the selected playlist
    // was the deleted one. In that case the selection is cleared.
    SelectPlaylist(mSelectedPlaylist == idx ? -1 : mSelectedPlaylist);
    mMouseDownVoid();
    mUpdatePresetInfo();
}

void PlaylistComponent::timerCallback()
{
    // Each tick is a single shot: the timer runs on only if the fade below starts it again. A
    // deletion pending during a fade is carried out on the next tick, after that tick's fade step.
    stopTimer();
    if (mFadeCountdown > 0)
    {
        // Both bounds are needed, as the items may have been rebuilt since the targets were
        // marked.
        for (std::size_t i = 0; i < mDropTargets.size() && i < mItemCount; ++i)
            if (mDropTargets[i])
            {
                const juce::Colour active = mItems[i]->GetActiveItemColour();
                // The countdown runs from 10 to 1, so the alpha falls from 1.0 to 0.1 of the
                // active colour's own. The tenth tick then restores the normal backgrounds.
                mItems[i]->SetBackgroundColour(
                    active.withAlpha(active.getFloatAlpha() * static_cast<float>(mFadeCountdown) * 0.1f));
            }
        repaint();
        if (--mFadeCountdown > 0)
            startTimer(kTickMs);
        else
            RestoreItemBackgrounds();
    }
    if (mPendingDeletion != -1)
        RunPendingDeletion();
}

// Drag and drop

void PlaylistComponent::MarkDropTargets(std::int32_t count)
{
    const std::vector<PlaylistInfo> playlists = Playlists();
    mDropTargets.assign(mItemCount, false);
    for (std::size_t i = 0; i < mItemCount && i < playlists.size(); ++i)
    {
        const std::int32_t next = GetNextEntryIndex(playlists[i].mIdx);
        mDropTargets[i] = !playlists[i].mFactory && next >= 0 && count + next < kPlaylistPlaces;
    }
}

void PlaylistComponent::StartDraggingPresets(std::int32_t count)
{
    MarkDropTargets(count);
    mFadeCountdown = kFadeSteps;
    startTimer(kFirstFadeTickMs);
}

void PlaylistComponent::RestoreItemBackgrounds()
{
    for (std::size_t i = 0; i < mItemCount; ++i)
    {
        EditableButton& item = *mItems[i];
        // Rebuilds the colour from the toggle state, so it undoes both fade and hover colours
        // without any saved colour.
        item.SetBackgroundColour(item.GetToggleState() ? item.GetActiveItemColour() : item.GetNormalItemColour());
        item.repaint();
    }
}

// Only the height of the position matters; x is ignored. Hidden items are skipped, and the answer
// may be the add item, so callers compare it with the number of playlists.
std::int32_t PlaylistComponent::GetItemIndexAt(juce::Point<int> position) const
{
    for (std::size_t i = 0; i < mItemCount; ++i)
    {
        const EditableButton& item = *mItems[i];
        const int y = position.y - item.getY();
        if (item.isVisible() && y >= 0 && y < item.getHeight())
            return static_cast<std::int32_t>(i);
    }
    return -1;
}

// Answers a free idx between the playlist under the pointer and the one before it, or -1. The
// first item has no predecessor and gives none. With neighbours at 2 and 5 and a 30 pixel item,
// offsets 0 to 9 give 3 and offset 10 gives -1; neighbours at 2 and 3 leave no gap.
std::int32_t PlaylistComponent::GetDropIdx(juce::Point<int> position) const
{
    const std::int32_t index = GetItemIndexAt(position);
    const std::vector<PlaylistInfo> playlists = Playlists();
    if (index <= 0 || static_cast<std::size_t>(index) >= playlists.size())
        return -1;
    const EditableButton& item = *mItems[static_cast<std::size_t>(index)];
    const std::int32_t previous = playlists[static_cast<std::size_t>(index) - 1].mIdx;
    const std::int32_t current = playlists[static_cast<std::size_t>(index)].mIdx;
    const bool upperThird = position.y - item.getY() < item.getHeight() / 3;
    return upperThird && previous + 1 < current ? previous + 1 : -1;
}

bool PlaylistComponent::isInterestedInDragSource(const SourceDetails& details)
{
    const juce::String description = details.description.toString();
    return description == kPresetDrag || description == kPlaylistDrag;
}

void PlaylistComponent::itemDragMove(const SourceDetails& details)
{
    const juce::String description = details.description.toString();
    if (description == kPresetDrag)
        HighlightDropTargets(details);
    else if (description == kPlaylistDrag)
        ShowDropLine(details);
}

void PlaylistComponent::itemDragExit(const SourceDetails&)
{
    RestoreItemBackgrounds();
    mDropLine.setVisible(false);
    repaint();
}

void PlaylistComponent::itemDropped(const SourceDetails& details)
{
    const juce::String description = details.description.toString();
    if (description == kPresetDrag)
        DropPresets(details);
    else if (description == kPlaylistDrag)
        DropPlaylist(details);
    else
        return;
    mUpdatePresetInfo();
}

void PlaylistComponent::HighlightDropTargets(const SourceDetails& details)
{
    const auto* source = dynamic_cast<const IResultRowsDragSource*>(details.sourceComponent.get());
    if (source == nullptr)
        return;
    MarkDropTargets(static_cast<std::int32_t>(source->GetDraggedRows().size()));
    const std::int32_t under = GetItemIndexAt(details.localPosition);
    // The old colours come back first, so at most the item now under the pointer shows the hover
    // colour.
    RestoreItemBackgrounds();
    if (under >= 0 && static_cast<std::size_t>(under) < mDropTargets.size() &&
        mDropTargets[static_cast<std::size_t>(under)])
        mItems[static_cast<std::size_t>(under)]->SetBackgroundColour(
            mItems[static_cast<std::size_t>(under)]->GetHoverItemColour());
    repaint();
}

void PlaylistComponent::ShowDropLine(const SourceDetails& details)
{
    const std::int32_t drop = GetDropIdx(details.localPosition);
    if (drop == -1)
        mDropLine.setVisible(false);
    else
    {
        // With the item's top at 60 the line covers 58 to 62, centred on the edge where the
        // playlist would be inserted.
        const int top = GetItemY(GetItemIndexAt(details.localPosition)) - kDropLineLift;
        mDropLine.setBounds(0, top, getWidth(), kDropLineHeight);
        mDropLine.SetBackgroundColour(mAttribute.mActiveItemColour);
        mDropLine.setVisible(true);
        mDropLine.toFront(false);
    }
    repaint();
}

void PlaylistComponent::DropPresets(const SourceDetails& details)
{
    const std::int32_t under = GetItemIndexAt(details.localPosition);
    const std::vector<PlaylistInfo> playlists = Playlists();
    if (under < 0 || static_cast<std::size_t>(under) >= playlists.size())
        return;
    const PlaylistInfo& target = playlists[static_cast<std::size_t>(under)];
    if (target.mFactory)
    {
        LogPreset(CLog::kWarning, "Cannot add preset on factory playlist ", target.mName);
        return;
    }
    const auto* source = dynamic_cast<const IResultRowsDragSource*>(details.sourceComponent.get());
    if (source == nullptr)
        return;
    for (const std::int32_t row : source->GetDraggedRows())
    {
        // Fetched for each row, so no reference to the results is held across the write at the end
        // of the loop.
        const std::vector<PresetResult>& results = mController->GetResults();
        if (row < 0 || static_cast<std::size_t>(row) >= results.size())
            continue;
        const PresetDataId id = results[static_cast<std::size_t>(row)].GetPresetDataId();
        if (id.mName.empty() || id.mPack.empty())
            continue;
        // Asked again for each row because every entry added moves the end. Three presets dropped
        // on a playlist whose next place is 126 take 126 and 127; the third gets -1, is logged and
        // skipped.
        const std::int32_t next = GetNextEntryIndex(target.mIdx);
        if (next < 0 || next >= kPlaylistPlaces)
        {
            LogPreset(CLog::kWarning, "Cannot add preset idx ", next, " on playlist ", target.mIdx);
            continue;
        }
        LogPreset(CLog::kNotice, "Add preset ", id.ToString(), " on playlist ", target.mIdx,
                  " at the end - idx:", next);
        mController->SetPlaylistEntry(mController->GetPresetFilePath(id), target.mIdx, next);
    }
    repaint();
}

void PlaylistComponent::DropPlaylist(const SourceDetails& details)
{
    // Hidden here as well as in itemDragExit, since JUCE may not report an exit after a drop.
    mDropLine.setVisible(false);
    const std::int32_t dragged =
        FindItem(dynamic_cast<const DeclarativeUI::SmartComponent*>(details.sourceComponent.get()));
    // A source that is not one of the items gives the default info, whose idx of -1 stops the move
    // below.
    const PlaylistInfo info = dragged >= 0 ? GetPlaylistInfo(static_cast<std::size_t>(dragged)) : PlaylistInfo{};
    const std::int32_t drop = GetDropIdx(details.localPosition);
    if (info.mIdx >= 0 && !info.mFactory && drop != -1)
    {
        // The selection follows a moved playlist: if 5 is selected and goes to 2, then 2 is
        // selected. This is worked out before RebuildItems, which selects the old idx again.
        const std::int32_t selected = mSelectedPlaylist == info.mIdx ? drop : mSelectedPlaylist;
        mController->MovePlaylist(info.mName, info.mIdx, drop);
        RebuildItems();
        SelectPlaylist(selected);
        mMouseDownVoid();
    }
    repaint();
}

// Studio view

void PlaylistComponent::SetStudioView(std::int32_t value)
{
    mStudioInstrument = 0;
    mStudioView = value > 0;
    // Studio view selects the playlist whose idx is 0, which need not exist; leaving the view
    // clears the selection.
    SelectPlaylist(mStudioView ? 0 : -1);
    // SelectPlaylist keeps the entry when the idx stays the same, so it is reset here too.
    mCurrentEntry = -1;
    mMouseDownVoid();
}

void PlaylistComponent::StudioViewSwitchInstrument(std::int32_t id)
{
    // Any id but 0 switches studio view on by itself. An id of 0 is taken only while the view is
    // already on.
    if (id != 0)
        mStudioView = true;
    if (!mStudioView)
        return;
    mStudioInstrument = id;
    mCurrentEntry = 0;
    mMouseDownVoid();
    mStudioViewSwitchInstrument();
}

void PlaylistComponent::NextStudioInstrument()
{
    // At most one round: the id 0 is never a product, so the walk ends.
    std::int32_t id = mStudioInstrument;
    for (std::int32_t step = 0; step < kStudioInstruments; ++step)
    {
        // Wraps from 19 to 0, so a start at 18 tries 19, 0, 1 and so on. If no id is a product, 20
        // steps lead back to the start.
        id = (id + 1) % kStudioInstruments;
        if (IsInstrumentProduct(id))
            break;
    }
    mStudioInstrument = id;
    mStudioViewSwitchInstrumentId(id);
}

// Both arguments are ignored: the list depends on the current instrument alone. The order by idx
// matches the order in which labels are numbered.
std::string PlaylistComponent::GetItemsQuery(const std::string&, const std::string&) const
{
    return "SELECT DISTINCT Playlists.name FROM Playlists WHERE instrument_id = " +
           std::to_string(GetCurrentInstrumentId()) + " ORDER BY idx ASC";
}
} // namespace Quindel::JuceQuindelLib
