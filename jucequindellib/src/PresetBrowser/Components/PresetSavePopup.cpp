/*
 * Lets the user edit a preset's identity and hands the confirmed result to a listener; the popup
 * itself stores nothing. UpdateAfterChildrenLoading looks the editors and buttons up by name and
 * must run before SetPreset, because SetPreset returns at once without them. SetPreset copies an
 * identity into the editors, and GetPreset reads them back over a copy of that identity. A click
 * on Ok runs Validate, closes the popup, collects the identity, asks about an overwrite if needed
 * and only then calls the listener.
 */
#include "PresetBrowser/Components/PresetSavePopup.h"

#include "DeclarativeUI/Reading/AttributeReader.h"
#include "Ground/LocatedLog.h"
#include "Preset/IPresetManager.h"
#include "Preset/PresetLog.h"
#include "Preset/PresetProducts.h"
#include "PresetBrowser/Components/BrowserCombobox.h"
#include "PresetBrowser/Components/BrowserControllerAccess.h"
#include "PresetBrowser/Components/EditableSmartFilledComponent.h"
#include "PresetBrowser/Components/SavePopupListener.h"
#include "PresetBrowser/PresetBrowserController.h"
#include "PresetBrowser/PresetListQueries.h"
#include "PresetBrowser/PresetPath.h"
#include "core/CException.h"
#include "core/PathHelpers.h"
#include "dialogs/DialogRunner.h"
#include "dialogs/OkCancelDialog.h"
#include "widgets/buttons/Button.h"
#include "widgets/text/PresetNameCharacters.h"
#include "widgets/text/TextBox.h"

#include <algorithm>
#include <cctype>

