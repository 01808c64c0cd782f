/*
 * Draws short-lived vertical lines under an editable curve, one per velocity slot that has
 * recently received a value. OnParameterChanged stores the value and refills the slot's countdown,
 * timerCallback lowers the countdowns and repaints, and PaintContent asks GetVelocityLines what is
 * left to draw. The position of an id in mParamIds is also the index into both arrays, so the
 * order of the ids decides the slots. Line tops are worked out from the child pins at paint time,
 * so a fading line follows a curve that is being changed.
 */
#include "widgets/curves/VelocityCurveEditor.h"

#include "DeclarativeUI/Parameters/ParametersAttributes.h"
#include "LookAndFeel/ALookAndFeel.h"
#include "core/CException.h"

#include <algorithm>

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr const char* kVelocityCurveEditorPlace = "widgets/VelocityCurveEditor";
// A full countdown of 20 steps gives an opacity of 1.0, and 10 remaining steps give 0.5.
constexpr float kOpacityPerStep = 0.05f;
} // namespace

VelocityCurveEditor::VelocityCurveEditor(const std::string& name, IParameterControllerGenerator* generator,
                                         const std::vector<std::int32_t>& paramIds,
                                         const CurveEditorAttributes& attributes)
    : BasicCurveEditor(name, attributes), IViewControlled(generator, paramIds, this), mParamIds(paramIds)
{
    // A position in mParamIds indexes the two fixed arrays, so a longer list would lead past their
    // end.
    if (mParamIds.size() != static_cast<std::size_t>(kVelocityCount))
        throw CException("Velocity curve editor - Wrong number of parameters", kVelocityCurveEditorPlace, __LINE__);
}

VelocityCurveEditor::~VelocityCurveEditor()
{
    stopTimer();
}

std::unique_ptr<VelocityCurveEditor> VelocityCurveEditor::Create(const Ground::XmlNode& node, const std::string& name,
                                                                 const DeclarativeUI::UIBuildContext& context)
{
    const DeclarativeUI::ParametersAttributes parameters = DeclarativeUI::GetParametersAttributes(node, name, context);
    // The fallback to a single id yields a list of one, which the constructor then rejects.
    const std::vector<std::int32_t> ids =
        parameters.mParamIds.empty() ? std::vector<std::int32_t>{parameters.mParamId} : parameters.mParamIds;
    return std::make_unique<VelocityCurveEditor>(name, context.mGenerator, ids,
                                                 CurveEditorAttributes::Read(node, name, context));
}

void VelocityCurveEditor::OnParameterChanged(std::int32_t paramId)
{
    const auto found = std::find(mParamIds.begin(), mParamIds.end(), paramId);
    if (found == mParamIds.end())
        return;
    const float value = GetParameterController(paramId)->GetValue();
    // Written so that a value that is not a number is ignored too.
    if (!(value > 0.0f && value <= 1.0f))
        return;
    const auto slot = static_cast<std::size_t>(found - mParamIds.begin());
    mFadeCounters[slot] = kFadeSteps;
    mVelocityValues[slot] = value;
    startTimer(kFadePeriodMs);
}

void VelocityCurveEditor::timerCallback()
{
    bool fading = false;
    for (int& counter : mFadeCounters)
    {
        if (counter > 0 && counter <= kFadeSteps)
            --counter;
        fading = fading || counter != 0;
    }
    if (!fading)
        stopTimer();
    // Also needed on the tick that stops the timer, to wipe the lines whose counter has just
    // reached 0.
    repaint();
}

float VelocityCurveEditor::CurveTopAt(int x)
{
    const int children = static_cast<int>(GetChildCount());
    const float half = static_cast<float>(GetChildAt(0)->getWidth()) * 0.5f;
    int j = 0;
    // Finds the pin pair around x, which relies on the children lying in ascending x. The bound
    // keeps j + 1 a valid child, so an x outside the pins extends the first or last segment. With
    // pins 10 wide at 0, 50 and 100, x = 60 passes the centre 55 and gives j = 1.
    while (j < children - 2 && static_cast<float>(x) >= static_cast<float>(GetChildAt(j + 1)->getX()) + half)
        ++j;
    const juce::Component& left = *GetChildAt(static_cast<unsigned>(j));
    const juce::Component& right = *GetChildAt(static_cast<unsigned>(j + 1));
    // Two pins on the same column leave no slope to follow.
    if (right.getX() == left.getX())
        return static_cast<float>(left.getY()) + half;
    // With those pins, a left y of 80 and a right y of 40, x = 60 gives 5 / 50 * -40 + 80 + 5 =
    // 81.
    return (static_cast<float>(x) - (static_cast<float>(left.getX()) + half)) /
               static_cast<float>(right.getX() - left.getX()) * static_cast<float>(right.getY() - left.getY()) +
           static_cast<float>(left.getY()) + half;
}

std::vector<VelocityCurveEditor::VelocityLine> VelocityCurveEditor::GetVelocityLines()
{
    std::vector<VelocityLine> lines;
    // CurveTopAt needs a pin on each side.
    if (GetChildCount() < 2)
        return lines;
    const int pinWidth = GetChildAt(0)->getWidth();
    for (std::size_t slot = 0; slot < mFadeCounters.size(); ++slot)
    {
        const int counter = mFadeCounters[slot];
        if (counter <= 0)
            continue;
        // Leaves half a pin free at both ends: in a width of 210 with pins of 10, the value 0.5
        // lands at 200 * 0.5 + 5 = 105.
        const float x =
            static_cast<float>(getWidth() - pinWidth) * mVelocityValues[slot] + static_cast<float>(pinWidth / 2);
        const int column = static_cast<int>(x);
        lines.push_back({column, CurveTopAt(column), static_cast<float>(counter) * kOpacityPerStep});
    }
    return lines;
}

void VelocityCurveEditor::PaintContent(juce::Graphics& g)
{
    BasicCurveEditor::PaintContent(g);
    ALookAndFeel& look = *CSingleton<ALookAndFeel>::GetInstance();
    const float bottom = static_cast<float>(getHeight());
    for (const VelocityLine& line : GetVelocityLines())
        if (line.mTop < bottom)
            look.DrawVelocityLine(g, line.mX, line.mTop, bottom, line.mOpacity);
}
} // namespace Quindel::JuceQuindelLib
