// The toolbar's menus: presets, types and settings (save, import, export,
// resize, audio settings, about), and the type button's text.
#include "PresetBrowser/BrowserToolbarPreset.h"

#include "Ground/LibraryLog.h"
#include "Log/CLog.h"
#include "LookAndFeel/Images/QuindelImageManager.h"
#include "Preset/PresetProducts.h"
#include "PresetBrowser/Components/SmartFilledComponent.h"
#include "PresetBrowser/IResultsPanel.h"
#include "PresetBrowser/Loaders/PresetPopupMenu.h"
#include "PresetBrowser/PresetBrowserController.h"
#include "Services/FileChooserRunner.h"
#include "Services/MenuRunner.h"
#include "platform/KnownFolders.h"
#include "widgets/buttons/Button.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <exception>

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr const char* kBrowserToolbarPresetMenusAllTypes = "ALL TYPES";
// Shown when more than one type, or a search text, pack, characteristic or instrument, narrows the
// list.
constexpr const char* kFilterText = "FILTER";
constexpr const char* kNewMulti = "New Multi";
// Local time down to the minute, so 5 March 2024, 14:07 becomes "20240305_14h07". Two exports
// within one minute propose the same name.
constexpr const char* kDateFormat = "%Y%m%d_%Hh%M";
constexpr std::uint32_t kEveryInstrument = 20;
constexpr std::int32_t kEveryMode = 2;
// Pack kinds of the name lists and of the preset lists.
constexpr std::int32_t kUserPackNames = 1;
constexpr std::int32_t kAnyPackNames = 2;
constexpr std::int32_t kUserPresets = 1;
constexpr std::int32_t kAnyPresets = 2;
// The image cache's built-in bitmaps of the menu icons, in MenuIcon order.
constexpr std::array<int, BrowserToolbarPreset::kMenuIconCount> kMenuIconBitmaps{6, 7, 3, 4, 5, 9, 8};

// A list that isn't attached counts as having no selection, so callers can pass the pointers of
// GetAttachedLists unchecked.
bool HasSelection(const SmartFilledComponent* list)
{
    return list != nullptr && list->GetActiveCount() > 0;
}

std::string FactoryText(bool factory)
{
    return factory ? "Factory" : "User";
}

// The button shows its menu while it is on.
class ScopedButtonOn
{
public:
    // Switches the button on for the lifetime of the object. The destructor switches it off again
    // on whichever way the scope is left, a dismissed menu included. A null button is accepted and
    // ignored.
    explicit ScopedButtonOn(Button* button) : mButton(button)
    {
        if (mButton != nullptr)
            mButton->SetToggleState(true);
    }
    ~ScopedButtonOn()
    {
        if (mButton != nullptr)
            mButton->SetToggleState(false);
    }
    // A copy would switch the button off when it dies, while the first object still holds its menu
    // open.
    ScopedButtonOn(const ScopedButtonOn&) = delete;
    ScopedButtonOn& operator=(const ScopedButtonOn&) = delete;

private:
    Button* mButton;
};
} // namespace

std::string FormatExportDate(std::time_t time)
{
    std::tm local{};
    localtime_r(&time, &local);
    // The format yields 14 characters plus the terminator, well within 32. A longer format must
    // still fit, as strftime returns 0 and leaves the contents unspecified when it doesn't.
    char text[32] = {};
    std::strftime(text, sizeof text, kDateFormat, &local);
    return text;
}

// The item height scales with the toolbar and is cut to whole pixels: a factor of 0.5 and a height
// of 45 give 22.
int BrowserToolbarPreset::MenuItemHeight() const
{
    return static_cast<int>(mPopupItemHeight * getHeight());
}

