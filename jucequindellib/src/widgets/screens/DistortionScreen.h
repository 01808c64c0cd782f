#pragma once

#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Parameters/IViewControlled.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
class IParameterControllerGenerator;

// The colours "distortion-screen" reads; transparent black when absent.
struct DistortionScreenAttribute
{
    juce::Colour mBackground;
    juce::Colour mCurve;
};

// The transfer curve of a tanh waveshaper whose drive follows one parameter,
// over four background tiles parted by a cross of 2-pixel gaps.
class DistortionScreen : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlled
{
public:
    DistortionScreen(const std::string& name, const DistortionScreenAttribute& attributes,
                     IParameterControllerGenerator* generator, std::int32_t paramId);

    static std::unique_ptr<DistortionScreen> Create(const Ground::XmlNode& node, const std::string& name,
                                                    const DeclarativeUI::UIBuildContext& context);
    static DistortionScreenAttribute GetDistortionScreenAttribute(const Ground::XmlNode& node, const std::string& name,
                                                                  const DeclarativeUI::UIBuildContext& context);

    // The drive table (1 .. 6) at the value.
    static float Drive(float value);
    // The four tiles of a width x height screen.
    static std::array<juce::Rectangle<int>, 4> Tiles(int width, int height);
    // The curve's y for each pixel column, left to right.
    static std::vector<int> CurveHeights(int width, int height, float driveValue);
    // The curve's line thickness, 0.007 of the height.
    static float CurveThickness(int height);

    float GetDriveValue() const { return mDriveValue; }
    const DistortionScreenAttribute& GetAttributes() const { return mAttributes; }

    void OnParameterChanged(std::int32_t paramId) override;
    void PaintContent(juce::Graphics& g) override;

private:
    DistortionScreenAttribute mAttributes;
    std::int32_t mParamId;
    float mDriveValue = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(DistortionScreen)
};
} // namespace Quindel::JuceQuindelLib
