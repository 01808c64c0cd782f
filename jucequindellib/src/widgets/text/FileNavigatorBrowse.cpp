// The navigator's dialog, run through the library's file-chooser seam.
#include "widgets/text/FileNavigator.h"

#include "Services/FileChooserRunner.h"
#include "widgets/text/FolderSteps.h"

namespace Quindel::JuceQuindelLib
{
// The kind of dialog follows the mode, and the choice goes through the same SetFile checks as any
// other path.
bool FileNavigator::Browse()
{
    if (mMode != kNavigateFiles && mMode != kNavigateFolders)
        return false;
    FileChooserRequest request;
    request.mKind = mMode == kNavigateFolders ? FileChooserRequest::Kind::Folder : FileChooserRequest::Kind::FileToOpen;
    request.mTitle = kChooserTitle;
    request.mPatterns = juce::String(mWildcard);
    request.mUseNativeDialog = true;
    const std::optional<juce::File> chosen = RunFileChooser(request);
    // A cancelled dialog gives no value, so SetFile is not called and the current path stays. An
    // accepted choice is announced through the signal.
    return chosen.has_value() && SetFile(chosen->getFullPathName().toStdString(), true);
}
} // namespace Quindel::JuceQuindelLib