// Picks the text by precedence: the selected playlist's name, then "FILTER", then the single
// active type, then "ALL TYPES". Playlist mode without a matching playlist falls through to the
// filter texts.
std::string BrowserToolbarPreset::GetTypeButtonText()
{
    PresetBrowserController& controller = Controller();
    const PresetBrowserController::AttachedLists lists = controller.GetAttachedLists();
    if (controller.IsPlaylistMode() && lists.mStudioView != nullptr)
    {
        const std::int32_t selected = lists.mStudioView->GetSelectedPlaylist();
        for (const PlaylistInfo& playlist : controller.GetPlaylists())
            if (playlist.mIdx == selected)
                return playlist.mName;
    }
    const std::size_t types = lists.mTypes != nullptr ? lists.mTypes->GetActiveCount() : 0;
    if (types > 1 || !controller.GetLastSearch().mText.empty() || HasSelection(lists.mUserPacks) ||
        HasSelection(lists.mFactoryPacks) || HasSelection(lists.mCharacteristics) || HasSelection(lists.mInstruments))
        return kFilterText;
    // By now the other filters are known to be empty, so one active type describes the whole
    // filter and its name can stand for it.
    if (types == 1)
        return lists.mTypes->GetActiveNames().front();
    return kBrowserToolbarPresetMenusAllTypes;
}

void BrowserToolbarPreset::ShowPresetMenu()
{
    const std::vector<PresetResult>& results = Controller().GetResults();
    juce::PopupMenu menu;
    // The item id is the result index plus one, because a JUCE menu returns 0 when it is
    // dismissed. Nameless results get no item but still use up their number: of "A", "" and "C"
    // the menu shows ids 1 and 3, and choosing 3 selects index 2.
    for (std::size_t i = 0; i < results.size(); ++i)
        if (!results[i].mPreset.mName.empty())
            menu.addItem(static_cast<int>(i) + 1, results[i].mPreset.mName);
    // Lives to the end of the method, so the button stays on until the chosen result has been
    // selected.
    const ScopedButtonOn on(mPresetButton);
    const int chosen = RunMenu(menu, MenuOptionsAt(mPresetButton, 0, 0, 0, MenuItemHeight()));
    if (chosen <= 0)
        return;
    Controller().SelectResultIfValid(chosen - 1);
    StartReloadTimer();
}

void BrowserToolbarPreset::ShowTypeMenu()
{
    if (mTypeMenu == nullptr)
        return;
    mTypeMenu->SetTargetComponent(mTypeButton);
    mTypeMenu->SetStandardItemHeight(MenuItemHeight());
    // Declared outside the block so that the button is already off when the choice is applied.
    int chosen = 0;
    {
        const ScopedButtonOn on(mTypeButton);
        chosen = mTypeMenu->Show(PresetPopupMenu::kTypeMenu, true);
    }
    if (chosen > 0)
        TakeTypeChoice(chosen);
}

// Sorts the chosen id into three ranges around the "ALL TYPES" items. With mFirst 10 and mCount 5,
// ids 1 to 9 leave the filters alone, 10 to 14 clear them and 15 upwards filter by the preset's
// type. All three then select the preset and start the reload timer.
void BrowserToolbarPreset::TakeTypeChoice(int chosen)
{
    // The "FILTER" items keep the filters; "ALL TYPES" clears them; an item
    // of one type makes that type the only filter.
    const PresetPopupMenu::ItemRange allTypes = mTypeMenu->GetAllTypesItems();
    // The preset comes from the menu, not from the id, which serves only to tell the ranges apart.
    // It is held by value while the filters change below.
    const PresetDataId preset = mTypeMenu->GetSelectedPresetDataId();
    if (chosen >= allTypes.mFirst && chosen < allTypes.mFirst + allTypes.mCount)
    {
        mTypeButton->SetText(kBrowserToolbarPresetMenusAllTypes);
        if (Browser() != nullptr)
            Browser()->ClearFilters(true);
    }
    else if (chosen >= allTypes.mFirst + allTypes.mCount)
    {
        // The order matters: the old filters go first, then the one type is set, and the results
        // are updated once both are done. Clearing after setting the type could drop it again.
        if (Browser() != nullptr)
            Browser()->ClearFilters(false);
        if (SmartFilledComponent* types = Controller().GetAttachedLists().mTypes)
            types->SetActiveNames({preset.mType});
        if (Browser() != nullptr)
            Browser()->UpdateResults(true);
        mTypeButton->SetText(preset.mType);
    }
    mTypeButton->repaint();
    // Runs after the filter changes, so the preset is selected in the updated results.
    if (Browser() != nullptr)
        Browser()->SelectPreset(preset, Controller().GetPresetFilePath(preset));
    StartReloadTimer();
}

