// The actions section: each child makes a connection set or a behaviour
// object through the action table, stored under the child's title.
#include "Builder/UIBuilder.h"

#include "DeclarativeUI/Components/ISmartComponentListener.h"
#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Reading/ArrayExpansion.h"
#include "DeclarativeUI/Reading/AttributeReader.h"
#include "DeclarativeUI/Signals/SignalConnector.h"
#include "Ground/LibraryLog.h"
#include "Ground/TextConstants.h"
#include "Ground/XmlDocumentReading.h"
#include "core/CException.h"
#include "widgets/groups/TabbedGroup.h"

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
namespace
{
// The location text goes with __LINE__ into the exceptions thrown here, so that a message can be
// traced to its check.
constexpr const char* kUIBuilderActionsLocation = "DeclarativeUI/UIBuilderActions";
constexpr const char* kUIBuilderActionsArrayElement = "array";
constexpr const char* kActionsElement = "actions";
constexpr const char* kUIBuilderActionsTitleAttribute = "title";
constexpr const char* kSourceAttribute = "src";
constexpr const char* kSignalAttribute = "signal";
constexpr const char* kSlotAttribute = "slot";
constexpr const char* kDestinationAttribute = "dest";
constexpr const char* kSubnameAttribute = "subname";
// For a multi_connect the element name picks the side and its name attribute gives the target,
// while BuildConnectNode reads the same words src and dest as attributes.
constexpr const char* kMultiSourceElement = "src";
constexpr const char* kMultiDestinationElement = "dest";
constexpr const char* kMultiNameAttribute = "name";
// Compared after the text constants are replaced, so a constant that resolves to this text counts
// as well.
constexpr const char* kAnyDestination = "*";

// A required attribute of an actions element, text constants replaced.
std::string RequiredText(const AttributeReader& reader, const char* name, int line)
{
    // The line is the caller's __LINE__, so a missing attribute is reported with the place that
    // asked for it, not with this helper.
    return Ground::ReplaceConstantsInName(reader.Require(name, kUIBuilderActionsLocation, line),
                                          Ground::NameOf(reader.Element()), reader.Context().mTextConstants);
}

std::string ConnectFailure(const std::string& signal, const std::string& source, const std::string& slot,
                           const std::string& destination)
{
    return "Cannot connect signal " + signal + " from component  (" + source + ") to slot " + slot +
           " for component (" + destination + ")";
}

} // namespace

// Works through the children in document order, and the order matters: FindSource and
// FindDestination see just what is registered at the moment they are asked. False means that at
// least one action reported failure; an exception ends the loop at once.
bool UIBuilder::BuildActionsNode(const Ground::XmlNode& node)
{
    mLayouts.clear();
    bool result = true;
    for (const Ground::XmlNode* child = node.first_node(); child != nullptr; child = child->next_sibling())
    {
        if (child->type() != rapidxml::node_element)
            continue;
        // The &= calls BuildAction even when result is already false, so one failed action does
        // not keep the later ones from being built.
        if (Ground::NameOf(*child) == kUIBuilderActionsArrayElement)
            BuildActionsArrayNode(*child);
        else
            result &= BuildAction(*child);
    }
    return result;
}

