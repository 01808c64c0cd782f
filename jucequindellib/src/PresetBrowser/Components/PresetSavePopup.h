#pragma once

#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"
#include "Preset/PresetDataId.h"
#include "widgets/windows/ATopLevelComponent.h"

#include <memory>
#include <string>

namespace Quindel::JuceQuindelLib
{
class BrowserCombobox;
class Button;
class EditableSmartFilledComponent;
class IPresetManager;
class QuindelDialog;
class SavePopupListener;
class TextBox;

// The popup in which a preset is named before it is saved: name, author,
// bank (pack), type, comment and characteristics, with Cancel and Ok. Ok
// checks the entries (each refusal shows the information dialog and keeps
// the popup open), closes the popup, asks before an existing preset is
// overwritten and hands the new identity to the listener given with
// SetPreset. A click beside the popup closes it; Escape does not.
class PresetSavePopup : public ATopLevelComponent
{
public:
    // The nine children, looked up by name among all descendants.
    static constexpr const char* kNameEditorName = "Save Preset Name Editor";
    static constexpr const char* kAuthorEditorName = "Save Author Name Editor";
    static constexpr const char* kPackSelectorName = "Save Pack Selector";
    static constexpr const char* kTypeSelectorName = "Save Type Selector";
    static constexpr const char* kCommentEditorName = "Save Comment Name Editor";
    static constexpr const char* kCharacteristicsViewerName = "Save Viewer Characteristics";
    static constexpr const char* kInformationDialogName = "missing save as information dialog";
    static constexpr const char* kCancelButtonName = "Save Buttons Cancel";
    static constexpr const char* kOkButtonName = "Save Buttons Ok";

    static constexpr const char* kDarkeningParentAttribute = "darkening-parent";
    static constexpr const char* kMissingChildren = "Missing mandatory button in PresetSavePopup";
    // The pack shown when the preset's pack is not among the packs offered.
    static constexpr const char* kFallbackPack = "User";
    // The multi container's new preset, whose name the popup does not propose.
    static constexpr const char* kNewMultiName = "New Multi";

    // Input limits, in characters of the preset-name set.
    static constexpr int kNameLength = 21;
    static constexpr int kAuthorLength = 21;
    static constexpr int kPackLength = 16;
    static constexpr int kTypeLength = 16;
    static constexpr int kCommentLength = 250;
    static constexpr int kCharacteristicLength = 16;

    // presetManager is not owned and must outlive the popup.
    PresetSavePopup(const std::string& name, IPresetManager* presetManager, bool darkeningParent);
    ~PresetSavePopup() override;

    // The factory of "preset-save-popup": "darkening-parent" (boolean, true
    // when absent) dims the interface behind the popup. Throws
    // std::runtime_error while the preset manager holds no browser controller.
    static std::unique_ptr<PresetSavePopup> Create(const Ground::XmlNode& node, const std::string& name,
                                                   IPresetManager* presetManager,
                                                   const DeclarativeUI::UIBuildContext& context);

    // The top-level step, then the nine children, their input limits and the
    // button listeners. Throws CException kMissingChildren when a child is
    // missing or of another type.
    void UpdateAfterChildrenLoading() override;
    // True when all nine children were found; otherwise logs the missing
    // button line under "internal" at level 4.
    bool IsMandatoryButtonsDefined();

    // Fills the popup from the identity before it is shown; the listener (not
    // owned, may be null) receives the confirmed identity.
    void SetPreset(const PresetDataId& id, SavePopupListener* listener);
    // The stored identity with the popup's entries, saved now, a factory
    // preset while the preset manager may save those.
    PresetDataId GetPreset();
    PresetDataId BuildPresetDataId() { return GetPreset(); }

    // Shows title and text + detail in the information dialog, modally, with
    // one "Ok" button when the dialog has none; the button index that closed it.
    int ShowInformation(const std::string& text, const std::string& title, const std::string& detail);
    // The checks of the entries in order; the first refusal is shown and
    // answers false.
    bool Validate();
    // Ok: Validate, close, the overwrite question, the listener.
    void ConfirmSave();

    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;

    TextBox* GetNameEditor() const { return mNameEditor; }
    TextBox* GetAuthorEditor() const { return mAuthorEditor; }
    BrowserCombobox* GetPackSelector() const { return mPackSelector; }
    BrowserCombobox* GetTypeSelector() const { return mTypeSelector; }
    TextBox* GetCommentEditor() const { return mCommentEditor; }
    EditableSmartFilledComponent* GetCharacteristicsViewer() const { return mCharacteristicsViewer; }
    QuindelDialog* GetInformationDialog() const { return mInformationDialog; }
    Button* GetCancelButton() const { return mCancelButton; }
    Button* GetOkButton() const { return mOkButton; }
    SavePopupListener* GetListener() const { return mListener; }
    const PresetDataId& GetEditedPreset() const { return mPreset; }

private:
    void FindChildren();
    void SetInputLimits();
    void ListenToButtons(bool listen);
    // The information dialog for a refused entry; false.
    bool Refuse(const std::string& subject, const std::string& title, const std::string& message);
    // True when the user agrees to overwrite the stored preset of id.
    bool ConfirmOverwrite(const PresetDataId& id);

    IPresetManager* mPresetManager;
    SavePopupListener* mListener = nullptr;
    TextBox* mNameEditor = nullptr;
    TextBox* mAuthorEditor = nullptr;
    BrowserCombobox* mPackSelector = nullptr;
    BrowserCombobox* mTypeSelector = nullptr;
    TextBox* mCommentEditor = nullptr;
    EditableSmartFilledComponent* mCharacteristicsViewer = nullptr;
    QuindelDialog* mInformationDialog = nullptr;
    Button* mCancelButton = nullptr;
    Button* mOkButton = nullptr;
    PresetDataId mPreset;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PresetSavePopup)
};
} // namespace Quindel::JuceQuindelLib
