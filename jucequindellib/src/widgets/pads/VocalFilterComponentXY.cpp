/*
 * Shows two parameters as a handle on a square field and lets the mouse drag it. Changes, drags,
 * resizing and becoming visible all lead to OnParameterChanged, which reads both controllers into
 * the handle's place and repaints, but only while the pad is showing. The Pixel methods turn
 * places into pixels for drawing, the Value methods turn mouse pixels into places. The vertical
 * place runs downwards while the second parameter runs upwards, so it is inverted on reading and
 * again on writing.
 */
#include "widgets/pads/VocalFilterComponentXY.h"

#include "DeclarativeUI/Parameters/ParametersAttributes.h"
#include "LookAndFeel/ALookAndFeel.h"
#include "widgets/pads/PadParameters.h"

#include <algorithm>

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr const char* kVocalFilterPlace = "Quindel::JuceQuindelLib::VocalFilterComponentXY::VocalFilterComponentXY";
// The ring's outline at scale 1, and the opacities of its inside and of the handle.
constexpr float kVocalFilterRingThickness = 2.0f;
constexpr float kVocalFilterRingAlpha = 0.2f;
constexpr float kVocalFilterHandleAlpha = 0.8f;

// Fixed by the first drawing of any pad, then kept for all of them.
float sVocalFilterHandleDiameter = 0.0f;
} // namespace

VocalFilterComponentXY::VocalFilterComponentXY(const std::string& name, IParameterControllerGenerator* generator,
                                               const std::vector<std::int32_t>& paramIds)
    : SmartComponent(name), IViewControlled(generator, paramIds, this), mParamIds(paramIds)
{
    // Must come before ReadValues, which indexes the first two ids unchecked.
    RequireTwoParameters(mParamIds, "VocalFilterComponentXY", name, kVocalFilterPlace, __LINE__);
    // Starts where the parameters stand, not at the centre: a pad built
    // before its window shows would otherwise wait for the next change.
    ReadValues();
}

std::unique_ptr<VocalFilterComponentXY> VocalFilterComponentXY::Create(const Ground::XmlNode& node,
                                                                       const std::string& name,
                                                                       const DeclarativeUI::UIBuildContext& context)
{
    const DeclarativeUI::ParametersAttributes parameters = DeclarativeUI::GetParametersAttributes(node, name, context);
    return std::make_unique<VocalFilterComponentXY>(name, context.mGenerator, DeclarativeUI::ParameterList(parameters));
}

// Geometry

int VocalFilterComponentXY::FieldSide() const
{
    // The larger side counts: a pad of 200 x 100 has a field of 180.
    return std::max(getWidth(), getHeight()) - 2 * kMargin;
}

int VocalFilterComponentXY::EvenFieldSide() const
{
    return FieldSide() / 2 * 2;
}

float VocalFilterComponentXY::FieldOffset() const
{
    // Centres the field vertically. At 200 x 100 this is 260 / 2 - 180 = -50, so the field runs
    // from 10 - 50 = -40 to 140, with its middle at 50. A square pad gives 0.
    return static_cast<float>(getWidth() + getHeight() - 4 * kMargin) / 2.0f - static_cast<float>(FieldSide());
}

float VocalFilterComponentXY::PixelAcross(float value) const
{
    return static_cast<float>(EvenFieldSide()) * value + kMargin;
}

float VocalFilterComponentXY::PixelDown(float value) const
{
    return static_cast<float>(EvenFieldSide()) * value + kMargin + FieldOffset();
}

float VocalFilterComponentXY::ValueAcross(float pixel) const
{
    const int side = FieldSide();
    // A pad no larger than its margins has no field to divide by; the place stays as it is.
    if (side <= 0)
        return mValueX;
    return std::clamp((pixel - kMargin) / static_cast<float>(side), 0.0f, 1.0f);
}

float VocalFilterComponentXY::ValueDown(float pixel) const
{
    const int side = FieldSide();
    if (side <= 0)
        return mValueY;
    const auto field = static_cast<float>(side);
    const float offset = FieldOffset();
    const float value = (pixel - offset - kMargin) / field;
    // The band of the field inside the pad; a tall pad leaves an empty one.
    const float top = -offset / field;
    // At 200 x 100 the band is 50 / 180 = 0.278 to 130 / 180 = 0.722, which keeps the handle's
    // centre between pixels 10 and 90.
    const float bottom = (offset + field) / field;
    // std::clamp requires ordered limits. At 200 x 15 they cross (0.514 and 0.486), and the top is
    // taken.
    return top <= bottom ? std::clamp(value, top, bottom) : top;
}

