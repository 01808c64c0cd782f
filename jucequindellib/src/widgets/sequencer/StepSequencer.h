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
class IMidiAssignmentManager;

// The colours and the step count of "step-sequencer".
struct StepSequencerAttributes
{
    juce::Colour mOffColour;
    juce::Colour mAccentColour;
    juce::Colour mCurrentColour;
    juce::Colour mStepBackgroundColour;
    juce::Colour mLengthColour;
    juce::Colour mCurrentTextColour;
    int mMaxStep = 0;
};

// A row of n steps, each a bipolar level (0.5 the centre line) drawn as a bar
// above or below the centre, with joined and accent flags, the playing step
// and the sequence length, all in 3n + 2 parameters: n levels, the position,
// n joined flags, n accent flags, the length. The mouse draws levels free
// hand (tool 0), as a line from the pressed step (1) or resets steps to the
// centre (2); the slot "selectCurrentTool" sets the tool, and tools 3
// (random levels) and 4 (all at the centre) act on every step at once and
// keep the mouse from editing while selected.
class StepSequencer : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlled
{
public:
    enum Tool
    {
        kDraw,
        kLine,
        kResetOne,
        kRandomiseAll,
        kResetAll
    };
    static constexpr const char* kSelectToolSlot = "selectCurrentTool";

    // Throws CException below 2 steps or with 3n + 1 ids or fewer.
    StepSequencer(const std::string& name, IParameterControllerGenerator* generator,
                  const std::vector<std::int32_t>& paramIds, const StepSequencerAttributes& attributes);

    // The factory of "step-sequencer".
    static std::unique_ptr<StepSequencer> Create(const Ground::XmlNode& node, const std::string& name,
                                                 IMidiAssignmentManager* midiManager,
                                                 const DeclarativeUI::UIBuildContext& context);
    static StepSequencerAttributes GetStepSequencerAttributes(const Ground::XmlNode& node,
                                                              const DeclarativeUI::UIBuildContext& context);

    void SelectCurrentTool(int tool);
    void SetStepValue(int index, float value);
    // Reads the levels, flags, playing step and last step from the parameters.
    void UpdateFromParameters();

    int GetTool() const { return mCurrentTool; }
    int GetStepCount() const { return mStepCount; }
    int GetCurrentStep() const { return mCurrentStep; }
    int GetLastStep() const { return mLastStep; }
    const std::vector<float>& GetLevels() const { return mLevels; }
    const std::vector<int>& GetJoinedFlags() const { return mJoined; }
    const std::vector<int>& GetAccentFlags() const { return mAccents; }
    int GetMargin() const { return mMargin; }
    int GetTopBand() const { return mTopBand; }
    int GetHeaderHeight() const { return mHeaderHeight; }
    float GetStepWidth() const { return mStepWidth; }
    // Step i's column: its left edge and width, leaving no gap to the next.
    juce::Rectangle<int> CellBounds(int step) const;
    // The level's bar in the column (zero height at the centre line).
    juce::Rectangle<int> BarBounds(int step) const;

    void ResizeChildren() override;
    void OnParameterChanged(std::int32_t paramId) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void PaintContent(juce::Graphics& g) override;

private:
    // The step under x of the step area, within the row.
    int StepAt(int x) const;
    // The level at y of the step area (0 at the bottom, 1 at the top).
    float LevelAt(int y) const;
    void ApplyEdit(int x, int y);
    void DrawLine(int fromStep, float fromValue, int toStep, float toValue);
    std::int32_t LevelId(int step) const { return mIds[static_cast<std::size_t>(step)]; }
    static int FlagOf(float value);
    int StepOf(float value) const;

    void DrawStep(juce::Graphics& g, int step);
    void DrawCurrentTrail(juce::Graphics& g, int x, int step);
    void DrawStepHeader(juce::Graphics& g, int step);

    std::vector<float> mLevels;
    std::vector<int> mJoined;
    std::vector<int> mAccents;
    int mCurrentTool = kDraw;
    int mPressStep = 0;
    float mPressValue = 0.0f;
    int mEditStep = 0;
    float mEditValue = 0.0f;
    int mCurrentStep = 0;
    int mLastStep = 0;
    std::vector<std::int32_t> mIds;
    juce::Colour mOffColour;
    juce::Colour mAccentColour;
    juce::Colour mCurrentColour;
    juce::Colour mStepBackgroundColour;
    juce::Colour mLengthColour;
    juce::Colour mCurrentTextColour;
    int mStepCount;
    int mMargin = 0;
    int mTopBand = 0;
    int mHeaderHeight = 0;
    float mStepWidth = 0.0f;
    int mPositionIndex;
    int mJoinedIndex;
    int mAccentIndex;
    int mLengthIndex;
    // Whether a press opened an edit of the levels that the release closes.
    bool mEditing = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(StepSequencer)
};
} // namespace Quindel::JuceQuindelLib
