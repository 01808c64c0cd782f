#pragma once

#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"
#include "PresetBrowser/Loaders/PresetPopupMenu.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>
#include <string>

namespace Quindel::JuceQuindelLib
{
class IPresetManager;

// A text field showing the name of a preset; a click opens the preset menu
// and a choice is announced as "ComponentChanged" with the component's name.
// The loader loads nothing itself: its listeners act on the signal.
class PresetLoaderComponent : public DeclarativeUI::SmartComponent
{
public:
    PresetLoaderComponent(const std::string& name, IPresetManager& presetManager, std::int32_t mode);

    // The factory of "presetloader": "mode" is "single", "multi" or "all"
    // (absent or any other text: all). Throws std::runtime_error without a
    // preset manager.
    static std::unique_ptr<PresetLoaderComponent> Create(const Ground::XmlNode& node, const std::string& name,
                                                         IPresetManager* presetManager,
                                                         const DeclarativeUI::UIBuildContext& context);

    // Disabled: ignored. Otherwise "PresetLoader_OpenPopup", the base's
    // handling, then the pack menu; a choice becomes the shown preset.
    void mouseDown(const juce::MouseEvent& event) override;
    // Disabled, the disable colour lies over the loader.
    void enablementChanged() override;

    // The menu's current preset becomes id and its name is shown; with emit
    // "ComponentChanged" is sent.
    void SetPresetId(const PresetDataId& id, bool emit);
    // The current preset's name with the manager's modified mark.
    void UpdateLabel();

    PresetPopupMenu& GetPopupMenu() { return mPopupMenu; }

private:
    IPresetManager& mPresetManager;
    PresetPopupMenu mPopupMenu;
    DeclarativeUI::Signal<void(const std::string&)> mOpenPopup;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PresetLoaderComponent)
};
} // namespace Quindel::JuceQuindelLib
