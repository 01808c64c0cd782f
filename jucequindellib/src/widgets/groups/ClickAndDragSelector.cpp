/*
 * Carries one mouse gesture across several controls. Create resolves the parent and the children
 * by name, and AddChild registers the selector as a listener on each child; from then on the
 * callbacks drive it. A click stores the pressed state in mValue, a drag looks up the smart
 * component under the pointer and passes it to SweepButton and, when a slider was pressed, to
 * SweepSlider, and the mouse up closes the open edit and resets the shared state. Between gestures
 * mValue is -1 and mSweeping is false, so a drag without a click before it changes no button.
 */
#include "widgets/groups/ClickAndDragSelector.h"

#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Reading/ArrayExpansion.h"
#include "DeclarativeUI/Reading/AttributeReader.h"
#include "Ground/LibraryLog.h"
#include "Log/CLog.h"
#include "core/CException.h"
#include "core/CSingleton.h"
#include "widgets/buttons/Button.h"
#include "widgets/buttons/ButtonControlled.h"
#include "widgets/sliders/Slider.h"

#include <algorithm>

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr const char* kLocation = "widgets/groups/ClickAndDragSelector";
constexpr const char* kParentNameAttribute = "parent-name";
constexpr const char* kChildrenElement = "children";
constexpr const char* kComponentAttribute = "component";

using DeclarativeUI::SmartComponent;

std::string NameOf(const juce::Component& component)
{
    return component.getName().toStdString();
}

// The innermost smart component of within under the point.
SmartComponent* SmartComponentAt(juce::Component& within, juce::Point<int> point)
{
    // The hit may be a plain part inside a control, so the walk climbs to the first smart
    // ancestor. It ends once within itself has been tested, which keeps components outside it from
    // being returned.
    for (juce::Component* hit = within.getComponentAt(point); hit != nullptr; hit = hit->getParentComponent())
    {
        if (auto* smart = dynamic_cast<SmartComponent*>(hit))
            return smart;
        if (hit == &within)
            break;
    }
    return nullptr;
}

bool IsVerticalOrIcon(SliderStyle style)
{
    return style == kVerticalFader || style == kVerticalBar || style == kVerticalFaderAndBar || style == kDraggableIcon;
}

void ClickAndDragRememberSlider(std::vector<juce::Component::SafePointer<Slider>>& swept, Slider& slider)
{
    // SweepSlider gets here on every drag event of a sweep, so the lookup keeps a single entry per
    // slider.
    if (std::find(swept.begin(), swept.end(), &slider) == swept.end())
        swept.emplace_back(&slider);
}

bool IsHorizontal(SliderStyle style)
{
    return style == kHorizontalFader || style == kHorizontalBar || style == kHorizontalFaderAndBar;
}
} // namespace

ClickAndDragSelector::ClickAndDragSelector(const std::string& name, SmartComponent* parent)
    : ISmartComponentListener(name), mParent(parent)
{
}

ClickAndDragSelector::~ClickAndDragSelector()
{
    // The raw pointers are still good here because onSmartComponentDeleted empties the list as
    // soon as one child goes.
    for (SmartComponent* child : mChildren)
        child->RemoveListener(this);
}

std::unique_ptr<ClickAndDragSelector> ClickAndDragSelector::Create(const Ground::XmlNode& node, const std::string& name,
                                                                   DeclarativeUI::UIBuildContext& context)
{
    using DeclarativeUI::AttributeReader;
    const AttributeReader reader(node, context, name, AttributeReader::OwnAttributesOnly{});
    reader.Require(kParentNameAttribute, kLocation, __LINE__);
    const std::string parentName = reader.ReplacedText(kParentNameAttribute);
    // Without a root the parent counts as not found, so both cases end in the same exception.
    SmartComponent* parent = context.mRoot == nullptr ? nullptr : context.mRoot->GetChild(parentName, true);
    if (parent == nullptr)
        throw CException("Parentcomponent " + parentName + " not found for ClickAndDragSelector " + name, kLocation,
                         __LINE__);
    // Owned from the start: if a later child is missing or refused, the throw destroys the
    // selector and its destructor takes it off the children already added.
    auto selector = std::make_unique<ClickAndDragSelector>(name, parent);
    for (const DeclarativeUI::AliasedNode& duplicate : DeclarativeUI::ReplaceNodeGetListOfAliasMap(node, context))
    {
        DeclarativeUI::ReplaceConstants(duplicate.mAliases, context.mTextConstants);
        for (const Ground::XmlNode* child = duplicate.mNode->first_node(kChildrenElement); child != nullptr;
             child = child->next_sibling(kChildrenElement))
        {
            const AttributeReader childReader(*child, context, name, AttributeReader::OwnAttributesOnly{});
            childReader.Require(kComponentAttribute, kLocation, __LINE__);
            const std::string childName = childReader.ReplacedText(kComponentAttribute);
            SmartComponent* component = parent->GetChild(childName, true);
            if (component == nullptr)
                throw CException("Child component " + childName + " not found for ClickAndDragSelector " + name,
                                 kLocation, __LINE__);
            selector->AddChild(component);
        }
    }
    return selector;
}

