#pragma once

#include "DeclarativeUI/Components/ISmartComponentListener.h"
#include "DeclarativeUI/Parameters/IViewControlled.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "DeclarativeUI/Signals/SignalType.h"
#include "DeclarativeUI/Signals/Signals.h"
#include "Ground/XmlTypes.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
// Turns the step of one discrete parameter into the table entry written for
// that step and emits it: a text ("StringChanged"), a colour text
// ("ColorChanged"), an integer ("IntChanged") or both a text and an integer
// ("StringIntChanged"). It emits once at the end of the build and after every
// notified change of the parameter, also when the step stays the same.
class DiscreteParamConverter : public DeclarativeUI::IViewControlled,
                               public DeclarativeUI::Signals,
                               public DeclarativeUI::ISmartComponentListener
{
public:
    static constexpr const char* kElementName = "discrete_param_converter";

    enum ValueType : std::int32_t
    {
        kString = 0,
        kColor = 1,
        kInt = 2,
        kStringInt = 3
    };

    struct StepValue
    {
        std::string text;
        std::string color;
        std::int32_t value = 0;
    };

    // Throws CException when the parameter has no steps or not one per entry;
    // an "int" table left empty is filled with 0 .. steps - 1.
    DiscreteParamConverter(const std::string& name, IParameterControllerGenerator* generator, std::int32_t paramId,
                           std::int32_t type, const std::vector<StepValue>& stepValues);
    ~DiscreteParamConverter() override;

    // The factory of "discrete_param_converter". Throws CException for an
    // unknown type or child, a missing attribute or a colour that is no
    // hexadecimal number; std::invalid_argument or std::out_of_range with the
    // run-time's texts for an "int" that is no 32-bit integer.
    static std::unique_ptr<DiscreteParamConverter> Create(const Ground::XmlNode& node, const std::string& name,
                                                          const DeclarativeUI::UIBuildContext& context);

    // The step of a normalised value over n steps: n x value in single
    // precision, truncated toward zero and kept below n; none when negative.
    static std::optional<int> StepOf(float value, int nbSteps);

    void OnParameterChanged(std::int32_t paramId) override;
    void onSmartComponentClicked(DeclarativeUI::SmartComponent*, const juce::MouseEvent&) override {}
    void InitAfterAllGUILoaded() override;

    std::int32_t GetValueType() const { return mType; }
    const std::vector<StepValue>& GetStepValues() const { return mStepValues; }

private:
    std::int32_t mType;
    std::vector<StepValue> mStepValues;
    DeclarativeUI::Signal<void(const std::string&, int)> mStringIntChanged;
    DeclarativeUI::Signal<void(const std::string&)> mStringChanged;
    DeclarativeUI::Signal<void(const std::string&)> mColorChanged;
    DeclarativeUI::Signal<void(int)> mIntChanged;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(DiscreteParamConverter)
};
} // namespace Quindel::JuceQuindelLib
