/*
 * Turns a components element into a tree of SmartComponent objects, depth first.
 * BuildComponentsNode hands its child elements to BuildElement, which expands an array, reads an
 * included file or has a component made and placed; placing then goes back to BuildComponentsNode
 * for the children. Placed components are entered by name in mComponents, where names must be
 * unique across the whole tree. An included file's actions node travels back up to
 * BuildComponentsNode, so it runs once the components of that file exist.
 */
#include "Builder/UIBuilder.h"

#include "DeclarativeUI/Components/SmartComponent.h"
#include "Ground/LibraryLog.h"
#include "Ground/TextConstants.h"
#include "Ground/XmlDocumentReading.h"
#include "Resources/Resources.h"
#include "core/CException.h"
#include "widgets/messages/TextTooltipManager.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
namespace
{
constexpr const char* kUIBuilderComponentsLocation = "DeclarativeUI/UIBuilder";
constexpr const char* kUIBuilderComponentsTitleAttribute = "title";
constexpr const char* kFileNameAttribute = "filename";
constexpr const char* kIncludedFileElement = "xmlfile_component";
constexpr const char* kUIBuilderComponentsArrayElement = "array";
// Read by other readers, never made into components.
constexpr const char* kSkippedElements[] = {"graphics", "multiple_params", "submenu", "input-submenu",
                                            "output-submenu"};

bool IsSkipped(const std::string& elementName)
{
    return std::find(std::begin(kSkippedElements), std::end(kSkippedElements), elementName) !=
           std::end(kSkippedElements);
}

// Four spaces a level, so depth 2 gives 8. A negative depth is raised to 0 first, because the cast
// to an unsigned size would make it huge.
std::string Indentation(int depth)
{
    return std::string(static_cast<std::size_t>(std::max(depth, 0)) * 4, ' ');
}

// Counts one more level while it lives; a sub-file including itself ends here too.
class NestingGuard
{
public:
    explicit NestingGuard(std::size_t& nesting) : mNesting(nesting)
    {
        // Checked before counting: if this throws, the destructor does not run, so an increment
        // made earlier would never be taken back.
        Ground::RequireNestingWithinBound(mNesting + 1, "components");
        ++mNesting;
    }
    ~NestingGuard() { --mNesting; }
    // A copy would lower the counter a second time when it is destroyed.
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

private:
    std::size_t& mNesting;
};
} // namespace

// The index counts element children, skipped ones included, and serves the log line in
// BuildElement. Both components and arrays come back here through recursion, so the guard sees the
// full nesting, not just that of one file.
bool UIBuilder::BuildComponentsNode(const Ground::XmlNode& node, SmartComponent& parent, int depth)
{
    const NestingGuard nesting(mComponentsNesting);
    int index = 0;
    for (const Ground::XmlNode* child = node.first_node(); child != nullptr; child = child->next_sibling())
    {
        if (child->type() != rapidxml::node_element)
            continue;
        // The returned node lies inside the document of the loaded description, which must
        // therefore stay loaded until the actions are built.
        if (const Ground::XmlNode* actions = BuildElement(*child, parent, depth, index++))
            BuildActionsNode(*actions);
    }
    return true;
}

// Gives null except for an included file that has an actions section. Skipped elements and arrays
// leave before the title is read, so they need none, while other elements throw without it.
const Ground::XmlNode* UIBuilder::BuildElement(const Ground::XmlNode& element, SmartComponent& parent, int depth,
                                               int index)
{
    const std::string elementName(element.name(), element.name_size());
    if (IsSkipped(elementName))
        return nullptr;
    if (elementName == kUIBuilderComponentsArrayElement)
    {
        BuildArrayNode(element, parent, depth);
        return nullptr;
    }
    const std::string title = Ground::ReplaceConstantsInName(
        Ground::RequiredAttribute(element, kUIBuilderComponentsTitleAttribute, kUIBuilderComponentsLocation, __LINE__),
        elementName, mContext.mTextConstants);
    Ground::Log().LogNotice(Ground::kGuiLog, "[XML] ", Indentation(depth), "(", depth, ") Add node ", index, ":",
                            elementName, ", attribute = ", title);
    if (elementName == kIncludedFileElement)
        return BuildIncludedFile(element, title, parent, depth);
    // The table entry may change this; a custom component keeps true and gets its children built.
    bool buildsChildren = true;
    std::unique_ptr<SmartComponent> component = MakeComponent(element, title, depth, buildsChildren);
    // A factory in the table may give null: then nothing is placed and the element's children are
    // not built either.
    if (component != nullptr)
        PlaceComponent(std::move(component), element, element, parent, depth, buildsChildren);
    return nullptr;
}