namespace Quindel::JuceQuindelLib
{
using namespace DeclarativeUI;

namespace
{
constexpr const char* kLocation = "PresetBrowser/PresetSavePopup";
// SetPreset drops the proposed name only for this instrument id together with kNewMultiName.
constexpr int kNewMultiInstrument = 1;

constexpr const char* kMissingInformation = "Missing information";
// Joined directly to the subject, so "Bank" becomes "Bank's name is mandatory."
constexpr const char* kMandatory = "'s name is mandatory.";
constexpr const char* kReservedName = "Reserved Name";
constexpr const char* kReservedBankName = "Reserved bank name";
// Compared with a lower-cased bank name, so this text has to stay in lower case.
constexpr const char* kFactoryBank = "factory";

constexpr const char* kOverwriteTitle = "Overwrite existing file ?";
constexpr const char* kOverwriteText = "The preset you chose already exists.\nAre you sure you want to overwrite it "
                                       "?\nThis operation can not be reverted.";
constexpr const char* kOverwriteCancelled = "save action canceled by the user to not overwrite another preset ";
constexpr const char* kFactorySave = "Sound Design Mode : save into Factory";
constexpr const char* kInformationOk = "Ok";

bool CloseDialog(QuindelDialog*)
{
    return true;
}

std::string LowerCase(std::string text)
{
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // bytes above 127 are where char is signed.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// " '" + value + "' is a reserved name.", the text of a reserved entry.
std::string ReservedText(const std::string& value)
{
    return " '" + value + "' is a reserved name.";
}

template <typename Child>
Child* FindDescendant(SmartComponent& root, const char* name)
{
    // The cast turns a child of another type into null, so one null check covers both a wrong type
    // and an absent child.
    return dynamic_cast<Child*>(root.GetChild(name, true));
}
} // namespace

PresetSavePopup::PresetSavePopup(const std::string& name, IPresetManager* presetManager, bool darkeningParent)
    : ATopLevelComponent(name, true, false), mPresetManager(presetManager)
{
    SetBackgroundDimmed(darkeningParent);
}

PresetSavePopup::~PresetSavePopup()
{
    // Takes the popup off the buttons' listener lists, so that no button keeps a pointer to a
    // destroyed popup. Buttons deleted earlier are null by now and are skipped.
    ListenToButtons(false);
}

std::unique_ptr<PresetSavePopup> PresetSavePopup::Create(const Ground::XmlNode& node, const std::string& name,
                                                         IPresetManager* presetManager, const UIBuildContext& context)
{
    const AttributeReader reader(node, context, Ground::NameOf(node));
    const bool darkeningParent = reader.BoolOr(kDarkeningParentAttribute, true);
    // The popup fills its lists from the browser: none, no popup.
    GetBrowserController(presetManager);
    return std::make_unique<PresetSavePopup>(name, presetManager, darkeningParent);
}

void PresetSavePopup::UpdateAfterChildrenLoading()
{
    ATopLevelComponent::UpdateAfterChildrenLoading();
    // Matters when this runs again: FindChildren may replace the button pointers, and the former
    // buttons would otherwise keep the popup as a listener. On the first run both pointers are
    // null and nothing happens.
    ListenToButtons(false);
    FindChildren();
    // Must come before SetInputLimits, which uses the children without checking them for null.
    if (!IsMandatoryButtonsDefined())
        throw CException(kMissingChildren, kLocation, __LINE__);
    SetInputLimits();
    ListenToButtons(true);
}

void PresetSavePopup::FindChildren()
{
    mNameEditor = FindDescendant<TextBox>(*this, kNameEditorName);
    mAuthorEditor = FindDescendant<TextBox>(*this, kAuthorEditorName);
    mPackSelector = FindDescendant<BrowserCombobox>(*this, kPackSelectorName);
    mTypeSelector = FindDescendant<BrowserCombobox>(*this, kTypeSelectorName);
    mCommentEditor = FindDescendant<TextBox>(*this, kCommentEditorName);
    mCharacteristicsViewer = FindDescendant<EditableSmartFilledComponent>(*this, kCharacteristicsViewerName);
    mInformationDialog = FindDescendant<QuindelDialog>(*this, kInformationDialogName);
    mCancelButton = FindDescendant<Button>(*this, kCancelButtonName);
    mOkButton = FindDescendant<Button>(*this, kOkButtonName);
}

// Covers the editors, selectors and dialog as well as the buttons. Each failing call writes the
// log line again, since SetPreset, GetPreset and Validate also ask here.
bool PresetSavePopup::IsMandatoryButtonsDefined()
{
    const bool found = mNameEditor != nullptr && mAuthorEditor != nullptr && mPackSelector != nullptr &&
                       mTypeSelector != nullptr && mCommentEditor != nullptr && mCharacteristicsViewer != nullptr &&
                       mInformationDialog != nullptr && mCancelButton != nullptr && mOkButton != nullptr;
    if (!found)
        CSingleton<CLog>::GetInstance()->Log("internal", CLog::kError, kMissingChildren, ". ",
                                             GetSourceFileName(__FILE__), ":", __LINE__, " [ ",
                                             Ground::QualifiedFunctionName(__PRETTY_FUNCTION__), " ] ");
    return found;
}

void PresetSavePopup::SetInputLimits()
{
    mNameEditor->SetInputRestrictions(kNameLength, kPresetNameCharacters);
    mAuthorEditor->SetInputRestrictions(kAuthorLength, kPresetNameCharacters);
    // The selectors may have no text box, and then no limit is set for them.
    if (TextBox* packText = mPackSelector->GetTextBox())
        packText->SetInputRestrictions(kPackLength, kPresetNameCharacters);
    if (TextBox* typeText = mTypeSelector->GetTextBox())
        typeText->SetInputRestrictions(kTypeLength, kPresetNameCharacters);
    mCommentEditor->SetInputRestrictions(kCommentLength, kPresetNameCharacters);
    mCharacteristicsViewer->SetNameLimit(kCharacteristicLength, kPresetNameCharacters);
}

void PresetSavePopup::ListenToButtons(bool listen)
{
    // Null entries are skipped, so this works before the children are found and after a button has
    // been deleted.
    for (Button* button : {mCancelButton, mOkButton})
        if (button != nullptr)
        {
            if (listen)
                button->AddListener(this);
            else
                button->RemoveListener(this);
        }
}

void PresetSavePopup::SetPreset(const PresetDataId& id, SavePopupListener* listener)
{
    // Returns before anything is stored, so the previous listener and preset stay in place.
    if (!IsMandatoryButtonsDefined())
        return;
    mListener = listener;
    mPreset = id;
    // Both conditions must hold. "New Multi" with instrument id 1 opens with an empty name, while
    // the same name with id 2 is shown and then refused by Validate until it is changed.
    if (mPreset.mName == kNewMultiName && mPreset.mInstrumentId == kNewMultiInstrument)
        mPreset.mName.clear();
    mAuthorEditor->SetTextValue(mPreset.mSoundDesigner);

    PresetBrowserController& controller = GetBrowserController(mPresetManager);
    // User packs are offered unless factory presets are editable, in which case any pack is.
    const std::vector<std::string> packs =
        controller.GetPackNamesByFactory(controller.AreFactoryPresetsEditable() ? kNamesAnyPack : kNamesUserPacks);
    // A pack outside the offered list is replaced in the selector only: if "Strings" is not
    // offered, the selector shows "User" while mPreset still holds "Strings". GetPreset then
    // returns "User" unless the user picks another pack.
    const bool knownPack = std::find(packs.begin(), packs.end(), mPreset.mPack) != packs.end();
    mPackSelector->SetText(knownPack ? mPreset.mPack : std::string(kFallbackPack));
    mTypeSelector->SetText(mPreset.mType);
    mCommentEditor->SetTextValue(mPreset.mComment);
    mNameEditor->SetTextValue(mPreset.mName);

    // The editable list puts its add item " + " after the names itself.
    std::vector<std::string> characteristics;
    controller.GetAllCharacteristicNames(characteristics);
    mCharacteristicsViewer->SetItems(characteristics, true, false);
    // Comes after SetItems, so the selection applies to the new list and not to that of the preset
    // edited before.
    mCharacteristicsViewer->SetSelectedNames(mPreset.mCharacteristics);

    mNameEditor->SetEditing(true);
}

PresetDataId PresetSavePopup::GetPreset()
{
    // Starting from the stored identity carries over the fields that have no editor here, such as
    // the instrument id.
    PresetDataId id = mPreset;
    if (IsMandatoryButtonsDefined())
    {
        id.mName = mNameEditor->GetText();
        id.mSoundDesigner = mAuthorEditor->GetText();
        id.mPack = mPackSelector->GetText();
        id.mType = mTypeSelector->GetText();
        id.mComment = mCommentEditor->GetText();
        id.mCharacteristics = mCharacteristicsViewer->GetActiveNames();
    }
    // Taken at the moment of the call, so two calls can return identities that differ in this
    // field alone.
    id.mSaveTime = static_cast<std::uint64_t>(GetCurrentTimeSeconds());
    // Depends on the manager alone: neither the bank entered nor the flag of the stored preset
    // counts, and a null manager gives false.
    id.mIsFactory = mPresetManager != nullptr && mPresetManager->CanSaveFactoryPresets();
    if (id.mIsFactory)
        LogPreset(CLog::kNotice, kFactorySave);
    return id;
}

int PresetSavePopup::ShowInformation(const std::string& text, const std::string& title, const std::string& detail)
{
    // Without the dialog nothing is shown and the result is 0.
    if (mInformationDialog == nullptr)
        return 0;
    QuindelDialog& dialog = *mInformationDialog;
    dialog.SetTitle(title);
    // A dialog described without buttons gets the one that closes it.
    if (dialog.GetButtonCount() == 0)
        dialog.AddButton(kInformationOk, CloseDialog);
    // Clears the ordinary text, because the message is shown through ShowError.
    dialog.SetText(juce::String(), -1);
    // The entries may hold characters beyond ASCII, which the plain char constructor of
    // juce::String does not decode; fromUTF8 does.
    dialog.ShowError(juce::String::fromUTF8((text + detail).c_str()), false);
    return RunDialog(dialog);
}

// The dialog shows subject and message joined without a space, so a message brings its own leading
// space where it needs one. The constant false lets a check show its refusal and return in one
// statement.
bool PresetSavePopup::Refuse(const std::string& subject, const std::string& title, const std::string& message)
{
    ShowInformation(subject, title, message);
    return false;
}

// Only the first failing check is shown, so the order decides which message the user gets. The
// empty checks run first, which means the later ones work on entries that have text.
bool PresetSavePopup::Validate()
{
    if (!IsMandatoryButtonsDefined())
        return false;
    const std::string name = mNameEditor->GetText();
    const std::string bank = mPackSelector->GetText();
    if (name.empty())
        return Refuse("Preset", kMissingInformation, kMandatory);
    // The comparison is exact, so "new multi" passes this check.
    if (name == kNewMultiName)
        return Refuse("Preset Name", kReservedName, ReservedText(kNewMultiName));
    if (mAuthorEditor->GetText().empty())
        return Refuse("Author", kMissingInformation, kMandatory);
    if (bank.empty())
        return Refuse("Bank", kMissingInformation, kMandatory);
    if (mTypeSelector->GetText().empty())
        return Refuse("Type", kMissingInformation, kMandatory);
    // The bank is compared without regard to case, so "Factory" and "FACTORY" are refused alike. A
    // null manager counts as one that may not save factory presets.
    if ((mPresetManager == nullptr || !mPresetManager->CanSaveFactoryPresets()) && LowerCase(bank) == kFactoryBank)
        return Refuse(bank, kReservedBankName, " is a reserved bank name");
    // The name and the bank become folder entries of the preset's file, and
    // the editors take "." and "..". A name the index passes over would be a
    // preset the browser never lists, or overwrite the pack's companion file.
    if (!IsSinglePathComponent(name) || !IsPresetFileName(name))
        return Refuse("Preset Name", kReservedName, ReservedText(name));
    if (!IsSinglePathComponent(bank))
        return Refuse("Bank", kReservedName, ReservedText(bank));
    return true;
}

bool PresetSavePopup::ConfirmOverwrite(const PresetDataId& id)
{
    OkCancelDialog dialog(kOverwriteTitle, juce::String(kOverwriteText), CloseDialog, "", "");
    dialog.SetTitle(kOverwriteTitle);
    // The dialog is a local object, which works because this call returns only with the user's
    // answer.
    return RunDialogConfirmed(dialog);
}

void PresetSavePopup::ConfirmSave()
{
    if (!Validate())
        return;
    // The popup closes before the overwrite question, so a user who declines does not return to
    // it. A refusal by Validate, in contrast, leaves it open.
    CloseComponent("");
    // Collected once, so the existence check, the question and the listener all see the same
    // identity with the same save time.
    const PresetDataId id = GetPreset();
    // The question is asked only when the preset exists. With a null manager the identity goes
    // straight to the listener.
    if (mPresetManager != nullptr && mPresetManager->PresetExists(id) && !ConfirmOverwrite(id))
    {
        LogPreset(CLog::kInfo, kOverwriteCancelled, id.ToString());
        return;
    }
    if (mListener != nullptr)
        mListener->OnPresetConfirmed(id);
}

void PresetSavePopup::onSmartComponentClicked(SmartComponent* component, const juce::MouseEvent& event)
{
    // Needed because the button pointers become null when a button is deleted: a null component
    // would then equal mCancelButton and close the popup.
    if (component == nullptr)
        return;
    if (component == mCancelButton)
        CloseComponent("");
    else if (component == mOkButton)
        ConfirmSave();
    else
        ATopLevelComponent::onSmartComponentClicked(component, event);
}

void PresetSavePopup::onSmartComponentDeleted(SmartComponent* component)
{
    // Clearing the pointer keeps ListenToButtons, which the destructor also calls, from touching a
    // deleted button. From then on IsMandatoryButtonsDefined answers false, so Validate refuses.
    if (component == mCancelButton)
        mCancelButton = nullptr;
    if (component == mOkButton)
        mOkButton = nullptr;
    ATopLevelComponent::onSmartComponentDeleted(component);
}
} // namespace Quindel::JuceQuindelLib
