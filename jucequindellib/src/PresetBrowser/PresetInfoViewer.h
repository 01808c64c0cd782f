#pragma once

#include "DeclarativeUI/Components/ISmartComponentListener.h"
#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"
#include "Preset/IPresetManager.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
class BrowserCombobox;
class Button;
class IResultsPanel;
class OkCancelDialog;
class PresetBrowserController;
class SmartFilledComponent;
class TextBox;

// What the viewer shows of the presets selected in the browser; each text
// holds the presets' common value or "Multiple Selection".
struct PresetInformation
{
    std::string mName;
    std::vector<std::string> mKeys;
    std::string mComment;
    std::string mPackName;
    std::string mPackKey;
    std::string mInstrumentName;
    std::string mSoundDesigner;
    std::string mTypeKey;
    std::string mTypeName;
    std::string mFavourite;
    std::string mFilePath;
    bool mHasFactoryPreset = false;
};

// The information of the presets selected in the browser, with an edit mode
// in which it is changed and written back, and the deletion of the selected
// presets after a confirmation.
class PresetInfoViewer : public DeclarativeUI::SmartComponent,
                         public DeclarativeUI::ISmartComponentListener,
                         public IPresetManager::IListener
{
public:
    static constexpr int kCommentsLimit = 250;
    static constexpr int kNameLimit = 21;
    static constexpr int kSelectorEntries = 16;

    PresetInfoViewer(const std::string& name, IPresetManager* presetManager);
    ~PresetInfoViewer() override;

    // The factory of "preset-viewer"; no attribute is read. Throws
    // std::runtime_error while the preset manager holds no browser controller.
    static std::unique_ptr<PresetInfoViewer> Create(const Ground::XmlNode& node, const std::string& name,
                                                    IPresetManager* presetManager,
                                                    const DeclarativeUI::UIBuildContext& context);

    // Attaches the editors and buttons; throws std::runtime_error naming a
    // missing mandatory one.
    void UpdateAfterChildrenLoading() override;
    // Finds the browser panel and the confirmation dialog; throws without them.
    void InitAfterAllGUILoaded(DeclarativeUI::SmartComponent* root) override;
    void InitAsynchronouslyAtTheEnd() override;
    bool ShouldSaveBounds() override { return false; }

    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentDoubleClicked(DeclarativeUI::SmartComponent* component,
                                       const juce::MouseEvent& event) override;

    void OnPresetListChanged() override {}
    void OnPresetChanged() override;
    void OnSlotChanged(const PresetDataId&, bool) override {}

    // The presets selected in the browser panel become the shown ones.
    void ShowSelection();
    // The presets of the keys become the shown ones.
    void ShowKeys(const std::vector<std::int32_t>& keys, bool multipleSelection);
    // The information of the keys' presets.
    PresetInformation ReadPresetInformation(const std::vector<std::int32_t>& keys);
    void ShowPresetInfo(const PresetInformation& information);
    // Edit widgets follow the mode.
    void UpdateEditMode();
    void ToggleEditMode(bool on);
    // Writes the edited fields; refuses an edit onto another preset's name and bank.
    void ApplyEdit();
    bool CanEdit() const;

    void SwitchEditMode(int value);
    void DeletePresets(int value);

    void LoadAllCharacteristics();
    std::vector<std::string> QueryCharacteristics();
    void ShowPresetCharacteristics(bool reload);
    // The characteristics' keys by name.
    const std::map<std::string, std::string>& GetCharacteristicKeys() const { return mCharacteristicKeys; }

    const PresetInformation& GetShownInformation() const { return mShown; }
    bool IsEditMode() const { return mEditMode; }
    bool IsNewMultiShown() const { return mNewMultiShown; }

private:
    void ReadCharacteristicKeys();
    void ShowNewMulti();
    bool ConfirmDeletion();
    // The "Overwriting" dialog; the editors show the stored values again.
    void RefuseOverwrite(const PresetDataId& target);
    void RefreshShown();
    TextBox* AttachTextBox(const std::string& name, int maximumLength);
    BrowserCombobox* AttachComboBox(const std::string& name, int maximumLength);
    PresetBrowserController& Controller() const;

    IPresetManager* mPresetManager;
    PresetBrowserController* mController;
    IResultsPanel* mBrowser = nullptr;
    OkCancelDialog* mConfirmDialog = nullptr;
    SmartFilledComponent* mCharacteristics = nullptr;
    SmartFilledComponent* mPlaylists = nullptr;
    TextBox* mCommentsEditor = nullptr;
    TextBox* mNameEditor = nullptr;
    TextBox* mSoundDesignerEditor = nullptr;
    TextBox* mInstrumentEditor = nullptr;
    BrowserCombobox* mTypeSelector = nullptr;
    BrowserCombobox* mPackSelector = nullptr;
    Button* mFavouriteSelector = nullptr;
    Button* mEditButton = nullptr;
    Button* mDeleteButton = nullptr;
    PresetInformation mShown;
    std::map<std::string, std::string> mCharacteristicKeys;
    bool mEditMode = false;
    bool mNewMultiShown = false;
    bool mFieldEdit = false;
    bool mMultipleSelection = false;
    DeclarativeUI::Signal<void()> mSaveAs;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PresetInfoViewer)
};
} // namespace Quindel::JuceQuindelLib
