// The call points of the description's sections other than the components.
// A reader that this library does not have yet accepts its section's absence
// (doing only its reset) and refuses a present section, naming it, so that a
// description never builds with a section silently ignored.
#include "DeclarativeUI/UIBuilder.h"

#include "DeclarativeUI/ArrayExpansion.h"
#include "DeclarativeUI/ConstantsSection.h"
#include "DeclarativeUI/SmartComponent.h"
#include "core/CException.h"

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
namespace
{
constexpr const char* kLocation = "DeclarativeUI/UIBuilderSections";

void RefusePresent(const XmlNode* node, const std::string& sectionName)
{
    if (node != nullptr)
        throw CException("Section (" + sectionName + ") cannot be read by this builder", kLocation, __LINE__);
}
} // namespace

bool UIBuilder::BuildConstantsAndMacrosNode(const XmlNode* node, ConstantsMode mode)
{
    return BuildConstantsAndMacros(node, mode == ConstantsMode::kMainDocument, mContext);
}

bool UIBuilder::BuildResolutionsNode(const XmlNode* node)
{
    RefusePresent(node, "resolutions");
    // The one size the window has: the root's, once it is known.
    mContext.mResolutions.push_back(ResolutionRecord{});
    return true;
}

bool UIBuilder::BuildPredefinedStylesNode(const XmlNode* node)
{
    RefusePresent(node, "predefined-styles");
    return true;
}

bool UIBuilder::BuildSharedComponentsNode(const XmlNode* node)
{
    mMessageManager.reset();
    mMessageManagerParent.clear();
    RefusePresent(node, "sharedcomponents");
    return true;
}

void UIBuilder::BuildArrayNode(const XmlNode& node, SmartComponent& parent, int depth)
{
    const XmlAttribute* title = node.first_attribute(kArrayTitleAttribute);
    BuildArrayDuplicates(node, mContext, "components", true,
                         "Build Array " + (title != nullptr ? ValueOf(*title) : std::string()) +
                             " - parent : " + parent.getName().toStdString(),
                         [&](const XmlNode& components) { BuildComponentsNode(components, parent, depth); });
}
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