void ClickAndDragSelector::AddChild(SmartComponent* component)
{
    // Tested before anything is stored, so a refused component is neither kept nor listened to.
    if (!component->IsClickOnMouseDown())
        throw CException("Button " + NameOf(*component) +
                             " should be trigonmousedown to be used on ClickAndDragSelector",
                         kLocation, __LINE__);
    mChildren.push_back(component);
    component->AddListener(this);
}

void ClickAndDragSelector::onSmartComponentClicked(SmartComponent* component, const juce::MouseEvent&)
{
    if (auto* button = dynamic_cast<Button*>(component))
    {
        // A button gives exactly 1 or 0, and 0 is still a valid press: SweepButton then switches
        // buttons off. Only a negative value means that nothing is pressed.
        mValue = button->GetToggleState() ? 1.0f : 0.0f;
        Ground::Log().LogError(Ground::kGuiLog, "Click on button ", NameOf(*button),
                               " on the ClickAndDragSelector : ", mValue);
    }
    else if (auto* slider = dynamic_cast<Slider*>(component))
    {
        // A new press starts as an ordinary drag of this slider; SweepSlider sets both flags the
        // other way once the pointer reaches another one.
        slider->SetDragSuspended(false);
        slider->SetPressOnCursorDoesNotJump(true);
        mValue = slider->GetPosition();
        Ground::Log().LogError(Ground::kGuiLog, "Click on slider ", NameOf(*slider),
                               " on the ClickAndDragSelector : ", mValue);
    }
}

void ClickAndDragSelector::onSmartComponentMouseDrag(SmartComponent* component, const juce::MouseEvent& event)
{
    // A selector that lost its parent has nowhere to look the pointer up.
    if (component == nullptr || mParent == nullptr)
        return;
    // The event position is relative to the pressed component, which keeps receiving the drag
    // wherever the pointer goes, so it is converted to the parent's coordinates before the lookup.
    SmartComponent* target = SmartComponentAt(*mParent, mParent->getLocalPoint(component, event.getPosition()));
    SweepButton(*component, target);
    if (auto* pressed = dynamic_cast<Slider*>(component))
        SweepSlider(*pressed, target, event);
}

void ClickAndDragSelector::SweepButton(SmartComponent& component, SmartComponent* target)
{
    auto* button = dynamic_cast<Button*>(target);
    // Without a press there is no state to sweep.
    if (button == nullptr || mValue < 0.0f)
        return;
    // The value may also come from a slider: a press at position 0.4 switches on the buttons
    // passed, a press at 0 switches them off.
    const bool on = mValue > 0.0f;
    // Drag events repeat while the pointer stays on a button; stopping here keeps the parameter
    // from being updated again for each of them.
    if (button->GetToggleState() == on)
        return;
    Ground::Log().LogInfo(Ground::kGuiLog, "Drag on button ", NameOf(component), "->", NameOf(*button),
                          " on the ClickAndDragSelector : ", mValue);
    button->SetToggleState(on);
    if (auto* bound = dynamic_cast<ButtonControlled*>(button))
        bound->UpdateParameter();
}

