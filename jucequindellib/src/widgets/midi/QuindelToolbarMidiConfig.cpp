/*
 * Turns a click on the menu button into a popup menu, and the chosen item into calls on the MIDI
 * assignment manager, which holds the configurations. The child pointers are set in
 * UpdateAfterChildrenLoading, so a click can be matched to the menu button only after that. Saving
 * and deleting run an OK/Cancel dialog whose callbacks make the change, while import and export
 * ask a file chooser for a path. Selecting, saving and deleting end in NotifyAllAssignments, after
 * the manager has changed, so that whoever reads the manager then finds the new state.
 */
#include "widgets/midi/QuindelToolbarMidiConfig.h"

#include "DeclarativeUI/Reading/AttributeReader.h"
#include "Ground/LibraryLog.h"
#include "Ground/LocatedLog.h"
#include "Midi/IMidiAssignmentManager.h"
#include "Services/FileChooserRunner.h"
#include "Services/MenuRunner.h"
#include "dialogs/DialogRunner.h"
#include "dialogs/OkCancelDialog.h"
#include "widgets/buttons/Button.h"
#include "widgets/buttons/ButtonControlled.h"

#include <memory>

namespace Quindel::JuceQuindelLib
{
using namespace DeclarativeUI;

namespace
{
constexpr const char* kExtensionAttribute = "extension";

constexpr const char* kSaveText = "Save Current Config... ";
constexpr const char* kDeleteText = "Delete Current Config";
constexpr const char* kOverwriteText = "Overwrite";
constexpr int kNameEditorHeight = 25;
constexpr int kNameLength = 32;
constexpr int kDialogMargin = 20;

// An id, unlike kAllAssignments below, which is a value written to the notify parameter. Both are
// -1 but they are not interchangeable.
constexpr int kNoNotifyParameter = -1;
constexpr float kAllAssignments = -1.0f;

// Returns null in two cases: a missing child is passed over silently, while a child of another
// type is logged. Callers must therefore check the pointer.
template <typename Child>
Child* DirectChild(SmartComponent& parent, const char* name)
{
    SmartComponent* child = parent.GetChild(name, false);
    auto* typed = dynamic_cast<Child*>(child);
    if (child != nullptr && typed == nullptr)
        Ground::LogLocated(Ground::kGuiLog, CLog::kError, QUINDEL_HERE, "The child ", name, " of ",
                           parent.getName().toStdString(), " is not a button");
    return typed;
}

// Accepts whatever the name field holds; a name already in use is dealt with later, in
// OnSaveDialogOk.
bool AcceptAnything(QuindelDialog*)
{
    return true;
}
} // namespace

// The notify id is the one parameter bound here, which is why NotifyAllAssignments looks it up at
// position 0.
QuindelToolbarMidiConfig::QuindelToolbarMidiConfig(const std::string& name, IMidiAssignmentManager* manager,
                                                   const std::string& extension,
                                                   IParameterControllerGenerator* generator, std::int32_t notifyParamId)
    : SmartComponent(name), IViewControlled(generator, notifyParamId, this),
      ISmartComponentListener(name + "_Listener"), mExtension(extension), mManager(manager)
{
}

QuindelToolbarMidiConfig::~QuindelToolbarMidiConfig()
{
    // The pointer is null if the button was never found or was deleted first, since
    // onSmartComponentDeleted clears it. Otherwise this object has to be taken off the button's
    // listeners before it goes.
    if (mMenuButton != nullptr)
        mMenuButton->RemoveListener(this);
}

std::unique_ptr<QuindelToolbarMidiConfig> QuindelToolbarMidiConfig::Create(const Ground::XmlNode& node,
                                                                           const std::string& name, IPresetManager*,
                                                                           IMidiAssignmentManager* manager,
                                                                           const UIBuildContext& context)
{
    const AttributeReader reader(node, context, Ground::NameOf(node), AttributeReader::OwnAttributesOnly{});
    const std::string extension = reader.Has(kExtensionAttribute) ? reader.ReplacedText(kExtensionAttribute) : "";
    // The manager is asked for its notify id at once, so it must not be null.
    return std::make_unique<QuindelToolbarMidiConfig>(name, manager, extension, context.mGenerator,
                                                      manager->GetAssignmentNotifyParamId());
}

void QuindelToolbarMidiConfig::UpdateAfterChildrenLoading()
{
    // The assign button is only remembered for GetAssignButton; its clicks are not listened to
    // here.
    mAssignButton = DirectChild<ButtonControlled>(*this, kAssignButtonName);
    mMenuButton = DirectChild<Button>(*this, kMenuButtonName);
    if (mMenuButton != nullptr)
        mMenuButton->AddListener(this);
}

void QuindelToolbarMidiConfig::onSmartComponentClicked(SmartComponent* component, const juce::MouseEvent&)
{
    // The null test matters when there is no menu button: a null component would equal the null
    // mMenuButton and open a menu with nothing to anchor it.
    if (component != nullptr && component == mMenuButton)
    {
        ShowMidiMenu();
        return;
    }
    CSingleton<CLog>::GetInstance()->Assert(
        false, "false", __LINE__, GetSourceFileName(__FILE__), Ground::kGuiLog, GetSourceFileName(__FILE__), ":",
        __LINE__, " [ ", Ground::QualifiedFunctionName(__PRETTY_FUNCTION__), " ] ", "No widgets contains the event");
}

void QuindelToolbarMidiConfig::onSmartComponentDeleted(SmartComponent* component)
{
    if (component == mMenuButton)
        mMenuButton = nullptr;
}

juce::PopupMenu QuindelToolbarMidiConfig::BuildMenu(const std::vector<std::string>& names) const
{
    // Deleting and exporting act on a stored configuration, so both items are greyed out while
    // there is none. Saving and importing stay available.
    const bool hasConfigs = mManager->GetMidiConfigNb() > 0;
    juce::PopupMenu menu;
    menu.addSectionHeader("MIDI Controller Configs");
    menu.addItem(kSaveItem, kSaveText, true, false);
    menu.addItem(kDeleteItem, kDeleteText, hasConfigs, false);
    menu.addSeparator();
    menu.addItem(kImportItem, "Import Config", true, false);
    menu.addItem(kExportItem, "Export Current Config", hasConfigs, false);
    menu.addSeparator();
    // The current configuration is found by name and gets the tick in the list below.
    const std::string& current = mManager->GetCurrentConfigName();
    for (std::size_t index = 0; index < names.size(); ++index)
        menu.addItem(kFirstConfigItem + static_cast<int>(index), juce::String(names[index]), true,
                     names[index] == current);
    return menu;
}

void QuindelToolbarMidiConfig::ShowMidiMenu()
{
    // The names are read once: the chosen id addresses this list.
    const std::vector<std::string> names = mManager->GetConfigNames();
    // The result is the item id of the choice, with 0 for a menu dismissed without one.
    const int chosen = RunMenu(BuildMenu(names), MenuOptionsAt(mMenuButton, 0, 0, 0, getHeight() / 2));
    switch (chosen)
    {
    case 0: return;
    case kSaveItem: SaveCurrentConfigAs(); return;
    case kDeleteItem: DeleteCurrentConfig(); return;
    case kImportItem: ImportConfig(); return;
    case kExportItem: ExportCurrentConfig(); return;
    default: break;
    }
    // With three names the ids run from 5 to 7, so a choice of 7 gives index 2. An id below 5
    // wraps round to a huge index, but the next test rejects it before the list is read.
    const std::size_t index = static_cast<std::size_t>(chosen - kFirstConfigItem);
    if (chosen < kFirstConfigItem || index >= names.size())
        return;
    mManager->SetCurrentConfig(names[index]);
    NotifyAllAssignments();
}

void QuindelToolbarMidiConfig::SaveCurrentConfigAs()
{
    const juce::String text = "Please choose a new name \nfor this MIDI configuration";
    // The dialog is destroyed when this method returns, so RunDialog has to be finished with it by
    // then. The callback captures this, so the toolbar must outlive the dialog as well.
    auto dialog = std::make_unique<OkCancelDialog>(
        kSaveText, text, [this](QuindelDialog* shown) { return OnSaveDialogOk(shown); }, "", "");
    dialog->SetTitle(kSaveText);
    dialog->setSize(300, 130);
    dialog->SetText(text, 50);
    dialog->SetPaddingW(kDialogMargin);
    // The field starts with the current name. If that name is stored, pressing OK without editing
    // it leads to the overwrite question.
    dialog->AddTextEditor(kNameEditor, "", mManager->GetCurrentConfigName(), kNameEditorHeight, kNameLength,
                          AcceptAnything, false);
    RunDialog(*dialog);
}

void QuindelToolbarMidiConfig::DeleteCurrentConfig()
{
    // The menu offers deletion only while a configuration exists; this check states the same
    // condition for the method itself and logs the count.
    CSingleton<CLog>::GetInstance()->Assert(mManager->GetMidiConfigNb() > 0, "mMidiAssignMgr.GetMidiConfigNb() > 0",
                                            __LINE__, GetSourceFileName(__FILE__), Ground::kGuiLog, "[LOG] ## ",
                                            "mMidiAssignMgr.GetMidiConfigNb()", " = ", mManager->GetMidiConfigNb());
    const juce::String text = "Are you sure you want to delete this config?";
    auto dialog = std::make_unique<OkCancelDialog>(
        kDeleteText, text, [this](QuindelDialog* shown) { return OnDeleteDialogOk(shown); }, "", "");
    dialog->SetTitle(kDeleteText);
    dialog->setSize(300, 80);
    dialog->SetText(text, 25);
    dialog->SetPaddingW(kDialogMargin);
    RunDialog(*dialog);
}

void QuindelToolbarMidiConfig::ImportConfig()
{
    FileChooserRequest request;
    request.mKind = FileChooserRequest::Kind::FileToOpen;
    request.mTitle = "Import MIDI Configuration File ";
    request.mPatterns = GetFilePatterns();
    // An empty result means that the user cancelled, and the manager is left alone.
    if (const std::optional<juce::File> file = RunFileChooser(request))
        mManager->LoadMIDIConfigs(file->getFullPathName().toStdString());
}

void QuindelToolbarMidiConfig::ExportCurrentConfig()
{
    FileChooserRequest request;
    request.mKind = FileChooserRequest::Kind::FileToSave;
    request.mTitle = "Export MIDI Configuration";
    request.mInitialLocation = juce::File::getSpecialLocation(juce::File::userHomeDirectory);
    request.mPatterns = GetFilePatterns();
    request.mWarnAboutOverwriting = true;
    // The writer replaces an existing file only once the new one is complete,
    // so a failed export keeps the old file.
    if (const std::optional<juce::File> file = RunFileChooser(request))
        mManager->SaveMIDIConfigs(file->getFullPathName().toStdString(), mManager->GetCurrentConfigName());
}

// A new name is stored straight away. A name in use shows the error and adds the Overwrite button,
// and only that button's callback then stores under it.
bool QuindelToolbarMidiConfig::OnSaveDialogOk(QuindelDialog* dialog)
{
    const std::string name = dialog->GetDialogAttribute(kNameEditor);
    if (!mManager->HasConfig(name))
        return SaveAsNewConfig(dialog);
    dialog->ShowError("This config name is already in use. Overwrite ?", false);
    // One confirmation button, however often the name is refused.
    if (dialog->GetButtonCount() <= QuindelDialog::kOkButton + 1)
        dialog->AddButton(kOverwriteText, [this](QuindelDialog* shown) { return SaveAsNewConfig(shown); });
    // Nothing has been stored at this point, and the dialog is still needed for another name or
    // for the Overwrite button.
    return false;
}

bool QuindelToolbarMidiConfig::SaveAsNewConfig(QuindelDialog* dialog)
{
    // Read again from the field rather than handed over by OnSaveDialogOk, so text edited after
    // the refusal is what counts.
    const std::string name = dialog->GetDialogAttribute(kNameEditor);
    // A copy by value, so that renaming it leaves the current configuration under its old name.
    MidiAssignmentConfig copy = mManager->GetCurrentConfig();
    copy.SetName(name);
    // Stored and selected under the name as kept.
    mManager->StoreConfig(copy.GetName(), copy);
    // Selected only after it has been stored, since the selection goes by name.
    mManager->SetCurrentConfig(copy.GetName());
    NotifyAllAssignments();
    return true;
}

bool QuindelToolbarMidiConfig::OnDeleteDialogOk(QuindelDialog*)
{
    // The name is looked up when the user confirms, so the configuration deleted is the one
    // current at that moment.
    mManager->DeleteConfig(mManager->GetCurrentConfigName());
    NotifyAllAssignments();
    return true;
}

std::string QuindelToolbarMidiConfig::GetFilePatterns() const
{
    // An extension "abc" gives "*.abc"; the dot is added here, so the attribute must not contain
    // it.
    return mExtension.empty() ? std::string("*") : "*." + mExtension;
}

void QuindelToolbarMidiConfig::NotifyAllAssignments()
{
    if (GetParamIdAt(0) != kNoNotifyParameter)
        SetValue(kAllAssignments, false);
}
} // namespace Quindel::JuceQuindelLib
