/*
 * Shows a JUCE file dialog for a request and hands back the choice. RunFileChooser goes through
 * the current runner, so a scoped replacement can answer in place of the real dialog.
 */
#include "Services/FileChooserRunner.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Quindel::JuceQuindelLib
{
namespace
{
bool Browse(juce::FileChooser& chooser, const FileChooserRequest& request)
{
    switch (request.mKind)
    {
    case FileChooserRequest::Kind::FileToSave: return chooser.browseForFileToSave(request.mWarnAboutOverwriting);
    case FileChooserRequest::Kind::Folder: return chooser.browseForDirectory();
    // Leaves the switch for the return below it, so that the function also ends with a value for a
    // kind outside the enumeration.
    case FileChooserRequest::Kind::FileToOpen: break;
    }
    return chooser.browseForFileToOpen();
}
} // namespace

std::optional<juce::File> BasicFileChooserRunner::Run(const FileChooserRequest& request)
{
    juce::FileChooser chooser(request.mTitle, request.mInitialLocation, request.mPatterns, request.mUseNativeDialog);
    // The result is read only after the user confirmed; a cancelled dialog gives no file.
    if (!Browse(chooser, request))
        return std::nullopt;
    return chooser.getResult();
}

template <>
IFileChooserRunner& FileChooserRunners::Default()
{
    static BasicFileChooserRunner runner;
    return runner;
}

std::optional<juce::File> RunFileChooser(const FileChooserRequest& request)
{
    return FileChooserRunners::Current().Run(request);
}
} // namespace Quindel::JuceQuindelLib
