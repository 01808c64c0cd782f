#include "widgets/curves/Histogram.h"

#include "DeclarativeUI/Parameters/ParametersAttributes.h"
#include "DeclarativeUI/Reading/AttributeReader.h"
#include "DeclarativeUI/Signals/SignalType.h"
#include "LookAndFeel/ALookAndFeel.h"
#include "core/CException.h"
#include "core/RuntimeConversions.h"

#include <algorithm>
#include <cmath>

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr const char* kSignedAttribute = "signed";
constexpr const char* kShiftAttribute = "shift";
constexpr const char* kBarsCountAttribute = "bars-count";
constexpr const char* kHistogramPlace = "widgets/Histogram";
constexpr int kDefaultBarCount = 16;

constexpr float kSignedBaseline = 0.5f;
constexpr float kStepTime = 0.1f;
constexpr float kColumnAlpha = 0.1f;
constexpr float kRestrictedAlpha = 0.5f;

bool IsPowerOfTwo(int n)
{
    return n > 0 && (n & (n - 1)) == 0;
}

// Whether the restriction leaves the bar of harmonic n editable.
bool Editable(int restriction, int n)
{
    switch (restriction)
    {
    case 1: return n % 2 == 1;
    case 2: return n % 2 == 0;
    case 3: return IsPowerOfTwo(n);
    case 4: return n % 3 == 0 && IsPowerOfTwo(n / 3);
    default: return true;
    }
}

float Easing(float t)
{
    if (t < 0.5f)
        return 8.0f * t * t * t * t;
    const float u = t - 1.0f;
    return 1.0f - 8.0f * u * u * u * u;
}
} // namespace

Histogram::Histogram(const std::string& name, IParameterControllerGenerator* generator,
                     const std::vector<std::int32_t>& paramIds, int barCount, bool isSigned, float shift)
    : SmartComponent(name), IViewControlled(generator, paramIds, this), mParamIds(paramIds), mBarCount(barCount),
      mSigned(isSigned), mShift(shift), mBaseline(isSigned ? kSignedBaseline : 0.0f)
{
    if (barCount < 0 || paramIds.size() != static_cast<std::size_t>(barCount))
        throw CException("Histogram: The number of bars is different from the number of parameters (" +
                             std::string(kBarsCountAttribute) + " " + std::to_string(barCount) + ")",
                         kHistogramPlace, __LINE__);
    const std::size_t count = static_cast<std::size_t>(barCount);
    mValues.assign(count, mBaseline);
    mSnapshot.assign(count, mBaseline);
    mTargets.assign(count, mBaseline);
    mRestricted.assign(count, false);
    SetRestriction(0);
    RegisterSignal("AnimationTriggered", DeclarativeUI::kSignalVoid, &mAnimationTriggered);
    RegisterHistogramSlots();
}

Histogram::~Histogram()
{
    stopTimer();
}

std::unique_ptr<Histogram> Histogram::Create(const Ground::XmlNode& node, const std::string& name,
                                             const DeclarativeUI::UIBuildContext& context)
{
    const DeclarativeUI::ParametersAttributes parameters = DeclarativeUI::GetParametersAttributes(node, name, context);
    const DeclarativeUI::AttributeReader reader(node, context, name,
                                                DeclarativeUI::AttributeReader::OwnAttributesOnly{});
    const bool isSigned = reader.Text(kSignedAttribute) == "1";
    const float shift = reader.Has(kShiftAttribute) ? ReadFloat(reader.NumberText(kShiftAttribute)) : 0.0f;
    // Every bar's value is shifted by it on its way to the parameter.
    if (!std::isfinite(shift))
        throw CException("Histogram " + name + ": attribute shift is not a finite number", kHistogramPlace, __LINE__);
    const int barCount = reader.WrittenInteger(kBarsCountAttribute, kDefaultBarCount);
    const std::vector<std::int32_t> ids =
        parameters.mParamIds.empty() ? std::vector<std::int32_t>{parameters.mParamId} : parameters.mParamIds;
    return std::make_unique<Histogram>(name, context.mGenerator, ids, barCount, isSigned, shift);
}

