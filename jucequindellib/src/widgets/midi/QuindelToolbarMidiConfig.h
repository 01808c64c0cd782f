#pragma once

#include "DeclarativeUI/Components/ISmartComponentListener.h"
#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Parameters/IViewControlled.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
class Button;
class ButtonControlled;
class IMidiAssignmentManager;
class IPresetManager;
class QuindelDialog;

// The toolbar of MIDI configurations: its menu button opens the "MIDI
// Controller Configs" menu, which saves the current configuration under a
// new name, deletes it, imports a configuration file, exports the current
// configuration and selects a configuration. Every change of the current
// configuration is announced through the manager's assignment-notify
// parameter with the value -1 (any parameter), written without notification.
// The assign button beside it works through its own parameter binding.
class QuindelToolbarMidiConfig : public DeclarativeUI::SmartComponent,
                                 public DeclarativeUI::IViewControlled,
                                 public DeclarativeUI::ISmartComponentListener
{
public:
    static constexpr int kSaveItem = 1;
    static constexpr int kDeleteItem = 2;
    static constexpr int kImportItem = 3;
    static constexpr int kExportItem = 4;
    // Configuration i of the manager's list has the item kFirstConfigItem + i.
    static constexpr int kFirstConfigItem = 5;

    static constexpr const char* kAssignButtonName = "Toolbar_MidiConfig_AssignOn";
    static constexpr const char* kMenuButtonName = "Toolbar_MidiConfig_MidiMenu";
    static constexpr const char* kNameEditor = "midiconfig";

    // extension: of configuration files, without the dot; may be empty.
    QuindelToolbarMidiConfig(const std::string& name, IMidiAssignmentManager* manager, const std::string& extension,
                             IParameterControllerGenerator* generator, std::int32_t notifyParamId);
    ~QuindelToolbarMidiConfig() override;

    // The factory of "toolbar_midiconfig": the optional "extension", text
    // constants substituted. The preset manager is not used.
    static std::unique_ptr<QuindelToolbarMidiConfig> Create(const Ground::XmlNode& node, const std::string& name,
                                                            IPresetManager* presetManager,
                                                            IMidiAssignmentManager* manager,
                                                            const DeclarativeUI::UIBuildContext& context);

    // Finds the two direct children and listens to the menu button.
    void UpdateAfterChildrenLoading() override;
    void OnParameterChanged(std::int32_t) override {}
    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    // A menu button that goes first is forgotten, so that nothing dangles.
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;

    // Shows the menu at the menu button and does what was chosen.
    void ShowMidiMenu();
    // The save dialog's OK: refuses a name in use until "Overwrite" confirms it.
    bool OnSaveDialogOk(QuindelDialog* dialog);
    // Stores a copy of the current configuration under the dialog's name and
    // selects it.
    bool SaveAsNewConfig(QuindelDialog* dialog);
    bool OnDeleteDialogOk(QuindelDialog* dialog);

    ButtonControlled* GetAssignButton() const { return mAssignButton; }
    Button* GetMenuButton() const { return mMenuButton; }
    // "*." + extension, or "*" without one.
    std::string GetFilePatterns() const;

private:
    juce::PopupMenu BuildMenu(const std::vector<std::string>& names) const;
    void SaveCurrentConfigAs();
    void DeleteCurrentConfig();
    void ImportConfig();
    void ExportCurrentConfig();
    // Announces that every assignment may have changed; there is nothing to
    // write to when the manager has no notify parameter.
    void NotifyAllAssignments();

    std::string mExtension;
    IMidiAssignmentManager* mManager;
    ButtonControlled* mAssignButton = nullptr;
    Button* mMenuButton = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QuindelToolbarMidiConfig)
};
} // namespace Quindel::JuceQuindelLib
