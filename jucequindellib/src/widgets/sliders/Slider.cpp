/*
 * Turns mouse gestures into parameter values and parameter changes into what is drawn. A press
 * opens an edit on controller 0, may jump to the pressed spot and stores the start position; a
 * drag then computes an absolute position from that start and hands it to SetValueFromPosition,
 * which quantises it, writes it and emits the signals; the release closes the edit and starts the
 * reset timer. In the other direction OnParameterChanged picks the strip frame or text and
 * repaints. The steps share the fine mode flag and the fine remainder, so GetDragRange has to run
 * before the write of the same drag.
 */
#include "widgets/sliders/Slider.h"

#include "DeclarativeUI/Components/NormalizedValues.h"
#include "DeclarativeUI/Signals/SignalType.h"
#include "Log/CLog.h"
#include "core/CException.h"
#include "core/RuntimeConversions.h"
#include "widgets/buttons/BoundButtonSupport.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr const char* kValueScaledChanged = "ValueScaledChanged";
constexpr const char* kSliderValueProperty = "slidervalue";
constexpr const char* kDragLog = "gui_event";
constexpr const char* kValueLine = "\n[LOG] ## ";

constexpr const char* kSliderAttributePlace = "Quindel::JuceQuindelLib::Slider::SetSliderAttribute";
} // namespace

// The attribute is applied in the body because it reads controller 0, which the IViewControlled
// base has to set up first. An exception from SetSliderAttribute leaves the constructor.
Slider::Slider(const std::string& name, const SliderAttribute& attribute, IParameterControllerGenerator* generator,
               std::int32_t paramId)
    : SmartComponent(name), IViewControlled(generator, paramId, this)
{
    SetSliderAttribute(attribute);
}

// Several parameters may be bound, but steps, display mapping, edit and default value are taken
// from controller 0.
Slider::Slider(const std::string& name, const SliderAttribute& attribute, IParameterControllerGenerator* generator,
               const std::vector<std::int32_t>& paramIds)
    : SmartComponent(name), IViewControlled(generator, paramIds, this)
{
    SetSliderAttribute(attribute);
}

Slider::~Slider()
{
    // Stopped first, so that no tick reaches a slider that is being taken apart.
    mTimerReset.stopTimer();
    if (mValueEditor != nullptr)
        mValueEditor->removeListener(this);
    // With false, JUCE also reports a modal component that is not the foremost one, so the modal
    // state is left in that case too.
    if (isCurrentlyModal(false))
        exitModalState(0);
}

void Slider::SetSliderAttribute(const SliderAttribute& attribute)
{
    mImageCount = attribute.mImageCount;
    mStyle = attribute.mStyle;
    mReverse = attribute.mReverse;
    mCircular = attribute.mCircular;
    mFaderCursorSize = attribute.mFaderCursorSize;
    mFineTune = attribute.mFineTune;
    mFollowMouse = attribute.mFollowMouse;
    mDiscreteValueOffset = attribute.mDiscreteValueOffset;
    mOrigin = attribute.mOrigin;
    mShowGhost = attribute.mShowGhost;
    mInnerWidth = attribute.mInnerWidth;
    mShift = attribute.mShift;
    // Written as a negated range test so that NaN, which fails both comparisons, also falls back
    // to the full thickness.
    if (!(mInnerWidth >= 0.0f && mInnerWidth <= 1.0f))
        mInnerWidth = 1.0f;
    mTimerReset.SetOwner(this);
    SetClickOnMouseDown(true);
    // The null check keeps an existing editor when the attributes are applied again.
    if (mStyle == kDraggableText && mValueEditor == nullptr)
        CreateValueEditor();
    // Order matters from here on: the step count needs the discrete offset assigned above, the
    // fine remainder needs a display mapping, and OnParameterChanged reads the step count.
    UpdateStepCount();
    mDisplayMapping = GetParameterController(0)->GetMapping();
    mGuiOldValueNormalized = GetPosition();
    UpdateFineRemainder();
    OnParameterChanged(0);
    RegisterSignal(kValueScaledChanged, DeclarativeUI::kSignalDoubleDouble, &mValueScaledChanged);
    // Replaces the parameter's own mapping taken above; without one in the attribute the
    // parameter's stays.
    if (attribute.mHasMapping)
        mDisplayMapping = attribute.mMapping;
    // A fine precision counts only together with a coarse one. Given alone the coarse precision
    // serves for both, so fine and coarse texts agree and no remainder arises.
    if (attribute.mMappingPrecision != -1)
        mDisplayMapping.SetPrecisions(attribute.mMappingPrecision, attribute.mFineMappingPrecision != -1
                                                                       ? attribute.mFineMappingPrecision
                                                                       : attribute.mMappingPrecision);
    if (attribute.mResetDelay != -1)
        mTimerReset.SetResetDelay(attribute.mResetDelay);
}

