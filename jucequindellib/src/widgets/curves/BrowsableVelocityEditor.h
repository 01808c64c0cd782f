#pragma once

#include "DeclarativeUI/Components/ISmartComponentListener.h"
#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"

#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
class Button;
class QuindelDialog;
class VelocityCurveEditor;

// A velocity curve editor paired with a list button whose menu loads the
// saved velocity profiles into it, saves its points under a new name and
// deletes the profile last loaded. Profiles are the ".vel" files of the
// folder "resources/vel_profiles" beside the resources folder, named after
// the profile; names typed by the user never leave that folder.
class BrowsableVelocityEditor : public DeclarativeUI::SmartComponent, public DeclarativeUI::ISmartComponentListener
{
public:
    static constexpr const char* kEditorSuffix = " Editor";
    static constexpr const char* kListButtonSuffix = " List Button";
    static constexpr const char* kProfileFolder = "resources/vel_profiles";
    static constexpr const char* kExtension = "vel";
    static constexpr const char* kMenuTitle = "Velocity Curve Presets";
    static constexpr const char* kSaveDialogName = "Save current velocity curve";
    static constexpr const char* kNameKey = "velcurve";
    static constexpr int kNameLength = 32;

    explicit BrowsableVelocityEditor(const std::string& name);
    ~BrowsableVelocityEditor() override;

    // The factory of "browsablevelocityeditor": no attribute of its own.
    static std::unique_ptr<BrowsableVelocityEditor> Create(const Ground::XmlNode& node, const std::string& name,
                                                           const DeclarativeUI::UIBuildContext& context);

    // Finds the editor and the list button among the direct children; a
    // missing one is logged, and clicks, loads and saves are then ignored.
    void UpdateAfterChildrenLoading() override;
    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;

    // The profile names of the folder, in listing order.
    void RefreshProfileList();
    // Loads the profile's points into the editor and makes it current.
    void LoadProfile(const std::string& name);
    // The OK answer of the save dialog: writes the profile its name field
    // names; false when the name is refused or the file was not written.
    bool SaveVelocityCurveFile(QuindelDialog* dialog);

    // Empty while the resources folder is unknown.
    std::string GetProfileFolderPath() const;
    const std::vector<std::string>& GetProfileNames() const { return mProfileNames; }
    const std::string& GetCurrentProfile() const { return mCurrentProfile; }
    VelocityCurveEditor* GetEditor() const { return mEditor; }
    Button* GetListButton() const { return mListButton; }

private:
    // Without either child the widget has nothing to drive.
    bool HasBothChildren() const { return mEditor != nullptr && mListButton != nullptr; }
    void ShowProfileMenu();
    void OpenSaveDialog();
    void DeleteCurrentProfile(const std::vector<std::string>& names);
    std::string ProfilePath(const std::string& name) const;

    VelocityCurveEditor* mEditor = nullptr;
    Button* mListButton = nullptr;
    std::vector<std::string> mProfileNames;
    std::string mCurrentProfile;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(BrowsableVelocityEditor)
};
} // namespace Quindel::JuceQuindelLib
