#pragma once

#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"
#include "widgets/windows/ATopLevelComponent.h"

#include <memory>
#include <string>

namespace Quindel::JuceQuindelLib
{
class IPresetManager;

// The about popup over a dimmed interface: fills the product texts that the
// description leaves empty and closes on any click reported to it.
class AboutPanel : public ATopLevelComponent
{
public:
    // The preset manager is not used.
    AboutPanel(const juce::String& name, IPresetManager* presetManager);

    // The element's own attributes are the common ones, read by the builder.
    static std::unique_ptr<AboutPanel> Create(const Ground::XmlNode& node, const std::string& name,
                                              IPresetManager* presetManager,
                                              const DeclarativeUI::UIBuildContext& context);

    void UpdateAfterChildrenLoading() override;
    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AboutPanel)
};
} // namespace Quindel::JuceQuindelLib