juce::Point<float> VocalFilterComponentXY::HandleCentre() const
{
    return {PixelAcross(mValueX), PixelDown(mValueY)};
}

float VocalFilterComponentXY::Scale() const
{
    // Laid out with no height: drawn at the size the description gives.
    if (mReferenceHeight <= 0)
        return 1.0f;
    return static_cast<float>(getHeight()) / static_cast<float>(mReferenceHeight);
}

float VocalFilterComponentXY::GetHandleDiameter()
{
    return sVocalFilterHandleDiameter;
}

// Values

void VocalFilterComponentXY::ReadValues()
{
    mValueX = std::clamp(GetParameterController(mParamIds[0])->GetValue(), 0.0f, 1.0f);
    // A parameter of 0.25 becomes 0.75 down the field.
    mValueY = 1.0f - std::clamp(GetParameterController(mParamIds[1])->GetValue(), 0.0f, 1.0f);
}

void VocalFilterComponentXY::OnParameterChanged(std::int32_t)
{
    if (!isShowing())
        return;
    ReadValues();
    repaint();
}

void VocalFilterComponentXY::visibilityChanged()
{
    // Fetches what was ignored while hidden. The id passed does not matter, as OnParameterChanged
    // reads both values.
    if (isShowing())
        OnParameterChanged(mParamIds[0]);
}

// Mouse

void VocalFilterComponentXY::mouseDown(const juce::MouseEvent& event)
{
    mDragging = true;
    SmartComponent::mouseDown(event);
}

void VocalFilterComponentXY::mouseDrag(const juce::MouseEvent& event)
{
    if (!mDragging)
        return;
    const juce::Point<float> position = event.getEventRelativeTo(this).position;
    mValueX = ValueAcross(position.x);
    mValueY = ValueDown(position.y);
    SetParamValue(mParamIds[0], mValueX, false);
    SetParamValue(mParamIds[1], 1.0f - mValueY, false);
    // Reads both values back, so the handle shows what the controllers hold after the writes.
    OnParameterChanged(mParamIds[0]);
    SmartComponent::mouseDrag(event);
}

void VocalFilterComponentXY::mouseUp(const juce::MouseEvent& event)
{
    mDragging = false;
    SmartComponent::mouseUp(event);
}

// Building and drawing

void VocalFilterComponentXY::UpdateAfterChildrenLoading()
{
    // Later heights are measured against this one; until it is set, Scale gives 1.
    mReferenceHeight = getHeight();
}

void VocalFilterComponentXY::ResizeChildren()
{
    const int width = getWidth();
    const int height = getHeight();
    for (const DeclarativeUI::SmartChildRecord& record : mChildren)
        record.mComponent->setSize(DeclarativeUI::ScaleFraction(record.mRelW, width),
                                   DeclarativeUI::ScaleFraction(record.mRelH, height));
    // The handle's pixels follow from the pad's size, so a new size needs a new drawing.
    OnParameterChanged(mParamIds[0]);
}

void VocalFilterComponentXY::PaintContent(juce::Graphics& g)
{
    const float scale = Scale();
    // If the first pad drawn has a scale of 1.5, every pad's handle is 24 * 1.5 = 36 pixels wide,
    // whatever its own scale.
    if (sVocalFilterHandleDiameter == 0.0f)
        sVocalFilterHandleDiameter = kHandleSize * scale;
    const juce::Colour colour = GetForegroundColour();
    const juce::Point<float> centre(static_cast<float>(getWidth() / 2), static_cast<float>(getHeight() / 2));
    const juce::Point<float> handle = HandleCentre();
    // The ring passes through the handle's centre: on a 200 x 200 pad with the handle at (1, 0.5),
    // pixel (190, 100), the radius is 90. A centred handle shrinks the ring to nothing.
    const float radius = centre.getDistanceFrom(handle);
    juce::Path ring;
    ring.addEllipse(centre.x - radius, centre.y - radius, 2.0f * radius, 2.0f * radius);
    ALookAndFeel& look = *CSingleton<ALookAndFeel>::GetInstance();
    look.StrokeScreenPath(g, ring, kVocalFilterRingThickness * scale, colour);
    look.FillScreenPath(g, ring, colour.withAlpha(kVocalFilterRingAlpha));
    const float diameter = sVocalFilterHandleDiameter;
    look.FillScreenDot(g, juce::Rectangle<float>(diameter, diameter).withCentre(handle),
                       colour.withAlpha(kVocalFilterHandleAlpha));
}
} // namespace Quindel::JuceQuindelLib
