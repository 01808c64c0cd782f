/*
 * Shows a progress bar that lives just as long as an operation runs. Parameter changes write
 * mProgress, which the JUCE bar reads by reference; 0 creates the bar and 1 starts the timer whose
 * callback removes it. Opening or removing a bar stops that timer, so a pending removal can't hit
 * a newer bar.
 */
#include "widgets/meters/StatusBar.h"

#include "DeclarativeUI/Parameters/IParameterController.h"
#include "DeclarativeUI/Parameters/ParametersAttributes.h"
#include "widgets/buttons/ApplyViewControlledAttributes.h"

namespace Quindel::JuceQuindelLib
{
StatusBar::StatusBar(const std::string& name, IParameterControllerGenerator* generator,
                     const std::vector<std::int32_t>& paramIds)
    : SmartComponent(name), IViewControlled(generator, paramIds, this)
{
}

StatusBar::~StatusBar()
{
    stopTimer();
    HideProgressBar();
}

std::unique_ptr<StatusBar> StatusBar::Create(const Ground::XmlNode& node, const std::string& name,
                                             const DeclarativeUI::UIBuildContext& context)
{
    const DeclarativeUI::ParametersAttributes parameters = DeclarativeUI::GetParametersAttributes(node, name, context);
    // A lone "param" gives no list.
    const std::vector<std::int32_t> paramIds =
        parameters.mParamIds.empty() ? std::vector<std::int32_t>{parameters.mParamId} : parameters.mParamIds;
    auto bar = std::make_unique<StatusBar>(name, context.mGenerator, paramIds);
    ApplyViewControlledAttributes(node, name, context, parameters, bar.get());
    return bar;
}

void StatusBar::ShowProgressBar(double& progress, bool showPercentage, const std::string& text)
{
    HideProgressBar();
    // JUCE's ProgressBar keeps the reference and polls it, so later writes to progress move the
    // bar without a further call.
    mProgressBar = std::make_unique<juce::ProgressBar>(progress);
    // Setting a text, even an empty one, switches the percentage off, so it is left unset when the
    // percentage is wanted.
    if (!showPercentage)
        mProgressBar->setTextToDisplay(juce::String(text));
    mProgressBar->setBounds(0, 1, getWidth() - 1, getHeight() - 2);
    addAndMakeVisible(*mProgressBar);
}

void StatusBar::ShowProgressBar(double& progress, const std::string& text)
{
    ShowProgressBar(progress, false, text);
}

void StatusBar::ShowProgressBar(double& progress, bool showPercentage)
{
    ShowProgressBar(progress, showPercentage, std::string());
}

void StatusBar::HideProgressBar()
{
    // Stopped before the null test, so the repeating timer fires once for each delayed hide and a
    // pending one is cancelled even without a bar.
    stopTimer();
    if (mProgressBar == nullptr)
        return;
    removeChildComponent(mProgressBar.get());
    mProgressBar.reset();
}

void StatusBar::HideProgressBar(int delayMs)
{
    repaint();
    // Starting a running timer begins the delay anew, so a second report of 1 postpones the
    // removal.
    startTimer(delayMs);
}

void StatusBar::OnParameterChanged(std::int32_t)
{
    const IParameterController* controller = GetParameterController(0);
    mProgress = controller->GetValue();
    const std::string text = controller->GetDataAsString();
    if (!text.empty() && mProgressBar != nullptr)
        mProgressBar->setTextToDisplay(juce::String(text));
    // Exact comparison works for a reported 0 or 1, as both have exact float and double forms;
    // 0.999 leaves the bar in place. A 0 within the second after a 1 replaces the bar and cancels
    // the pending removal.
    if (mProgress == 0.0)
        ShowProgressBar(mProgress, true, std::string());
    else if (mProgress == 1.0)
        HideProgressBar(kHideDelayMs);
    repaint();
}

void StatusBar::PaintContent(juce::Graphics& g)
{
    DrawBackground(g, false, juce::Colours::transparentWhite);
}

void StatusBar::timerCallback()
{
    HideProgressBar();
}
} // namespace Quindel::JuceQuindelLib