// Fills the icon table by position: the entry at a MenuIcon value comes from the same position in
// kMenuIconBitmaps, so the enum and that array must keep the same order.
void BrowserToolbarPreset::LoadMenuIcons()
{
    QuindelImageManager& images = *CSingleton<QuindelImageManager>::GetInstance();
    for (std::size_t icon = 0; icon < kMenuIconCount; ++icon)
        mMenuIcons[icon] = images.GetDrawable(images.GetPredefinedBitmapPath(kMenuIconBitmaps[icon]));
}

bool BrowserToolbarPreset::HasAllMenuIcons() const
{
    return std::all_of(mMenuIcons.begin(), mMenuIcons.end(),
                       [](const juce::Drawable* icon) { return icon != nullptr; });
}

// The menu takes ownership of the drawable it is given, so it gets a copy and the table's icon
// stays usable for the next menu. An icon that failed to load gives null, and the item appears
// without one.
std::unique_ptr<juce::Drawable> BrowserToolbarPreset::CopyMenuIcon(MenuIcon icon) const
{
    return mMenuIcons[icon] != nullptr ? mMenuIcons[icon]->createCopy() : nullptr;
}

// Builds the menu afresh at each opening, so the save label, the packs and the ticked resolution
// match the current state. The ids set here are what RunSettingsItem decodes.
juce::PopupMenu BrowserToolbarPreset::BuildSettingsMenu()
{
    juce::PopupMenu menu;
    const auto addItem = [this, &menu](int id, const char* text, MenuIcon icon)
    { menu.addItem(id, text, true, false, CopyMenuIcon(icon)); };
    addItem(kSaveItem, mPresetManager->CanSaveFactoryPresets() ? "Save (SD)" : "Save", kSaveIcon);
    addItem(kSaveAsItem, "Save As...", kSaveAsIcon);
    addItem(kImportItem, "Import...", kImportIcon);
    addItem(kExportPresetItem, "Export Preset...", kExportPresetIcon);
    juce::PopupMenu banks;
    const std::vector<std::string> packs = ExportablePacks();
    // The id carries the pack's position in this list. RunSettingsItem fetches the list again to
    // turn the position back into a name, so both must use ExportablePacks: the pack at index 2
    // has the id kFirstExportBankItem + 2.
    for (std::size_t i = 0; i < packs.size(); ++i)
        banks.addItem(kFirstExportBankItem + static_cast<int>(i), packs[i]);
    menu.addSubMenu("Export Bank", banks, true, CopyMenuIcon(kSubmenuIcon));
    juce::PopupMenu sizes;
    // The last argument ticks the entry whose name equals the current resolution; with no match,
    // none is ticked.
    for (std::size_t i = 0; i < mResolutions.size(); ++i)
        sizes.addItem(kFirstResolutionItem + static_cast<int>(i), mResolutions[i].mName, true,
                      mResolutions[i].mName == mCurrentResolution);
    menu.addSubMenu("Resize Window", sizes, true, CopyMenuIcon(kSubmenuIcon));
    if (mAudioSettingsEnabled)
        addItem(kAudioSettingsItem, "Audio Settings", kAudioSettingsIcon);
    addItem(kAboutItem, "About", kAboutIcon);
    return menu;
}

