// The tabbed-group elements of the actions section.
#include "Builder/UIBuilder.h"

#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Parameters/ParametersAttributes.h"
#include "DeclarativeUI/Reading/ArrayExpansion.h"
#include "DeclarativeUI/Reading/AttributeReader.h"
#include "core/CException.h"
#include "widgets/buttons/Button.h"
#include "widgets/groups/ResizableTabbedGroup.h"
#include "widgets/groups/ResizableTabbedGroupControlled.h"
#include "widgets/groups/SlidingTabbedGroupControlled.h"
#include "widgets/groups/TabbedGroup.h"
#include "widgets/groups/TabbedGroupControlled.h"

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
namespace
{
constexpr const char* kUIBuilderTabbedGroupLocation = "DeclarativeUI/UIBuilderTabbedGroup";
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

// The fallback counts only when the attribute is missing; a present one is always parsed. With
// neither attribute written, a group gets false for selection on mouse entry and true for
// activation on show.
bool BoolOr(const AttributeReader& reader, const char* name, bool absent)
{
    return reader.Has(name) ? reader.Bool(name) : absent;
}

// A sliding group needs a parameter to slide along; without one it is plain.
std::unique_ptr<TabbedGroup> MakeGroup(const std::string& elementName, const std::string& title,
                                       bool selectOnMouseEntry)
{
    if (elementName == kResizableGroupElement)
        return std::make_unique<ResizableTabbedGroup>(title, selectOnMouseEntry);
    // Each name other than the resizable one ends here, a sliding group without a parameter
    // included.
    return std::make_unique<TabbedGroup>(title, selectOnMouseEntry);
}

// The counterpart of MakeGroup for a group bound to a parameter. Here the sliding element gets its
// own class, and any other unmatched name becomes a plain controlled group.
std::unique_ptr<TabbedGroup> MakeBoundGroup(const std::string& elementName, const std::string& title,
                                            bool selectOnMouseEntry, IParameterControllerGenerator* generator,
                                            std::int32_t paramId)
{
    if (elementName == kResizableGroupElement)
        return std::make_unique<ResizableTabbedGroupControlled>(title, selectOnMouseEntry, generator, paramId);
    if (elementName == kSlidingGroupElement)
        return std::make_unique<SlidingTabbedGroupControlled>(title, selectOnMouseEntry, generator, paramId);
    return std::make_unique<TabbedGroupControlled>(title, selectOnMouseEntry, generator, paramId);
}
} // namespace

// The "default" element is used twice: at the start, because its parameter decides which class is
// created, and at the end, because the page it selects must have been added first.
std::unique_ptr<TabbedGroup> UIBuilder::BuildTabbedGroupNode(const Ground::XmlNode& node, const std::string& title)
{
    const std::string elementName = Ground::NameOf(node);
    const AttributeReader reader(node, mContext, title);
    const bool selectOnMouseEntry = BoolOr(reader, kSelectOnMouseEntryAttribute, false);
    const bool setActiveOnShow = BoolOr(reader, kSetActiveOnShowAttribute, true);
    const Ground::XmlNode* defaultNode = node.first_node(kDefaultElement);
    // The null test comes first, so the reader is never built on a missing "default" element. It
    // also protects the parameter lookup below, which runs only when this is true.
    const bool bound =
        defaultNode != nullptr &&
        AttributeReader(*defaultNode, mContext, title, AttributeReader::OwnAttributesOnly{}).Has(kParamAttribute);
    std::unique_ptr<TabbedGroup> group =
        bound ? MakeBoundGroup(elementName, title, selectOnMouseEntry, this,
                               GetParametersAttributes(*defaultNode, title, mContext).mParamId)
              : MakeGroup(elementName, title, selectOnMouseEntry);
    // Only the resizable kinds have this base and read further attributes from the element. For
    // the others the cast gives null and the step is skipped.
    if (auto* base = dynamic_cast<ResizableTabbedGroupBase*>(group.get()))
        base->ReadAttributes(
            node, mContext, [this](const std::string& name) { return GetComponent(name); }, title);
    group->SetActiveOnShow(setActiveOnShow);

    // One element can stand for several copies, each with its own node and aliases. The aliases of
    // a copy are dealt with before its controllers are read, and the pages of all copies go into
    // the same group.
    for (const AliasedNode& duplicate : ReplaceNodeGetListOfAliasMap(node, mContext))
    {
        ReplaceConstants(duplicate.mAliases, mContext.mTextConstants);
        for (const Ground::XmlNode* controller = duplicate.mNode->first_node(kControllerElement); controller != nullptr;
             controller = controller->next_sibling(kControllerElement))
        {
            const AttributeReader pages(*controller, mContext, title, AttributeReader::OwnAttributesOnly{});
            // The last argument is true only for a group without a parameter. In a bound group the
            // parameter can select the page, so a controller may come without a button.
            SmartComponent* control =
                GetWidgetFromAttribute(pages.Find(kControlAttribute), kControlAttribute, title, !bound);
            auto* button = dynamic_cast<Button*>(control);
            // A null control is let through and gives a page without a button. A control that
            // exists but is no Button is an error in the description and throws.
            if (control != nullptr && button == nullptr)
                throw CException("Controller (" + control->getName().toStdString() + ") on group " + title +
                                     " should be a toggle button",
                                 kUIBuilderTabbedGroupLocation, __LINE__);
            group->AddPage(
                button, GetWidgetFromAttribute(pages.Find(kComponentAttribute), kComponentAttribute, title, false),
                GetWidgetFromAttribute(pages.Find(kComponentOffAttribute), kComponentOffAttribute, title, false));
        }
    }

    if (defaultNode != nullptr)
    {
        const AttributeReader defaults(*defaultNode, mContext, title);
        // A named component wins over an index and is applied even when activation on show is off.
        // The index counts only without a component and with activation on show: with that off, an
        // "idx" of 2 selects nothing here. A missing index is passed on as -1.
        if (const Ground::XmlAttribute* page = defaults.Own(kComponentAttribute))
            group->SetActiveComponent(GetWidgetFromAttribute(page, kComponentAttribute, title, true));
        else if (setActiveOnShow)
            group->SetActivePage(defaults.LeadingInteger(kIndexAttribute, -1));
    }
    // The check runs last, when the pages and the initial selection are in place.
    if (mOptions.test(kStrictParametersOption))
        group->CheckParameter();
    return group;
}
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
