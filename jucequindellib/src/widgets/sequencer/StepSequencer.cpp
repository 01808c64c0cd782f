/*
 * Keeps a row of step levels and flags matched to a flat list of parameters and turns mouse
 * gestures into parameter writes. The parameters are the source: edits go out through
 * SetStepValue, and UpdateFromParameters then refills the members used for drawing. A press opens
 * an edit on the level parameters, drags write through ApplyEdit with the selected tool, and the
 * release closes the edit. ResizeChildren computes the pixel measures shared by the hit tests and
 * the cell and bar rectangles, so it has to run before a press can reach a step.
 */
#include "widgets/sequencer/StepSequencer.h"

#include "DeclarativeUI/Parameters/ParametersAttributes.h"
#include "DeclarativeUI/Reading/AttributeReader.h"
#include "Midi/IMidiAssignmentManager.h"
#include "core/CException.h"
#include "widgets/buttons/ApplyViewControlledAttributes.h"

#include <algorithm>
#include <cmath>

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr const char* kStepSequencerMaxStep = "max-step";
constexpr const char* kStepSequencerOffColour = "off-color";
constexpr const char* kStepSequencerAccentColour = "accent-color";
constexpr const char* kStepSequencerCurrentColour = "current-color";
constexpr const char* kStepSequencerBackgroundColour = "step-bg-color";
constexpr const char* kStepSequencerLengthColour = "length-over-color";
constexpr const char* kStepSequencerCurrentTextColour = "current-text-color";
constexpr const char* kStepSequencerPlace = "widgets/StepSequencer";
constexpr int kStepSequencerMinSteps = 2;
constexpr float kStepSequencerCentre = 0.5f;
constexpr double kStepSequencerMarginShare = 0.04;
constexpr double kStepSequencerTopBandShare = 0.14;
constexpr double kStepSequencerHeaderShare = 0.1;

// A parameter value within 0..1, not a number counting as 0: the steps,
// flags and bars are taken from it.
float StepSequencerUnit(float value)
{
    return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}
} // namespace

// The index members mark where each block of the parameter list begins. For 16 steps the levels
// are 0 to 15, the position is 16, the joined flags are 17 to 32, the accents 33 to 48 and the
// length 49, so 50 ids are needed.
StepSequencer::StepSequencer(const std::string& name, IParameterControllerGenerator* generator,
                             const std::vector<std::int32_t>& paramIds, const StepSequencerAttributes& attributes)
    : SmartComponent(name), IViewControlled(generator, paramIds, this), mIds(paramIds),
      mOffColour(attributes.mOffColour), mAccentColour(attributes.mAccentColour),
      mCurrentColour(attributes.mCurrentColour), mStepBackgroundColour(attributes.mStepBackgroundColour),
      mLengthColour(attributes.mLengthColour), mCurrentTextColour(attributes.mCurrentTextColour),
      mStepCount(attributes.mMaxStep), mPositionIndex(mStepCount), mJoinedIndex(mStepCount + 1),
      mAccentIndex(2 * mStepCount + 1), mLengthIndex(3 * mStepCount + 1)
{
    if (mStepCount < kStepSequencerMinSteps)
        throw CException("Invalid number of steps, must be at least 2 (max-step " + std::to_string(mStepCount) + ")",
                         kStepSequencerPlace, __LINE__);
    // Counted wide: a huge step count must not wrap round.
    if (static_cast<long long>(paramIds.size()) <= 3LL * mStepCount + 1)
        throw CException("Invalid number of parameters, missing lenght param", kStepSequencerPlace, __LINE__);
    const auto steps = static_cast<std::size_t>(mStepCount);
    // Sized before UpdateFromParameters, which assigns by index and reads mIds without testing the
    // range.
    mLevels.assign(steps, kStepSequencerCentre);
    mJoined.assign(steps, 0);
    mAccents.assign(steps, 0);
    UpdateFromParameters();
    SetClickOnMouseDown(true);
    RegisterSlot(kSelectToolSlot, DeclarativeUI::kSignalInt,
                 DeclarativeUI::Slot<void(int)>([this](int tool) { SelectCurrentTool(tool); }));
}

StepSequencerAttributes StepSequencer::GetStepSequencerAttributes(const Ground::XmlNode& node,
                                                                  const DeclarativeUI::UIBuildContext& context)
{
    const DeclarativeUI::AttributeReader reader(node, context, node.name());
    // An absent colour is transparent black.
    const auto colour = [&reader](const char* name) { return reader.Has(name) ? reader.Colour(name) : juce::Colour(); };
    StepSequencerAttributes attributes;
    attributes.mOffColour = colour(kStepSequencerOffColour);
    attributes.mAccentColour = colour(kStepSequencerAccentColour);
    attributes.mCurrentColour = colour(kStepSequencerCurrentColour);
    attributes.mStepBackgroundColour = colour(kStepSequencerBackgroundColour);
    attributes.mLengthColour = colour(kStepSequencerLengthColour);
    attributes.mCurrentTextColour = colour(kStepSequencerCurrentTextColour);
    // The fallback of 0 lies below the minimum, so the constructor refuses it with an exception.
    attributes.mMaxStep = reader.LeadingInteger(kStepSequencerMaxStep, 0);
    return attributes;
}

