#pragma once

#include "Services/ReplaceableInstance.h"

#include <juce_core/juce_core.h>

#include <optional>

namespace Quindel::JuceQuindelLib
{
// What a file chooser asks the user for.
struct FileChooserRequest
{
    enum class Kind
    {
        FileToOpen,
        FileToSave,
        Folder
    };

    Kind mKind = Kind::FileToOpen;
    juce::String mTitle;
    juce::File mInitialLocation;
    juce::String mPatterns;
    bool mUseNativeDialog = true;
    // Only for FileToSave.
    bool mWarnAboutOverwriting = false;
};

// Runs a file chooser modally: the chosen file or folder, nothing when the
// user cancelled.
class IFileChooserRunner
{
public:
    virtual ~IFileChooserRunner() = default;
    virtual std::optional<juce::File> Run(const FileChooserRequest& request) = 0;
};

// JUCE's modal juce::FileChooser.
class BasicFileChooserRunner : public IFileChooserRunner
{
public:
    std::optional<juce::File> Run(const FileChooserRequest& request) override;
};

using FileChooserRunners = ReplaceableInstance<IFileChooserRunner>;
template <>
IFileChooserRunner& FileChooserRunners::Default();

// Runs the request with the current runner.
std::optional<juce::File> RunFileChooser(const FileChooserRequest& request);
} // namespace Quindel::JuceQuindelLib
