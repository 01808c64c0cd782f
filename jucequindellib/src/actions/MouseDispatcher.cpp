/*
 * Turns a mouse event on one component into calls on the mouse handlers of others. Create resolves
 * the names in the XML node against the component tree, so the mask and its targets must already
 * be there. At run time the listener callbacks all go through ForwardByButton, which first takes a
 * list of the entries to serve and then hands it to the forward method for that kind of event,
 * once per held button. A thread-local list of reached components ties nested dispatchers
 * together, so that circular setups come to an end.
 */
#include "actions/MouseDispatcher.h"

#include "DeclarativeUI/Reading/AttributeReader.h"
#include "core/CException.h"

#include <algorithm>
#include <cstddef>

namespace Quindel::JuceQuindelLib
{
using namespace DeclarativeUI;

namespace
{
constexpr const char* kMouseDispatcherLocation = "actions/MouseDispatcher";
constexpr const char* kMouseDispatcherCreatePlace = "Quindel::JuceQuindelLib::MouseDispatcher::Create";
constexpr const char* kTargetsPlace = "Quindel::JuceQuindelLib::MouseDispatcher::GetDispatcherTargets";
constexpr const char* kMaskAttribute = "mask-name";
constexpr const char* kMouseDispatcherTargetElement = "smartcomponent";
constexpr const char* kMouseDispatcherTargetTitleAttribute = "title";
constexpr const char* kEventTypeAttribute = "event_type";
constexpr const char* kRightClick = "right_click";

// Gives null both for a missing root and for an unknown name, so callers need just one check; here
// they turn it into a CException.
SmartComponent* FindComponent(const std::string& name, const UIBuildContext& context)
{
    return context.mRoot == nullptr ? nullptr : context.mRoot->GetChild(name, true);
}

// The components that the event being passed on has reached, the mask it
// started at first: kept by the outermost forwarding of the thread, while it
// runs.
thread_local std::vector<const juce::Component*>* tMouseDispatcherReached = nullptr;

// Any button value other than kRightButton tests the left button. It also works for releases,
// because JUCE's mouse-up event still carries the button that was let go.
bool MouseDispatcherIsButtonDown(const juce::MouseEvent& event, int button)
{
    return button == MouseDispatcher::kRightButton ? event.mods.isRightButtonDown() : event.mods.isLeftButtonDown();
}
} // namespace

MouseDispatcher::MouseDispatcher(const std::string& name, SmartComponent* mask)
    : ISmartComponentListener(name), mMask(mask)
{
    // A null mask is accepted and leaves a dispatcher that listens to nothing. The registration
    // holds a raw pointer to this object, so the destructor has to take it back.
    if (mMask != nullptr)
        mMask->AddListener(this);
}

MouseDispatcher::~MouseDispatcher()
{
    // mMask is null here if the mask was deleted first; onSmartComponentDeleted sees to that, and
    // without it this would call into a dead component.
    if (mMask != nullptr)
        mMask->RemoveListener(this);
}

std::unique_ptr<MouseDispatcher> MouseDispatcher::Create(const Ground::XmlNode& node, const std::string& name,
                                                         const UIBuildContext& context)
{
    const AttributeReader reader(node, context, Ground::NameOf(node), AttributeReader::OwnAttributesOnly{});
    const std::string maskName = Ground::ValueOf(reader.Require(kMaskAttribute, kMouseDispatcherLocation, __LINE__));
    SmartComponent* mask = FindComponent(maskName, context);
    if (mask == nullptr)
        throw CException("Maskcomponent " + maskName + " not found for MouseDispatcher " + name,
                         kMouseDispatcherCreatePlace, __LINE__);
    // Built before its targets are read, because GetDispatcherTargets compares each one with
    // mMask. If a target is refused, the exception destroys the dispatcher, and its destructor
    // unregisters it from the mask.
    auto dispatcher = std::make_unique<MouseDispatcher>(name, mask);
    GetDispatcherTargets(node, context, *dispatcher);
    return dispatcher;
}

void MouseDispatcher::GetDispatcherTargets(const Ground::XmlNode& node, const UIBuildContext& context,
                                           MouseDispatcher& dispatcher)
{
    for (const Ground::XmlNode* child = node.first_node(); child != nullptr; child = child->next_sibling())
    {
        // Comments and text between the elements are passed over; an element of another name is an
        // error.
        if (child->type() != rapidxml::node_element)
            continue;
        const std::string element = Ground::NameOf(*child);
        if (element != kMouseDispatcherTargetElement)
            throw CException("[MOUSE DISPATCHER] Unknown node " + element, kTargetsPlace, __LINE__);
        const AttributeReader reader(*child, context, element, AttributeReader::OwnAttributesOnly{});
        const std::string title =
            Ground::ValueOf(reader.Require(kMouseDispatcherTargetTitleAttribute, kMouseDispatcherLocation, __LINE__));
        SmartComponent* component = FindComponent(title, context);
        if (component == nullptr)
            throw CException("The MouseDispatcher target component " + title + " has not been found.",
                             kMouseDispatcherLocation, __LINE__);
        // Its forwarded events would come back through its own handlers, endlessly.
        if (component == dispatcher.mMask)
            throw CException("The MouseDispatcher target component " + title + " is its own mask.",
                             kMouseDispatcherLocation, __LINE__);
        const std::string eventType =
            Ground::ValueOf(reader.Require(kEventTypeAttribute, kMouseDispatcherLocation, __LINE__));
        // The comparison is exact: "right_click" selects the right button and any other value the
        // left one. The same title may be listed twice, for instance once per button.
        dispatcher.mTargets.push_back({component, eventType == kRightClick ? kRightButton : kLeftButton});
    }
}

std::vector<MouseDispatcher::Target> MouseDispatcher::TakeUnreached(const juce::MouseEvent& event,
                                                                    std::vector<const juce::Component*>& reached) const
{
    // Against what was reached before this call: an entry listed twice, or
    // for both buttons, is served each time.
    const auto before = static_cast<std::ptrdiff_t>(reached.size());
    std::vector<Target> targets;
    for (const Target& target : mTargets)
    {
        // With the mask M reached before the call and the entries A right and A left, both buttons
        // down, the search covers M alone. Both entries are taken and the list becomes M, A, A. A
        // nested dispatcher then finds A among the reached ones and skips it.
        const juce::Component* component = target.mComponent.getComponent();
        if (component == nullptr || !MouseDispatcherIsButtonDown(event, target.mButton) ||
            std::find(reached.begin(), reached.begin() + before, component) != reached.begin() + before)
            continue;
        targets.push_back(target);
        reached.push_back(component);
    }
    return targets;
}

void MouseDispatcher::forwardMouseDown(const std::vector<Target>& targets, int button, const juce::MouseEvent& event)
{
    // The list is the caller's copy, so a handler that changes mTargets does not disturb the loop.
    // Its safe pointers turn null when a handler deletes a later target, hence the test before
    // each call.
    for (const Target& target : targets)
        if (target.mButton == button && target.mComponent != nullptr)
            target.mComponent->mouseDown(event);
}

void MouseDispatcher::forwardMouseUp(const std::vector<Target>& targets, int button, const juce::MouseEvent& event)
{
    for (const Target& target : targets)
        if (target.mButton == button && target.mComponent != nullptr)
            target.mComponent->mouseUp(event);
}

void MouseDispatcher::forwardMouseDrag(const std::vector<Target>& targets, int button, const juce::MouseEvent& event)
{
    for (const Target& target : targets)
    {
        if (target.mButton != button || target.mComponent == nullptr)
            continue;
        // Raising a component can run other code that deletes it, so the pointer is tested again
        // before the drag is passed on. The mask is raised last, after each target, so that it
        // ends up in front and goes on receiving the mouse.
        target.mComponent->toFront(true);
        if (target.mComponent != nullptr)
            target.mComponent->mouseDrag(event);
        if (mMask != nullptr)
            mMask->toFront(true);
    }
}

void MouseDispatcher::ForwardByButton(Forward forward, const SmartComponent* mask, const juce::MouseEvent& event)
{
    // Used by the outermost call only. A nested call finds the thread's list already set and adds
    // to that one; its own mask is in there as a target of the outer dispatcher.
    std::vector<const juce::Component*> started{mask};
    // The setter puts the old pointer back on every way out, exceptions included; otherwise the
    // thread would keep a pointer to the local list after this call returns. If A feeds B and B
    // feeds A and C, an event on A builds A, then A B, then A B C, and the way back to A is
    // dropped.
    const juce::ScopedValueSetter<std::vector<const juce::Component*>*> chain(
        tMouseDispatcherReached, tMouseDispatcherReached != nullptr ? tMouseDispatcherReached : &started);
    const std::vector<Target> targets = TakeUnreached(event, *tMouseDispatcherReached);
    // Two separate tests, not a choice: with both buttons held, the right-button entries are
    // served and then the left-button ones.
    if (event.mods.isRightButtonDown())
        (this->*forward)(targets, kRightButton, event);
    if (event.mods.isLeftButtonDown())
        (this->*forward)(targets, kLeftButton, event);
}

void MouseDispatcher::onSmartComponentClicked(SmartComponent* component, const juce::MouseEvent& event)
{
    ForwardByButton(&MouseDispatcher::forwardMouseDown, component, event);
}

void MouseDispatcher::onSmartComponentMouseUp(SmartComponent* component, const juce::MouseEvent& event)
{
    ForwardByButton(&MouseDispatcher::forwardMouseUp, component, event);
}

void MouseDispatcher::onSmartComponentMouseDrag(SmartComponent* component, const juce::MouseEvent& event)
{
    ForwardByButton(&MouseDispatcher::forwardMouseDrag, component, event);
}

void MouseDispatcher::onSmartComponentDeleted(SmartComponent*)
{
    // The argument can be ignored, as the mask is the one component listened to. Clearing the
    // pointer keeps the destructor and a running drag away from it.
    mMask = nullptr;
    mTargets.clear();
}
} // namespace Quindel::JuceQuindelLib
