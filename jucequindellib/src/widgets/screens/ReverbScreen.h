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

// The colour "reverb-screen" reads; the look's grey when absent.
struct ReverbScreenAttribute
{
    juce::Colour mColour;
};

// A room drawn as a box in perspective: its size follows the first
// parameter (half the screen at 0, all of it at 1), its fill opacity the
// second.
class ReverbScreen : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlled
{
public:
    // The room's front and back faces.
    struct Box
    {
        juce::Rectangle<int> mFront;
        juce::Rectangle<int> mBack;
    };

    // Throws CException with fewer than two parameter ids.
    ReverbScreen(const std::string& name, const ReverbScreenAttribute& attributes,
                 IParameterControllerGenerator* generator, const std::vector<std::int32_t>& paramIds);

    static std::unique_ptr<ReverbScreen> Create(const Ground::XmlNode& node, const std::string& name,
                                                const DeclarativeUI::UIBuildContext& context);
    static ReverbScreenAttribute GetReverbScreenAttribute(const Ground::XmlNode& node, const std::string& name,
                                                          const DeclarativeUI::UIBuildContext& context);

    // The box of a width x height screen at the size value (clamped to 0..1).
    static Box BoxOf(int width, int height, float size);
    // Both faces and the four edges joining their corners, 0.5 thick.
    static juce::Path RoomPath(const Box& box);

    float GetSize() const { return mSize; }
    float GetFill() const { return mFill; }
    const ReverbScreenAttribute& GetAttributes() const { return mAttributes; }

    void OnParameterChanged(std::int32_t paramId) override;
    void PaintContent(juce::Graphics& g) override;

private:
    ReverbScreenAttribute mAttributes;
    std::vector<std::int32_t> mParamIds;
    float mSize = 0.0f;
    float mFill = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ReverbScreen)
};
} // namespace Quindel::JuceQuindelLib
