#pragma once

#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Parameters/IViewControlled.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
class IParameterControllerGenerator;

// An XY pad of a filter with two controls: a handle on a square field
// inside a 10-pixel margin (the first parameter across, the second from the
// bottom up) and a circle centred on the pad through the handle. The field's
// side is the larger of the pad's sides less the margins; on a wide pad it
// overlaps the top and bottom and is centred vertically, and the handle
// stays in the part inside the pad. Hidden, the pad ignores its parameters
// and catches up when shown again.
class VocalFilterComponentXY : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlled
{
public:
    // Throws CException when fewer than two parameters are bound.
    VocalFilterComponentXY(const std::string& name, IParameterControllerGenerator* generator,
                           const std::vector<std::int32_t>& paramIds);

    // The factory of "vocalfilter".
    static std::unique_ptr<VocalFilterComponentXY> Create(const Ground::XmlNode& node, const std::string& name,
                                                          const DeclarativeUI::UIBuildContext& context);

    // The handle's place on the field, 0 ... 1 across and down.
    float GetValueX() const { return mValueX; }
    float GetValueY() const { return mValueY; }
    bool IsDragging() const { return mDragging; }
    int GetReferenceHeight() const { return mReferenceHeight; }

    // The pixel of a value across and down the field, and back (values
    // across within 0 ... 1, down within the band inside the pad).
    float PixelAcross(float value) const;
    float PixelDown(float value) const;
    float ValueAcross(float pixel) const;
    float ValueDown(float pixel) const;
    juce::Point<float> HandleCentre() const;
    // The pad's height over its height as laid out (1 while it had none).
    float Scale() const;
    // The handle's diameter that the first drawing of any pad fixed; 0 before.
    static float GetHandleDiameter();

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void visibilityChanged() override;
    void UpdateAfterChildrenLoading() override;
    void PaintContent(juce::Graphics& g) override;
    void ResizeChildren() override;

    // While showing: the handle goes where both values put it.
    void OnParameterChanged(std::int32_t paramId) override;

    static constexpr int kMargin = 10;
    // The handle's diameter at scale 1.
    static constexpr float kHandleSize = 24.0f;

private:
    // Both values limited to 0 ... 1, the second turned into the place down.
    void ReadValues();
    // The field's side, the same rounded down to even, and its vertical offset.
    int FieldSide() const;
    int EvenFieldSide() const;
    float FieldOffset() const;

    std::vector<std::int32_t> mParamIds;
    float mValueX = 0.5f;
    float mValueY = 0.5f;
    bool mDragging = false;
    int mReferenceHeight = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VocalFilterComponentXY)
};
} // namespace Quindel::JuceQuindelLib
