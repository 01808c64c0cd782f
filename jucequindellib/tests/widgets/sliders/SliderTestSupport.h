#pragma once

#include "MouseEvents.h"
#include "PngFixtures.h"
#include "RecordingParameterModel.h"
#include "WidgetEnvironment.h"

#include "DeclarativeUI/Signals/SignalType.h"
#include "DeclarativeUI/Signals/Slots.h"
#include "widgets/sliders/Slider.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib::Testing
{
// The mouse is over the slider when the test says so.
template <typename Base>
class HoverSetByTest : public Base
{
public:
    using Base::Base;
    bool IsHovered() override { return mHovered; }
    bool mHovered = false;
};
using TestSlider = HoverSetByTest<Slider>;

// Records the (parameter id, display value) pairs of "ValueScaledChanged".
class ScaledValueJournal : public DeclarativeUI::Slots
{
public:
    explicit ScaledValueJournal(DeclarativeUI::SmartComponent& slider);
    std::vector<std::pair<double, double>> mValues;
};

// The widget environment with the slider's drag log lines captured, the
// recording model and a build context on it; parameter 1 is bound.
class SliderTest : public ::testing::Test
{
protected:
    static constexpr std::int32_t kParam = 1;

    SliderTest();

    // A slider of the settings over parameter 1, sized and loaded as the
    // builder leaves it.
    std::unique_ptr<TestSlider> Make(const SliderAttribute& attribute, int width = 40, int height = 100);
    // The element built by its factory.
    std::unique_ptr<Slider> Build(const std::string& element);
    // The settings a description gives.
    SliderAttribute Read(const std::string& element);
    // A discrete parameter 1 of the count of steps, named "1" ... count.
    void DeclareSteps(int count, float value = 0.0f);

    // A press at (x, y), a drag to (x, y + dy) and (x + dx), with the modifiers.
    static void Press(juce::Component& slider, float x, float y, juce::ModifierKeys modifiers = kLeft);
    static void DragBy(juce::Component& slider, float x, float y, float dx, float dy,
                       juce::ModifierKeys modifiers = kLeft);
    static void Release(juce::Component& slider, float x, float y, juce::ModifierKeys modifiers = kLeft);
    static void DoubleClick(juce::Component& slider, juce::ModifierKeys modifiers = kLeft);

    // The drag log lines written so far.
    std::vector<std::string> DragLogLines() const;

    static const juce::ModifierKeys kLeft;
    static const juce::ModifierKeys kLeftCtrl;

    WidgetEnvironment mWidgets;
    RecordingParameterModel mModel;
    DeclarativeUI::UIBuildContext& mContext = mWidgets.mContext;
};
} // namespace Quindel::JuceQuindelLib::Testing
