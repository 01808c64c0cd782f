/*
 * Turns mouse travel into new values for two parameters and the two values into the picture frame
 * to paint. mouseDown stores the values at the press, and mouseDrag adds the whole travel since
 * then to them, so rounding does not build up from event to event. OnParameterChanged recomputes
 * mFrameIndex from both values and repaints only when it differs. FrameIndexOf and TransformPoint
 * use the same rotation with opposite angles and inverse scales, which keeps the drawn stick in
 * line with the drag.
 */
#include "widgets/pads/Joystick.h"

#include "Log/CLog.h"
#include "LookAndFeel/ALookAndFeel.h"
#include "widgets/pads/PadParameters.h"

#include <algorithm>
#include <cmath>

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr const char* kJoystickPlace = "Quindel::JuceQuindelLib::Joystick::Joystick";
constexpr const char* kJoystickDragLog = "gui_event";
constexpr const char* kJoystickValueLine = "\n[LOG] ## ";

// The quarter turn of the diagonal axes, as the strips are drawn for it.
constexpr float kJoystickAngle = 0.785379f;
// Frames are chosen with the values turned back and shrunk into the grid;
// drags are turned forward and grown to reach its corners.
const float kJoystickFrameScale = 1.0f / std::sqrt(2.0f);
const float kJoystickDragScale = std::sqrt(2.0f);

// (x, y) turned by the angle about the centre of the value square and scaled.
void JoystickRotate(float& x, float& y, float angle, float scale)
{
    // Both differences are taken before x is overwritten, since the new y needs the old x as well.
    const float dx = x - 0.5f;
    const float dy = y - 0.5f;
    // The centre (0.5, 0.5) stays where it is. Turned by -45 degrees and scaled by 1 / sqrt 2, the
    // corner (1, 1) lands on (1, 0.5), the middle of the right edge.
    x = 0.5f + scale * (std::cos(angle) * dx - std::sin(angle) * dy);
    y = 0.5f + scale * (std::sin(angle) * dx + std::cos(angle) * dy);
}

// The grid cell of a coordinate, inside the grid.
int JoystickCell(int side, float value)
{
    // The clamp is needed for a value of 1.0: with 5 cells, 0.5 gives cell 2 and 1.0 gives 5, cut
    // to 4. The side must be at least 1, or the bounds of the clamp would cross; FrameIndexOf
    // checks that first.
    return std::clamp(static_cast<int>(static_cast<float>(side) * value), 0, side - 1);
}
} // namespace

Joystick::Joystick(const std::string& name, const JoystickAttribute& attribute,
                   IParameterControllerGenerator* generator, const std::vector<std::int32_t>& paramIds)
    : SmartComponent(name), IViewControlled(generator, paramIds, this), mFrameCount(attribute.mFrameCount),
      mParamIds(paramIds), mRotate(attribute.mRotate)
{
    // Must stay ahead of the lines below, which index the first two ids without a check of their
    // own.
    RequireTwoParameters(mParamIds, "Joystick", name, kJoystickPlace, __LINE__);
    SetClickOnMouseDown(true);
    mMappingX = Controller(0)->GetMapping();
    mMappingY = Controller(1)->GetMapping();
    mGuiOldValueNormalizedX = AxisValue(0);
    mGuiOldValueNormalizedY = AxisValue(1);
    // Picks the first frame from the current values; the id passed does not matter.
    OnParameterChanged(mParamIds[0]);
    if (attribute.mHasMapping)
    {
        // The mapping of the description replaces the ones taken from the parameters above, on
        // both axes.
        mMappingX = attribute.mMappingX;
        mMappingY = attribute.mMappingY;
    }
    // Applied last so that it changes whichever mappings were chosen; -1 leaves their precision as
    // it is.
    if (attribute.mMappingPrecision != -1)
        SetMappingPrecision(attribute.mMappingPrecision);
}

void Joystick::SetMapping(float min, float max, int precision, const std::string& curve)
{
    mMappingX = MappingTools::Mapping(min, max, curve, precision);
    mMappingY = mMappingX;
}