// The table is asked first, so CreateCustomComponent sees just the names the table lacks. Null
// from that call means nobody knows the element and throws, whereas null from a table factory is
// passed on to the caller.
std::unique_ptr<SmartComponent> UIBuilder::MakeComponent(const Ground::XmlNode& element, const std::string& title,
                                                         int depth, bool& buildsChildren)
{
    const std::string elementName(element.name(), element.name_size());
    if (const ElementEntry* entry = mElements.Find(elementName))
    {
        buildsChildren = entry->mBuildsChildren;
        return entry->mCreate(ElementFactoryInput{element, title, *this});
    }
    std::unique_ptr<SmartComponent> custom = CreateCustomComponent(element, title);
    if (custom == nullptr)
        throw CException("[XML] " + Indentation(depth) + "(" + std::to_string(depth) + ") Node not existing " +
                             elementName + " title = " + title,
                         kUIBuilderComponentsLocation, __LINE__);
    return custom;
}

void UIBuilder::PlaceComponent(std::unique_ptr<SmartComponent> component, const Ground::XmlNode& element,
                               const Ground::XmlNode& childrenNode, SmartComponent& parent, int depth,
                               bool buildsChildren)
{
    // Until the parent registers it, the component is only a JUCE child: a
    // failing attribute takes it out of the tree again with its owner.
    parent.addAndMakeVisible(*component);
    component->UpdateOpenGLRoot();
    ResetLayoutMacros();
    SmartComponent::GetSmartComponentAttribute(element, *component, mContext);
    if (mTextTooltipManager != nullptr && !component->GetTooltip().empty())
        mTextTooltipManager->AddComponent(component.get(), component.get());
    // The reference is taken before release(), after which component is null; from then on the
    // parent is responsible for the object.
    SmartComponent& placed = *component;
    parent.AddSmartChild(component.release());
    // Read after the attributes have been applied, so the key is the name the component has now,
    // even if that differs from its title.
    const std::string name = placed.getName().toStdString();
    if (mComponents.count(name) != 0)
        throw CException("Component " + name + " already found.", kUIBuilderComponentsLocation, __LINE__);
    // Entered before the children are built, so a descendant with the same name is refused as a
    // duplicate.
    mComponents[name] = parent.GetChild(name, false);
    if (buildsChildren)
        BuildComponentsNode(childrenNode, placed, depth + 1);
    // Runs after the whole subtree is in place, and also for components whose children are not
    // built here.
    placed.UpdateAfterChildrenLoading();
}

const Ground::XmlNode* UIBuilder::BuildIncludedFile(const Ground::XmlNode& element, const std::string& title,
                                                    SmartComponent& parent, int depth)
{
    const std::string fileName =
        Ground::ValueOf(Ground::RequiredAttribute(element, kFileNameAttribute, kUIBuilderComponentsLocation, __LINE__));
    std::string folder;
    // FindFile fills in the folder, and folder and file name are then joined as they are, with no
    // separator added.
    const bool found = CSingleton<Resources>::GetInstance()->FindFile(fileName, folder, true);
    const std::string path = found ? folder + fileName : std::string();
    Ground::Log().LogInfo(Ground::kGuiLog, "Read xmlfilecomponent ", path);
    if (!found)
        throw CException("File not found " + fileName, kUIBuilderComponentsLocation, __LINE__);
    LoadedDescription& description = LoadDescription(path);
    const Ground::XmlNode* root = description.mDocument.first_node("rootnode");
    RequireNode(root, kUIBuilderComponentsLocation, __LINE__, "rootnode in file " + path);
    // Constants and styles go into mContext before the components are read, since titles and
    // attributes are resolved against it.
    if (const Ground::XmlNode* constants = root->first_node("constants"))
        BuildConstantsAndMacrosNode(constants, ConstantsMode::kIncludedFile);
    if (const Ground::XmlNode* styles = root->first_node("predefined-styles"))
        BuildPredefinedStylesNode(styles);
    const Ground::XmlNode* components = root->first_node("components");
    RequireNode(components, kUIBuilderComponentsLocation, __LINE__, "components");
    // A components node without attributes adds no level: its children join the parent at the same
    // depth. With at least one attribute it becomes a component of its own under the including
    // element's title, and its children go one level deeper.
    if (components->first_attribute() == nullptr)
        BuildComponentsNode(*components, parent, depth);
    else
        PlaceComponent(std::make_unique<SmartComponent>(title), *components, *components, parent, depth, true);
    // Null when the file has no actions, which the caller tests for.
    return root->first_node("actions");
}
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
