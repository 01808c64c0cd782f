/*
 * Lets the user shape a key range by dragging the four corners of a trapezoid. A press, drag or
 * release turns the pointer's x into a key value with Quantise and hands it to UpdateParam, which
 * applies that point's rule and writes the parameters through Set. The way back is
 * OnParameterChanged, which reads the step from the controller and moves the point to PointX.
 * Points 0 and 1 stand on the left edge of their key, points 2 and 3 on the right edge, and
 * Quantise and PointX must agree on this.
 */
#include "widgets/orlun/KeyboardRangeSelector.h"

#include "DeclarativeUI/Parameters/IParameterController.h"
#include "LookAndFeel/ALookAndFeel.h"
#include "widgets/orlun/RequiredParamIds.h"

#include <algorithm>
#include <cmath>

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr const char* kKeyboardRangeSelectorCreatePlace = "Quindel::JuceQuindelLib::KeyboardRangeSelector::Create";
constexpr int kKeyboardRangeSelectorMissingIdsLine = 30;
constexpr const char* kPointName = "Point ";
constexpr int kKeyboardRangeSelectorLastStep = 127;

// The low bound wins over the high one.
float Clamp(float x, float low, float high)
{
    // std::clamp is undefined when low exceeds high. The bounds here are mostly parameter values
    // read at run time, and this order of tests gives a defined result even then.
    return x < low ? low : (x > high ? high : x);
}
} // namespace

KeyboardRangeSelector::KeyboardRangeSelector(const std::string& name, IParameterControllerGenerator* generator,
                                             const std::vector<std::int32_t>& paramIds)
    : SmartComponent(name), IViewControlled(generator, paramIds, this)
{
    // IndexOf searches this copy, so a position in the array is the index of the point.
    for (int index = 0; index < kPoints; ++index)
        mRangeParamIds[static_cast<std::size_t>(index)] = GetParamIdAt(index);
    RegisterSignal(kBeginEditSignal, DeclarativeUI::kSignalInt, &mBeginEdit);
    RegisterSignal(kEndEditSignal, DeclarativeUI::kSignalInt, &mEndEdit);
    RegisterSlot(kUpdateParamSlot, DeclarativeUI::kSignalIntFloat,
                 DeclarativeUI::Slot<void(int, float)>(
                     [this](int paramId, float value)
                     {
                         // An id that belongs to no point gives kPoints and is dropped.
                         if (const int index = IndexOf(paramId); index < kPoints)
                             UpdateParam(value, index);
                     }));
    for (int index = 0; index < kPoints; ++index)
    {
        // The points start at 0, 0; ResizeChildren gives them their places from the component's
        // size.
        auto& point = mPoints[static_cast<std::size_t>(index)];
        point = std::make_unique<DraggablePoint>(kPointName + std::to_string(index), this, index, 0, 0, kPointSize);
        point->SetVisibleOnHoverOnly(true);
        addAndMakeVisible(*point);
    }
}

std::unique_ptr<KeyboardRangeSelector> KeyboardRangeSelector::Create(const Ground::XmlNode& node,
                                                                     const std::string& name,
                                                                     const DeclarativeUI::UIBuildContext& context)
{
    return std::make_unique<KeyboardRangeSelector>(name, context.mGenerator,
                                                   RequiredParamIds(node, name, context, kPoints,
                                                                    kKeyboardRangeSelectorCreatePlace,
                                                                    kKeyboardRangeSelectorMissingIdsLine));
}

int KeyboardRangeSelector::IndexOf(std::int32_t paramId) const
{
    // std::find returns end() for an unknown id, which makes the result kPoints. Of equal ids the
    // first one counts.
    return static_cast<int>(std::find(mRangeParamIds.begin(), mRangeParamIds.end(), paramId) - mRangeParamIds.begin());
}

float KeyboardRangeSelector::ValueOf(int index)
{
    return GetParameterController(mRangeParamIds[static_cast<std::size_t>(index)])->GetValue();
}

