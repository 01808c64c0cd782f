#pragma once

#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Parameters/IViewControlled.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"

#include <juce_events/juce_events.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
class IParameterControllerGenerator;

// The colours "nebrix-screen" reads: the four quadrants, and the axes,
// labels, point and trail (transparent black when absent).
struct NebrixScreenAttribute
{
    juce::Colour mBackgroundColour;
    juce::Colour mAxisColour;
};

// The Nebrix modulation as a point moving in a square (the first two
// parameters) over a pair of axes turned by the angle the third and fourth
// give. The point leaves a trail of its last positions that shrinks into it
// once the parameters rest.
class NebrixScreen : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlled, public juce::Timer
{
public:
    static constexpr int kTrailLength = 50;
    static constexpr int kTickMs = 70;

    // One axis label: its text, drawn from (0, 0) through the transform.
    struct Label
    {
        std::string mText;
        juce::AffineTransform mTransform;
    };

    // Throws CException with fewer than four parameter ids.
    NebrixScreen(const std::string& name, const NebrixScreenAttribute& attributes,
                 IParameterControllerGenerator* generator, const std::vector<std::int32_t>& paramIds);
    ~NebrixScreen() override;

    static std::unique_ptr<NebrixScreen> Create(const Ground::XmlNode& node, const std::string& name,
                                                const DeclarativeUI::UIBuildContext& context);
    static NebrixScreenAttribute GetNebrixScreenAttribute(const Ground::XmlNode& node, const std::string& name,
                                                          const DeclarativeUI::UIBuildContext& context);

    // The axes' angle from the cosine (clamped to [-1, 1]) and the sign of the sine.
    static float AxisAngle(float cosine, float sine);

    // Pixel positions of the trail, oldest first.
    const std::vector<float>& GetTrailX() const { return mTrailX; }
    const std::vector<float>& GetTrailY() const { return mTrailY; }
    juce::Point<float> GetNewestPosition() const { return {mTrailX.back(), mTrailY.back()}; }
    float GetLastX() const { return mLastX; }
    float GetLastY() const { return mLastY; }
    float GetCos() const { return mCos; }
    float GetSin() const { return mSin; }
    int GetTicksLeft() const { return mTicksLeft; }
    // The two axes as drawn, end points on whole pixels.
    std::array<juce::Line<float>, 2> Axes() const;
    std::array<Label, 4> Labels() const;

    void UpdateAfterChildrenLoading() override;
    void PaintContent(juce::Graphics& g) override;
    void ResizeChildren() override;
    void OnParameterChanged(std::int32_t paramId) override;
    void timerCallback() override;

private:
    void Layout();
    void RecordPosition();
    void ShiftTrail();
    float ValueOf(std::size_t index);

    float mLastX = 0.5f;
    float mLastY = 0.5f;
    float mCos = 1.0f;
    float mSin = 0.0f;
    std::vector<std::int32_t> mParamIds;
    std::vector<float> mTrailX;
    std::vector<float> mTrailY;
    float mMarginX = 0.0f;
    float mMarginY = 0.0f;
    float mSpanX = 0.0f;
    float mSpanY = 0.0f;
    int mWidth = 0;
    int mHeight = 0;
    juce::Colour mBackgroundColour;
    juce::Colour mAxisColour;
    int mTicksLeft = 0;
    float mDotSize = 0.0f;
    // Until the first recording over a laid-out screen the trail holds no position yet.
    bool mRecorded = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(NebrixScreen)
};
} // namespace Quindel::JuceQuindelLib
