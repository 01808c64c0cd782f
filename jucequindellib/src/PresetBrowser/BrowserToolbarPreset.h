#pragma once

#include "DeclarativeUI/Components/ISmartComponentListener.h"
#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"
#include "Preset/IPresetManager.h"
#include "Preset/PresetData.h"
#include "PresetBrowser/Components/SavePopupListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
class Button;
class IResultsPanel;
class PresetBrowserController;
class PresetPopupMenu;
class PresetSavePopup;

namespace DeclarativeUI
{
class UIBuilder;
}

// Local time as the export file names carry it: "%Y%m%d_%Hh%M".
std::string FormatExportDate(std::time_t time);

// The preset bar above an instrument's panel: the type filter button, the
// current preset's button, previous and next, the settings menu and the
// library button. It loads the presets chosen elsewhere onto its slot after
// a short delay, so that quick steps load only the last one, and waits for
// the manager's preparation of a preset before loading it.
class BrowserToolbarPreset : public DeclarativeUI::SmartComponent,
                             public DeclarativeUI::ISmartComponentListener,
                             public IPresetManager::IListener,
                             public SavePopupListener,
                             public juce::Timer
{
public:
    static constexpr int kReloadDelayMs = 150;
    static constexpr int kPreloadTickMs = 20;
    static constexpr int kMaximumPreloadTicks = 600;
    static constexpr int kVisibilityReloadMs = 1000;

    // The settings menu's item ids.
    static constexpr int kSaveItem = 1;
    static constexpr int kSaveAsItem = 2;
    static constexpr int kImportItem = 3;
    static constexpr int kExportPresetItem = 4;
    static constexpr int kAudioSettingsItem = 5;
    static constexpr int kAboutItem = 6;
    static constexpr int kFirstExportBankItem = 101;
    static constexpr int kFirstResolutionItem = 201;

    // The settings menu's icons, drawables of the image cache's built-in bitmaps.
    enum MenuIcon : std::size_t
    {
        kSaveIcon,
        kSaveAsIcon,
        kImportIcon,
        kExportPresetIcon,
        kAboutIcon,
        kAudioSettingsIcon,
        kSubmenuIcon,
        kMenuIconCount
    };

    BrowserToolbarPreset(const std::string& name, IPresetManager* presetManager, const std::string& extension,
                         std::int32_t slot);
    ~BrowserToolbarPreset() override;

    // The factory of "browser_toolbar_preset": "extension" (text constants
    // substituted) and "popup-item-height" (an expression in pixels). Throws
    // std::runtime_error while the preset manager holds no browser controller.
    static std::unique_ptr<BrowserToolbarPreset> Create(const Ground::XmlNode& node, const std::string& name,
                                                        IPresetManager* presetManager,
                                                        const DeclarativeUI::UIBuildContext& context,
                                                        DeclarativeUI::UIBuilder* builder);

    // Finds the five buttons and joins next and previous to the steps; a
    // missing button only logs. Throws CException when a join fails.
    void UpdateAfterChildrenLoading() override;
    // Finds the browser panel and the save popup; throws std::runtime_error without them.
    void InitAfterAllGUILoaded(DeclarativeUI::SmartComponent* root) override;
    // True when the five buttons were found; else logs which operation missed them.
    bool IsMandatoryButtonsDefined() const;
    // True when the image cache gave all the menu icons.
    bool HasAllMenuIcons() const;
    // The instrument the toolbar runs for (GetCurrentInstrumentId unless
    // set): instrument 1 lays the toolbar out for the studio view when its
    // children are loaded.
    void SetRunningInstrumentId(std::int32_t instrumentId) { mRunningInstrumentId = instrumentId; }

    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void visibilityChanged() override;
    // For instrument 1, the slot marks of the current preset at the preset
    // button's right end.
    void PaintOverChildrenContent(juce::Graphics& g) override;

    void OnPresetListChanged() override;
    void OnPresetChanged() override;
    void OnSlotChanged(const PresetDataId& id, bool isSlot) override;

    // The pending load: waits for the preparation, then loads.
    void timerCallback() override;

    // The identity of the slot's preset: for a slot n > 0 among the manager's
    // slot presets, the (n-1)-th; else the current preset's.
    PresetDataId GetSlotPresetDataId(std::int32_t slot);
    // Reads the file into the pending data for the slot (mode 1: a single
    // loaded on slot 0 becomes a multi on slot 1) and announces the load.
    void StartLoadingPreset(std::int32_t slot, const std::string& path, std::int32_t mode);
    // Announces the current preset's names (and its slots' for a multi).
    void RefreshNames();

    // The settings menu's item of that id.
    void RunSettingsItem(int itemId);
    // The settings menu as it would show now.
    juce::PopupMenu BuildSettingsMenu();
    // The type button's text for the browser's current filters.
    std::string GetTypeButtonText();
    // The file names the export choosers propose, in the documents folder.
    std::string ProposedPresetExportName(std::time_t now);
    std::string ProposedBankExportName(const std::string& pack, std::time_t now);
    // The file of that name in the user's documents folder.
    static juce::File DocumentsFile(const std::string& name);

    // Saves the slot's preset: straight away under its own identity when it
    // has one the manager may save, else through the save popup.
    void SavePreset(bool saveAs, std::int32_t slot);
    // Saves the slot's current data under the identity.
    void SaveWithId(const PresetDataId& id);
    void OnPresetConfirmed(const PresetDataId& id) override { SaveWithId(id); }

    std::int32_t GetSlot() const { return mSlot; }
    const std::string& GetExtension() const { return mExtension; }
    double GetPopupItemHeight() const { return mPopupItemHeight; }
    int GetPreloadTicks() const { return mPreloadTicks; }
    const std::string& GetPendingPath() const { return mPendingPath; }
    std::int32_t GetPendingSlot() const { return mPendingSlot; }

private:
    void RegisterSignalsAndSlots();
    void ConnectStep(DeclarativeUI::SmartComponent* button, const char* slot, const char* buttonName);
    void LayoutForStudioView();

    // The slots.
    void Step(double value, bool next);
    void NewPresetToLoad(const std::string& path, int slot);
    void ConvertSingleToMultiUsingSlots();
    void ResultListChanged();
    void ResetSlot(int slot);

    // Restarts the 150 ms delay for the controller's current preset.
    void StartReloadTimer();
    // The steps of the timer callback.
    void ReportMissingSqlite();
    // False when the pending file is the loaded one.
    bool PreparePendingPreset();
    std::string AbsolutePresetPath(const std::string& path);
    // False while the prepared preset is not ready and may still be waited for.
    bool PreloadDone();
    void LoadPrepared();
    void ClearPending();
    void SetStepButtonsEnabled(bool enabled);
    void SwitchStepButtonsOff();
    bool IsPendingLoad() const;

    void ShowPresetMenu();
    void ShowTypeMenu();
    // The type menu's choice: the filters it sets, then the load of its preset.
    void TakeTypeChoice(int chosen);
    void LoadMenuIcons();
    // A copy of the icon for a menu item, null when the cache had none.
    std::unique_ptr<juce::Drawable> CopyMenuIcon(MenuIcon icon) const;
    void ShowSettingsMenu();
    void Import();
    void ExportPreset();
    void ExportBank(const std::string& pack);
    std::vector<std::string> ExportablePacks();
    std::string ChooserPattern() const;
    int MenuItemHeight() const;
    void OpenSavePopup(const PresetDataId& id);
    PresetBrowserController& Controller() const;
    // The browser panel while it lives; null before it was found and after it went.
    IResultsPanel* Browser() const;

    IPresetManager* mPresetManager;
    Button* mTypeButton = nullptr;
    Button* mPresetButton = nullptr;
    Button* mSettingsButton = nullptr;
    Button* mPreviousButton = nullptr;
    Button* mNextButton = nullptr;
    // The panel, which may go before the toolbar.
    juce::Component::SafePointer<DeclarativeUI::SmartComponent> mBrowserComponent;
    PresetSavePopup* mSavePopup = nullptr;
    bool mAudioSettingsEnabled = false;
    std::int32_t mSaveSlot = 0;
    std::int32_t mSlot;
    std::int32_t mRunningInstrumentId;
    bool mPreloaded = false;
    int mPreloadTicks = 0;
    double mPopupItemHeight = 0.0;
    std::string mExtension;
    PresetData mPendingData;
    std::string mPendingPath;
    std::int32_t mPendingSlot = 0;
    // A slot or path waits for its preparation, then a prepared preset for its load.
    bool mLoadPending = false;
    bool mAwaitingLoad = false;
    DeclarativeUI::UIBuilder* mBuilder = nullptr;
    DeclarativeUI::SmartComponent* mRoot = nullptr;
    std::vector<DeclarativeUI::ResolutionRecord> mResolutions;
    std::string mCurrentResolution;
    // Owned by the image cache.
    std::array<juce::Drawable*, kMenuIconCount> mMenuIcons{};
    // The type menu; null without a preset manager.
    std::unique_ptr<PresetPopupMenu> mTypeMenu;

    DeclarativeUI::Signal<void()> mLoadPreset;
    DeclarativeUI::Signal<void()> mLoadPresetMulti;
    DeclarativeUI::Signal<void()> mStartLoadingSingleOnAnotherInstrument;
    DeclarativeUI::Signal<void(const std::string&)> mChangeCurrentPresetName;
    DeclarativeUI::Signal<void(const std::string&)> mChangeCurrentPresetMultiName;
    DeclarativeUI::Signal<void(const std::string&)> mChangeCurrentInstrumentName;
    DeclarativeUI::Signal<void()> mStartLoadPresetMulti;
    DeclarativeUI::Signal<void()> mStopLoadPresetMulti;
    DeclarativeUI::Signal<void()> mStartLoadPreset;
    DeclarativeUI::Signal<void()> mStopLoadPreset;
    DeclarativeUI::Signal<void(const std::string&, int)> mSlotPresetNameChanged;
    DeclarativeUI::Signal<void(const std::string&, int)> mSlotInstrumentNameChanged;
    DeclarativeUI::Signal<void()> mOpenAudioSettings;
    DeclarativeUI::Signal<void()> mOpenAbout;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(BrowserToolbarPreset)
};
} // namespace Quindel::JuceQuindelLib
