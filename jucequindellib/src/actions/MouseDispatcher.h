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
// front and the mask back in front of it. Where dispatchers feed each other
// (a target is another dispatcher's mask), an event reaches each component
// once: never again the mask it started at, nor a component that another
// dispatcher of the same chain serves.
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
    static std::unique_ptr<MouseDispatcher> Create(const Ground::XmlNode& node, const std::string& name,
                                                   const DeclarativeUI::UIBuildContext& context);
    static void GetDispatcherTargets(const Ground::XmlNode& node, const DeclarativeUI::UIBuildContext& context,
                                     MouseDispatcher& dispatcher);

    // The event to the entries of the button, in list order.
    void forwardMouseDown(const std::vector<Target>& targets, int button, const juce::MouseEvent& event);
    void forwardMouseDrag(const std::vector<Target>& targets, int button, const juce::MouseEvent& event);
    void forwardMouseUp(const std::vector<Target>& targets, int button, const juce::MouseEvent& event);

    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentMouseUp(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentMouseDrag(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;

    DeclarativeUI::SmartComponent* GetMask() const { return mMask; }
    const std::vector<Target>& GetTargets() const { return mTargets; }

private:
    using Forward = void (MouseDispatcher::*)(const std::vector<Target>&, int, const juce::MouseEvent&);
    // Right-button targets first, then left-button ones, of those the event
    // has not reached yet.
    void ForwardByButton(Forward forward, const DeclarativeUI::SmartComponent* mask, const juce::MouseEvent& event);
    // The entries of the event's buttons whose components it has not reached
    // yet, each component counted as reached from now on. Taken before any
    // is called: a handler may delete the mask, and with it empty the list.
    std::vector<Target> TakeUnreached(const juce::MouseEvent& event,
                                      std::vector<const juce::Component*>& reached) const;

    DeclarativeUI::SmartComponent* mMask;
    std::vector<Target> mTargets;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MouseDispatcher)
};
} // namespace Quindel::JuceQuindelLib