// The -1 of a continuous parameter matters to callers: they test for a count above zero before
// they snap to steps.
void Slider::UpdateStepCount()
{
    const IParameterController* controller = GetParameterController(0);
    if (controller->IsDiscrete())
        mStepCount = static_cast<float>(controller->GetNbSteps());
    else if (mDiscreteValueOffset != 0)
        throw CException("The slider attribute discrete-value-offset can be used only for discrete parameters.",
                         kSliderAttributePlace, __LINE__);
    else
        mStepCount = -1.0f;
}

// Values

float Slider::GetPosition()
{
    return PositionOf(FirstValue(*this));
}

float Slider::FineRemainderOf(float displayValue) const
{
    return ReadFloat(mDisplayMapping.ValueToText(displayValue, true)) -
           ReadFloat(mDisplayMapping.ValueToText(displayValue, false));
}

void Slider::UpdateFineRemainder()
{
    mFineRemainder = FineRemainderOf(mDisplayMapping.NormalizedToValue(FirstValue(*this)));
}

void Slider::SetValueFromPosition(float position)
{
    // PositionOf is its own inverse, so the same call turns a position back into a value:
    // reversed, 0.3 becomes 0.7 and 0.7 becomes 0.3.
    float value = PositionOf(position);
    if (mStepCount > 0.0f)
    {
        // Going through the step index and back makes all positions within one step write the same
        // value.
        const int steps = static_cast<int>(mStepCount);
        value = DeclarativeUI::IndexToNormalized(StepIndexOf(value, steps), steps);
    }
    else if (mDisplayMapping.GetPrecision() != -1)
    {
        // Snapped to the decimals on display; a fine setting survives coarse drags.
        const float display = mDisplayMapping.NormalizedToValue(value);
        // In a coarse drag the remainder is put back on the rounded number: a display value of
        // 0.57 with a remainder of 0.0034 is written as 0.5734. In fine mode the text already
        // holds those digits, so adding it would count them twice.
        float shown = ReadFloat(mDisplayMapping.ValueToText(display, mFineMode));
        if (!mFineMode && mFineRemainder != 0.0f)
            shown += mFineRemainder;
        // A mapping that shows no number keeps the position's own value.
        if (const float snapped = mDisplayMapping.ValueToNormalized(shown); std::isfinite(snapped))
            value = snapped;
    }
    SetValue(value, true);
    const std::int32_t paramId = GetParameterController(0)->mParamId;
    // This signal carries the value in display units, the next one the normalised value; both
    // carry the value itself, not its mirrored position.
    mValueScaledChanged(static_cast<double>(paramId), static_cast<double>(mDisplayMapping.NormalizedToValue(value)));
    mParameterValueChangedWithParamId(paramId, value);
}

float Slider::GetDragRange(const juce::MouseEvent& event)
{
    // The range equals the slider's length here, so a full-length drag covers the full range and
    // the fine mode is never entered.
    if (mFollowMouse && mStyle != kDraggableText && mStyle != kDraggableIcon)
    {
        mFineMode = false;
        return static_cast<float>(IsHorizontal() ? getWidth() : getHeight());
    }
    // Checked on each drag event, so the mode follows the button and key during the gesture. 50
    // pixels move the value by 50 / 250 = 0.2, in fine mode by 50 / 4000 = 0.0125.
    if (mFineTune && (event.mods.isRightButtonDown() || event.mods.isCtrlDown()))
    {
        mFineMode = true;
        return kFineDragRange;
    }
    mFineMode = false;
    return kDragRange;
}

float Slider::HeightScale() const
{
    // Before the build has finished the slider has no reference height yet.
    return mReferenceHeight > 0 ? static_cast<float>(getHeight()) / static_cast<float>(mReferenceHeight) : 1.0f;
}

bool Slider::IsMidiLearnShown()
{
    // The qualification selects the free function; the bare name would find this member and
    // recurse.
    return JuceQuindelLib::IsMidiLearnShown(*this);
}

// Mouse

