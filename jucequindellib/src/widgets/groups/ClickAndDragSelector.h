#pragma once

#include "DeclarativeUI/Components/ISmartComponentListener.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
namespace DeclarativeUI
{
class SmartComponent;
}
class Slider;

// Lets one gesture act on a row of controls: the state a press gave a toggle
// button is swept over every button the pointer passes, and a press on a
// slider hands the gesture on to each slider the pointer reaches. It listens
// to its children, which stay where the description put them.
class ClickAndDragSelector : public DeclarativeUI::ISmartComponentListener
{
public:
    // The pointer is looked up among the parent's descendants.
    ClickAndDragSelector(const std::string& name, DeclarativeUI::SmartComponent* parent);
    ~ClickAndDragSelector() override;

    // The factory of "click_and_drag_selector". Throws CException for a
    // missing attribute, a parent or child that does not exist, or a child
    // that does not report clicks on mouse down.
    static std::unique_ptr<ClickAndDragSelector> Create(const Ground::XmlNode& node, const std::string& name,
                                                        DeclarativeUI::UIBuildContext& context);

    // Throws CException unless the component reports clicks on mouse down.
    void AddChild(DeclarativeUI::SmartComponent* component);

    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentMouseUp(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentMouseDrag(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    // Forgets the parent and every child, and stops listening to the others.
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;

    // The state or position the press took; -1 between gestures.
    float GetValue() const { return mValue; }
    bool IsSweeping() const { return mSweeping; }
    DeclarativeUI::SmartComponent* GetParent() const { return mParent; }
    const std::vector<DeclarativeUI::SmartComponent*>& GetChildren() const { return mChildren; }

private:
    // The target button takes the press's state.
    void SweepButton(DeclarativeUI::SmartComponent& component, DeclarativeUI::SmartComponent* target);
    // Hands the gesture from the pressed slider to the one under the pointer.
    void SweepSlider(Slider& pressed, DeclarativeUI::SmartComponent* target, const juce::MouseEvent& event);
    // The slider under the probe point that keeps the press's other axis.
    static Slider* ProbedSlider(Slider& pressed, const juce::MouseEvent& event);
    // Closes the edit the gesture opened on the slider it was handed to.
    void EndHandedEdit(const DeclarativeUI::SmartComponent* pressed);
    // Gives every slider the gesture touched its own drag and press back.
    void RestoreSweptSliders();

    DeclarativeUI::SmartComponent* mParent;
    std::vector<DeclarativeUI::SmartComponent*> mChildren;
    bool mSweeping = false;
    float mValue = -1.0f;
    // The slider holding the handed gesture: one edit per slider visited.
    juce::Component::SafePointer<Slider> mHandedTo;
    // The sliders whose drag the sweep suspended, the pressed one included:
    // the release hands each its flags back, also to those that are not
    // children and never hear a press that would reset them.
    std::vector<juce::Component::SafePointer<Slider>> mSwept;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ClickAndDragSelector)
};
} // namespace Quindel::JuceQuindelLib