void BrowserToolbarPreset::ShowSettingsMenu()
{
    const juce::PopupMenu menu = BuildSettingsMenu();
    // The inner block ends before the item runs, so the button doesn't stay on while a file
    // chooser or another window is open.
    int chosen = 0;
    {
        const ScopedButtonOn on(mSettingsButton);
        chosen = RunMenu(menu, MenuOptionsAt(mSettingsButton, 0, 0, 0, MenuItemHeight()));
    }
    if (chosen > 0)
        RunSettingsItem(chosen);
}

// Handles the fixed items first, then the two numbered ranges. Resolutions are tested before banks
// and have no upper limit, so bank ids must stay below kFirstResolutionItem.
void BrowserToolbarPreset::RunSettingsItem(int itemId)
{
    switch (itemId)
    {
    case kSaveItem: SavePreset(false, 0); return;
    case kSaveAsItem: SavePreset(true, 0); return;
    case kImportItem: Import(); return;
    case kExportPresetItem: ExportPreset(); return;
    case kAudioSettingsItem: mOpenAudioSettings(); return;
    case kAboutItem: mOpenAbout(); return;
    default: break;
    }
    if (itemId >= kFirstResolutionItem)
    {
        const auto index = static_cast<std::size_t>(itemId - kFirstResolutionItem);
        if (index < mResolutions.size() && mRoot != nullptr)
        {
            // Remembered only when the root component gets the new size too, so the tick in the
            // next menu follows the resolution last requested.
            mCurrentResolution = mResolutions[index].mName;
            mRoot->SetResolution(mResolutions[index].mName, mResolutions[index].mPath);
        }
        return;
    }
    const std::vector<std::string> packs = ExportablePacks();
    // An id below the range turns into a huge unsigned index here; the test below rejects it
    // before the list is accessed.
    const auto index = static_cast<std::size_t>(itemId - kFirstExportBankItem);
    if (itemId >= kFirstExportBankItem && index < packs.size())
        ExportBank(packs[index]);
}

// Whoever may save factory presets may export packs of both kinds; otherwise only user packs are
// offered.
std::vector<std::string> BrowserToolbarPreset::ExportablePacks()
{
    return Controller().GetPackNamesByFactory(mPresetManager->CanSaveFactoryPresets() ? kAnyPackNames : kUserPackNames);
}

// Without an extension the chooser shows all files; with "abc" it shows "*.abc".
std::string BrowserToolbarPreset::ChooserPattern() const
{
    return mExtension.empty() ? std::string("*") : "*." + mExtension;
}

// For the instrument "Alpha" and the preset "Warm Pad" this gives "Alpha_Preset_Warm
// Pad_20240305_14h07". No extension is added here.
std::string BrowserToolbarPreset::ProposedPresetExportName(std::time_t now)
{
    const PresetDataId& id = mPresetManager->GetCurrentPresetData().mId;
    return GetInstrumentDisplayName(id.mInstrumentId) + "_Preset_" + id.mName + "_" + FormatExportDate(now);
}

// The instrument in the name is that of the current preset, whatever instruments the pack's
// presets belong to.
std::string BrowserToolbarPreset::ProposedBankExportName(const std::string& pack, std::time_t now)
{
    const PresetDataId& id = mPresetManager->GetCurrentPresetData().mId;
    return GetInstrumentDisplayName(id.mInstrumentId) + "_Bank_" + pack + "_" + FormatExportDate(now);
}

// Falls back to the working directory when the system reports no documents folder, so the chooser
// still has a place to start.
juce::File BrowserToolbarPreset::DocumentsFile(const std::string& name)
{
    const std::optional<std::string> documents = Platform::GetKnownFolder(Platform::KnownFolder::Documents);
    return juce::File(documents.value_or(juce::File::getCurrentWorkingDirectory().getFullPathName().toStdString()))
        .getChildFile(juce::String(name));
}

