#include "widgets/curves/ModulationCurve.h"

#include "DeclarativeUI/Parameters/ParametersAttributes.h"
#include "DeclarativeUI/Reading/AttributeReader.h"
#include "Ground/LibraryLog.h"
#include "Log/CLog.h"
#include "LookAndFeel/ALookAndFeel.h"
#include "widgets/envelopes/EnvelopeEditing.h"
#include "widgets/messages/ParamTooltipManager.h"

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr const char* kLineColourAttribute = "line-color";
constexpr const char* kArrowColourAttribute = "arrow-color";
constexpr const char* kBackgroundColourAttribute = "background-color";

constexpr float kMinX = -0.055f;
constexpr float kRangeX = 1.1f;
constexpr float kMaxY = 1.1f;
constexpr float kRangeY = 1.2f;
constexpr float kGrabDistanceSquared = 0.02f;

constexpr float kModulationLineShare = 0.01f;
constexpr float kArrowHeadWidthShare = 0.04f;
constexpr float kArrowHeadLengthShare = 0.08f;
constexpr float kDotShare = 0.04f;
} // namespace

ModulationCurve::ModulationCurve(const std::string& name, IParameterControllerGenerator* generator,
                                 const std::vector<std::int32_t>& paramIds, const ModulationCurveColours& colours)
    : SmartComponent(name), IViewControlled(generator, paramIds, this), mColours(colours)
{
    mParamIds.fill(-1);
    std::copy_n(paramIds.begin(), std::min(paramIds.size(), mParamIds.size()), mParamIds.begin());
    if (paramIds.size() < mParamIds.size())
        CSingleton<CLog>::GetInstance()->LogWarning(Ground::kGuiLog, "ModulationCurve ", name, " is bound to ",
                                                    paramIds.size(), " parameters instead of ", kParameterCount,
                                                    ": the missing values stay at 0");
    mGrabbedPoint = kNone;
    SetClickOnMouseDown(true);
    OnParameterChanged(-1);
}

std::unique_ptr<ModulationCurve> ModulationCurve::Create(const Ground::XmlNode& node, const std::string& name,
                                                         const DeclarativeUI::UIBuildContext& context)
{
    const DeclarativeUI::ParametersAttributes parameters = DeclarativeUI::GetParametersAttributes(node, name, context);
    const DeclarativeUI::AttributeReader reader(node, context, name);
    auto colour = [&reader](const char* attribute)
    { return reader.Has(attribute) ? reader.Colour(attribute) : juce::Colour(); };
    const ModulationCurveColours colours{colour(kLineColourAttribute), colour(kArrowColourAttribute),
                                         colour(kBackgroundColourAttribute)};
    const std::vector<std::int32_t> ids =
        parameters.mParamIds.empty() ? std::vector<std::int32_t>{parameters.mParamId} : parameters.mParamIds;
    auto curve = std::make_unique<ModulationCurve>(name, context.mGenerator, ids, colours);
    if (context.mParameterTooltipManager != nullptr && parameters.mParamTooltip)
        context.mParameterTooltipManager->AddComponent(curve.get(), curve.get());
    return curve;
}

juce::Point<int> ModulationCurve::ToPixels(juce::Point<float> value) const
{
    const float width = static_cast<float>(getWidth() - 1);
    const float height = static_cast<float>(getHeight() - 1);
    return {static_cast<int>((value.x - kMinX) / kRangeX * width + 0.5f),
            static_cast<int>((kMaxY - value.y) / kRangeY * height + 0.5f)};
}

juce::Point<float> ModulationCurve::ToValue(juce::Point<float> pixels) const
{
    const float width = static_cast<float>(juce::jmax(1, getWidth()));
    const float height = static_cast<float>(juce::jmax(1, getHeight()));
    return {pixels.x / width * kRangeX + kMinX, kMaxY - pixels.y / height * kRangeY};
}

float ModulationCurve::ReadValue(int index)
{
    return IdAt(index) == -1 ? 0.0f : juce::jlimit(0.0f, 1.0f, GetParameterController(IdAt(index))->GetValue());
}

std::array<juce::Point<float>, 3> ModulationCurve::GetPoints() const
{
    return {juce::Point<float>(0.0f, mStartY), juce::Point<float>(mMiddleX, mMiddleY), juce::Point<float>(1.0f, mEndY)};
}

