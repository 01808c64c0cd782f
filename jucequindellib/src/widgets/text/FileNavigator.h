#pragma once

#include "DeclarativeUI/Components/ISmartComponentListener.h"
#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "DeclarativeUI/Signals/SignalType.h"
#include "Ground/XmlTypes.h"

#include <memory>
#include <string>

namespace Quindel::JuceQuindelLib
{
class Button;

// A small file (or folder) chooser made of three children of its element: a
// selector showing the current name that opens the chooser dialog, and two
// buttons stepping to the next or previous sibling in the current folder,
// wrapping around. Every accepted choice is announced with its full path.
class FileNavigator : public DeclarativeUI::SmartComponent, public DeclarativeUI::ISmartComponentListener
{
public:
    static constexpr const char* kFileChangedSignal = "FileChanged";
    static constexpr const char* kPlaceholder = "Click to choose a file";
    static constexpr const char* kChooserTitle = "Please select the moose you want to load...";

    FileNavigator(const std::string& name, const int& mode, const std::string& wildcard);
    ~FileNavigator() override;

    // The factory of "file_navigator"; a "mode" that is no decimal integer
    // throws the run-time's conversion error.
    static std::unique_ptr<FileNavigator> Create(const Ground::XmlNode& element, const std::string& name,
                                                 const DeclarativeUI::UIBuildContext& context);

    // Finds "file_selector", "next_file" and "previous_file" and listens to them.
    void UpdateAfterChildrenLoading() override;
    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;

    // Asks for a file (mode 0) or a folder (mode 1); false when cancelled,
    // refused or in any other mode.
    bool Browse();
    // Takes an existing path that fits the mode; an empty path also shows
    // the placeholder. False when refused, nothing else changed.
    bool SetFile(const std::string& path, bool notify);
    // Steps delta entries through the current folder's qualifying entries.
    bool SelectNextFile(int delta);
    bool SelectNext() { return SelectNextFile(1); }
    bool SelectPrevious() { return SelectNextFile(-1); }

    const std::string& GetCurrentPath() const { return mCurrentPath; }
    int GetMode() const { return mMode; }
    const std::string& GetWildcard() const { return mWildcard; }

private:
    void ShowName(const std::string& name);
    void Forget(DeclarativeUI::SmartComponent* component);

    int mMode;
    DeclarativeUI::SmartComponent* mFileSelector = nullptr;
    Button* mNextFile = nullptr;
    Button* mPreviousFile = nullptr;
    std::string mWildcard;
    std::string mCurrentPath;
    DeclarativeUI::Signal<void(const std::string&)> mFileChangedSignal;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(FileNavigator)
};
} // namespace Quindel::JuceQuindelLib
