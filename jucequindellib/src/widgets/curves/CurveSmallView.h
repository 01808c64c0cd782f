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
class IParameterControllerGenerator;

// Shows a curve a data parameter holds as floats in -1 ... 1, optionally
// read more coarsely (quantization), with the engine's position running
// along it (tracking: samples fade with the time since it passed them) and
// the recent positions of up to 32 voices as fading trails (remanence).
// Each parameter's role comes from its title.
class CurveSmallView : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlled
{
public:
    static constexpr int kVoiceCount = 32;
    static constexpr int kMaxAge = 100;

    // titles: one per id, or none; a title that names no role is logged.
    CurveSmallView(const std::string& name, IParameterControllerGenerator* generator,
                   const std::vector<std::int32_t>& paramIds, const std::vector<std::string>& titles,
                   juce::Colour colour);

    // The factory of "curve-small-view".
    static std::unique_ptr<CurveSmallView> Create(const Ground::XmlNode& node, const std::string& name,
                                                  const DeclarativeUI::UIBuildContext& context);

    // Whether the curve data can be drawn: present, at least 4 bytes, the
    // sample count it had at loading, every sample finite. Logs why not.
    bool IsCurveDataValid();
    void UpdateQuantization();
    void UpdateRemanence();
    void UpdateTrackingAges();
    void UpdateTrackingGradient();

    int GetSampleCount() const { return mSampleCount; }
    int GetQuantization() const { return mQuantization; }
    // The sample index that index i reads, by the quantization.
    int QuantizedIndex(int index) const;
    // The pixel row of a value: +1 the top, -1 the bottom.
    int ValueToY(float value) const;
    const juce::Path& GetCurvePath() const { return mCurvePath; }
    const std::vector<juce::Path>& GetRemanencePaths() const { return mRemanencePaths; }
    const juce::Path& GetRemanenceDots() const { return mRemanenceDots; }
    const std::vector<int>& GetTrackingAges() const { return mTrackingAges; }
    int GetTrackingPosition() const { return mTrackingPosition; }
    int GetTrackingDirection() const { return mTrackingDirection; }
    const juce::ColourGradient& GetTrackingGradient() const { return mTrackingGradient; }
    bool IsActive() const { return mActive; }

    void UpdateAfterChildrenLoading() override;
    void OnParameterChanged(std::int32_t paramId) override;
    void PaintContent(juce::Graphics& g) override;

protected:
    // The curve's samples as floats (empty when the data is not valid).
    std::vector<float> ReadCurve();
    float Sample(const std::vector<float>& curve, int index) const;
    float ReferenceScale() const;

    std::int32_t mCurveParamId = -1;
    std::int32_t mRemanenceParamId = -1;
    std::int32_t mQuantizationParamId = -1;
    std::int32_t mTrackingParamId = -1;
    std::int32_t mActiveParamId = -1;
    juce::Path mCurvePath;
    std::vector<juce::Path> mRemanencePaths;
    juce::Path mRemanenceDots;
    int mSampleCount = 0;
    float mHalfRange = 0.0f;
    int mRemanenceLength = 0;
    int mQuantization = 0;
    std::vector<int> mTrackingAges;
    int mTrackingDirection = 0;
    int mTrackingPosition = 0;
    int mReferenceHeight = 0;
    juce::Colour mColour;
    juce::Colour mBrightColour;
    juce::ColourGradient mTrackingGradient;
    bool mActive = true;

private:
    void AddGradientStops(bool forward);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(CurveSmallView)
};
} // namespace Quindel::JuceQuindelLib
