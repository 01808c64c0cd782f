#pragma once

#include "DeclarativeUI/Components/ISmartComponentListener.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "DeclarativeUI/Signals/Slots.h"
#include "Ground/XmlTypes.h"
#include "widgets/screens/ComponentFlasherAttributes.h"

#include <juce_events/juce_events.h>
#include <juce_graphics/juce_graphics.h>

#include <map>
#include <memory>
#include <string>

namespace Quindel::JuceQuindelLib
{
namespace DeclarativeUI
{
class SmartComponent;
}

// Makes named components flash when its slot "FlashComponents" is called:
// one colour of each (background, foreground or text) fades towards a flash
// colour and back, a step per timer tick. A colour that something else
// changes during a flash is left alone from then on.
class ComponentFlasher : public DeclarativeUI::ISmartComponentListener,
                         public DeclarativeUI::Slots,
                         public juce::Timer,
                         public ComponentFlasherAttributes
{
public:
    static constexpr const char* kElementName = "component-flasher";
    static constexpr int kBackgroundColour = 0;
    static constexpr int kForegroundColour = 1;
    static constexpr int kTextColour = 2;
    // A component's flash colour that stands for "the flasher's own".
    static constexpr juce::uint32 kNoColour = 0x00FFFFFF;
    // The refresh rate when the element sets none, or none that runs.
    static constexpr int kDefaultRefreshRate = 20;

    struct FlashedComponent
    {
        int mFlashType = kBackgroundColour;
        juce::Colour mFlashColour{0xFF000000};
        float mFlashAlpha = 1.0f;
        juce::Colour mStartColour{0xFF000000};
        juce::Colour mCurrentColour{0xFF000000};
        bool mAnimating = false;
    };

    // Fades in and out over the milliseconds given at the refresh rate; a
    // refresh rate below 1 is the default one, negative times count as 0.
    ComponentFlasher(const std::string& name, int refreshRate, int fadeInMs, int fadeOutMs);
    ~ComponentFlasher() override;

    // The factory of "component-flasher". Throws CException for a child
    // component that is not found or an unknown "flash-type".
    static std::unique_ptr<ComponentFlasher> Create(const Ground::XmlNode& node, const std::string& name,
                                                    const DeclarativeUI::UIBuildContext& context);

    // Listens to the component from here on; a null component is ignored.
    void AddComponent(DeclarativeUI::SmartComponent* component, int flashType, juce::Colour flashColour);
    void SetFlashColour(DeclarativeUI::SmartComponent* component, juce::Colour flashColour);
    // The flasher's own flash, for the components given none.
    void SetDefaultFlashColour(juce::Colour flashColour);
    void StartFlash();
    void StopFlash();

    void onSmartComponentClicked(DeclarativeUI::SmartComponent*, const juce::MouseEvent&) override {}
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;
    void timerCallback() override;

    const std::map<DeclarativeUI::SmartComponent*, FlashedComponent>& GetComponents() const { return mComponents; }

private:
    void Paint(DeclarativeUI::SmartComponent& component, FlashedComponent& record, int divisor);

    std::map<DeclarativeUI::SmartComponent*, FlashedComponent> mComponents;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ComponentFlasher)
};
} // namespace Quindel::JuceQuindelLib