void Slider::JumpToPress(const juce::MouseEvent& event)
{
    if (mStyle == kRotaryKnob || mStyle == kDraggableText)
        return;
    const int length = IsHorizontal() ? getWidth() : getHeight();
    if (length <= 0)
        return;
    // The event may belong to another component, so its position is converted to this slider's
    // coordinates first.
    const juce::Point<float> press = event.getEventRelativeTo(this).position;
    // Screen y grows downwards, so vertical sliders are flipped: a press at y = 30 of 120 pixels
    // gives 1 - 0.25 = 0.75.
    const float click =
        std::clamp(IsHorizontal() ? press.x / static_cast<float>(length) : 1.0f - press.y / static_cast<float>(length),
                   0.0f, 1.0f);
    if (!mPressOnCursorDoesNotJump)
    {
        SetValueFromPosition(click);
        return;
    }
    const float cursor = static_cast<float>(mFaderCursorSize) * HeightScale();
    // Jumps only when the press lies outside the cursor. A 20 pixel cursor on 200 pixels covers
    // 0.05 to each side, so at position 0.5 a press at 0.53 stays and one at 0.58 jumps. Without a
    // cursor size there is no jump.
    if (cursor > 0.0f && std::abs(click - GetPosition()) > cursor * 0.5f / static_cast<float>(length))
        SetValueFromPosition(click);
}

void Slider::mouseDown(const juce::MouseEvent& event)
{
    if (!isEnabled())
        return;
    IParameterController* controller = GetParameterController(0);
    controller->BeginEdit();
    // Refreshed at each press, since the value may have changed by other means; it must precede
    // the jump, which already adds the remainder.
    UpdateFineRemainder();
    controller->HandleMouseDown(event.mods.isRightButtonDown());
    if (IsMidiLearnShown())
        return;
    JumpToPress(event);
    // Taken after the jump, so the drag continues from the pressed spot and not from the old
    // value.
    mGuiOldValueNormalized = GetPosition();
    SmartComponent::mouseDown(event);
}

void Slider::mouseDrag(const juce::MouseEvent& event)
{
    if (!isEnabled())
        return;
    if (!mDragSuspended && !IsMidiLearnShown())
    {
        const float range = GetDragRange(event);
        // A follow-mouse slider without length has no travel to follow.
        if (range > 0.0f)
        {
            const auto distance = static_cast<float>(IsHorizontal() ? event.getDistanceFromDragStartX()
                                                                    : -event.getDistanceFromDragStartY());
            // Measured from the press instead of the last event, so the quantising of earlier
            // events does not add up. Start 0.5 and 50 pixels of 250 give 0.7. A circular slider
            // wraps: 1.1 becomes 0.1 and -0.1 becomes 0.9.
            float position = mGuiOldValueNormalized + distance / range;
            if (mCircular && position > 1.0f)
                position = std::fmod(position, 1.0f);
            else if (mCircular && position < 0.0f)
                position = 1.0f - std::fmod(-position, 1.0f);
            SetValueFromPosition(std::clamp(position, 0.0f, 1.0f));
            LogDrag(range, distance);
        }
    }
    SmartComponent::mouseDrag(event);
}

void Slider::LogDrag(float range, float distance)
{
    // Runs after the write, so the position logged is the quantised result, while the start value
    // is still that of the press.
    CSingleton<CLog>::GetInstance()->Log(
        kDragLog, CLog::kNotice, "Slider::MouseDrag mGuiOldValueNormalized=", mGuiOldValueNormalized,
        " - mParamFloatValue=", GetPosition(), kValueLine, "sensitivity", " = ", range, kValueLine, "mouseDiff", " = ",
        distance / range, kValueLine, "offset", " = ", distance);
}

void Slider::mouseUp(const juce::MouseEvent& event)
{
    if (!isEnabled())
        return;
    FinishGesture(event);
    // Started after the edit has closed, so the reset is not part of the gesture's edit.
    mTimerReset.Start();
}

void Slider::FinishGesture(const juce::MouseEvent& event)
{
    GetParameterController(0)->EndEdit();
    SmartComponent::mouseUp(event);
}

