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

// The colours "modulation-curve" reads.
struct ModulationCurveColours
{
    juce::Colour mLine;
    juce::Colour mArrow;
    juce::Colour mBackground;
};

// A three-point curve on the unit square: a start point at x = 0, a free
// middle point and an end point at x = 1, joined by a quadratic Bézier whose
// control point is the middle one. Four parameters hold the shape: the
// start's y, the middle's x and y, the end's y. The mouse drags the nearest
// point; the ends move only vertically, every point stays in the square.
class ModulationCurve : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlled
{
public:
    enum Grabbed
    {
        kNone = -1,
        kStart = 1,
        kMiddle = 2,
        kEnd = 3
    };
    static constexpr int kParameterCount = 4;

    // Fewer than four ids leave the missing values unbound at 0 (logged).
    ModulationCurve(const std::string& name, IParameterControllerGenerator* generator,
                    const std::vector<std::int32_t>& paramIds, const ModulationCurveColours& colours);

    // The factory of "modulation-curve".
    static std::unique_ptr<ModulationCurve> Create(const Ground::XmlNode& node, const std::string& name,
                                                   const DeclarativeUI::UIBuildContext& context);

    // Values to pixels and the mouse's pixels to values, through the window
    // -0.055 ... 1.045 across and -0.1 ... 1.1 up.
    juce::Point<int> ToPixels(juce::Point<float> value) const;
    juce::Point<float> ToValue(juce::Point<float> pixels) const;
    // Grabs the point nearest to the value (the earlier on a tie), within a
    // squared distance of 0.02, and begins the edit of its parameters.
    void GrabNearestPoint(juce::Point<float> value);
    // Writes the point's parameters silently, clamped to 0 ... 1, and reads them back.
    void SetPoint(int point, float x, float y);
    int GetGrabbedPoint() const { return mGrabbedPoint; }
    // Start, middle and end in values.
    std::array<juce::Point<float>, 3> GetPoints() const;
    const ModulationCurveColours& GetColours() const { return mColours; }

    void OnParameterChanged(std::int32_t paramId) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void PaintContent(juce::Graphics& g) override;

private:
    std::int32_t IdAt(int index) const { return mParamIds[static_cast<std::size_t>(index)]; }
    float ReadValue(int index);
    void BracketGrabbed(bool begin);
    void Write(int index, float value);

    std::array<std::int32_t, kParameterCount> mParamIds;
    float mStartY = 0.0f;
    float mMiddleX = 0.0f;
    float mMiddleY = 0.0f;
    float mEndY = 0.0f;
    juce::Point<float> mPressValue;
    juce::Point<float> mGrabStart;
    int mGrabbedPoint = kNone;
    ModulationCurveColours mColours;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ModulationCurve)
};
} // namespace Quindel::JuceQuindelLib
