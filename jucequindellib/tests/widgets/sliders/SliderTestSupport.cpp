/*
 * Gives the slider tests a model with one declared parameter, two ways to make a slider and mouse
 * gestures without a real mouse. The constructor links the model to the context, through which
 * Build and Read evaluate XML, while Make hands the model straight to a TestSlider. The gesture
 * helpers call the component's handlers directly, so effects can be read from the model as soon as
 * they return.
 */
#include "SliderTestSupport.h"

#include "DeclarativeUI/Signals/SignalConnector.h"

#include "LookAndFeelTestSupport.h"
#include "TestSupport/LogCapture.h"

namespace Quindel::JuceQuindelLib::Testing
{
const juce::ModifierKeys SliderTest::kLeft(juce::ModifierKeys::leftButtonModifier);
const juce::ModifierKeys SliderTest::kLeftCtrl(juce::ModifierKeys::leftButtonModifier |
                                               juce::ModifierKeys::ctrlModifier);

ScaledValueJournal::ScaledValueJournal(DeclarativeUI::SmartComponent& slider)
{
    // Registered first, because Connect finds the slot by its name. The slot keeps this, so the
    // journal must not move while it is connected.
    RegisterSlot("Record", DeclarativeUI::kSignalDoubleDouble,
                 DeclarativeUI::Slot<void(double, double)>([this](double id, double value)
                                                           { mValues.emplace_back(id, value); }));
    EXPECT_TRUE(DeclarativeUI::SignalConnector(&slider, this).Connect("ValueScaledChanged", "Record"));
}

SliderTest::SliderTest()
{
    // DragLogLines reads gui_event lines back, so their threshold must let debug output through.
    Quindel::Testing::SetLogThresholds(mWidgets.mEnvironment.mTemp, "gui debug\ndescription debug\ngui_event debug\n");
    mContext.mGenerator = &mModel;
    mModel.Declare(kParam);
}

std::unique_ptr<TestSlider> SliderTest::Make(const SliderAttribute& attribute, int width, int height)
{
    auto slider = std::make_unique<TestSlider>("s", attribute, &mModel, kParam);
    // The size comes before UpdateAfterChildrenLoading, so that call already sees the final
    // bounds.
    slider->setSize(width, height);
    slider->UpdateAfterChildrenLoading();
    return slider;
}

// Size and UpdateAfterChildrenLoading are left to the caller, which lets a test see the size an
// image gives.
std::unique_ptr<Slider> SliderTest::Build(const std::string& element)
{
    const ParsedXml xml(element);
    return Slider::Create(*xml.Root(), "s", nullptr, mContext);
}

SliderAttribute SliderTest::Read(const std::string& element)
{
    const ParsedXml xml(element);
    return Slider::GetSliderAttribute(*xml.Root(), mContext);
}

void SliderTest::DeclareSteps(int count, float value)
{
    std::vector<std::string> texts;
    for (int step = 1; step <= count; ++step)
        texts.push_back(std::to_string(step));
    mModel.DeclareSteps(kParam, texts, value);
}

void SliderTest::Press(juce::Component& slider, float x, float y, juce::ModifierKeys modifiers)
{
    slider.mouseDown(MouseEventMaker(slider, x, y).Modifiers(modifiers));
}

// dx and dy are the total travel from the press at x, y, not the step since the last drag.
void SliderTest::DragBy(juce::Component& slider, float x, float y, float dx, float dy, juce::ModifierKeys modifiers)
{
    slider.mouseDrag(MouseEventMaker(slider, x + dx, y + dy).DownAt(x, y).Modifiers(modifiers).Dragged());
}

void SliderTest::Release(juce::Component& slider, float x, float y, juce::ModifierKeys modifiers)
{
    slider.mouseUp(MouseEventMaker(slider, x, y).Modifiers(modifiers));
}

void SliderTest::DoubleClick(juce::Component& slider, juce::ModifierKeys modifiers)
{
    slider.mouseDoubleClick(MouseEventMaker(slider, 1, 1).Modifiers(modifiers).Clicks(2));
}

std::vector<std::string> SliderTest::DragLogLines() const
{
    return Quindel::Testing::LinesMatching(mWidgets.LogLines(), {"Slider::MouseDrag"});
}
} // namespace Quindel::JuceQuindelLib::Testing