void Joystick::SetMappingPrecision(int precision)
{
    mMappingX.SetPrecisions(precision, precision);
    mMappingY.SetPrecisions(precision, precision);
}

IParameterController* Joystick::Controller(int axis)
{
    return GetParameterController(mParamIds[static_cast<std::size_t>(axis)]);
}

float Joystick::AxisValue(int axis)
{
    return std::clamp(Controller(axis)->GetValue(), 0.0f, 1.0f);
}

bool Joystick::IsMidiDisplayActive()
{
    return GetMidiAssignable(mParamIds[0]).IsMidiDisplayActive();
}

// Frames

int Joystick::FrameIndexOf(float x, float y) const
{
    // The root is cut to a whole number, so frames beyond the largest full square are not used: 30
    // frames give a side of 5 and indices 1 to 25.
    const int side = mFrameCount > 0 ? static_cast<int>(std::sqrt(static_cast<double>(mFrameCount))) : 0;
    if (side < 1)
        return 1;
    x = std::clamp(x, 0.0f, 1.0f);
    y = std::clamp(y, 0.0f, 1.0f);
    if (mRotate)
        JoystickRotate(x, y, -kJoystickAngle, kJoystickFrameScale);
    else
        y = 1.0f - y;
    // Rows are counted from the top and indices from 1. With 25 unrotated frames, (0.5, 1.0) has y
    // flipped to 0, so row 0 and column 2 give frame 3; the centre gives 5 * 2 + 2 + 1 = 13.
    return side * JoystickCell(side, y) + JoystickCell(side, x) + 1;
}

void Joystick::TransformPoint(float& x, float& y) const
{
    if (mRotate)
        JoystickRotate(x, y, kJoystickAngle, kJoystickDragScale);
    else
        y = 1.0f - y;
}

void Joystick::OnParameterChanged(std::int32_t)
{
    // Both axes are read again whichever parameter changed, because a frame stands for the pair.
    const int frame = FrameIndexOf(AxisValue(0), AxisValue(1));
    if (frame > 0 && frame != mFrameIndex)
    {
        mFrameIndex = frame;
        repaint();
    }
}

std::string Joystick::FormatValue(std::int32_t index)
{
    if (index == 0 || index == 1)
    {
        const MappingTools::Mapping& mapping = index == 0 ? mMappingX : mMappingY;
        return mapping.ValueToText(mapping.NormalizedToValue(AxisValue(index)), false);
    }
    return mMappingX.ValueToText(0.0f, false);
}

// Mouse

void Joystick::mouseDown(const juce::MouseEvent& event)
{
    if (!isEnabled())
        return;
    // Both edits open because one drag writes both parameters. They open before the MIDI display
    // check, since mouseUp ends them without making that check.
    Controller(0)->BeginEdit();
    Controller(1)->BeginEdit();
    // Only one parameter gets the press itself: the vertical one with shift, else the horizontal
    // one.
    Controller(event.mods.isShiftDown() ? 1 : 0)->HandleMouseDown(event.mods.isRightButtonDown());
    if (IsMidiDisplayActive())
        return;
    // The base for the whole drag; mouseDrag reads these values and leaves them unchanged.
    mGuiOldValueNormalizedX = AxisValue(0);
    mGuiOldValueNormalizedY = AxisValue(1);
    SmartComponent::mouseDown(event);
}