Slider* ClickAndDragSelector::ProbedSlider(Slider& pressed, const juce::MouseEvent& event)
{
    // Works in the coordinates of the top-level component, so the probe can also find sliders
    // outside the selector's parent.
    juce::Component* top = pressed.getTopLevelComponent();
    const juce::MouseEvent relative = event.getEventRelativeTo(top);
    const juce::Point<int> press = relative.getMouseDownPosition();
    juce::Point<int> probe;
    // A vertical slider is dragged along y, so the pointer easily runs past its end; keeping the
    // press height still finds the neighbour. A press at (100, 50) moved by (30, 200) probes (130,
    // 50), while a horizontal slider probes (100, 250).
    if (IsVerticalOrIcon(pressed.GetStyle()))
        probe = {press.x + relative.getDistanceFromDragStartX(), press.y};
    else if (IsHorizontal(pressed.GetStyle()))
        probe = {press.x, press.y + relative.getDistanceFromDragStartY()};
    return dynamic_cast<Slider*>(SmartComponentAt(*top, probe));
}

// Runs on each drag event of a pressed slider. Going from slider A to B and then C suspends A,
// presses B, closes B's edit and presses C. Over a gap where neither lookup finds a slider it
// returns early, so the last slider reached keeps its edit open until another slider is reached or
// the button is released.
void ClickAndDragSelector::SweepSlider(Slider& pressed, SmartComponent* target, const juce::MouseEvent& event)
{
    Slider* slider = dynamic_cast<Slider*>(target);
    if (slider == nullptr)
        slider = ProbedSlider(pressed, event);
    // A disabled slider takes no press, so it would have no edit to close.
    if (slider == nullptr || !slider->isEnabled())
        return;
    if (slider != &pressed)
    {
        // From here to the release the selector moves the sliders itself, so the pressed one must
        // stop following the pointer and give up the gesture.
        mSweeping = true;
        ClickAndDragRememberSlider(mSwept, pressed);
        pressed.SetDragSuspended(true);
        pressed.SetGestureOwner(false);
        pressed.mouseExit(event);
    }
    // While the pointer has not yet left the pressed slider, that slider handles its own drag.
    // After the first hand-over this no longer returns, so coming back to it is handled below.
    if (!mSweeping)
        return;
    ClickAndDragRememberSlider(mSwept, *slider);
    slider->SetDragSuspended(true);
    slider->SetPressOnCursorDoesNotJump(false);
    // Each slider reached opens one edit, closed when the gesture leaves it;
    // the pressed one keeps the edit of its own press.
    Slider* handed = mHandedTo.getComponent();
    if (handed != slider)
        EndHandedEdit(&pressed);
    // A slider that already has an open edit only moves to the pointer; a second mouseDown would
    // press it again. One reached anew needs the mouseDown to start its edit.
    if (slider == handed || slider == &pressed)
        slider->JumpToPress(event);
    else
        slider->mouseDown(event);
    mHandedTo = slider;
}

void ClickAndDragSelector::EndHandedEdit(const SmartComponent* pressed)
{
    Slider* handed = mHandedTo.getComponent();
    // Cleared before the edit is closed, so the same edit cannot be ended twice.
    mHandedTo = nullptr;
    if (handed != nullptr && handed != pressed)
        handed->GetParameterController(0)->EndEdit();
}

void ClickAndDragSelector::RestoreSweptSliders()
{
    // The safe pointers turn null when a slider is deleted during the gesture, and those entries
    // are skipped.
    for (const auto& slider : mSwept)
        if (slider != nullptr)
        {
            slider->SetDragSuspended(false);
            slider->SetPressOnCursorDoesNotJump(true);
        }
    mSwept.clear();
}

void ClickAndDragSelector::onSmartComponentMouseUp(SmartComponent* component, const juce::MouseEvent&)
{
    // The pressed component is passed so that its own edit is left alone, even if the gesture
    // ended back on it.
    EndHandedEdit(component);
    RestoreSweptSliders();
    mValue = -1.0f;
    mSweeping = false;
    // Gives back the ownership that SweepSlider took from the pressed slider.
    if (auto* view = dynamic_cast<DeclarativeUI::IViewControlled*>(component))
        view->SetGestureOwner(true);
}

void ClickAndDragSelector::onSmartComponentDeleted(SmartComponent* component)
{
    // The survivors must not keep a listener that no longer knows them.
    for (SmartComponent* child : mChildren)
        if (child != component)
            child->RemoveListener(this);
    mChildren.clear();
    // With no parent each later drag returns at once, and the empty list leaves the destructor
    // nothing to unregister.
    mParent = nullptr;
}
} // namespace Quindel::JuceQuindelLib
