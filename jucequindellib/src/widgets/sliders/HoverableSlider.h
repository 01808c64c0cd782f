#pragma once

#include "widgets/sliders/Slider.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Quindel::JuceQuindelLib
{
// A knob drawn from an image strip that swaps to a second strip while the
// mouse is over it (the normal strip drawn centred at its width ratio to the
// second one) and that takes the mouse only inside an ellipse.
class HoverableSlider : public Slider
{
public:
    static constexpr const char* kHoverImageKey = "hover-image";

    HoverableSlider(const std::string& name, const SliderAttribute& attribute, IParameterControllerGenerator* generator,
                    std::int32_t paramId);

    // The factory of "hoverable_knob".
    static std::unique_ptr<HoverableSlider> Create(const Ground::XmlNode& node, const std::string& name,
                                                   IMidiAssignmentManager* midiManager,
                                                   const DeclarativeUI::UIBuildContext& context);

    const std::string& GetImageName() const { return mImageName; }
    float GetHitRadius() const { return mHitRadius; }

    void mouseEnter(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;
    bool hitTest(int x, int y) override;
    void PaintContent(juce::Graphics& g) override;

private:
    // Transparent white unless the knob is a lit child of a voice modulator.
    juce::Colour BackgroundOverrideColour();

    std::string mImageName = kImageKey;
    float mHitRadius = 1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(HoverableSlider)
};
} // namespace Quindel::JuceQuindelLib