std::unique_ptr<StepSequencer> StepSequencer::Create(const Ground::XmlNode& node, const std::string& name,
                                                     IMidiAssignmentManager* midiManager,
                                                     const DeclarativeUI::UIBuildContext& context)
{
    const DeclarativeUI::ParametersAttributes parameters = DeclarativeUI::GetParametersAttributes(node, name, context);
    auto sequencer = std::make_unique<StepSequencer>(name, context.mGenerator, DeclarativeUI::ParameterList(parameters),
                                                     GetStepSequencerAttributes(node, context));
    sequencer->InitMidiAssignables(midiManager, sequencer.get());
    RegisterParamTooltip(context, parameters, *sequencer);
    return sequencer;
}

int StepSequencer::FlagOf(float value)
{
    // 0.49 gives 0 and 0.5 gives 1; the clamp is for 1.0, which would give 2.
    return std::clamp(static_cast<int>(StepSequencerUnit(value) * 2.0f), 0, 1);
}

int StepSequencer::StepOf(float value) const
{
    // Splits 0..1 into equal parts: with 16 steps 0.5 gives step 8, while 1.0 computes 16 and is
    // held at 15.
    return std::clamp(static_cast<int>(static_cast<float>(mStepCount) * StepSequencerUnit(value)), 0, mStepCount - 1);
}

// Levels are stored as they come and limited later in BarBounds. mLastStep is an index, not a
// count: it names the last step inside the length.
void StepSequencer::UpdateFromParameters()
{
    const auto value = [this](int index)
    { return GetParameterController(mIds[static_cast<std::size_t>(index)])->GetValue(); };
    for (int step = 0; step < mStepCount; ++step)
    {
        const auto i = static_cast<std::size_t>(step);
        mLevels[i] = value(step);
        mJoined[i] = FlagOf(value(mJoinedIndex + step));
        mAccents[i] = FlagOf(value(mAccentIndex + step));
    }
    mCurrentStep = StepOf(value(mPositionIndex));
    mLastStep = StepOf(value(mLengthIndex));
}

// An index outside the row is ignored. mLevels is not touched here; the callers reread the
// parameters afterwards.
void StepSequencer::SetStepValue(int index, float value)
{
    if (index >= 0 && index < mStepCount)
        SetParamValue(LevelId(index), value, true);
}

void StepSequencer::SelectCurrentTool(int tool)
{
    // The two whole-row tools act once, when selected. They stay selected, and as ApplyEdit has no
    // case for them the mouse then writes no levels.
    mCurrentTool = tool;
    if (tool == kRandomiseAll)
        for (int step = 0; step < mStepCount; ++step)
            SetStepValue(step, juce::Random::getSystemRandom().nextFloat());
    else if (tool == kResetAll)
        for (int step = 0; step < mStepCount; ++step)
            SetStepValue(step, kStepSequencerCentre);
    OnParameterChanged(0);
}

void StepSequencer::ResizeChildren()
{
    SmartComponent::ResizeChildren();
    // The step width stays fractional so that the columns fill the row. At 400 by 200 pixels with
    // 16 steps the margin is 16, the step width 24, the top band 28 and the header 20.
    mMargin = static_cast<int>(getWidth() * kStepSequencerMarginShare);
    mStepWidth = static_cast<float>(getWidth() - mMargin) / static_cast<float>(mStepCount);
    mTopBand = static_cast<int>(getHeight() * kStepSequencerTopBandShare);
    mHeaderHeight = static_cast<int>(getHeight() * kStepSequencerHeaderShare);
    OnParameterChanged(0);
}

void StepSequencer::OnParameterChanged(std::int32_t)
{
    UpdateFromParameters();
    repaint();
}

// Only the upper end is limited, as both callers turn away negative x first. At a step width of
// 24, x = 100 gives step 4.
int StepSequencer::StepAt(int x) const
{
    return std::min(mStepCount - 1, static_cast<int>(static_cast<float>(x) / mStepWidth));
}

// With 172 pixels of step area y = 43 gives 0.75. The result is not limited: a pointer below the
// component gives a negative level, which ApplyEdit clamps.
float StepSequencer::LevelAt(int y) const
{
    const int height = getHeight() - mTopBand;
    return static_cast<float>(height - y) / static_cast<float>(height);
}