int KeyboardRangeSelector::StepOf(int index)
{
    // Steps serve placement and drawing, while the ordering rules compare the values from ValueOf.
    return GetParameterController(mRangeParamIds[static_cast<std::size_t>(index)])->GetStepIndex();
}

// Inverse of PointX. At width 1280 a key is 10 wide and the span is 1270, so x = 640 for point 0
// gives 640 / 1270 * 127 = 64 and the result 64 / 127. Point 2 stands at 650 for the same key, so
// the key width comes off first.
float KeyboardRangeSelector::Quantise(int x, int index) const
{
    const float q = static_cast<float>(getWidth()) / static_cast<float>(kKeys);
    const double span = static_cast<double>(getWidth()) - q;
    // A component without width gives 0 instead of a division by zero.
    if (!(span > 0.0))
        return 0.0f;
    const int shifted = index < 2 ? x : x - static_cast<int>(q);
    const auto v = static_cast<float>(shifted / span);
    // Adding 0.5 rounds to the nearest step, and the clamp holds a pointer dragged beyond either
    // side on the first or last key.
    const int step = std::clamp(static_cast<int>(v * 127.0f + 0.5f), 0, kKeyboardRangeSelectorLastStep);
    return static_cast<float>(step) * (1.0f / 127.0f);
}

int KeyboardRangeSelector::PointX(int step, int index) const
{
    const float q = static_cast<float>(getWidth()) / static_cast<float>(kKeys);
    // At width 1280 step 127 puts point 0 at 1270 and point 3 at 1280, so the range takes in its
    // last key whole.
    return static_cast<int>(static_cast<float>(step) * q + (index < 2 ? 0.0f : q));
}

void KeyboardRangeSelector::Set(int index, float value)
{
    SetParamValue(mRangeParamIds[static_cast<std::size_t>(index)], value, true);
}

// Called before Set, and for the point being moved; neighbours carried along are set without it.
void KeyboardRangeSelector::Announce(int index, float value)
{
    mParameterValueChangedWithParamId(mRangeParamIds[static_cast<std::size_t>(index)], value);
}

bool KeyboardRangeSelector::SetClamped(float value, float low, float high, int index, bool announce)
{
    const float clamped = Clamp(value, low, high);
    // An unchanged value ends the call before any announcement or write, and UpdateParam takes the
    // false to mean that no neighbour has to move.
    if (clamped == ValueOf(index))
        return false;
    if (announce)
        Announce(index, clamped);
    Set(index, clamped);
    return true;
}

void KeyboardRangeSelector::UpdateParam(float value, int index)
{
    // A NaN would pass through std::clamp unchanged, so it is stopped here; infinities are dropped
    // too rather than clamped.
    if (!std::isfinite(value))
        return;
    const float v = std::clamp(value, 0.0f, 1.0f);
    switch (index)
    {
    case 0:
    {
        // Read before Set, because the distance moved is measured from it. With a, b, c, d at 0.2,
        // 0.4, 0.5, 0.9, moving a to 0.4 shifts b to 0.6, and c, now below b, is raised to 0.6.
        const float old = ValueOf(0);
        const float moved = Clamp(v, 0.0f, ValueOf(3));
        if (moved == old)
            return;
        Announce(0, moved);
        Set(0, moved);
        // The full-level start follows by the same distance.
        const float b = Clamp(ValueOf(1) + (v - old), 0.0f, ValueOf(3));
        if (SetClamped(b, 0.0f, ValueOf(3), 1, false) && b > ValueOf(2))
            Set(2, b);
        break;
    }
    case 1:
    {
        // Must be taken before SetClamped changes the value. An upward move can push c: with b at
        // 0.3, c at 0.5 and d at 0.9, a value of 0.7 puts both b and c at 0.7.
        const bool pushes = ValueOf(1) < v;
        const float p = Clamp(v, ValueOf(0), ValueOf(3));
        if (SetClamped(v, ValueOf(0), ValueOf(3), 1, true) && pushes && p > ValueOf(2))
            Set(2, p);
        break;
    }
    case 2:
    {
        // Mirror of point 1: a downward move can take b along.
        const bool pushes = v < ValueOf(2);
        const float p = Clamp(v, ValueOf(0), ValueOf(3));
        if (SetClamped(v, ValueOf(0), ValueOf(3), 2, true) && pushes && ValueOf(1) > p)
            Set(1, p);
        break;
    }
    case 3:
    {
        const float old = ValueOf(3);
        // With v as its own upper bound, the fade-in start is the one limit left; v is at most 1
        // already.
        const float moved = Clamp(v, ValueOf(0), v);
        if (moved == old)
            return;
        Announce(3, moved);
        Set(3, moved);
        // The full-level end follows by the same distance, never past the
        // new end: with d stopped at a, c stops there too.
        const float c = Clamp(ValueOf(2) + (v - old), ValueOf(0), moved);
        // With a, b, c, d at 0.2, 0.6, 0.7, 0.9, moving d to 0.5 shifts c to 0.3, and b is then
        // pulled down to 0.3.
        if (SetClamped(c, ValueOf(0), moved, 2, false) && ValueOf(1) > c)
            Set(1, c);
        break;
    }
    default: break;
    }
}

