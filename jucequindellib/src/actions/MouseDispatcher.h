#pragma once

#include "DeclarativeUI/Components/ISmartComponentListener.h"
#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
// Listens to one component, the mask, and passes its presses, releases and
// drags on to target components chosen by mouse button, whose own mouse
// handlers then run with the mask's event. A drag brings each target to the
// front and the mask back in front of it.
class MouseDispatcher : public DeclarativeUI::ISmartComponentListener
{
public:
    static constexpr int kRightButton = 0;
    static constexpr int kLeftButton = 1;

    struct Target
    {
        // Null once the target is gone: it is skipped then.
        juce::Component::SafePointer<DeclarativeUI::SmartComponent> mComponent;
        int mButton;
    };

    // Listens to the mask (not owned) from here on.
    MouseDispatcher(const std::string& name, DeclarativeUI::SmartComponent* mask);
    ~MouseDispatcher() override;

    // The factory of "mouse_dispatcher". Throws CException on a malformed
    // element, a mask or target that is not a component, or a target that is
    // the mask itself.
    static std::unique_ptr<MouseDispatcher> Create(const DeclarativeUI::XmlNode& node, const std::string& name,
                                                   const DeclarativeUI::UIBuildContext& context);
    static void GetDispatcherTargets(const DeclarativeUI::XmlNode& node, const DeclarativeUI::UIBuildContext& context,
                                     MouseDispatcher& dispatcher);

    void forwardMouseDown(int button, const juce::MouseEvent& event);
    void forwardMouseDrag(int button, const juce::MouseEvent& event);
    void forwardMouseUp(int button, const juce::MouseEvent& event);

    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentMouseUp(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentMouseDrag(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;

    DeclarativeUI::SmartComponent* GetMask() const { return mMask; }
    const std::vector<Target>& GetTargets() const { return mTargets; }

private:
    using Forward = void (MouseDispatcher::*)(int, const juce::MouseEvent&);
    // Right-button targets first, then left-button ones.
    void ForwardByButton(Forward forward, const juce::MouseEvent& event);
    // The targets of the button, taken before any is called: a handler may
    // delete the mask, and with it empty the list.
    std::vector<juce::Component::SafePointer<DeclarativeUI::SmartComponent>> TargetsOf(int button) const;

    DeclarativeUI::SmartComponent* mMask;
    std::vector<Target> mTargets;
    // Set while an event is being passed on: dispatchers whose masks and
    // targets feed each other bring it back here, and it is not passed again.
    bool mForwarding = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MouseDispatcher)
};
} // namespace Quindel::JuceQuindelLib
