#pragma once

#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Parameters/IViewControlled.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Quindel::JuceQuindelLib
{
// A level parameter (a linear amplitude) shown as a bar on a decibel-like
// scale, revealing the foreground image over the background or filling the
// bar. Either it polls the parameter, jumps up to each higher reading and
// falls linearly to zero, or the bar follows the parameter and a peak marker
// holds, then closes in on the level.
class VuMeter : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlled, public juce::Timer
{
public:
    static constexpr int kTickMs = 40;
    static constexpr const char* kForegroundImage = "fg-image";

    struct Ballistics
    {
        bool mVertical = true;
        bool mGoBackToZero = true;
        int mTimeToZeroMs = 400;
        bool mShowPeak = false;
        int mTimeShowPeakMs = 400;
    };

    VuMeter(const std::string& name, IParameterControllerGenerator* generator, std::int32_t paramId,
            const Ballistics& ballistics);
    ~VuMeter() override;

    // The factory of "vumeter".
    static std::unique_ptr<VuMeter> Create(const Ground::XmlNode& node, const std::string& name,
                                           const DeclarativeUI::UIBuildContext& context);

    // The meter scale of an amplitude: 0.5 at -20 dB, 0 at -70 dB and below,
    // 1 at full scale.
    static float LevelOf(float amplitude);

    float GetLevel() const { return mLevel; }
    float GetPeak() const { return mPeak; }

    void OnParameterChanged(std::int32_t paramId) override;
    void timerCallback() override;
    void PaintContent(juce::Graphics& g) override;

private:
    float ReadLevel();
    void PaintBar(juce::Graphics& g, const juce::Image* image, juce::Rectangle<int> area);

    bool mVertical;
    float mLevel = 0.0f;
    float mPeak = 0.0f;
    float mStep = 0.0f;
    bool mGoBackToZero;
    int mFallTicks;
    int mCountdown = 0;
    bool mShowPeak;
    int mHoldTicks;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VuMeter)
};
} // namespace Quindel::JuceQuindelLib
