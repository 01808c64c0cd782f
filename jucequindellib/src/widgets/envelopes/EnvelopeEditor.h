#pragma once

#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Parameters/IViewControlled.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"
#include "widgets/envelopes/DragPrecision.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
class IParameterControllerGenerator;

// The settings "envelopeeditor" reads.
struct EnvelopeEditorAttributes
{
    bool mY5Locked = false;
    juce::Colour mLineColour;
    DragPrecision mPrecision;
};

// A five-point envelope (start level, three timed breakpoints, a sustain
// plateau, a release end) drawn as a glowing line over a gradient, whose
// nearest breakpoint the mouse drags, one time and one level at once. It
// draws its own handles and works in envelope units through a fixed window.
class EnvelopeEditor : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlled
{
public:
    // The bound parameters, by position.
    enum Position
    {
        kStartLevel,
        kTime1,
        kLevel1,
        kTime2,
        kLevel2,
        kTime3,
        kLevel3,
        kReleaseTime,
        kReleaseLevel,
        kAlternativeReleaseTime,
        kMode,
        kPositionCount
    };
    static constexpr int kPointCount = 5;
    // The view window in envelope units.
    static constexpr float kMinX = -0.05f;
    static constexpr float kMaxX = 4.24f;
    static constexpr float kMinY = -0.03f;
    static constexpr float kMaxY = 1.03f;
    static constexpr float kSustainWidth = 0.2f;

    EnvelopeEditor(const std::string& name, const EnvelopeEditorAttributes& attributes,
                   IParameterControllerGenerator* generator, const std::vector<std::int32_t>& paramIds);

    // The factory of "envelopeeditor".
    static std::unique_ptr<EnvelopeEditor> Create(const Ground::XmlNode& node, const std::string& name,
                                                  const DeclarativeUI::UIBuildContext& context);

    // Point 1..5 in envelope units (time, level).
    juce::Point<float> GetPoint(int point) const;
    // Units to pixels and back, through the window.
    juce::Point<int> ToPixels(juce::Point<float> units) const;
    juce::Point<float> ToUnits(juce::Point<float> pixels) const;
    // The point 1..5 nearest to the position in units, or -1 beyond 0.1 units.
    int Pick(juce::Point<float> units) const;
    int GetDragTarget() const { return mDragTarget; }
    int GetHandleSize() const { return mHandleSize; }
    const EnvelopeEditorAttributes& GetAttributes() const { return mAttributes; }

    void OnParameterChanged(std::int32_t paramId) override;
    void ResizeChildren() override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void PaintContent(juce::Graphics& g) override;

private:
    float ValueAt(int position) const;
    void ReadParameters();
    // The (time, level) positions a point edits; the time is -1 for point 1.
    static std::pair<int, int> PositionsOfPoint(int point);
    void BracketPoint(int point, bool begin);
    void Write(int position, float value);

    EnvelopeEditorAttributes mAttributes;
    std::vector<std::int32_t> mParamIds;
    juce::Point<float> mDragStart;
    float mDragStartTime = 0.0f;
    float mDragStartLevel = 0.0f;
    std::array<float, 4> mTimes{};
    int mMode = 0;
    std::array<float, kPositionCount> mValues{};
    int mDragTarget = -1;
    int mHandleSize = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(EnvelopeEditor)
};
} // namespace Quindel::JuceQuindelLib