void KeyboardRangeSelector::UpdateAfterChildrenLoading()
{
    ResizeChildren();
}

void KeyboardRangeSelector::ResizeChildren()
{
    SmartComponent::ResizeChildren();
    for (const std::int32_t paramId : mRangeParamIds)
        OnParameterChanged(paramId);
    for (int index = 0; index < kPoints; ++index)
    {
        // The outer points sit on the bottom edge, the inner two on the top edge.
        const int y = index == 0 || index == 3 ? getHeight() : 0;
        GetPoint(index).SetCentre(PointX(StepOf(index), index), y);
        GetPoint(index).SetCentreY(y);
    }
    repaint();
}

void KeyboardRangeSelector::OnParameterChanged(std::int32_t paramId)
{
    const int index = IndexOf(paramId);
    if (index >= kPoints)
        return;
    // The parameter decides x alone; y depends on the height and is set in ResizeChildren.
    GetPoint(index).SetCentreX(PointX(StepOf(index), index));
    repaint();
}

void KeyboardRangeSelector::OnPointPressed(DraggablePoint*, int index, juce::Point<int> position,
                                           const juce::MouseEvent&)
{
    mDraggedPoint = index;
    // The begin signal goes out before the press makes its first change, so listeners know of the
    // edit when the value moves.
    mBeginEdit(GetParamIdAt(index));
    UpdateParam(Quantise(position.x, index), index);
}

void KeyboardRangeSelector::OnPointDragged(DraggablePoint*, int index, juce::Point<int> position)
{
    if (index != mDraggedPoint)
        return;
    UpdateParam(Quantise(position.x, index), index);
    repaint();
}

void KeyboardRangeSelector::OnPointReleased(DraggablePoint*, int index, juce::Point<int> position)
{
    // The final position is applied before the end signal. Without a press before it,
    // mDraggedPoint is kNoPoint, which UpdateParam ignores.
    UpdateParam(Quantise(position.x, mDraggedPoint), mDraggedPoint);
    mEndEdit(GetParamIdAt(index));
    mDraggedPoint = kNoPoint;
}

void KeyboardRangeSelector::PaintContent(juce::Graphics& g)
{
    const float q = static_cast<float>(getWidth()) / static_cast<float>(kKeys);
    const auto height = static_cast<float>(getHeight());
    juce::Path range;
    range.startNewSubPath(static_cast<float>(StepOf(0)) * q, height - 1.0f);
    range.lineTo(static_cast<float>(StepOf(1)) * q, 1.0f);
    // The added q carries the upper and lower end corners to the right edge of their keys,
    // matching PointX for points 2 and 3.
    range.lineTo(static_cast<float>(StepOf(2)) * q + q, 1.0f);
    range.lineTo(static_cast<float>(StepOf(3)) * q + q, height - 1.0f);
    CSingleton<ALookAndFeel>::GetInstance()->DrawKeyboardRange(g, range, GetForegroundColour(), GetBackgroundColour());
}
} // namespace Quindel::JuceQuindelLib
