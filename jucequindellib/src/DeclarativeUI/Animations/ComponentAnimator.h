#pragma once

#include "DeclarativeUI/Layouts/TimedLayout.h"

#include <map>
#include <memory>
#include <string>

namespace Quindel::JuceQuindelLib
{
// A layout that moves its items only when asked (slot "animate"): it lines
// them up again along its axis and slides each to its new place. An item
// given remembered positions instead toggles between its initial and final
// position (fractions of the root's size): from near the initial one (within
// 10 pixels) it slides to the final one, from anywhere else back.
class ComponentAnimator : public TimedLayout
{
public:
    // Remembered positions, fractions of the root's width and height.
    struct Positions
    {
        float mInitialX = 0.0f;
        float mInitialY = 0.0f;
        float mFinalX = 0.0f;
        float mFinalY = 0.0f;
    };

    ComponentAnimator(const std::string& name, LayoutAttribute attribute);

    // The factory of "component-animator". Throws CException on a malformed element.
    static std::unique_ptr<ComponentAnimator> Create(const Ground::XmlNode& node, const std::string& name,
                                                     const DeclarativeUI::UIBuildContext& context);

    // The body of the slot "animate".
    void Animate();
    void SetPositions(const std::string& componentName, const Positions& positions);

    // Items move only on "animate".
    void Relayout(bool) override {}
    void UpdateSizeForComponent(DeclarativeUI::SmartComponent*) override {}
    int GetLayoutHeight() override;
    int GetLayoutWidth() override;

private:
    void PlaceAnimated(DeclarativeUI::SmartComponent& component, int x, int y, int width, int height);
    // The start and the target of an item with remembered positions.
    void RememberedSlide(const DeclarativeUI::SmartComponent& component, const Positions& positions,
                         LayoutAnimationEntry& entry) const;

    std::map<std::string, Positions> mPositions;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ComponentAnimator)
};
} // namespace Quindel::JuceQuindelLib
