#pragma once

#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Parameters/IViewControlled.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"
#include "LookAndFeel/OrlunDrawing.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
// A display-only strip over the 128 notes: in the keyboard style an octave
// pattern of keys along its bottom, in the velocity style a scale 0 ... 127
// with labels every 8. Notes whose parameter is above 0 glow; while an edit
// runs, the edited parameter's step is highlighted and marker lines show
// where range points coincide with it. Clicks pass through it.
class KeyboardRuler : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlled
{
public:
    static constexpr int kKeys = 128;
    static constexpr int kKeyboardStyle = 0;
    static constexpr int kVelocityStyle = 1;
    static constexpr const char* kBeginEditSlot = "kbdruler_beginEdit";
    static constexpr const char* kEndEditSlot = "kbdruler_endEdit";
    static constexpr const char* kEndEditAllSlot = "kbdruler_endEditAll";

    // The first 128 ids are the notes' parameters, the rest range points.
    KeyboardRuler(const std::string& name, IParameterControllerGenerator* generator,
                  const std::vector<std::int32_t>& paramIds, int style, float keyboardHeight);

    // The factory of "kbdruler". Fewer than 128 ids throw CException.
    static std::unique_ptr<KeyboardRuler> Create(const Ground::XmlNode& node, const std::string& name,
                                                 const DeclarativeUI::UIBuildContext& context);

    // The marker of the changed parameter given every known step, visited in
    // id order: none, or whether the line goes on the key's left edge.
    static std::optional<bool> MarkerOf(std::int32_t changed, const std::map<std::int32_t, int>& steps,
                                        const std::vector<std::int32_t>& rangeIds);

    // What PaintContent draws at the current size and state.
    KeyboardRulerScene Layout();

    void BeginEdit(std::int32_t paramId);
    void EndEdit();
    int GetStyle() const { return mStyle; }
    float GetKeyboardHeight() const { return mKeyboardHeight; }
    int GetSelectedKey() const { return mSelectedKey; }
    const std::map<std::int32_t, bool>& GetMarkers() const { return mMarkers; }

    bool hitTest(int x, int y) override;
    void PaintContent(juce::Graphics& g) override;
    void OnParameterChanged(std::int32_t paramId) override;

private:
    std::vector<std::int32_t> mRangeParamIds;
    std::vector<std::int32_t> mKeyParamIds;
    std::map<std::int32_t, int> mParamSteps;
    std::map<std::int32_t, bool> mMarkers;
    float mKeyboardHeight;
    int mSelectedKey = -1;
    std::int32_t mEditedParamId = 0;
    int mStyle;
    std::vector<float> mKeyValues;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(KeyboardRuler)
};
} // namespace Quindel::JuceQuindelLib
