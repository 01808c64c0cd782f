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
// A progress strip fed by its first parameter: the value exactly 0 opens a
// fresh bar over the strip, the bar follows the value and shows the
// parameter's data text when there is one (else the percentage), and it is
// removed a second after the value reaches exactly 1.
class StatusBar : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlled, public juce::Timer
{
public:
    static constexpr int kHideDelayMs = 1000;

    StatusBar(const std::string& name, IParameterControllerGenerator* generator,
              const std::vector<std::int32_t>& paramIds);
    ~StatusBar() override;

    // The factory of "statusbar".
    static std::unique_ptr<StatusBar> Create(const Ground::XmlNode& node, const std::string& name,
                                             const DeclarativeUI::UIBuildContext& context);

    // Replaces the current bar by a new one bound to progress, which must
    // outlive it; without the percentage it shows the text (even empty).
    void ShowProgressBar(double& progress, bool showPercentage, const std::string& text);
    void ShowProgressBar(double& progress, const std::string& text);
    void ShowProgressBar(double& progress, bool showPercentage);
    void HideProgressBar();
    // Removes the bar once the delay has passed.
    void HideProgressBar(int delayMs);

    // Null while no bar is shown.
    juce::ProgressBar* GetProgressBar() const { return mProgressBar.get(); }
    double GetProgress() const { return mProgress; }

    void OnParameterChanged(std::int32_t paramId) override;
    void UpdateAfterChildrenLoading() override {}
    void PaintContent(juce::Graphics& g) override;
    void timerCallback() override;

private:
    double mProgress = 0.0;
    std::unique_ptr<juce::ProgressBar> mProgressBar;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(StatusBar)
};
} // namespace Quindel::JuceQuindelLib