void Histogram::RegisterHistogramSlots()
{
    using DeclarativeUI::Slot;
    RegisterSlot("SwitchTool", DeclarativeUI::kSignalInt, Slot<void(int)>([this](int tool) { mTool = tool; }));
    RegisterSlot("SwitchRestriction", DeclarativeUI::kSignalInt,
                 Slot<void(int)>([this](int restriction) { SetRestriction(restriction); }));
    RegisterSlot("Reset", DeclarativeUI::kSignalVoid, Slot<void()>([this] { Fill([](int) { return 0.0f; }); }));
    RegisterSlot("Animate", DeclarativeUI::kSignalVoid, Slot<void()>([this] { Animate(); }));
    RegisterSlot("SineHarmonics", DeclarativeUI::kSignalVoid,
                 Slot<void()>([this] { Fill([](int n) { return n == 1 ? 1.0f : 0.0f; }); }));
    RegisterSlot("SawtoothHarmonics", DeclarativeUI::kSignalVoid,
                 Slot<void()>([this] { Fill([](int n) { return 1.0f / static_cast<float>(n); }); }));
    RegisterSlot(
        "SquareHarmonics", DeclarativeUI::kSignalVoid,
        Slot<void()>([this] { Fill([](int n) { return n % 2 == 1 ? 1.0f / static_cast<float>(n) : 0.0f; }); }));
    RegisterSlot(
        "TriangleHarmonics", DeclarativeUI::kSignalVoid,
        Slot<void()>(
            [this]
            { Fill([](int n) { return n % 2 == 1 ? 1.0f / static_cast<float>(n) / static_cast<float>(n) : 0.0f; }); }));
    RegisterSlot(
        "TrianglePhases", DeclarativeUI::kSignalVoid,
        Slot<void()>([this] { Fill([](int n) { return n % 2 == 1 && ((n - 1) / 2) % 2 == 1 ? 0.5f : 0.0f; }); }));
}

void Histogram::Fill(float (*value)(int n))
{
    for (int bar = 0; bar < mBarCount; ++bar)
        mValues[static_cast<std::size_t>(bar)] = value(bar + 1);
    for (int bar = 0; bar < mBarCount; ++bar)
        SetParamValue(mParamIds[static_cast<std::size_t>(bar)], value(bar + 1), true);
    repaint();
}

void Histogram::SetRestriction(int restriction)
{
    mRestriction = restriction;
    for (int bar = 0; bar < mBarCount; ++bar)
        mRestricted[static_cast<std::size_t>(bar)] = !Editable(restriction, bar + 1);
    repaint();
}

float Histogram::Shifted(float value) const
{
    return std::fmod(mShift + value, 1.0f);
}

void Histogram::SetBarValue(int bar, float value, bool honourRestriction)
{
    if (bar < 0 || bar >= mBarCount || (honourRestriction && IsRestricted(bar)))
        return;
    const float sent = mShift != 0.0f ? Shifted(value) : value;
    SetParamValue(mParamIds[static_cast<std::size_t>(bar)], sent, false);
    float& shown = mValues[static_cast<std::size_t>(bar)];
    float displayed = mShift != 0.0f ? Shifted(sent) : sent;
    if (mShift != 0.0f && displayed == 0.0f && shown > mBaseline)
        displayed = 1.0f;
    shown = displayed;
}

void Histogram::SetBarRange(int first, int last, float value)
{
    for (int bar = first; bar <= last; ++bar)
        SetBarValue(bar, value, true);
}

void Histogram::DrawLine(int fromBar, float fromValue, int toBar, float toValue)
{
    if (fromBar == toBar)
    {
        SetBarRange(fromBar, fromBar, toValue);
        return;
    }
    const float slope = (toValue - fromValue) / static_cast<float>(toBar - fromBar);
    for (int k = 0; k <= toBar - fromBar; ++k)
        SetBarValue(fromBar + k, fromValue + static_cast<float>(k) * slope, true);
}

void Histogram::ScaleBars(int y)
{
    if (!mDragging)
    {
        mLastY = y;
        if (mPressed)
            mSnapshot = mValues;
        return;
    }
    const float change = static_cast<float>(mLastY - y) / static_cast<float>(juce::jmax(1, getHeight()));
    mLastY = y;
    for (int bar = 0; bar < mBarCount; ++bar)
    {
        float& snapshot = mSnapshot[static_cast<std::size_t>(bar)];
        if (snapshot == mBaseline)
            continue;
        snapshot *= 1.0f + change;
        SetBarValue(bar, juce::jlimit(0.0f, 1.0f, snapshot), true);
    }
}

bool Histogram::BarAt(juce::Point<int> position, int& bar, float& value) const
{
    const int width = getWidth();
    const int height = getHeight();
    if (width <= 0 || height <= 0 || mBarCount <= 0)
        return false;
    bar = std::min(mBarCount - 1, juce::jlimit(0, width, position.x) * mBarCount / width);
    value = static_cast<float>(height - juce::jlimit(0, height, position.y)) / static_cast<float>(height);
    return true;
}

void Histogram::mouseDown(const juce::MouseEvent& event)
{
    mPressed = true;
    if (!BarAt(event.getPosition(), mPressBar, mPressValue))
        return;
    HandleMouse(event);
}

void Histogram::mouseDrag(const juce::MouseEvent& event)
{
    mDragging = true;
    if (mPressed)
        HandleMouse(event);
}

void Histogram::mouseUp(const juce::MouseEvent&)
{
    mPressed = false;
    mDragging = false;
    mPressBar = -1;
    mCurrentBar = -1;
}

