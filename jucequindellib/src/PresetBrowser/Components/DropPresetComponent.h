#pragma once

#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>

namespace Quindel::JuceQuindelLib
{
class IPresetManager;
class PresetBrowserController;
struct PresetResult;

// The drop zone of one preset slot: a single result row dragged out of the
// result list and dropped here is announced as "SlotToLoad" (file path,
// slot). While a preset is dragged ("StartDraggingPreset") the zone flashes
// in its drag colour, fading over ten steps; a zone for a slot other than 0
// takes no multi preset.
class DropPresetComponent : public DeclarativeUI::SmartComponent, public juce::DragAndDropTarget, public juce::Timer
{
public:
    static constexpr int kFlashSteps = 10;
    static constexpr int kFirstFlashDelayMs = 10;
    static constexpr int kFlashStepMs = 100;

    DropPresetComponent(const std::string& name, int slot, IPresetManager& presetManager);
    ~DropPresetComponent() override;

    // The factory of "droppresetcomponent": "slot" and "fg_drag_color", which
    // names a text constant holding the colour. Throws CException for a
    // missing constant, std::runtime_error without a preset manager.
    static std::unique_ptr<DropPresetComponent> Create(const Ground::XmlNode& node, const std::string& name,
                                                       IPresetManager* presetManager,
                                                       const DeclarativeUI::UIBuildContext& context);

    void SetDragColour(juce::Colour colour) { mDragColour = colour; }
    juce::Colour GetDragColour() const { return mDragColour; }
    int GetSlot() const { return mSlot; }
    int GetFlashStepsLeft() const { return mFlashStepsLeft; }

    // The background colour at this point is the zone's normal colour.
    void UpdateAfterChildrenLoading() override;

    bool isInterestedInDragSource(const SourceDetails& details) override;
    void itemDragEnter(const SourceDetails& details) override;
    void itemDragExit(const SourceDetails& details) override;
    void itemDropped(const SourceDetails& details) override;
    // One step of the flash.
    void timerCallback() override;

private:
    // The flash, for a drag of a multi preset (isMulti 1) only in slot 0.
    void StartFlash(int isMulti);
    void ShowColour(juce::Colour colour);
    // The one result row the drag carries, when this zone takes it; null otherwise.
    const PresetResult* FindDroppableResult(const SourceDetails& details);
    // Null, with a log line, while the preset manager holds no controller.
    PresetBrowserController* FindController();

    IPresetManager& mPresetManager;
    int mSlot;
    int mFlashStepsLeft = kFlashSteps;
    juce::Colour mDragColour = Ground::kNoColour;
    juce::Colour mNormalColour = Ground::kNoColour;
    DeclarativeUI::Signal<void(const std::string&, int)> mSlotToLoad;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(DropPresetComponent)
};
} // namespace Quindel::JuceQuindelLib
