/*
 * Shows the information of the presets selected in the browser and carries edits, favourite clicks
 * and deletions back to the database. A selection signal leads through ShowSelection and ShowKeys
 * to mShown, the merged values that fill the editors; an edit is read from the editors, compared
 * with mShown and written for its keys. UpdateEditMode derives the enabled state and button texts
 * from the mode flags, so it runs after they change. The child pointers are set in
 * UpdateAfterChildrenLoading, the browser and the dialog later in InitAfterAllGUILoaded, and
 * several methods return early while these are null.
 */
#include "PresetBrowser/PresetInfoViewer.h"

#include "Log/CLog.h"
#include "Preset/PresetProducts.h"
#include "PresetBrowser/Components/BrowserCombobox.h"
#include "PresetBrowser/Components/BrowserControllerAccess.h"
#include "PresetBrowser/Components/SmartFilledComponent.h"
#include "PresetBrowser/IResultsPanel.h"
#include "PresetBrowser/PresetBrowserController.h"
#include "PresetBrowser/PresetEditRequest.h"
#include "dialogs/DialogRunner.h"
#include "dialogs/OkCancelDialog.h"
#include "widgets/buttons/Button.h"
#include "widgets/text/PresetNameCharacters.h"
#include "widgets/text/TextBox.h"

#include <initializer_list>
#include <stdexcept>

