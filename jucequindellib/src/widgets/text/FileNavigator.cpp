/*
 * Keeps one current path and changes it by a dialog or by stepping through the neighbours in its
 * folder. Clicks on the three children reach onSmartComponentClicked, and both routes end in
 * SetFile, which checks a path against the mode, stores it, shows its name and fires the signal.
 * Clicks are heard only after UpdateAfterChildrenLoading has found the children. Stepping lists
 * the folder anew each time, so files added or removed meanwhile are taken into account.
 */
#include "widgets/text/FileNavigator.h"

#include "DeclarativeUI/Reading/AttributeReader.h"
#include "Ground/LibraryLog.h"
#include "Ground/LocatedLog.h"
#include "core/RuntimeConversions.h"
#include "widgets/buttons/Button.h"
#include "widgets/text/FolderSteps.h"

#include <boost/filesystem.hpp>

#include <algorithm>

namespace Quindel::JuceQuindelLib
{
namespace
{
namespace fs = boost::filesystem;

constexpr const char* kFileNavigatorListenerSuffix = "_Listener";
constexpr const char* kSelectorName = "file_selector";
constexpr const char* kNextName = "next_file";
constexpr const char* kPreviousName = "previous_file";
constexpr const char* kWildcard = "wildcard";
constexpr const char* kMode = "mode";
constexpr const char* kDefaultWildcard = "*";

using DeclarativeUI::SmartComponent;
} // namespace

FileNavigator::FileNavigator(const std::string& name, const int& mode, const std::string& wildcard)
    : SmartComponent(name), ISmartComponentListener(name + kFileNavigatorListenerSuffix), mMode(mode),
      mWildcard(wildcard)
{
    RegisterSignal(kFileChangedSignal, DeclarativeUI::kSignalString, &mFileChangedSignal);
}

FileNavigator::~FileNavigator()
{
    // The children were given this object as a listener, so it is withdrawn from them before it
    // goes.
    Forget(mFileSelector);
    Forget(mNextFile);
    Forget(mPreviousFile);
}

void FileNavigator::Forget(SmartComponent* component)
{
    if (component != nullptr)
        component->RemoveListener(this);
}

std::unique_ptr<FileNavigator> FileNavigator::Create(const Ground::XmlNode& element, const std::string& name,
                                                     const DeclarativeUI::UIBuildContext& context)
{
    const DeclarativeUI::AttributeReader reader(element, context, element.name());
    const std::string wildcard = reader.Has(kWildcard) ? reader.Text(kWildcard) : std::string(kDefaultWildcard);
    // The number is not checked here: in a mode other than 0 or 1, Browse and SelectNextFile
    // refuse, while SetFile takes files and folders alike.
    const int mode = reader.Has(kMode) ? reader.DecimalInteger(kMode) : kNavigateFiles;
    return std::make_unique<FileNavigator>(name, mode, wildcard);
}

void FileNavigator::UpdateAfterChildrenLoading()
{
    // Leaving the earlier children first keeps a second call from listening to a child that is no
    // longer one of the three.
    Forget(mFileSelector);
    Forget(mNextFile);
    Forget(mPreviousFile);
    mFileSelector = GetChild(kSelectorName, false);
    // A child of this name that is no Button gives null and is treated like a missing one.
    mNextFile = dynamic_cast<Button*>(GetChild(kNextName, false));
    mPreviousFile = dynamic_cast<Button*>(GetChild(kPreviousName, false));
    for (SmartComponent* child :
         {mFileSelector, static_cast<SmartComponent*>(mNextFile), static_cast<SmartComponent*>(mPreviousFile)})
        if (child != nullptr)
            child->AddListener(this);
}

void FileNavigator::onSmartComponentClicked(SmartComponent* component, const juce::MouseEvent&)
{
    // Children that were not found are null too, so a null component would match the first missing
    // one below and act as a click on it.
    if (component == nullptr)
        return;
    if (component == mFileSelector)
        Browse();
    else if (component == mNextFile)
        SelectNextFile(1);
    else if (component == mPreviousFile)
        SelectNextFile(-1);
}

void FileNavigator::ShowName(const std::string& name)
{
    if (mFileSelector == nullptr)
        return;
    mFileSelector->SetText(name);
    mFileSelector->repaint();
}

bool FileNavigator::SetFile(const std::string& path, bool notify)
{
    // The empty path goes on to the checks below, where it is not found: the result is false and
    // no signal is fired, though the path is cleared and the placeholder shown.
    if (path.empty())
    {
        mCurrentPath.clear();
        ShowName(kPlaceholder);
    }
    boost::system::error_code error;
    // The overload with an error code reports failures through error and the status instead of
    // throwing.
    const fs::file_status status = fs::status(path, error);
    const bool isFolder = fs::is_directory(status);
    if ((mMode == kNavigateFolders && !isFolder) || (mMode == kNavigateFiles && isFolder))
        return false;
    if (error || status.type() == fs::file_not_found || status.type() == fs::status_error)
        return false;
    // Nothing is stored before this point, so a refused non-empty path leaves the current one and
    // the shown name as they were.
    mCurrentPath = path;
    ShowName(fs::path(path).filename().string());
    if (notify)
        mFileChangedSignal(mCurrentPath);
    return true;
}

bool FileNavigator::SelectNextFile(int delta)
{
    if (mCurrentPath.empty())
        return false;
    // A bare file name has an empty parent, which is no directory, so stepping from it is refused
    // below.
    const std::string folder = fs::path(mCurrentPath).parent_path().string();
    boost::system::error_code error;
    if (!fs::is_directory(folder, error))
        return false;
    if (mMode != kNavigateFiles && mMode != kNavigateFolders)
        return false;
    const FolderEntries entries = ListSteppableEntries(folder, mMode, mWildcard);
    // A failed listing is logged but still used: the step goes through the entries found before
    // the error.
    if (entries.mFailed)
        Ground::LogLocated(Ground::kGuiLog, CLog::kError, QUINDEL_HERE,
                           "an error occured while trying to iter through the path: ", folder);
    // WrappedStep divides by the number of entries, so an empty list must not reach it.
    if (entries.mPaths.empty())
        return false;
    // The comparison is by exact text, so the current path counts as found only when spelled as
    // the listing spells it. Otherwise the index is -1, and a step of 1 leads to entry 0.
    const auto found = std::find(entries.mPaths.begin(), entries.mPaths.end(), mCurrentPath);
    const int current = found == entries.mPaths.end() ? -1 : static_cast<int>(found - entries.mPaths.begin());
    return SetFile(entries.mPaths[WrappedStep(current, delta, entries.mPaths.size())], true);
}
} // namespace Quindel::JuceQuindelLib