void Slider::mouseDoubleClick(const juce::MouseEvent& event)
{
    if (IsMidiLearnShown())
        return;
    const IParameterController* controller = GetParameterController(0);
    const bool resettable = controller->IsResettable();
    // Resets unless the style is a draggable text that allows typing or has no default to return
    // to; those open the editor instead.
    if (mStyle != kDraggableText || (resettable && !mTypingEnabled))
    {
        // With Ctrl the value stays but loses its fine digits: the remainder is cleared and the
        // current position is written again, so 0.5734 becomes 0.57 at 2 decimals.
        if (resettable && event.mods.isCtrlDown())
        {
            mFineMode = false;
            mFineRemainder = 0.0f;
            SetValueFromPosition(GetPosition());
        }
        else if (resettable)
            SetValueFromPosition(PositionOf(controller->GetDefaultValue()));
    }
    else if (isEnabled())
        ShowValueEditor(true);
    else
        return;
    SmartComponent::mouseDoubleClick(event);
}

// The parameter's side

void Slider::OnParameterChanged(std::int32_t)
{
    const float position = GetPosition();
    if (mStyle != kDraggableText)
    {
        // Frames count from 1. An unchanged frame returns early and saves the repaint; without an
        // image count there is no frame to compare, so each change repaints.
        const int frame = mImageCount != 0 ? StepIndexOf(position, mImageCount) + 1 : 1;
        if (mImageCount != 0 && frame == mStripFrameNumber)
            return;
        mStripFrameNumber = frame;
    }
    else if (mStepCount > 0.0f)
    {
        const IParameterController* controller = GetParameterController(0);
        const std::vector<std::string> texts = controller->GetTextArray();
        // The index is checked against the text list, which may be shorter than the step count.
        const auto index = static_cast<std::size_t>(StepIndexOf(position, controller->GetNbSteps()));
        if (index < texts.size() && texts[index] != GetText())
            SetText(texts[index]);
    }
    repaint();
}

void Slider::SetGhostValue(std::int32_t, float value)
{
    if (!mShowGhost)
        return;
    const bool moved = value != mGhostPosition;
    mGhostPosition = value;
    // A negative ghost value keeps the last frame number, but still repaints when it differs from
    // the previous one.
    if (value >= 0.0f && mStyle != kDraggableText)
        mGhostFrameNumber = mImageCount != 0 ? StepIndexOf(value, mImageCount) + 1 : 1;
    if (moved)
        repaint();
}

std::string Slider::FormatValue(std::int32_t paramId)
{
    const IParameterController* controller = GetParameterController(paramId);
    const float value = std::clamp(controller->GetValue(), 0.0f, 1.0f);
    // Widened to 64 bits so that a large offset cannot overflow the sum. Step index 2 with offset
    // 1 reads "3".
    if (controller->IsDiscrete())
        return std::to_string(std::int64_t{StepIndexOf(PositionOf(value), controller->GetNbSteps())} +
                              mDiscreteValueOffset);
    const float display = mDisplayMapping.NormalizedToValue(value);
    // Fine decimals appear only when the value has some: with 2 and 4 decimals, 0.1234 is shown in
    // full and 0.12 stays short.
    return mDisplayMapping.ValueToText(display, FineRemainderOf(display) != 0.0f);
}

// Properties

std::map<std::string, std::string> Slider::GetProperties()
{
    std::map<std::string, std::string> properties = SmartComponent::GetProperties();
    std::ostringstream value;
    value << std::fixed << std::setprecision(6) << GetParameterController(0)->GetValue();
    properties[kSliderValueProperty] = value.str();
    return properties;
}

bool Slider::SetProperties(const std::map<std::string, std::string>& properties)
{
    const bool restored = SmartComponent::SetProperties(properties);
    const auto found = properties.find(kSliderValueProperty);
    // A missing value counts as a failed restore, although the base has already applied its own
    // properties.
    if (found == properties.end())
        return false;
    float value = 0.0f;
    try
    {
        value = ReadFiniteFloat(found->second);
    }
    catch (const std::exception&)
    {
        // A damaged saved value leaves the slider as it is.
        return false;
    }
    // Written as saved, without the quantising and the signals of SetValueFromPosition.
    SetValue(value, false);
    return restored;
}

// Building

void Slider::UpdateAfterChildrenLoading()
{
    SmartComponent::UpdateAfterChildrenLoading();
    // The height at the end of the build is the reference for pixel settings: built at 200 and
    // resized to 300, a 20 pixel cursor becomes 30.
    mReferenceHeight = getHeight();
    UpdateValueEditorLook();
}

void Slider::ResizeChildren()
{
    SmartComponent::ResizeChildren();
    FitValueEditor();
}

bool Slider::IsHovered()
{
    return isMouseOver(false);
}
} // namespace Quindel::JuceQuindelLib
