#pragma once

#include "DeclarativeUI/Layouts/TimedLayout.h"

#include <memory>
#include <string>

namespace Quindel::JuceQuindelLib
{
// A layout whose items slide to their new positions instead of jumping; the
// first item, items that do not show and the initial placement still jump.
class AnimatedLayout : public TimedLayout
{
public:
    AnimatedLayout(const std::string& name, LayoutAttribute attribute);

    // The factory of "animated-layout".
    static std::unique_ptr<AnimatedLayout> Create(const Ground::XmlNode& node, const std::string& name,
                                                  const DeclarativeUI::UIBuildContext& context);

    void SetChildBounds(DeclarativeUI::SmartComponent& component, int x, int y, int width, int height) override;
    // Lines the items up without stretching them; the component is not used.
    void UpdateSizeForComponent(DeclarativeUI::SmartComponent* component) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AnimatedLayout)
};
} // namespace Quindel::JuceQuindelLib
