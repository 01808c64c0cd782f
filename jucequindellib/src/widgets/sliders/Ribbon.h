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
// A horizontal touch strip around a centre that springs back: the press
// point is the centre (0.5), moving right raises the value, moving left
// lowers it, the release writes 0.5 again. Its cursor image shows the value
// while the parameter moves and for a second after its last change.
class Ribbon : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlled, public juce::Timer
{
public:
    static constexpr int kCursorMs = 1000;
    static constexpr const char* kImage = "image";

    Ribbon(const std::string& name, IParameterControllerGenerator* generator, std::int32_t paramId);
    ~Ribbon() override;

    // The factory of "ribbon".
    static std::unique_ptr<Ribbon> Create(const Ground::XmlNode& node, const std::string& name,
                                          const DeclarativeUI::UIBuildContext& context);

    bool IsCursorShown() const { return mActive; }
    int GetPressX() const { return mPressX; }

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void PaintContent(juce::Graphics& g) override;
    void OnParameterChanged(std::int32_t paramId) override;
    void timerCallback() override;

private:
    // The cursor's travel: the width less the image's; 0 without an image.
    int Travel();
    int Centre(int travel) const;

    bool mActive = false;
    int mPressX = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Ribbon)
};
} // namespace Quindel::JuceQuindelLib
