/*
 * Drives a velocity curve editor from a popup menu of profile files. A click on the list button
 * rescans the folder, shows the menu and turns the chosen id into a load, a save dialog or a
 * deletion. Loading replaces the editor's points, marks them unmodified and records the profile in
 * mCurrentProfile, which decides the tick and whether the menu offers deletion. Both child
 * pointers are found after the children are loaded, and the click, load and save paths check them
 * before use.
 */
#include "widgets/curves/BrowsableVelocityEditor.h"

#include "Ground/LibraryLog.h"
#include "Ground/LocatedLog.h"
#include "Resources/Resources.h"
#include "Services/MenuRunner.h"
#include "core/PathHelpers.h"
#include "dialogs/DialogRunner.h"
#include "dialogs/OkCancelDialog.h"
#include "widgets/buttons/Button.h"
#include "widgets/curves/VelocityCurveEditor.h"
#include "widgets/curves/VelocityProfileFile.h"

#include <filesystem>
#include <system_error>

namespace Quindel::JuceQuindelLib
{
using namespace DeclarativeUI;

namespace
{
namespace fs = std::filesystem;

constexpr const char* kSaveText = "Save As";
constexpr const char* kDeleteText = "Delete";
constexpr const char* kDialogText = "Please choose a new name \nfor this velocity curve";
constexpr int kDialogWidth = 300;
constexpr int kDialogHeight = 130;
constexpr int kDialogTextHeight = 50;
constexpr int kNameEditorHeight = 25;
constexpr const char* kNotAFileName = "This name cannot be used as a file name";

// The name field takes any text while typing; SaveVelocityCurveFile judges it once the dialog is
// confirmed.
bool AcceptAnything(QuindelDialog*)
{
    return true;
}

bool IsFolder(const std::string& path)
{
    // The error_code overload makes an unreadable or missing path count as "not a folder" instead
    // of throwing.
    std::error_code error;
    return !path.empty() && fs::is_directory(path, error);
}

bool IsRegularFile(const std::string& path)
{
    std::error_code error;
    return fs::is_regular_file(path, error);
}

template <typename Child>
Child* DirectChild(SmartComponent& parent, const std::string& name)
{
    // The cast also yields null for a missing child, so one test covers both cases and the log
    // message tells them apart.
    SmartComponent* child = parent.GetChild(name, false);
    auto* typed = dynamic_cast<Child*>(child);
    if (typed == nullptr)
        Ground::LogLocated(Ground::kGuiLog, CLog::kError, QUINDEL_HERE, "The child ", name, " of ",
                           parent.getName().toStdString(),
                           child == nullptr ? " is missing" : " is not of the expected kind");
    return typed;
}
} // namespace

BrowsableVelocityEditor::BrowsableVelocityEditor(const std::string& name)
    : SmartComponent(name), ISmartComponentListener(name)
{
}

BrowsableVelocityEditor::~BrowsableVelocityEditor()
{
    // The button may outlive this object, so it must not keep a pointer to it. If the button went
    // first, onSmartComponentDeleted has already cleared the pointer.
    if (mListButton != nullptr)
        mListButton->RemoveListener(this);
}

std::unique_ptr<BrowsableVelocityEditor> BrowsableVelocityEditor::Create(const Ground::XmlNode&,
                                                                         const std::string& name, const UIBuildContext&)
{
    return std::make_unique<BrowsableVelocityEditor>(name);
}

void BrowsableVelocityEditor::UpdateAfterChildrenLoading()
{
    const std::string name = getName().toStdString();
    // Detaches from the button of an earlier call, so that a repeated load neither leaves a stale
    // registration nor adds a second one.
    if (mListButton != nullptr)
        mListButton->RemoveListener(this);
    mEditor = DirectChild<VelocityCurveEditor>(*this, name + kEditorSuffix);
    mListButton = DirectChild<Button>(*this, name + kListButtonSuffix);
    if (mListButton != nullptr)
        mListButton->AddListener(this);
    RefreshProfileList();
    // No profile has been loaded into the new editor yet, so the menu shows no tick and no delete
    // entry.
    mCurrentProfile.clear();
}

void BrowsableVelocityEditor::onSmartComponentDeleted(SmartComponent* component)
{
    // Forgetting the button keeps the destructor and a later reload from calling RemoveListener on
    // a dead object; HasBothChildren then turns false and clicks are ignored.
    if (component == mListButton)
        mListButton = nullptr;
    if (component == mEditor)
        mEditor = nullptr;
}

std::string BrowsableVelocityEditor::GetProfileFolderPath() const
{
    const std::string resources = CSingleton<Resources>::GetInstance()->GetResourcesFolder();
    if (resources.empty())
        return "";
    return GetParentFolder(resources) + GetPathSeparator() + ReplaceAll(kProfileFolder, "/", GetPathSeparator());
}

std::string BrowsableVelocityEditor::ProfilePath(const std::string& name) const
{
    // With an empty folder this would be a path at the root, which is why LoadProfile and
    // SaveVelocityCurveFile check the folder first.
    return GetProfileFolderPath() + GetPathSeparator() + name + "." + kExtension;
}

void BrowsableVelocityEditor::RefreshProfileList()
{
    // Cleared before the folder check, so a missing folder leaves an empty list rather than the
    // previous one.
    mProfileNames.clear();
    const std::string folder = GetProfileFolderPath();
    if (!IsFolder(folder))
        return;
    std::error_code error;
    const std::string extension = std::string(".") + kExtension;
    // If the folder cannot be opened, the error_code constructor gives an end iterator and the
    // loop does not run.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
    {
        std::error_code typeError;
        // The comparison is case-sensitive, so "a.VEL" is skipped. The stem drops only the last
        // extension: "soft.v2.vel" is listed as "soft.v2".
        if (entry.is_regular_file(typeError) && entry.path().extension().string() == extension)
            mProfileNames.push_back(entry.path().stem().string());
    }
}

void BrowsableVelocityEditor::onSmartComponentClicked(SmartComponent* component, const juce::MouseEvent&)
{
    if (component == nullptr || component != mListButton || !HasBothChildren())
        return;
    ShowProfileMenu();
}

void BrowsableVelocityEditor::ShowProfileMenu()
{
    RefreshProfileList();
    // The chosen id addresses this copy of the list.
    const std::vector<std::string> names = mProfileNames;
    juce::PopupMenu menu;
    menu.addSectionHeader(kMenuTitle);
    // Ids start at 1 and follow the list, then come save and delete: with three profiles they are
    // 1 to 3, 4 and 5. A profile is ticked only while the editor still holds its points unchanged.
    for (std::size_t index = 0; index < names.size(); ++index)
        menu.addItem(static_cast<int>(index) + 1, juce::String(names[index]), true,
                     !mEditor->IsModified() && names[index] == mCurrentProfile);
    menu.addSeparator();
    const int saveId = static_cast<int>(names.size()) + 1;
    menu.addItem(saveId, kSaveText);
    if (!mCurrentProfile.empty())
        menu.addItem(saveId + 1, kDeleteText);
    const int chosen = RunMenu(menu, MenuOptionsAt(mListButton));
    // Any id outside these ranges, 0 included, does nothing.
    if (chosen >= 1 && chosen < saveId)
        LoadProfile(names[static_cast<std::size_t>(chosen - 1)]);
    else if (chosen == saveId)
        OpenSaveDialog();
    else if (chosen == saveId + 1 && !mCurrentProfile.empty())
        DeleteCurrentProfile(names);
}

void BrowsableVelocityEditor::OpenSaveDialog()
{
    // The dialog is owned here and destroyed when this function returns, and its callback uses
    // this object, so both must stay alive while RunDialog works.
    auto dialog = std::make_unique<OkCancelDialog>(
        kSaveDialogName, kDialogText, [this](QuindelDialog* shown) { return SaveVelocityCurveFile(shown); }, "", "");
    dialog->SetTitle(kSaveDialogName);
    dialog->setSize(kDialogWidth, kDialogHeight);
    dialog->SetText(kDialogText, kDialogTextHeight);
    dialog->AddTextEditor(kNameKey, "", mCurrentProfile, kNameEditorHeight, kNameLength, AcceptAnything, false);
    RunDialog(*dialog);
}

void BrowsableVelocityEditor::DeleteCurrentProfile(const std::vector<std::string>& names)
{
    // Only the profile folder's own file: never what a search elsewhere finds first.
    const std::string path = ProfilePath(mCurrentProfile);
    std::error_code error;
    // A file that is already gone is no error: the removal is skipped and the next profile is
    // still loaded.
    if (IsRegularFile(path) && !fs::remove(path, error))
        Ground::LogLocated(Ground::kGuiLog, CLog::kError, QUINDEL_HERE, "Could not delete the velocity profile ", path,
                           " : ", error.message());
    // The list was taken before the deletion and still holds the deleted name, so it is skipped;
    // the first other name is loaded.
    for (const std::string& name : names)
        if (name != mCurrentProfile)
        {
            LoadProfile(name);
            return;
        }
}

void BrowsableVelocityEditor::LoadProfile(const std::string& name)
{
    // The name is joined into a path, so one that is not a single path component is turned away
    // before the file system is asked about it.
    if (!HasBothChildren() || !IsFolder(GetProfileFolderPath()) || !IsSinglePathComponent(name))
        return;
    const std::string path = ProfilePath(name);
    if (!IsRegularFile(path))
        return;
    const VelocityProfileFile::ReadResult result = VelocityProfileFile::Read(path);
    switch (result.mStatus)
    {
    case VelocityProfileFile::ReadResult::Status::Read:
        mEditor->SetPoints(result.mPoints);
        mEditor->SetModified(false);
        mCurrentProfile = name;
        return;
    // A failed read leaves no current profile, while a refused one keeps the previous profile
    // current. Neither touches the editor's points.
    case VelocityProfileFile::ReadResult::Status::Failed: mCurrentProfile.clear(); return;
    case VelocityProfileFile::ReadResult::Status::Refused: return;
    }
}

bool BrowsableVelocityEditor::SaveVelocityCurveFile(QuindelDialog* dialog)
{
    if (dialog == nullptr || !HasBothChildren())
        return false;
    const std::string name = dialog->GetDialogAttribute(kNameKey);
    // The name becomes a file name inside the profile folder: it may
    // neither name another folder nor leave this one.
    std::string message;
    if (!OkCancelDialog::ValidateName(name, kNameLength, message) || !IsSinglePathComponent(name))
    {
        // ValidateName supplies the message when it objects; if only the path check fails, the
        // message is empty and the general text is shown.
        dialog->ShowError(juce::String(message.empty() ? kNotAFileName : message), false);
        return false;
    }
    const std::string folder = GetProfileFolderPath();
    std::error_code error;
    // create_directory also returns false for a folder that already exists, hence the test before
    // it. It creates just the last level, so the parent folder must exist.
    if (folder.empty() || (!IsFolder(folder) && !fs::create_directory(folder, error)))
    {
        Ground::LogLocated(Ground::kGuiLog, CLog::kError, QUINDEL_HERE, "Could not create the velocity profile folder ",
                           folder, error ? " : " + error.message() : std::string());
        return false;
    }
    return VelocityProfileFile::Write(ProfilePath(name), mEditor->GetPoints());
}
} // namespace Quindel::JuceQuindelLib