void ModulationCurve::OnParameterChanged(std::int32_t)
{
    mStartY = ReadValue(0);
    mMiddleX = ReadValue(1);
    mMiddleY = ReadValue(2);
    mEndY = ReadValue(3);
    repaint();
}

void ModulationCurve::BracketGrabbed(bool begin)
{
    switch (mGrabbedPoint)
    {
    case kStart: BracketEdits(*this, {IdAt(0)}, begin); break;
    case kMiddle: BracketEdits(*this, {IdAt(1), IdAt(2)}, begin); break;
    case kEnd: BracketEdits(*this, {IdAt(3)}, begin); break;
    default: break;
    }
}

void ModulationCurve::GrabNearestPoint(juce::Point<float> value)
{
    const std::array<juce::Point<float>, 3> points = GetPoints();
    const int nearest = NearestWithin(points.data(), static_cast<int>(points.size()), value, kGrabDistanceSquared);
    mGrabbedPoint = nearest == -1 ? kNone : nearest + 1;
    if (mGrabbedPoint == kNone)
        return;
    BracketGrabbed(true);
    const float x = mGrabbedPoint == kStart ? 0.0f : mGrabbedPoint == kEnd ? 1.0f : value.x;
    mGrabStart = {x, value.y};
}

void ModulationCurve::Write(int index, float value)
{
    if (IdAt(index) != -1)
        SetParamValue(IdAt(index), juce::jlimit(0.0f, 1.0f, value), false);
}

void ModulationCurve::SetPoint(int point, float x, float y)
{
    switch (point)
    {
    case kStart: Write(0, y); break;
    case kMiddle:
        Write(1, x);
        Write(2, y);
        break;
    case kEnd: Write(3, y); break;
    default: return;
    }
    OnParameterChanged(-1);
}

void ModulationCurve::mouseDown(const juce::MouseEvent& event)
{
    if (!isEnabled())
        return;
    const juce::Point<float> value = ToValue(event.position);
    GrabNearestPoint(value);
    if (mGrabbedPoint != kNone)
    {
        mPressValue = value;
        SetPoint(mGrabbedPoint, value.x, value.y);
    }
    SmartComponent::mouseDown(event);
}

void ModulationCurve::mouseDrag(const juce::MouseEvent& event)
{
    if (!isEnabled())
        return;
    if (mGrabbedPoint != kNone)
    {
        const juce::Point<float> value = ToValue(event.position);
        SetPoint(mGrabbedPoint, juce::jlimit(0.0f, 1.0f, mGrabStart.x + value.x - mPressValue.x),
                 juce::jlimit(0.0f, 1.0f, mGrabStart.y + value.y - mPressValue.y));
    }
    SmartComponent::mouseDrag(event);
}

void ModulationCurve::mouseUp(const juce::MouseEvent& event)
{
    if (!isEnabled())
        return;
    mPressValue = {};
    if (mGrabbedPoint != kNone)
    {
        BracketGrabbed(false);
        mGrabbedPoint = kNone;
    }
    SmartComponent::mouseUp(event);
}

void ModulationCurve::PaintContent(juce::Graphics& g)
{
    ALookAndFeel& look = *CSingleton<ALookAndFeel>::GetInstance();
    const float height = static_cast<float>(getHeight());
    auto pixel = [this](float x, float y) { return ToPixels({x, y}).toFloat(); };
    look.FillCurveBackground(g, mColours.mBackground);
    const float thickness = height * kModulationLineShare;
    const float headWidth = height * kArrowHeadWidthShare;
    const float headLength = height * kArrowHeadLengthShare;
    look.DrawCurveArrow(g, {pixel(0.0f, 0.0f), pixel(0.0f, 1.0f)}, thickness, headWidth, headLength, mColours.mArrow);
    look.DrawCurveArrow(g, {pixel(0.0f, 0.5f), pixel(1.0f, 0.5f)}, thickness, headWidth, headLength, mColours.mArrow);
    const juce::Point<float> start = pixel(0.0f, mStartY);
    const juce::Point<float> end = pixel(1.0f, mEndY);
    const juce::Point<float> middle = pixel(mMiddleX, mMiddleY);
    for (const juce::Point<float>& centre : {start, end, middle})
        look.FillCurveDot(g, centre, height * kDotShare, mColours.mLine);
    juce::Path path;
    path.startNewSubPath(start);
    path.quadraticTo(middle, end);
    look.StrokeCurve(g, path, thickness, mColours.mLine);
}
} // namespace Quindel::JuceQuindelLib