void Histogram::HandleMouse(const juce::MouseEvent& event)
{
    int tool = mTool;
    if (tool == kByModifiers)
        tool = event.mods.isRightButtonDown() ? kErase
               : event.mods.isShiftDown()     ? kLine
               : event.mods.isAltDown()       ? kScale
                                              : kDraw;
    if (!BarAt(event.getPosition(), mCurrentBar, mCurrentValue) || mPressBar < 0)
        return;
    if (mCurrentBar == mLastBar && mCurrentValue == mLastValue)
        return;
    mLastBar = mCurrentBar;
    mLastValue = mCurrentValue;
    const bool pressFirst = mPressBar < mCurrentBar;
    const int low = std::min(mPressBar, mCurrentBar);
    const int high = std::max(mPressBar, mCurrentBar);
    const float lowValue = mPressBar == mCurrentBar ? mCurrentValue : pressFirst ? mPressValue : mCurrentValue;
    const float highValue = mPressBar == mCurrentBar ? mCurrentValue : pressFirst ? mCurrentValue : mPressValue;
    switch (tool)
    {
    case kDraw: SetBarRange(mCurrentBar, mCurrentBar, mCurrentValue); break;
    case kLine: DrawLine(low, lowValue, high, highValue); break;
    case kErase: SetBarRange(low, high, mBaseline); break;
    case kScale: ScaleBars(event.getPosition().y); break;
    default: break;
    }
    repaint();
}

void Histogram::Animate()
{
    if (isTimerRunning())
        return;
    mTargets = mValues;
    std::fill(mValues.begin(), mValues.end(), mBaseline);
    mStep = 0;
    startTimer(kAnimationInterval);
    mAnimationTriggered();
    repaint();
}

void Histogram::OnParameterChanged(std::int32_t paramId)
{
    const auto found = std::find(mParamIds.begin(), mParamIds.end(), paramId);
    if (found == mParamIds.end())
        return;
    const std::size_t bar = static_cast<std::size_t>(found - mParamIds.begin());
    float value = GetParameterController(paramId)->GetValue();
    // A value that is not a number shows as an empty bar, never as a target
    // the animation cannot reach.
    if (!std::isfinite(value))
        value = mBaseline;
    if (mShift != 0.0f)
    {
        value = Shifted(value);
        if (value == 0.0f && mValues[bar] > mBaseline)
            value = 1.0f;
    }
    if (isTimerRunning())
    {
        mTargets[bar] = value;
        mStep = 0;
    }
    else
        mValues[bar] = value;
    repaint();
}

void Histogram::timerCallback()
{
    // The easing ends at 1: past it every bar is where it goes.
    const float time = std::min(static_cast<float>(mStep) * kStepTime, 1.0f);
    const float eased = Easing(time);
    bool arrived = true;
    for (std::size_t bar = 0; bar < mValues.size(); ++bar)
    {
        const float target = mTargets[bar];
        float& value = mValues[bar];
        if (mSigned && target < kSignedBaseline)
        {
            value = std::max(target, mBaseline - (1.0f - target) * eased);
            arrived = arrived && target >= value;
        }
        else
        {
            value = std::min(target, target * eased + mBaseline);
            arrived = arrived && value >= target;
        }
    }
    if (arrived || time >= 1.0f)
    {
        mValues = mTargets;
        stopTimer();
    }
    ++mStep;
    repaint();
}

void Histogram::PaintContent(juce::Graphics& g)
{
    ALookAndFeel& look = *CSingleton<ALookAndFeel>::GetInstance();
    const int width = getWidth();
    const int height = getHeight();
    const juce::Colour colour = GetForegroundColour();
    look.FillCurveBackground(g, GetBackgroundColour());
    if (mBarCount > 0)
    {
        const double pitch = static_cast<double>(width) / mBarCount;
        const int barWidth = static_cast<int>(pitch) - 2;
        for (int bar = 0; bar < mBarCount; ++bar)
        {
            const int x = static_cast<int>(std::round(bar * pitch)) + 1;
            const float value = GetValue(bar);
            int top = 0;
            int barHeight = 0;
            if (mSigned && value >= kSignedBaseline)
            {
                top = static_cast<int>((1.0f - value) * static_cast<float>(height)) + 1;
                barHeight = height / 2 - top + 1;
            }
            else if (mSigned)
            {
                top = height / 2;
                barHeight = static_cast<int>((kSignedBaseline - value) * static_cast<float>(height));
            }
            else
            {
                top = std::max(0, static_cast<int>((1.0f - value) * static_cast<float>(height)));
                barHeight = height - top;
            }
            look.FillSliderArea(g, {x, 0, barWidth, height}, colour.withAlpha(kColumnAlpha));
            if (barHeight != 0)
                look.FillSliderArea(g, {x, top, barWidth, barHeight},
                                    IsRestricted(bar) ? colour.withAlpha(kRestrictedAlpha) : colour);
        }
    }
    const float y = mBaseline != kSignedBaseline ? static_cast<float>(height - 1)
                                                 : static_cast<float>(static_cast<int>(height * 0.5f));
    look.DrawEnvelopeSegment(g, {0.0f, y + 0.5f, static_cast<float>(width), y + 0.5f}, 1.0f, colour);
}
} // namespace Quindel::JuceQuindelLib