void BrowserToolbarPreset::Import()
{
    FileChooserRequest request;
    request.mKind = FileChooserRequest::Kind::FileToOpen;
    request.mTitle = "Import Presets";
    request.mPatterns = ChooserPattern();
    request.mInitialLocation = DocumentsFile("");
    const std::optional<juce::File> file = RunFileChooser(request);
    if (!file)
        return;
    // A failed import is logged and ends here, which leaves the shown results and the selection as
    // they were.
    try
    {
        mPresetManager->ImportPresets(file->getFullPathName().toStdString());
    }
    catch (const std::exception& error)
    {
        CSingleton<CLog>::GetInstance()->LogError(Ground::kPresetLog, "Import of ",
                                                  file->getFullPathName().toStdString(), " failed: ", error.what());
        return;
    }
    if (Browser() == nullptr)
        return;
    // The imported presets can shift the rows, so the current preset's index is looked up only
    // after the update. A negative index means it isn't among the results, and the selection is
    // then left alone.
    Browser()->UpdateResults(true);
    const std::int32_t current = Controller().FindCurrentResultIndex();
    if (current >= 0)
        Browser()->SelectResult(current);
}

void BrowserToolbarPreset::ExportPreset()
{
    const PresetData& current = mPresetManager->GetCurrentPresetData();
    FileChooserRequest request;
    request.mKind = FileChooserRequest::Kind::FileToSave;
    request.mTitle =
        "Export Preset " + FactoryText(current.mId.mIsFactory) + "/" + current.mId.mPack + "/" + current.mId.mName;
    request.mPatterns = ChooserPattern();
    request.mInitialLocation = DocumentsFile(ProposedPresetExportName(std::time(nullptr)));
    request.mWarnAboutOverwriting = true;
    const std::optional<juce::File> file = RunFileChooser(request);
    // A cancelled chooser short-circuits the condition: nothing is exported and no error is
    // logged. The current preset is passed as a list of one.
    if (file && !mPresetManager->ExportPresets(file->getFullPathName().toStdString(), {current}))
        CSingleton<CLog>::GetInstance()->LogError(Ground::kPresetLog, "Export of ", current.ToString(), " failed");
}

// Exports the presets of one pack across all modes and instruments. The right to save factory
// presets decides both the word in the title and whether factory presets are gathered beside the
// user's.
void BrowserToolbarPreset::ExportBank(const std::string& pack)
{
    const bool factory = mPresetManager->CanSaveFactoryPresets();
    FileChooserRequest request;
    request.mKind = FileChooserRequest::Kind::FileToSave;
    request.mTitle = "Export Bank " + FactoryText(factory) + "/" + pack;
    request.mPatterns = ChooserPattern();
    request.mInitialLocation = DocumentsFile(ProposedBankExportName(pack, std::time(nullptr)));
    request.mWarnAboutOverwriting = true;
    const std::optional<juce::File> file = RunFileChooser(request);
    if (!file)
        return;
    std::vector<PresetData> presets;
    for (const PresetDataId& id : Controller().GetFilteredPresetList(
             kEveryMode, pack, factory ? kAnyPresets : kUserPresets, "", kEveryInstrument))
    {
        PresetData data;
        // A preset that can't be read is left out, so the rest of the bank is still exported.
        if (mPresetManager->ReadPresetData(id, data))
            presets.push_back(std::move(data));
    }
    if (!mPresetManager->ExportPresets(file->getFullPathName().toStdString(), presets))
        CSingleton<CLog>::GetInstance()->LogError(Ground::kPresetLog, "Export of the bank ", pack, " failed");
}

