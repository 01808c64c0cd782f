#pragma once

#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Parameters/IViewControlled.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"
#include "math/mapping/Mapping.h"
#include "widgets/pads/JoystickAttribute.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
class IMidiAssignmentManager;
class IParameterControllerGenerator;

// A two-axis control bound to two parameters (horizontal, then vertical),
// drawn as the frame of a picture strip that the two values choose: the
// frames form a square grid of stick positions, left to right, then top to
// bottom. A drag moves both values by the mouse travel from the press (250
// pixels for the whole range, 4000 with ctrl or the right button); turned
// axes make the drags and the grid diagonal.
class Joystick : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlled
{
public:
    // Throws CException when fewer than two parameters are bound.
    Joystick(const std::string& name, const JoystickAttribute& attribute, IParameterControllerGenerator* generator,
             const std::vector<std::int32_t>& paramIds);

    // The factory of "joystick". Throws CException for a strip that cannot
    // be loaded and for the attribute failures of GetJoystickAttribute.
    static std::unique_ptr<Joystick> Create(const Ground::XmlNode& node, const std::string& name,
                                            IMidiAssignmentManager* midiManager,
                                            const DeclarativeUI::UIBuildContext& context);
    // Throws CException for a frame count that neither the file name nor
    // "image-nb" gives, a mapping without both bounds, an unknown curve and
    // a "rotate" other than "0" or "1".
    static JoystickAttribute GetJoystickAttribute(const Ground::XmlNode& node,
                                                  const DeclarativeUI::UIBuildContext& context);

    // Both axes take the range, curve and display precision.
    void SetMapping(float min, float max, int precision, const std::string& curve);
    void SetMappingPrecision(int precision);

    // The frame of the values: m = floor(sqrt(frame count)) columns and rows,
    // the vertical value from the bottom up (or both values turned by -45
    // degrees); 1 without a grid.
    int FrameIndexOf(float x, float y) const;
    // A point of the value square as the drag sees it: the vertical axis
    // flipped, or turned by 45 degrees about the centre and scaled by sqrt 2.
    virtual void TransformPoint(float& x, float& y) const;

    int GetFrameCount() const { return mFrameCount; }
    int GetFrameIndex() const { return mFrameIndex; }
    bool IsRotated() const { return mRotate; }
    const std::vector<std::int32_t>& GetParamIds() const { return mParamIds; }

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseDoubleClick(const juce::MouseEvent& event) override;
    void PaintContent(juce::Graphics& g) override;
    void SetSizeFromImage(const std::string& attributeName) override;

    // Shows the frame of both values.
    void OnParameterChanged(std::int32_t paramId) override;
    // 0: the horizontal value through its mapping, 1: the vertical one;
    // any other index: 0 through the horizontal mapping.
    std::string FormatValue(std::int32_t index) override;

    // The key the strip is stored under.
    static constexpr const char* kImageKey = "image";
    // Pixels of mouse travel for the whole range, plain and fine.
    static constexpr float kDragRange = 250.0f;
    static constexpr float kFineDragRange = 4000.0f;

private:
    IParameterController* Controller(int axis);
    // Both values limited to 0 ... 1.
    float AxisValue(int axis);
    bool IsMidiDisplayActive();
    void LogDrag(char axis, float start, float value, float range, float offset);

    int mFrameCount;
    float mGuiOldValueNormalizedX = 0.5f;
    float mGuiOldValueNormalizedY = 0.5f;
    int mFrameIndex = 1;
    std::vector<std::int32_t> mParamIds;
    MappingTools::Mapping mMappingX{0.0f, 1.0f, "linear", -1};
    MappingTools::Mapping mMappingY{0.0f, 1.0f, "linear", -1};
    bool mRotate;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Joystick)
};
} // namespace Quindel::JuceQuindelLib