namespace Quindel::JuceQuindelLib
{
using namespace DeclarativeUI;

namespace
{
constexpr const char* kBrowserName = "Smart_preset_browser";
constexpr const char* kConfirmDialog = "confirm delete preset dialog";
constexpr const char* kCharacteristicsList = "preset_viewer_characteristics";
constexpr const char* kCommentsEditor = "Preset Comments Editor";
constexpr const char* kNameEditor = "Preset Name Editor";
constexpr const char* kSoundDesignerEditor = "Preset Sound Designer Editor";
constexpr const char* kInstrumentEditor = "Preset Instrument Editor";
constexpr const char* kTypeSelector = "Preset Type Selector";
constexpr const char* kPackSelector = "Preset Pack Selector";
constexpr const char* kFavouriteSelector = "Preset Favorite Selector";
constexpr const char* kEditButton = "edit save preset view button";
constexpr const char* kDeleteButton = "delete cancel preset button";
constexpr const char* kPlaylistsViewer = "Playlists Viewer";
constexpr const char* kNewMulti = "New Multi";
constexpr const char* kAddItem = " + ";
constexpr const char* kOverwriteText = "You are trying to update to an existing preset.\nOperation not permitted.";

// Throws both for an absent child and for one of another class, since the cast gives null in
// either case; callers can use the result unchecked.
template <typename Child>
Child* RequireChild(SmartComponent& parent, const std::string& name, const std::string& error)
{
    auto* child = dynamic_cast<Child*>(parent.GetChild(name, true));
    if (child == nullptr)
        throw std::runtime_error(error);
    return child;
}

void LogMissingOptional(const char* name)
{
    CSingleton<CLog>::GetInstance()->LogError("notice", "Mandatory component ", name, " not found");
}

// The common value of the texts, or kMultipleSelection when they differ.
void Merge(std::string& into, const std::string& value, bool first)
{
    // The first value is copied without a comparison, because the empty start text would otherwise
    // count as a difference. The values A, A, B give A, A and then the marker; a further A differs
    // from the marker, so the marker stays.
    if (first)
        into = value;
    else if (into != value)
        into = kMultipleSelection;
}

void SetButtonShown(Button* button, bool shown)
{
    button->setEnabled(shown);
    button->setVisible(shown);
}
} // namespace

// Needs a preset manager that is not null, as it is dereferenced for the controller. The
// constructor only registers listeners, signals and slots; the child pointers are not yet set.
PresetInfoViewer::PresetInfoViewer(const std::string& name, IPresetManager* presetManager)
    : SmartComponent(name), ISmartComponentListener(name + "_Listener"), mPresetManager(presetManager),
      mController(&GetPresetBrowserController(*presetManager))
{
    ReadCharacteristicKeys();
    mPresetManager->AddListener(this);
    RegisterSignal("SaveAs", kSignalVoid, &mSaveAs);
    RegisterSlot("component-event", kSignalStringInt,
                 Slot<void(const std::string&, int)>(
                     [this](const std::string&, int)
                     {
                         // Cleared first, since a set flag would keep UpdatePresetInfo from
                         // refreshing the newly selected presets.
                         mNewMultiShown = false;
                         UpdateEditMode();
                         ShowSelection();
                     }));
    RegisterSlot("UpdatePresetInfo", kSignalVoid,
                 Slot<void()>(
                     [this]
                     {
                         // The New Multi display has no keys, so a refresh would read no preset
                         // and blank the editors.
                         if (!mNewMultiShown)
                             RefreshShown();
                     }));
    RegisterSlot("switch-edit-mode", kSignalInt, Slot<void(int)>([this](int value) { SwitchEditMode(value); }));
    RegisterSlot("delete-preset", kSignalInt, Slot<void(int)>([this](int value) { DeletePresets(value); }));
}

PresetInfoViewer::~PresetInfoViewer()
{
    // Pairs with AddListener in the constructor; without it the manager would keep a pointer to a
    // destroyed viewer.
    mPresetManager->RemoveListener(this);
    // The children outlive this part of the viewer and tell their listeners
    // when they go.
    for (DeclarativeUI::SmartComponent* child : std::initializer_list<DeclarativeUI::SmartComponent*>{
             mCharacteristics, mCommentsEditor, mNameEditor, mSoundDesignerEditor, mInstrumentEditor, mTypeSelector,
             mPackSelector, mFavouriteSelector})
        if (child != nullptr)
            child->RemoveListener(this);
}

std::unique_ptr<PresetInfoViewer> PresetInfoViewer::Create(const Ground::XmlNode&, const std::string& name,
                                                           IPresetManager* presetManager, const UIBuildContext&)
{
    GetBrowserController(presetManager);
    return std::make_unique<PresetInfoViewer>(name, presetManager);
}

PresetBrowserController& PresetInfoViewer::Controller() const
{
    return *mController;
}

void PresetInfoViewer::ReadCharacteristicKeys()
{
    // The map is emptied first so that names no longer in the table do not survive a second read.
    mCharacteristicKeys.clear();
    Controller().GetPresetDatabase().GetDatabase().QueryMap("SELECT name, key_id FROM Characteristics",
                                                            mCharacteristicKeys);
}

TextBox* PresetInfoViewer::AttachTextBox(const std::string& name, int maximumLength)
{
    auto* box = RequireChild<TextBox>(*this, name, "Mandatory component " + name + " not found");
    // A child that gets the viewer as listener must also stand in the destructor's list, where the
    // registration is taken back.
    box->AddListener(this);
    // Editors start disabled; UpdateEditMode enables them for an edit.
    box->setEnabled(false);
    box->SetInputRestrictions(maximumLength, kPresetNameCharacters);
    return box;
}

BrowserCombobox* PresetInfoViewer::AttachComboBox(const std::string& name, int maximumLength)
{
    auto* combo = RequireChild<BrowserCombobox>(*this, name, "Mandatory component " + name + " not found");
    combo->AddListener(this);
    combo->setEnabled(false);
    // A combo box may have no text box, in which case there is no typing to restrict.
    if (combo->GetTextBox() != nullptr)
        combo->GetTextBox()->SetInputRestrictions(maximumLength, kPresetNameCharacters);
    return combo;
}

void PresetInfoViewer::UpdateAfterChildrenLoading()
{
    SmartComponent::UpdateAfterChildrenLoading();
    mCharacteristics = RequireChild<SmartFilledComponent>(
        *this, kCharacteristicsList,
        "Mandatory component preset_viewer_characteristics for the characteristics not found");
    mCommentsEditor = AttachTextBox(kCommentsEditor, kCommentsLimit);
    mNameEditor = AttachTextBox(kNameEditor, kNameLimit);
    mSoundDesignerEditor = AttachTextBox(kSoundDesignerEditor, kNameLimit);
    // Tested before the call because AttachTextBox throws for an absent child, while this editor
    // may be absent. Its pointer is then null, and users of mInstrumentEditor have to check it.
    if (dynamic_cast<TextBox*>(GetChild(kInstrumentEditor, true)) != nullptr)
        mInstrumentEditor = AttachTextBox(kInstrumentEditor, kNameLimit);
    else
        LogMissingOptional(kInstrumentEditor);
    mTypeSelector = AttachComboBox(kTypeSelector, kSelectorEntries);
    mPackSelector = AttachComboBox(kPackSelector, kSelectorEntries);
    mFavouriteSelector = RequireChild<Button>(
        *this, kFavouriteSelector, "Mandatory component Preset Favorite Selector for the favorite button not found");
    // Unlike the editors, the favourite button works outside edit mode, as a click on it is stored
    // at once.
    mFavouriteSelector->setEnabled(true);
    mFavouriteSelector->AddListener(this);
    mEditButton =
        RequireChild<Button>(*this, kEditButton, "Mandatory component edit save preset view button not found");
    mDeleteButton =
        RequireChild<Button>(*this, kDeleteButton, "Mandatory component delete cancel preset button not found");
    mCharacteristics->setEnabled(false);
    mCharacteristics->AddListener(this);
    // The playlist view is optional as well: its absence is logged, and ShowPresetInfo then skips
    // the playlist query.
    mPlaylists = dynamic_cast<SmartFilledComponent*>(GetChild(kPlaylistsViewer, true));
    if (mPlaylists != nullptr)
        mPlaylists->setEnabled(false);
    else
        LogMissingOptional(kPlaylistsViewer);
}

void PresetInfoViewer::InitAfterAllGUILoaded(SmartComponent* root)
{
    mBrowser = dynamic_cast<IResultsPanel*>(root != nullptr ? root->GetChild(kBrowserName, true) : nullptr);
    // A null root also ends here, so the lookup of the dialog below can use root unchecked.
    if (mBrowser == nullptr)
        throw std::runtime_error("Mandatory component preset browser not found");
    mConfirmDialog = dynamic_cast<OkCancelDialog*>(root->GetChild(kConfirmDialog, true));
    if (mConfirmDialog == nullptr)
        throw std::runtime_error("Mandatory component confirm delete preset dialog not found");
    ReadCharacteristicKeys();
}

void PresetInfoViewer::InitAsynchronouslyAtTheEnd()
{
    // The selection goes first, so that a New Multi that is current in the manager replaces it in
    // the editors.
    ShowSelection();
    OnPresetChanged();
}

void PresetInfoViewer::OnPresetChanged()
{
    // Other presets are not shown from here; they reach the viewer through the selection signal.
    const PresetDataId& current = mPresetManager->GetCurrentPresetData().mId;
    if (current.mName == kNewMulti && current.mInstrumentId == kMultiInstrument)
        ShowNewMulti();
}

void PresetInfoViewer::ShowNewMulti()
{
    // Set even when the components are not attached yet, so the refresh slot already holds back.
    mNewMultiShown = true;
    if (!Controller().AreComponentsAttached())
        return;
    mEditMode = false;
    const PresetData& current = mPresetManager->GetCurrentPresetData();
    // mKeys stays empty because this multi is not read from a database row. ApplyEdit and the
    // favourite click return on empty keys, so neither writes anything for it.
    PresetInformation information;
    information.mName = kNewMulti;
    information.mTypeName = current.mId.mType;
    information.mTypeKey = Controller().GetTypeKeyText(current.mId.mType);
    information.mPackName = current.mId.mPack;
    information.mPackKey = Controller().GetPackKeyText(current.mId.mPack);
    information.mInstrumentName = std::to_string(current.mId.mInstrumentId);
    information.mComment = current.mId.mComment;
    mShown = information;
    ShowPresetInfo(mShown);
    UpdateEditMode();
}

void PresetInfoViewer::ShowSelection()
{
    if (mBrowser != nullptr)
        ShowKeys(mBrowser->GetSelectedPresetKeys(), mBrowser->HasMultipleSelection());
}

void PresetInfoViewer::RefreshShown()
{
    std::vector<std::int32_t> keys;
    // The key texts were made with std::to_string in ReadPresetInformation, so std::stoi can read
    // each of them back.
    for (const std::string& key : mShown.mKeys)
        keys.push_back(std::stoi(key));
    // Multiple selection is derived from the keys here: one key gives false, two give true.
    ShowKeys(keys, keys.size() > 1);
}

// Merges the presets into one record, field by field: a field keeps its value where all presets
// agree and holds kMultipleSelection where they differ. Two presets of the same pack with
// different names give the pack name and the marker as name.
PresetInformation PresetInfoViewer::ReadPresetInformation(const std::vector<std::int32_t>& keys)
{
    PresetInformation information;
    bool first = true;
    for (const std::int32_t key : keys)
    {
        const std::string keyText = std::to_string(key);
        const PresetDataId id = Controller().GetPresetById(static_cast<std::uint32_t>(key));
        // An empty name is taken as no such preset. Its key is left out, so mKeys can be shorter
        // than the given list, and first stays set for the next preset that is found.
        if (id.mName.empty())
            continue;
        information.mKeys.push_back(keyText);
        Merge(information.mName, id.mName, first);
        Merge(information.mComment, id.mComment, first);
        Merge(information.mPackName, id.mPack, first);
        Merge(information.mInstrumentName, Controller().GetInstrumentName(static_cast<std::uint32_t>(id.mInstrumentId)),
              first);
        Merge(information.mSoundDesigner, id.mSoundDesigner, first);
        Merge(information.mTypeName, id.mType, first);
        Merge(information.mFavourite, id.mIsFavourite ? "1" : "0", first);
        Merge(information.mFilePath, Controller().GetFilePathById(keyText), first);
        // One factory preset is enough to mark the whole selection, which CanEdit then relies on.
        information.mHasFactoryPreset = information.mHasFactoryPreset || id.mIsFactory;
        first = false;
    }
    // Packs that differ have no common key, so the key text stays empty instead of looking up the
    // marker as if it were a pack name.
    information.mPackKey = information.mPackName == kMultipleSelection
                               ? std::string()
                               : Controller().GetPackKeyText(information.mPackName);
    information.mTypeKey = information.mTypeName == kMultipleSelection
                               ? std::string()
                               : Controller().GetTypeKeyText(information.mTypeName);
    return information;
}

void PresetInfoViewer::ShowKeys(const std::vector<std::int32_t>& keys, bool multipleSelection)
{
    if (mEditButton == nullptr || mDeleteButton == nullptr)
        return;
    // Showing other presets ends an edit without saving it.
    mEditMode = false;
    mEditButton->SetToggleState(false);
    // Has to be set before ShowPresetInfo, which passes it on to the playlist and characteristics
    // lists.
    mMultipleSelection = multipleSelection;
    mShown = ReadPresetInformation(keys);
    ShowPresetInfo(mShown);
    UpdateEditMode();
}

void PresetInfoViewer::ShowPresetInfo(const PresetInformation& information)
{
    // Null until the children are loaded; the other mandatory editors are then used unchecked.
    if (mNameEditor == nullptr)
        return;
    mNameEditor->SetText(information.mName);
    mSoundDesignerEditor->SetText(information.mSoundDesigner);
    if (mInstrumentEditor != nullptr)
        mInstrumentEditor->SetText(information.mInstrumentName);
    mCommentsEditor->SetText(information.mComment);
    if (mPlaylists != nullptr)
    {
        std::vector<std::string> names;
        // An empty path or the marker names no single file, so the playlist view is emptied
        // instead. Playlist numbers are stored from 0 and shown from 1: mIdx 0 with the text Live
        // becomes "1 - Live".
        if (!information.mFilePath.empty() && information.mFilePath != kMultipleSelection)
            for (const NumberedText& playlist : Controller().GetPlaylistsOfPreset(information.mFilePath))
                names.push_back(std::to_string(playlist.mIdx + 1) + " - " + playlist.mText);
        mPlaylists->SetItems(names, false, mMultipleSelection);
    }
    // In edit mode the list holds every characteristic to choose from, so it must not be cut down
    // to those of the presets.
    if (!mEditMode)
        ShowPresetCharacteristics(true);
    mTypeSelector->SetText(information.mTypeName);
    mPackSelector->SetText(information.mPackName);
    // The marker is not "1", so a selection with mixed favourites shows the button as off.
    mFavouriteSelector->SetToggleState(information.mFavourite == "1");
}

// With three presets selected, one of them a factory preset, none can be edited or deleted unless
// the controller allows editing factory presets.
bool PresetInfoViewer::CanEdit() const
{
    return Controller().AreFactoryPresetsEditable() || !mShown.mHasFactoryPreset;
}

void PresetInfoViewer::UpdateEditMode()
{
    if (mNameEditor == nullptr)
        return;
    if (mEditMode)
    {
        // The name can be typed only for a single preset, since one text would otherwise become
        // the name of several.
        mNameEditor->setEnabled(mShown.mKeys.size() == 1);
        for (Component* editor : std::initializer_list<Component*>{mCommentsEditor, mSoundDesignerEditor, mTypeSelector,
                                                                   mPackSelector, mCharacteristics})
            editor->setEnabled(true);
        // The full list is loaded before the active names are set, because those names refer to
        // items that have to be in the list.
        LoadAllCharacteristics();
        mCharacteristics->SetActiveNames(QueryCharacteristics());
        mDeleteButton->SetText("Cancel");
        SetButtonShown(mDeleteButton, true);
        mEditButton->SetText("Save");
        SetButtonShown(mEditButton, true);
        mFavouriteSelector->setEnabled(true);
        return;
    }
    for (Component* editor : std::initializer_list<Component*>{mNameEditor, mCommentsEditor, mSoundDesignerEditor,
                                                               mTypeSelector, mPackSelector, mCharacteristics})
        editor->setEnabled(false);
    // Replaces the full list of edit mode by the characteristics the presets have.
    ShowPresetCharacteristics(true);
    mDeleteButton->SetText("Delete");
    // A field edit is separate from edit mode: the editors stay disabled here, but the button
    // reads Save, and the favourite and delete buttons are out of use.
    mEditButton->SetText(mFieldEdit ? "Save" : "Edit");
    mFavouriteSelector->setEnabled(!mFieldEdit);
    const bool editable = CanEdit();
    SetButtonShown(mEditButton, editable);
    SetButtonShown(mDeleteButton, editable && !mFieldEdit);
}

// For presets that can be edited, true flips the mode rather than switching it on, so a second
// call with true leaves it again. Nothing is saved here; saving is done by SwitchEditMode.
void PresetInfoViewer::ToggleEditMode(bool on)
{
    if (!on)
        mEditMode = false;
    else if (CanEdit())
        mEditMode = !mEditMode;
    UpdateEditMode();
}

void PresetInfoViewer::SwitchEditMode(int value)
{
    // A New Multi or a field edit is saved through the SaveAs signal, whatever the value, and the
    // edit mode is left alone.
    if (mNewMultiShown || mFieldEdit)
    {
        mSaveAs();
        return;
    }
    if (value == 0)
        return;
    if (mEditMode)
    {
        // The editors are read before UpdateEditMode runs, which would reload the characteristics
        // and lose the choice made in the list.
        ApplyEdit();
        mEditMode = false;
    }
    else if (CanEdit())
        mEditMode = true;
    UpdateEditMode();
}

void PresetInfoViewer::ApplyEdit()
{
    PresetBrowserController& controller = Controller();
    if (!controller.AreComponentsAttached() || mShown.mKeys.empty())
        return;
    const std::string typedName = mNameEditor->GetText();
    PresetDataId target;
    // The reserved name is not accepted for a stored preset, because OnPresetChanged tells a New
    // Multi by it; the shown name is kept instead.
    target.mName = typedName == kNewMulti ? mShown.mName : typedName;
    target.mPack = mPackSelector->GetText();
    target.mInstrumentId = GetInstrumentIdFromDisplayName(mInstrumentEditor != nullptr ? mInstrumentEditor->GetText()
                                                                                       : mShown.mInstrumentName);
    // An edit never takes the name and bank of another preset: its file
    // would be overwritten. Refused before anything is written.
    const bool ownIdentity =
        mShown.mKeys.size() == 1 && target.mName == mShown.mName && target.mPack == mShown.mPackName;
    // The marker as name means each preset keeps its own, so there is no single target to look
    // for.
    if (!ownIdentity && target.mName != kMultipleSelection && mPresetManager->PresetExists(target))
    {
        RefuseOverwrite(target);
        return;
    }
    // Done before the key lookups below, which ask for the keys of the same pack and type texts.
    controller.AddNamedValue(*mPackSelector, "Packs");
    controller.AddNamedValue(*mTypeSelector, "Types");
    PresetEditRequest request;
    request.mName = target.mName;
    request.mComment = mCommentsEditor->GetText();
    request.mTypeName = mTypeSelector->GetText();
    request.mTypeKey = controller.GetTypeKeyText(request.mTypeName);
    request.mPackName = mPackSelector->GetText();
    request.mPackKey = controller.GetPackKeyText(request.mPackName);
    request.mFavourite = mFavouriteSelector->GetToggleState() ? "1" : "0";
    request.mSoundDesigner = mSoundDesignerEditor->GetText();
    // The characteristics of a single preset are added and linked inside
    // the edit's transaction, with its other rows.
    const bool single = !mCharacteristics->IsFilled();
    // Left empty for the other case; the flag passed to EditPresets tells the two apart.
    if (single)
        request.mCharacteristics = mCharacteristics->GetActiveNames();
    if (controller.EditPresets(request, mShown.mKeys, single) == 0)
    {
        // Nothing was written: the editors show the stored values again.
        ShowPresetInfo(mShown);
        return;
    }
    // Without one common name there is no preset to announce, so only the result list is updated.
    if (request.mName == kMultipleSelection)
    {
        if (mBrowser != nullptr)
            mBrowser->UpdateResults(true);
    }
    else
    {
        // The flag is up only while the signal's receivers run and is down again before the
        // manager notifies its listeners.
        mPresetManager->SetInfoEditInProgress(true);
        mComponentChanged(request.mName);
        mPresetManager->SetInfoEditInProgress(false);
        mPresetManager->NotifyPresetChanged();
    }
    // Reads the presets again by key, so the editors show what was stored and mShown is the base
    // for the next edit.
    RefreshShown();
}

void PresetInfoViewer::RefuseOverwrite(const PresetDataId& target)
{
    if (mConfirmDialog != nullptr)
    {
        mConfirmDialog->SetTitle("Overwriting");
        mConfirmDialog->SetText(kOverwriteText, -1);
        // The dialog is shared with ConfirmDeletion, so both set its title, text and button states
        // each time instead of relying on what the last use left.
        mConfirmDialog->SetOkButtonEnabled(true);
        mConfirmDialog->SetFirstButtonVisible(false);
        // The answer is not used, as the dialog only informs; the edit is already refused.
        RunDialog(*mConfirmDialog);
    }
    CSingleton<CLog>::GetInstance()->LogWarning("preset", "Edit refused: another preset is called ", target.ToString());
    // Puts the stored values back in place of the typed ones.
    ShowPresetInfo(mShown);
}

std::vector<std::string> PresetInfoViewer::QueryCharacteristics()
{
    std::vector<std::string> names;
    // No keys mean no names, without a query.
    if (mShown.mKeys.empty())
        return names;
    std::string keys;
    // Joins the keys for the IN list: 12 and 15 give "12, 15". They need no quotes, since they are
    // decimal texts made from integers.
    for (const std::string& key : mShown.mKeys)
        keys += (keys.empty() ? "" : ", ") + key;
    // The result is the union over the presets: a characteristic linked to just one of them is
    // listed too, and DISTINCT keeps one linked to several from appearing twice.
    Controller().GetPresetDatabase().GetDatabase().QueryList(
        "SELECT DISTINCT c.name FROM Characteristics c INNER JOIN Preset_Characteristics pc ON "
        "pc.characteristic_key = c.key_id WHERE pc.preset_key IN (" +
            keys + ") ORDER BY c.name ASC",
        names);
    return names;
}

void PresetInfoViewer::LoadAllCharacteristics()
{
    std::vector<std::string> names;
    Controller().GetPresetDatabase().GetDatabase().QueryList(
        "SELECT name FROM Characteristics ORDER BY LOWER(name) ASC", names);
    // Added after the sorted names, so the entry for a new characteristic stays last.
    names.push_back(kAddItem);
    mCharacteristics->SetItems(names, true, mMultipleSelection);
}

void PresetInfoViewer::ShowPresetCharacteristics(bool reload)
{
    const std::vector<std::string> names = QueryCharacteristics();
    // The items go in before the active names; after a reload both are the same list, so each item
    // shown is active.
    if (reload)
        mCharacteristics->SetItems(names, true, mMultipleSelection);
    mCharacteristics->SetActiveNames(names);
}

void PresetInfoViewer::onSmartComponentClicked(SmartComponent* component, const juce::MouseEvent&)
{
    if (component != mFavouriteSelector || mShown.mKeys.empty())
        return;
    // Written at once for every shown preset, in edit mode too, so Cancel does not take it back.
    Controller().SetPresetsColumn(mShown.mKeys, "favorite", mFavouriteSelector->GetToggleState() ? "1" : "0");
}

void PresetInfoViewer::onSmartComponentDoubleClicked(SmartComponent* component, const juce::MouseEvent&)
{
    // A field edit that is on is not switched off by another double click, so the flip below only
    // ever turns it on.
    if (component == mFavouriteSelector || mFieldEdit)
        return;
    if (!mShown.mHasFactoryPreset || Controller().AreFactoryPresetsEditable())
        mFieldEdit = !mFieldEdit;
    UpdateEditMode();
    // Focus is asked for after UpdateEditMode, which changes the enabled state of the editors.
    if (component != nullptr && component->getWantsKeyboardFocus())
        component->grabKeyboardFocus();
    // Factory presets that cannot be edited stay unchanged; the SaveAs signal is sent instead,
    // unless the selection has no common name.
    if (mShown.mHasFactoryPreset && !Controller().AreFactoryPresetsEditable() && mShown.mName != kMultipleSelection)
        mSaveAs();
}

bool PresetInfoViewer::ConfirmDeletion()
{
    const std::size_t count = mShown.mKeys.size();
    const bool allowed = CanEdit();
    std::string text;
    // The permission is checked before the count, and a refusal still opens the dialog, as a
    // message with the OK button disabled. Only an allowed but empty selection returns without a
    // dialog.
    if (!allowed)
        text = "You are not allowed to delete the selected presets";
    else if (count == 0)
        return false;
    else
        text = "Are you sure you want to delete " + std::to_string(count) + (count == 1 ? " preset ?" : " presets ?");
    mConfirmDialog->SetTitle("Delete Presets");
    mConfirmDialog->SetText(juce::String(text));
    mConfirmDialog->SetFirstButtonVisible(true);
    mConfirmDialog->SetOkButtonEnabled(allowed);
    // Permission is part of the result, so closing the refusal message can never count as a
    // confirmation.
    return RunDialogConfirmed(*mConfirmDialog) && allowed;
}

void PresetInfoViewer::DeletePresets(int value)
{
    PresetBrowserController& controller = Controller();
    if (!controller.AreComponentsAttached())
        return;
    // In edit mode this button reads Cancel, so the press drops the edit, whatever the value. The
    // stored texts are restored while mEditMode is still set, which leaves the characteristics
    // list alone; UpdateEditMode then reloads it.
    if (mEditMode)
    {
        ShowPresetInfo(mShown);
        mEditMode = false;
        UpdateEditMode();
        return;
    }
    // The dialog pointer is tested before ConfirmDeletion, which uses it unchecked.
    if (value == 0 || mConfirmDialog == nullptr || !ConfirmDeletion())
        return;
    bool removed = true;
    for (const std::string& key : mShown.mKeys)
        if (controller.RemovePresetById(key) != 0)
        {
            // Logged by the controller; the presets not yet removed stay as
            // well, the browser shows what is stored.
            removed = false;
            break;
        }
    // Runs once after the whole loop, and not when a removal failed.
    if (removed)
        controller.RemoveOrphanRows(true);
    // Done after a failure as well, since some presets may be gone by then.
    controller.RefreshResults();
    if (mBrowser == nullptr)
        return;
    mBrowser->UpdateResults(true);
    // The presets shown until now may no longer exist, so the selection moves to the first result.
    mBrowser->SelectResult(0);
}
} // namespace Quindel::JuceQuindelLib