// Saves directly when the preset has a usable identity, else opens the save popup. The popup is
// used for "save as", for a preset still named "New Multi", for a factory preset without the right
// to save those, and for an empty name or pack.
void BrowserToolbarPreset::SavePreset(bool saveAs, std::int32_t slot)
{
    // Kept in a member because SaveWithId takes no slot and reads it from there.
    mSaveSlot = slot;
    PresetDataId id = GetSlotPresetDataId(slot);
    bool throughPopup = saveAs || id.mName == kNewMulti;
    // Tested before the empty fields, so a nameless factory preset logs only the factory notice.
    if (!throughPopup && id.mIsFactory && !mPresetManager->CanSaveFactoryPresets())
    {
        CSingleton<CLog>::GetInstance()->LogNotice(Ground::kPresetLog,
                                                   "can t save factory preset, use save as instead");
        throughPopup = true;
    }
    else if (!throughPopup && (id.mName.empty() || id.mPack.empty()))
    {
        CSingleton<CLog>::GetInstance()->LogNotice(
            Ground::kPresetLog, "can t save preset with no name or bank or type, use save as instead p b t ",
            id.ToString());
        throughPopup = true;
    }
    id.mVersion = mPresetManager->GetProductVersionString(static_cast<unsigned>(id.mInstrumentId));
    if (throughPopup)
    {
        OpenSavePopup(id);
        return;
    }
    // Stamped on the direct path only, as the popup path has already returned.
    id.mSaveTime = static_cast<std::uint64_t>(GetCurrentTimeSeconds());
    SaveWithId(id);
}

// Puts the id into a copy of the current preset, saves it, and then moves the browser to the saved
// preset. Nothing in the browser changes unless the save succeeds.
void BrowserToolbarPreset::SaveWithId(const PresetDataId& id)
{
    // A copy, so a rejected or failed save leaves the manager's current data untouched by the
    // edits below.
    PresetData data = mPresetManager->GetCurrentPresetData();
    if (mSaveSlot <= 0)
        data.mId = id;
    else if (static_cast<std::size_t>(mSaveSlot) <= data.mSlotPresets.size())
    {
        // Slots count from one and the vector from zero: slot 2 replaces mSlotPresets[1]. Slot 0
        // or less means the preset as a whole, handled above.
        data.mSlotPresets[static_cast<std::size_t>(mSaveSlot - 1)] = id;
        if (data.mId.mMode == 0)
            data.mId = id;
    }
    // The versions are set again for the whole preset and for each slot, since every id takes the
    // version of its own instrument.
    data.mId.mVersion = mPresetManager->GetProductVersionString(static_cast<unsigned>(data.mId.mInstrumentId));
    for (PresetDataId& child : data.mSlotPresets)
        child.mVersion = mPresetManager->GetProductVersionString(static_cast<unsigned>(child.mInstrumentId));
    // Tests the id of the whole preset, which for a slot save can differ from the id passed in.
    // Without a name or a pack nothing is written.
    if (data.mId.mName.empty() || data.mId.mPack.empty())
        return;
    if (!mPresetManager->SavePresetAs(data, mSaveSlot))
    {
        CSingleton<CLog>::GetInstance()->LogError(Ground::kPresetLog, "could not save preset ... ", data.ToString());
        return;
    }
    PresetBrowserController& controller = Controller();
    controller.SetPlaylistMode(false);
    PresetDatabase& database = controller.GetPresetDatabase();
    database.mCurrentPreset = id;
    // The instrument is corrected before the path is worked out, because the path is looked up
    // from the complete id.
    database.mCurrentPreset.mInstrumentId = data.GetInstrumentOnSlot(static_cast<unsigned>(mSaveSlot));
    database.mCurrentPresetPath = controller.GetPresetFilePath(database.mCurrentPreset);
    // The current preset is set before this, and the index is searched only after the refresh, so
    // the search runs on the new results.
    controller.RefreshResults();
    if (Browser() == nullptr)
        return;
    Browser()->UpdateResults(false);
    const std::int32_t current = controller.FindCurrentResultIndex();
    if (current >= 0)
        Browser()->SelectResult(current);
}
} // namespace Quindel::JuceQuindelLib
