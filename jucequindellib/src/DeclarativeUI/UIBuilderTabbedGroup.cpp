// The tabbed-group elements of the actions section.
#include "DeclarativeUI/UIBuilder.h"

#include "DeclarativeUI/ArrayExpansion.h"
#include "DeclarativeUI/AttributeReader.h"
#include "DeclarativeUI/ParametersAttributes.h"
#include "DeclarativeUI/SmartComponent.h"
#include "core/CException.h"
#include "widgets/buttons/Button.h"
#include "widgets/groups/TabbedGroup.h"
#include "widgets/groups/TabbedGroupControlled.h"

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
namespace
{
constexpr const char* kLocation = "DeclarativeUI/UIBuilderTabbedGroup";
constexpr const char* kResizableGroupElement = "resizable_tabbed_group";
constexpr const char* kSlidingGroupElement = "sliding_tabbed_group";
constexpr const char* kSelectOnMouseEntryAttribute = "select-on-mouse-entry";
constexpr const char* kSetActiveOnShowAttribute = "set-active-on-show";
constexpr const char* kDefaultElement = "default";
constexpr const char* kControllerElement = "controller";
constexpr const char* kControlAttribute = "control";
constexpr const char* kComponentAttribute = "component";
constexpr const char* kComponentOffAttribute = "component_off";
constexpr const char* kIndexAttribute = "idx";

// An attribute that is not there gives the fallback without reaching Bool; one that is there is
// always read through Bool, whatever the fallback.
bool BoolOr(const AttributeReader& reader, const char* name, bool absent)
{
    return reader.Has(name) ? reader.Bool(name) : absent;
}
} // namespace

// Settles the group's class first, then adds one page per controller, then picks the starting
// page, and checks the pages last. A throw on the way frees the half-built group, since the
// unique_ptr still owns it.
std::unique_ptr<TabbedGroup> UIBuilder::BuildTabbedGroupNode(const XmlNode& node, const std::string& title)
{
    const std::string elementName = NameOf(node);
    const AttributeReader reader(node, mContext, title);
    const bool selectOnMouseEntry = BoolOr(reader, kSelectOnMouseEntryAttribute, false);
    const bool setActiveOnShow = BoolOr(reader, kSetActiveOnShowAttribute, true);
    if (elementName == kResizableGroupElement)
        throw CException("Resizable tabbed group " + title + " is not available in this build", kLocation, __LINE__);
    const XmlNode* defaultNode = node.first_node(kDefaultElement);
    // A param attribute on the default element decides the class built below:
    // TabbedGroupControlled with that parameter's id, else a plain TabbedGroup.
    const bool bound =
        defaultNode != nullptr &&
        AttributeReader(*defaultNode, mContext, title, AttributeReader::OwnAttributesOnly{}).Has(kParamAttribute);
    std::unique_ptr<TabbedGroup> group;
    if (bound)
    {
        if (elementName == kSlidingGroupElement)
            throw CException("Sliding tabbed group " + title + " bound to a parameter is not available in this build",
                             kLocation, __LINE__);
        const ParametersAttributes parameters = GetParametersAttributes(*defaultNode, title, mContext);
        group = std::make_unique<TabbedGroupControlled>(title, selectOnMouseEntry, this, parameters.mParamId);
    }
    else
        group = std::make_unique<TabbedGroup>(title, selectOnMouseEntry);
    group->SetActiveOnShow(setActiveOnShow);

    for (const AliasedNode& duplicate : ReplaceNodeGetListOfAliasMap(node, mContext))
    {
        // The duplicate's aliases go into the context's text constants before its controllers are
        // read, because the readers below resolve against that same context.
        ReplaceConstants(duplicate.mAliases, mContext.mTextConstants);
        for (const XmlNode* controller = duplicate.mNode->first_node(kControllerElement); controller != nullptr;
             controller = controller->next_sibling(kControllerElement))
        {
            const AttributeReader pages(*controller, mContext, title, AttributeReader::OwnAttributesOnly{});
            // The last argument follows the binding: true for an unbound group, false for a bound
            // one. When null comes back, AddPage receives a null button.
            SmartComponent* control =
                GetWidgetFromAttribute(pages.Find(kControlAttribute), kControlAttribute, title, !bound);
            auto* button = dynamic_cast<Button*>(control);
            // The cast gives null both for no control and for a control of another class, so
            // control is tested too: only the second case throws.
            if (control != nullptr && button == nullptr)
                throw CException("Controller (" + control->getName().toStdString() + ") on group " + title +
                                     " should be a toggle button",
                                 kLocation, __LINE__);
            group->AddPage(
                button, GetWidgetFromAttribute(pages.Find(kComponentAttribute), kComponentAttribute, title, false),
                GetWidgetFromAttribute(pages.Find(kComponentOffAttribute), kComponentOffAttribute, title, false));
        }
    }

    // The starting page is chosen after the loop, once the group has its pages.
    if (defaultNode != nullptr)
    {
        const AttributeReader defaults(*defaultNode, mContext, title);
        // A component attribute wins over idx and applies even when set-active-on-show is 0. With
        // component absent and idx="2", page 2 is set only if set-active-on-show is on; a missing
        // idx then passes -1.
        if (const XmlAttribute* page = defaults.Own(kComponentAttribute))
            group->SetActiveComponent(GetWidgetFromAttribute(page, kComponentAttribute, title, true));
        else if (setActiveOnShow)
            group->SetActive(defaults.LeadingInteger(kIndexAttribute, -1));
    }
    // Comes last so that the check sees the pages and the starting choice together; without the
    // strict option it is skipped.
    if (mOptions.test(kStrictParametersOption))
        group->CheckPages();
    return group;
}
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