void Joystick::mouseDrag(const juce::MouseEvent& event)
{
    if (!isEnabled() || IsMidiDisplayActive())
        return;
    // For the same 100 pixels of travel, the plain range moves a value by 0.4 and the fine one by
    // 0.025.
    const float range = event.mods.isRightButtonDown() || event.mods.isCtrlDown() ? kFineDragRange : kDragRange;
    // Only the linear part of the transform turns a distance.
    auto offsetX = static_cast<float>(event.getDistanceFromDragStartX());
    auto offsetY = static_cast<float>(event.getDistanceFromDragStartY());
    // TransformPoint works on points, so its result contains a shift as well as a turn.
    // Transforming the origin too and subtracting it leaves the distance alone. Unrotated, 50
    // pixels down become 1 - 50 = -49, less the origin's 1 is -50, so dragging down lowers the
    // vertical value. Rotated, 100 pixels to the right give about 100 on both axes.
    float originX = 0.0f;
    float originY = 0.0f;
    TransformPoint(offsetX, offsetY);
    TransformPoint(originX, originY);
    offsetX -= originX;
    offsetY -= originY;
    // Travel past an end is clamped in the value but still counted in the offset, so the mouse has
    // to come back over that distance before the value moves again.
    const float x = std::clamp(offsetX / range + mGuiOldValueNormalizedX, 0.0f, 1.0f);
    const float y = std::clamp(offsetY / range + mGuiOldValueNormalizedY, 0.0f, 1.0f);
    SetParamValue(mParamIds[0], x, true);
    SetParamValue(mParamIds[1], y, true);
    // The values are read back from the controllers, so the log shows what they hold after the
    // write rather than what was asked for.
    LogDrag('X', mGuiOldValueNormalizedX, Controller(0)->GetValue(), range, offsetX);
    LogDrag('Y', mGuiOldValueNormalizedY, Controller(1)->GetValue(), range, offsetY);
    SmartComponent::mouseDrag(event);
}

void Joystick::LogDrag(char axis, float start, float value, float range, float offset)
{
    CSingleton<CLog>::GetInstance()->Log(kJoystickDragLog, CLog::kNotice, "Joystick::MouseDrag mGuiOldValueNormalized",
                                         axis, "=", start, " - mParamFloatValue=", value, kJoystickValueLine,
                                         "sensitivity", " = ", range, kJoystickValueLine, "mouseDiff", axis, " = ",
                                         offset / range, kJoystickValueLine, "offset", axis, " = ", offset);
}

void Joystick::mouseUp(const juce::MouseEvent& event)
{
    if (!isEnabled())
        return;
    Controller(0)->EndEdit();
    Controller(1)->EndEdit();
    SmartComponent::mouseUp(event);
}

void Joystick::mouseDoubleClick(const juce::MouseEvent& event)
{
    // The axes are handled together or not at all: one parameter that cannot be reset stops both.
    if (IsMidiDisplayActive() || !Controller(0)->IsResettable() || !Controller(1)->IsResettable())
        return;
    const bool keep = event.mods.isCtrlDown();
    for (int axis = 0; axis < 2; ++axis)
    {
        const IParameterController* controller = Controller(axis);
        if (keep)
            SetParamValue(mParamIds[static_cast<std::size_t>(axis)], controller->GetValue(), false);
        else
            SetParamValue(mParamIds[static_cast<std::size_t>(axis)], controller->GetDefaultValue() * 0.5f, true);
    }
}

// Drawing

void Joystick::PaintContent(juce::Graphics& g)
{
    if (mFrameCount <= 0)
        return;
    const juce::Image frame = GetImageFromStrip(kImageKey, mFrameIndex);
    if (!frame.isValid())
        return;
    ALookAndFeel& look = *CSingleton<ALookAndFeel>::GetInstance();
    const juce::Rectangle<int> area = getLocalBounds();
    look.DrawScreenImage(g, frame, area);
    // The horizontal parameter alone decides whether the MIDI overlay and the tint over the frame
    // appear.
    if (GetMidiAssignable(mParamIds[0]).PaintMidiOverlay(g))
        look.DrawSliderImageInCurrentColour(g, frame, area);
    // Drawn last, over the frame and a possible MIDI tint; a fully transparent hover colour skips
    // the work.
    if (isEnabled() && isMouseOver(false) && mHoverColour.getAlpha() != 0)
        look.DrawSliderImage(g, frame, area, mHoverColour, true);
}

void Joystick::SetSizeFromImage(const std::string& attributeName)
{
    // The strip is kept as one file per frame: a frame has the frame's size.
    const juce::Image frame = GetImageFromStrip(attributeName, mFrameIndex);
    if (!frame.isValid())
        return;
    // A dimension that is already set wins over the image: a width of 80 and no height with a 64
    // by 48 frame give 80 by 48.
    setSize(getWidth() > 0 ? getWidth() : frame.getWidth(), getHeight() > 0 ? getHeight() : frame.getHeight());
}
} // namespace Quindel::JuceQuindelLib
