#pragma once

#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Parameters/IViewControlled.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"

#include <juce_events/juce_events.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
class IParameterControllerGenerator;

// A bar editor, one bar per parameter: the mouse draws, draws lines, erases
// or scales bars with one of five tools; a restriction locks the bars
// outside a harmonic family; slots fill the bars with the harmonic series of
// basic waveforms; "Animate" grows the bars from the baseline to their
// values.
class Histogram : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlled, public juce::Timer
{
public:
    enum Tool
    {
        kDraw,
        kLine,
        kErase,
        kScale,
        kByModifiers
    };
    static constexpr int kAnimationInterval = 50;

    // Throws CException when the ids are not one per bar.
    Histogram(const std::string& name, IParameterControllerGenerator* generator,
              const std::vector<std::int32_t>& paramIds, int barCount, bool isSigned, float shift);
    ~Histogram() override;

    // The factory of "histogram".
    static std::unique_ptr<Histogram> Create(const Ground::XmlNode& node, const std::string& name,
                                             const DeclarativeUI::UIBuildContext& context);

    void SetRestriction(int restriction);
    void SetBarValue(int bar, float value, bool honourRestriction);
    void SetBarRange(int first, int last, float value);
    void DrawLine(int fromBar, float fromValue, int toBar, float toValue);
    void ScaleBars(int y);
    void Animate();

    int GetBarCount() const { return mBarCount; }
    float GetValue(int bar) const { return mValues[static_cast<std::size_t>(bar)]; }
    float GetTarget(int bar) const { return mTargets[static_cast<std::size_t>(bar)]; }
    bool IsRestricted(int bar) const { return mRestricted[static_cast<std::size_t>(bar)]; }
    float GetBaseline() const { return mBaseline; }
    int GetTool() const { return mTool; }

    void OnParameterChanged(std::int32_t paramId) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void PaintContent(juce::Graphics& g) override;
    void timerCallback() override;

private:
    void RegisterHistogramSlots();
    void Fill(float (*value)(int n));
    // The bar and value under the position; false without a width or height.
    bool BarAt(juce::Point<int> position, int& bar, float& value) const;
    void HandleMouse(const juce::MouseEvent& event);
    float Shifted(float value) const;

    std::vector<std::int32_t> mParamIds;
    std::vector<float> mValues;
    std::vector<float> mSnapshot;
    std::vector<float> mTargets;
    std::vector<bool> mRestricted;
    int mBarCount;
    bool mSigned;
    float mShift;
    float mBaseline;
    int mTool = kDraw;
    int mRestriction = 0;
    bool mPressed = false;
    bool mDragging = false;
    int mPressBar = -1;
    float mPressValue = 0.0f;
    int mCurrentBar = -1;
    float mCurrentValue = 0.0f;
    int mLastBar = -1;
    float mLastValue = -1.0f;
    int mLastY = 0;
    int mStep = 0;
    DeclarativeUI::Signal<void()> mAnimationTriggered;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Histogram)
};
} // namespace Quindel::JuceQuindelLib
