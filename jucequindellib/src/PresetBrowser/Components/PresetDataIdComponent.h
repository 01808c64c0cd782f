#pragma once

#include "Preset/PresetDataId.h"
#include "widgets/buttons/Button.h"

#include <string>

namespace Quindel::JuceQuindelLib
{
// The drag description of one preset dragged by its identifier.
inline constexpr const char* kPresetIdDragDescription = "PresetBrowser_drag_type";

// A button that carries one preset's identifier and drags it: a mouse drag
// inside a drag-and-drop container starts a drag of the preset with the
// button's snapshot; the mouse-up that ends such a drag is no click.
class PresetDataIdComponent : public Button
{
public:
    explicit PresetDataIdComponent(const std::string& name);
    ~PresetDataIdComponent() override = default;

    void SetPresetDataId(const PresetDataId& id) { mPresetDataId = id; }
    const PresetDataId& GetPresetDataId() const { return mPresetDataId; }

    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;

private:
    PresetDataId mPresetDataId;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PresetDataIdComponent)
};
} // namespace Quindel::JuceQuindelLib