void StepSequencer::mouseDown(const juce::MouseEvent& event)
{
    if (!isEnabled())
        return;
    const int x = event.x - mMargin;
    const int y = event.y - mTopBand;
    // Without a step area (not laid out yet, or all margin) there is nothing to edit.
    if (x >= 0 && y >= 0 && mStepWidth > 0.0f && getHeight() > mTopBand)
    {
        // Set before ApplyEdit, because the line tool starts from this step and level at each
        // drag.
        mPressStep = StepAt(x);
        mPressValue = LevelAt(y);
        // A drag may cross any step, so the edit is opened on the whole row before the first
        // write.
        for (int step = 0; step < mStepCount; ++step)
            GetParameterController(LevelId(step))->BeginEdit();
        mEditing = true;
        ApplyEdit(x, y);
        UpdateFromParameters();
        repaint();
    }
    SmartComponent::mouseDown(event);
}

void StepSequencer::mouseDrag(const juce::MouseEvent& event)
{
    if (!isEnabled())
        return;
    // Only the gesture that opened an edit writes levels.
    if (mEditing)
    {
        ApplyEdit(event.x - mMargin, event.y - mTopBand);
        UpdateFromParameters();
        repaint();
    }
    SmartComponent::mouseDrag(event);
}

void StepSequencer::mouseUp(const juce::MouseEvent& event)
{
    if (!isEnabled())
        return;
    if (mEditing)
    {
        mEditing = false;
        for (int step = 0; step < mStepCount; ++step)
            GetParameterController(LevelId(step))->EndEdit();
    }
    SmartComponent::mouseUp(event);
}

void StepSequencer::ApplyEdit(int x, int y)
{
    // Positions left of or above the step area write nothing; those past the right edge act on the
    // last step, and those below the bottom give level 0.
    if (x < 0 || y < 0)
        return;
    mEditStep = StepAt(x);
    mEditValue = std::clamp(LevelAt(y), 0.0f, 1.0f);
    switch (mCurrentTool)
    {
    case kDraw: SetStepValue(mEditStep, mEditValue); break;
    case kLine: DrawLine(mPressStep, mPressValue, mEditStep, mEditValue); break;
    case kResetOne: SetStepValue(mEditStep, kStepSequencerCentre); break;
    default: break;
    }
}

void StepSequencer::DrawLine(int fromStep, float fromValue, int toStep, float toValue)
{
    if (fromStep > toStep)
    {
        std::swap(fromStep, toStep);
        std::swap(fromValue, toValue);
    }
    // A single step would divide by zero below; it takes the level under the pointer, not the
    // pressed one.
    if (fromStep == toStep)
    {
        SetStepValue(toStep, toValue);
        return;
    }
    // Both ends are included: from 0.2 at step 2 to 0.6 at step 6, step 4 gets 0.4.
    for (int step = fromStep; step <= toStep; ++step)
        SetStepValue(step, fromValue + (toValue - fromValue) * static_cast<float>(step - fromStep) /
                                           static_cast<float>(toStep - fromStep));
}

juce::Rectangle<int> StepSequencer::CellBounds(int step) const
{
    // Both edges come from the step number, so rounding does not add up along the row. One pixel
    // stays free between neighbours: at a step width of 24.4, step 2 has the edges 48 and 73 and
    // gets 24 pixels.
    const int left = static_cast<int>(static_cast<float>(step) * mStepWidth);
    const int right = static_cast<int>(static_cast<float>(step + 1) * mStepWidth);
    const int width = static_cast<int>(mStepWidth);
    // Widened by the pixel that rounding would leave between two columns.
    const int cellWidth = left + width - 1 < right - 1 ? width : width - 1;
    return {mMargin + left + 1, mTopBand, cellWidth, getHeight() - mTopBand};
}

juce::Rectangle<int> StepSequencer::BarBounds(int step) const
{
    const juce::Rectangle<int> cell = CellBounds(step);
    const auto i = static_cast<std::size_t>(step);
    const float level = StepSequencerUnit(mLevels[i]);
    const int height = getHeight() - mTopBand;
    // A joined bar also covers the free pixel to its right and so touches the next column.
    const int width = mJoined[i] != 0 ? cell.getWidth() + 1 : cell.getWidth();
    if (level >= kStepSequencerCentre)
    {
        // With a top band of 28 and a step area of 172 pixels, level 0.75 puts the top at 71 and
        // the height at 43, ending at the centre, 114. Level 0.25 starts at 114 and is 43 high as
        // well.
        const int top = mTopBand + static_cast<int>((1.0f - level) * static_cast<float>(height));
        return {cell.getX(), top, width, height / 2 + mTopBand - top};
    }
    return {cell.getX(), mTopBand + height / 2, width,
            static_cast<int>((kStepSequencerCentre - level) * static_cast<float>(height))};
}
} // namespace Quindel::JuceQuindelLib
