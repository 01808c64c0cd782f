#include "actions/MouseDispatcher.h"

#include "DeclarativeUI/Reading/AttributeReader.h"
#include "core/CException.h"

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

SmartComponent* FindComponent(const std::string& name, const UIBuildContext& context)
{
    return context.mRoot == nullptr ? nullptr : context.mRoot->GetChild(name, true);
}
} // namespace

MouseDispatcher::MouseDispatcher(const std::string& name, SmartComponent* mask)
    : ISmartComponentListener(name), mMask(mask)
{
    if (mMask != nullptr)
        mMask->AddListener(this);
}

MouseDispatcher::~MouseDispatcher()
{
    if (mMask != nullptr)
        mMask->RemoveListener(this);
}

std::unique_ptr<MouseDispatcher> MouseDispatcher::Create(const XmlNode& node, const std::string& name,
                                                         const UIBuildContext& context)
{
    const AttributeReader reader(node, context, NameOf(node), AttributeReader::OwnAttributesOnly{});
    const std::string maskName = ValueOf(reader.Require(kMaskAttribute, kMouseDispatcherLocation, __LINE__));
    SmartComponent* mask = FindComponent(maskName, context);
    if (mask == nullptr)
        throw CException("Maskcomponent " + maskName + " not found for MouseDispatcher " + name,
                         kMouseDispatcherCreatePlace, __LINE__);
    auto dispatcher = std::make_unique<MouseDispatcher>(name, mask);
    GetDispatcherTargets(node, context, *dispatcher);
    return dispatcher;
}

void MouseDispatcher::GetDispatcherTargets(const XmlNode& node, const UIBuildContext& context,
                                           MouseDispatcher& dispatcher)
{
    for (const XmlNode* child = node.first_node(); child != nullptr; child = child->next_sibling())
    {
        if (child->type() != rapidxml::node_element)
            continue;
        const std::string element = NameOf(*child);
        if (element != kMouseDispatcherTargetElement)
            throw CException("[MOUSE DISPATCHER] Unknown node " + element, kTargetsPlace, __LINE__);
        const AttributeReader reader(*child, context, element, AttributeReader::OwnAttributesOnly{});
        const std::string title =
            ValueOf(reader.Require(kMouseDispatcherTargetTitleAttribute, kMouseDispatcherLocation, __LINE__));
        SmartComponent* component = FindComponent(title, context);
        if (component == nullptr)
            throw CException("The MouseDispatcher target component " + title + " has not been found.",
                             kMouseDispatcherLocation, __LINE__);
        // Its forwarded events would come back through its own handlers, endlessly.
        if (component == dispatcher.mMask)
            throw CException("The MouseDispatcher target component " + title + " is its own mask.",
                             kMouseDispatcherLocation, __LINE__);
        const std::string eventType = ValueOf(reader.Require(kEventTypeAttribute, kMouseDispatcherLocation, __LINE__));
        dispatcher.mTargets.push_back({component, eventType == kRightClick ? kRightButton : kLeftButton});
    }
}

std::vector<juce::Component::SafePointer<SmartComponent>> MouseDispatcher::TargetsOf(int button) const
{
    std::vector<juce::Component::SafePointer<SmartComponent>> targets;
    for (const Target& target : mTargets)
        if (target.mButton == button)
            targets.push_back(target.mComponent);
    return targets;
}

void MouseDispatcher::forwardMouseDown(int button, const juce::MouseEvent& event)
{
    for (const auto& target : TargetsOf(button))
        if (target != nullptr)
            target->mouseDown(event);
}

void MouseDispatcher::forwardMouseUp(int button, const juce::MouseEvent& event)
{
    for (const auto& target : TargetsOf(button))
        if (target != nullptr)
            target->mouseUp(event);
}

void MouseDispatcher::forwardMouseDrag(int button, const juce::MouseEvent& event)
{
    for (const auto& target : TargetsOf(button))
    {
        if (target == nullptr)
            continue;
        target->toFront(true);
        if (target != nullptr)
            target->mouseDrag(event);
        if (mMask != nullptr)
            mMask->toFront(true);
    }
}

void MouseDispatcher::ForwardByButton(Forward forward, const juce::MouseEvent& event)
{
    if (mForwarding)
        return;
    const juce::ScopedValueSetter<bool> forwarding(mForwarding, true);
    if (event.mods.isRightButtonDown())
        (this->*forward)(kRightButton, event);
    if (event.mods.isLeftButtonDown())
        (this->*forward)(kLeftButton, event);
}

void MouseDispatcher::onSmartComponentClicked(SmartComponent*, const juce::MouseEvent& event)
{
    ForwardByButton(&MouseDispatcher::forwardMouseDown, event);
}

void MouseDispatcher::onSmartComponentMouseUp(SmartComponent*, const juce::MouseEvent& event)
{
    ForwardByButton(&MouseDispatcher::forwardMouseUp, event);
}

void MouseDispatcher::onSmartComponentMouseDrag(SmartComponent*, const juce::MouseEvent& event)
{
    ForwardByButton(&MouseDispatcher::forwardMouseDrag, event);
}

void MouseDispatcher::onSmartComponentDeleted(SmartComponent*)
{
    mMask = nullptr;
    mTargets.clear();
}
} // namespace Quindel::JuceQuindelLib