// Runs the table's factory first and checks the title afterwards. While the factory runs, the new
// object is therefore not yet in mListeners and cannot be found under its own title.
bool UIBuilder::BuildAction(const Ground::XmlNode& element)
{
    const std::string elementName = Ground::NameOf(element);
    const std::string title = Ground::ReplaceConstantsInName(
        Ground::RequiredAttribute(element, kUIBuilderActionsTitleAttribute, kUIBuilderActionsLocation, __LINE__),
        elementName, mContext.mTextConstants);
    Ground::Log().LogNotice("gui", "[XML] Add actions ", elementName, " (", title, ")");
    ActionOutput output;
    if (const ActionEntry* entry = mActions.Find(elementName))
        output = entry->mCreate(ElementFactoryInput{element, title, *this});
    else
    {
        // An unknown element is not fatal. The result turns false, but the title is still
        // registered below with the empty listener of a default ActionOutput, so lookups answer
        // null for it while a second use of the title throws.
        Ground::Log().LogError("gui", "[XML] Actions - Node not existing ", elementName);
        output.mResult = false;
    }
    // Components and listeners share one set of names. FindSource and FindDestination take a bare
    // name and ask the components first, so a listener with a component's name could never be
    // reached.
    if (GetComponent(title) != nullptr)
        throw CException("Name already used for component " + title + ".", kUIBuilderActionsLocation, __LINE__);
    if (mContext.mListeners.count(title) != 0)
        throw CException("ComponentListener " + title + " already found.", kUIBuilderActionsLocation, __LINE__);
    if (output.mLayout != nullptr)
        mLayouts.push_back(output.mLayout);
    // Released after both title checks: until here output owns the listener and a throw destroys
    // it with output, from here on the map holds a plain pointer.
    mContext.mListeners[title] = output.mListener.release();
    return output.mResult;
}

// The expansion hands its actions nodes to the callback, which sends them through BuildActionsNode
// again; an array inside an array is therefore expanded by the same path.
bool UIBuilder::BuildActionsArrayNode(const Ground::XmlNode& node)
{
    const AttributeReader reader(node, mContext, Ground::NameOf(node), AttributeReader::OwnAttributesOnly{});
    BuildArrayDuplicates(node, mContext, kActionsElement, false,
                         "Build Actions Array " + reader.Text(kArrayTitleAttribute),
                         [this](const Ground::XmlNode& actions) { BuildActionsNode(actions); });
    return true;
}

// Null stands for an unknown name and also for a title that was registered without a listener; use
// count() on the map to tell the two apart.
ISmartComponentListener* UIBuilder::GetComponentListener(const std::string& name) const
{
    const auto found = mContext.mListeners.find(name);
    return found == mContext.mListeners.end() ? nullptr : found->second;
}

// A component wins over a listener. The dynamic_cast gives null both for a missing listener and
// for one that has no Signals side, so callers cannot tell these cases apart and report both as
// not found.
Signals* UIBuilder::FindSource(const std::string& name) const
{
    if (SmartComponent* component = GetComponent(name))
        return component;
    return dynamic_cast<Signals*>(GetComponentListener(name));
}

// The counterpart of FindSource for the receiving end. A listener may be found by one and not by
// the other, depending on whether it derives from Signals, Slots or both.
Slots* UIBuilder::FindDestination(const std::string& name) const
{
    if (SmartComponent* component = GetComponent(name))
        return component;
    return dynamic_cast<Slots*>(GetComponentListener(name));
}

