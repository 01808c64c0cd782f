/*
 * Puts a button over a slider and shares the mouse between them. While the button is visible, its
 * events arrive through the onSmartComponent callbacks, which pass them on to the slider's own
 * handling; once it is hidden, the slider gets them directly. The button's toggle state decides
 * which of the two is shown, and mPressed tells a click from a drag.
 */
#include "widgets/sliders/SliderTogglable.h"

#include "core/CException.h"

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr const char* kListenerSuffix = "_Listener";
constexpr const char* kPlace = "Quindel::JuceQuindelLib::SliderTogglable::SliderTogglable";

// Runs before the listener is added, so a throw leaves the button unchanged. The size is compared
// with that of the finished Slider base.
Button* CheckedButton(Button* button, const Slider& slider)
{
    if (button == nullptr)
        throw CException("Button cannot be null", kPlace, __LINE__);
    if (!button->IsClickOnMouseDown())
        throw CException("Button should be triggered on mouse down for the slidertogglable", kPlace, __LINE__);
    if (button->getWidth() != slider.getWidth())
        throw CException("Slider and Button should have the same width", kPlace, __LINE__);
    if (button->getHeight() != slider.getHeight())
        throw CException("Slider and Button should have the same height", kPlace, __LINE__);
    return button;
}
} // namespace

SliderTogglable::SliderTogglable(const std::string& name, const SliderAttribute& attribute,
                                 IParameterControllerGenerator* generator, std::int32_t paramId, Button* button)
    : Slider(name, attribute, generator, paramId), ISmartComponentListener(name + kListenerSuffix)
{
    mButton = CheckedButton(button, *this);
    mButton->AddListener(this);
    addAndMakeVisible(*mButton);
    mButton->setBounds(0, 0, mButton->getWidth(), mButton->getHeight());
}

// The pointer is null if the button was deleted first. Otherwise the button is detached but not
// deleted, and must no longer call this listener.
SliderTogglable::~SliderTogglable()
{
    if (mButton != nullptr)
    {
        mButton->RemoveListener(this);
        removeChildComponent(mButton);
    }
}

bool SliderTogglable::IsOn() const
{
    return mButton != nullptr && mButton->GetToggleState();
}

// Brings the button's visibility in line with its toggle state at each paint, so a state changed
// from elsewhere shows up too. While off, the slider draws nothing itself.
void SliderTogglable::PaintContent(juce::Graphics& g)
{
    const bool on = IsOn();
    if (mButton != nullptr)
        mButton->setVisible(!on);
    if (on)
        Slider::PaintContent(g);
}

void SliderTogglable::mouseDown(const juce::MouseEvent& event)
{
    mPressed = true;
    if (mButton != nullptr)
        mButton->setVisible(!IsOn());
    Slider::mouseDown(event);
}

// The press stops counting as a click even while the button is off, but a drag moves the value
// only while it is on.
void SliderTogglable::mouseDrag(const juce::MouseEvent& event)
{
    mPressed = false;
    if (IsOn())
        Slider::mouseDrag(event);
}

void SliderTogglable::mouseUp(const juce::MouseEvent& event)
{
    // IsOn() is true only with a live button, so the pointer needs no further check here.
    if (IsOn() && mPressed)
    {
        mButton->SetToggleState(false);
        mButton->setVisible(true);
    }
    // Runs in either case, so the gesture that mouseDown() opened gets its release.
    Slider::mouseUp(event);
}

void SliderTogglable::onSmartComponentClicked(DeclarativeUI::SmartComponent*, const juce::MouseEvent& event)
{
    mouseDown(event);
    // Listeners are told that this slider was clicked, not the button inside it.
    ForEachListener([this, &event](ISmartComponentListener& listener)
                    { listener.onSmartComponentClicked(this, event); });
}

// Entering the button counts as entering the slider, which the button covers.
void SliderTogglable::onSmartComponentMouseEnter(DeclarativeUI::SmartComponent*, const juce::MouseEvent& event)
{
    SmartComponent::mouseEnter(event);
}

void SliderTogglable::onSmartComponentMouseExit(DeclarativeUI::SmartComponent*, const juce::MouseEvent& event)
{
    SmartComponent::mouseExit(event);
}

void SliderTogglable::onSmartComponentMouseDrag(DeclarativeUI::SmartComponent*, const juce::MouseEvent& event)
{
    mouseDrag(event);
}

void SliderTogglable::onSmartComponentMouseUp(DeclarativeUI::SmartComponent*, const juce::MouseEvent& event)
{
    // A gesture begun on the button ends there: its edit closes, and the
    // button that just switched on stays on.
    if (isEnabled())
    {
        // mouseUp() is not used here: with mPressed still set, it would take the release for a
        // click and switch the button off.
        FinishGesture(event);
        GetResetTimer().Start();
    }
}
} // namespace Quindel::JuceQuindelLib
