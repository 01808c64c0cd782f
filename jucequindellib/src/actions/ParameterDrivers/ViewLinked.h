#pragma once

#include "DeclarativeUI/Components/ISmartComponentListener.h"
#include "DeclarativeUI/Parameters/IViewControlled.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "DeclarativeUI/Signals/Slots.h"
#include "Ground/XmlTypes.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
class IPresetManager;

// Keeps its bound parameters linked: when one changes, the other active ones
// take its value ("notified") or are kept in non-decreasing order
// ("increasing"). Slots "ToggleLinkedViewActive" (int) and
// "Parameter_NotifyIdx" (index, on or off). Nothing propagates while the
// preset manager reports itself busy.
class ViewLinked : public DeclarativeUI::ISmartComponentListener,
                   public DeclarativeUI::IViewControlled,
                   public DeclarativeUI::Slots
{
public:
    enum class Mode
    {
        kNotified,
        kIncreasing
    };

    // The preset manager is not owned and may be null.
    ViewLinked(const std::string& name, IPresetManager* presetManager, Mode mode,
               IParameterControllerGenerator* generator, const std::vector<std::int32_t>& paramIds);

    // The factory of "view_linked". Throws CException on a malformed element.
    static std::unique_ptr<ViewLinked> Create(const Ground::XmlNode& node, const std::string& name,
                                              IPresetManager* presetManager,
                                              const DeclarativeUI::UIBuildContext& context);

    void OnParameterChanged(std::int32_t paramId) override;
    void onSmartComponentClicked(DeclarativeUI::SmartComponent*, const juce::MouseEvent&) override {}
    // The body of the slot "ToggleLinkedViewActive": on for n > 0; a switch on
    // links every parameter again from the first.
    void ToggleLinkedViewActive(int n);
    bool IsActive() const { return mActive; }
    Mode GetMode() const { return mMode; }

private:
    void Propagate(int changedIndex, float value);

    IPresetManager* mPresetManager;
    bool mBusy = false;
    Mode mMode;
    bool mActive = true;
    std::vector<std::int32_t> mParamIds;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ViewLinked)
};
} // namespace Quindel::JuceQuindelLib