// With a source passed in, the src attribute is not read and sourceName stays empty, which also
// shows in the failure messages. Without one, src is required and must already name a registered
// component or listener.
bool UIBuilder::BuildConnectNode(const Ground::XmlNode& node, Signals* source)
{
    const AttributeReader reader(node, mContext, Ground::NameOf(node));
    std::string sourceName;
    if (source == nullptr)
    {
        sourceName = RequiredText(reader, kSourceAttribute, __LINE__);
        source = FindSource(sourceName);
        if (source == nullptr)
            throw CException("Connector src (" + sourceName + ") not found on component or listener",
                             kUIBuilderActionsLocation, __LINE__);
    }
    const std::string signal = RequiredText(reader, kSignalAttribute, __LINE__);
    const std::string slot = RequiredText(reader, kSlotAttribute, __LINE__);
    const std::string destination = RequiredText(reader, kDestinationAttribute, __LINE__);
    // A subname above 0 turns dest into a part of a name: "knob" then matches "knob1" and
    // "bigknob". A missing subname counts as 0 and asks for the exact name.
    const bool pattern = reader.LeadingInteger(kSubnameAttribute, 0) > 0;
    if (destination == kAnyDestination || pattern)
    {
        const bool any = destination == kAnyDestination;
        // Strict for components: one matching component that refuses the connection ends the whole
        // call with an exception, and the components before it stay connected.
        for (const auto& [name, component] : mComponents)
            if ((any || name.find(destination) != std::string::npos) &&
                !SignalConnector(source, component).Connect(signal, slot))
                throw CException(ConnectFailure(signal, sourceName, slot, name), kUIBuilderActionsLocation, __LINE__);
        // Lenient for listeners: those that are no Slots or lack this slot are passed over, since
        // a wide match is bound to meet behaviour objects of other kinds. The cast also skips null
        // entries.
        for (const auto& [name, listener] : mContext.mListeners)
            if (auto* slots = dynamic_cast<Slots*>(listener);
                slots != nullptr && slots->HasSlot(slot) && (any || name.find(destination) != std::string::npos))
                SignalConnector(source, slots).Connect(signal, slot);
        // A pattern that matches nothing is no error, unlike an exact name, which must exist.
        return true;
    }
    Slots* slots = FindDestination(destination);
    if (slots == nullptr)
        throw CException("Component dest (" + destination + ") not found on component or listener",
                         kUIBuilderActionsLocation, __LINE__);
    if (!SignalConnector(source, slots).Connect(signal, slot))
        throw CException(ConnectFailure(signal, sourceName, slot, destination), kUIBuilderActionsLocation, __LINE__);
    return true;
}

// Connects one signal to one slot for every pair of source and destination: 2 src children and 3
// dest children make 6 connections.
bool UIBuilder::BuildMultiConnectNode(const Ground::XmlNode& node)
{
    const AttributeReader reader(node, mContext, Ground::NameOf(node));
    const std::string signal = RequiredText(reader, kSignalAttribute, __LINE__);
    const std::string slot = RequiredText(reader, kSlotAttribute, __LINE__);
    std::vector<std::string> sources;
    std::vector<std::string> destinations;
    for (const Ground::XmlNode* child = node.first_node(); child != nullptr; child = child->next_sibling())
    {
        if (child->type() != rapidxml::node_element)
            continue;
        const std::string childName = Ground::NameOf(*child);
        // The reader is a temporary, but the attribute it finds belongs to the XML document, so
        // the pointer stays good after this statement.
        const Ground::XmlAttribute* name =
            AttributeReader(*child, mContext, childName, AttributeReader::OwnAttributesOnly{})
                .Find(kMultiNameAttribute);
        const bool isSource = childName == kMultiSourceElement;
        if (name == nullptr || (!isSource && childName != kMultiDestinationElement))
            throw CException("[multi_connect] Unknown node " + childName + ", or missing name attribute",
                             kUIBuilderActionsLocation, __LINE__);
        (isSource ? sources : destinations)
            .push_back(Ground::ReplaceConstantsInName(*name, childName, mContext.mTextConstants));
    }
    if (sources.empty() || destinations.empty())
        throw CException("[multi_connect] Missing sources or destinations", kUIBuilderActionsLocation, __LINE__);
    // Names are looked up after the whole element has been read, so a malformed child throws
    // before the first connection is made. A name that is not found throws in the middle, with the
    // earlier pairs already connected.
    for (const std::string& sourceName : sources)
        for (const std::string& destinationName : destinations)
        {
            Signals* source = FindSource(sourceName);
            if (source == nullptr)
                throw CException("[multi_connect] Connector src (" + sourceName +
                                     ") not found on component or listener",
                                 kUIBuilderActionsLocation, __LINE__);
            Slots* destination = FindDestination(destinationName);
            if (destination == nullptr)
                throw CException("[multi_connect] Component dest (" + destinationName +
                                     ") not found on component or listener",
                                 kUIBuilderActionsLocation, __LINE__);
            if (!SignalConnector(source, destination).Connect(signal, slot))
                throw CException("[multi_connect] " + ConnectFailure(signal, sourceName, slot, destinationName),
                                 kUIBuilderActionsLocation, __LINE__);
        }
    return true;
}
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
