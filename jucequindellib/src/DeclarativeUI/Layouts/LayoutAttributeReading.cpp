// Reading a layout element and its items.
#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Layouts/Layout.h"
#include "DeclarativeUI/Reading/AttributeReader.h"
#include "Ground/BoolAttributes.h"
#include "Ground/TextConstants.h"
#include "Ground/XmlDocumentReading.h"
#include "core/CException.h"
#include "core/RuntimeConversions.h"

namespace Quindel::JuceQuindelLib
{
namespace
{
namespace Names = LayoutAttributeNames;
using DeclarativeUI::AttributeReader;
using DeclarativeUI::SmartComponent;
using DeclarativeUI::UIBuildContext;
using Ground::XmlNode;

constexpr const char* kLayoutAttributeReadingLocation = "DeclarativeUI/Layouts/LayoutAttributeReading";

// A boolean that may name a numeric constant; the default when absent.
bool ReadFlag(const AttributeReader& reader, const char* name, bool byDefault)
{
    // Presence is tested apart from the value, so an attribute that is there and false overrides a
    // default of true.
    const Ground::XmlAttribute* attribute = reader.Find(name);
    if (attribute == nullptr)
        return byDefault;
    return DeclarativeUI::GetBoolAttributeOrConstant(attribute, Ground::NameOf(reader.Element()),
                                                     reader.Context().mNumericConstants);
}

// The line comes from the caller, so the exception points to the lookup that failed and not to
// this helper.
[[noreturn]] void ThrowNotFound(const std::string& prefix, const std::string& name, int line)
{
    throw CException(prefix + name + " has not been found.", kLayoutAttributeReadingLocation, line);
}

// Without the attribute the context's root is used as it is, and it may be null. A named component
// must be found below the context's root; without such a root the name cannot be resolved and the
// read fails.
SmartComponent* ReadRoot(const AttributeReader& reader)
{
    SmartComponent* const contextRoot = reader.Context().mRoot;
    if (!reader.Has(Names::kComponent))
        return contextRoot;
    const std::string name = reader.ReplacedText(Names::kComponent);
    SmartComponent* root = contextRoot != nullptr ? contextRoot->GetChild(name, true) : nullptr;
    if (root == nullptr)
        ThrowNotFound("The layout component ", name, __LINE__);
    return root;
}

DeclarativeUI::ILayoutPageGroup* ReadTabbedGroup(const AttributeReader& reader)
{
    if (!reader.Has(Names::kTabbedGroup))
        return nullptr;
    const std::string name = reader.ReplacedText(Names::kTabbedGroup);
    DeclarativeUI::ILayoutPageGroup* group = nullptr;
    // Listeners are matched by their own name, not by the key they are stored under. The loop does
    // not stop at a match, so the last listener of that name decides; if it is not a page group,
    // the cast gives null and the name is refused below.
    for (const auto& [title, listener] : reader.Context().mListeners)
        if (listener != nullptr && listener->GetListenerName() == name)
            group = dynamic_cast<DeclarativeUI::ILayoutPageGroup*>(listener);
    if (group == nullptr)
        ThrowNotFound("The layout component ", name, __LINE__);
    return group;
}

// The first present of the three names, refused when it names the cross axis.
const char* FirstPresent(const AttributeReader& reader, const char* any, const char* width, const char* height,
                         bool horizontal, const std::string& widthRefusal, const std::string& heightRefusal)
{
    // The general name is tried first and ends the search, so the width and height names are
    // looked at only without it. Comparing pointers is enough here, because the loop runs over the
    // very pointers passed in.
    for (const char* name : {any, width, height})
        if (reader.Has(name))
        {
            // In a vertical layout the width is the cross axis, which an item's length does not
            // describe; a height in a horizontal layout is refused for the same reason.
            if (name == width && !horizontal)
                throw CException(widthRefusal, kLayoutAttributeReadingLocation, __LINE__);
            if (name == height && horizontal)
                throw CException(heightRefusal, kLayoutAttributeReadingLocation, __LINE__);
            return name;
        }
    return nullptr;
}

LayoutItem ReadItem(const XmlNode& child, SmartComponent* root, bool horizontal, const UIBuildContext& context)
{
    const std::string element = Ground::NameOf(child);
    if (element != Names::kItemElement)
        throw CException("[LAYOUT] Unknown node " + element, kLayoutAttributeReadingLocation, __LINE__);
    const AttributeReader reader(child, context, element);
    const std::string name = Ground::ReplaceConstantsInName(
        reader.Require(Names::kTitle, kLayoutAttributeReadingLocation, __LINE__), element, context.mTextConstants);
    LayoutItem item;
    // Without a root no item can be found, so a layout that has items fails here unless a root was
    // given by the context or by name.
    item.mComponent = root != nullptr ? root->GetChild(name, true) : nullptr;
    if (item.mComponent == nullptr)
        ThrowNotFound("The layout child component ", name, __LINE__);

    // Presence only picks the name; its value still decides, so a fixed-length of false leaves the
    // item flexible.
    if (const char* fixed = FirstPresent(
            reader, Names::kFixedLength, Names::kFixedWidth, Names::kFixedHeight, horizontal,
            "Can't have items with fixed-width in a vertical layout. Prefer to use fixed-length instead of "
            "fixed-width or fixed-height.",
            "Can't have items with fixed-height in an horizontal layout. Prefer to use fixed-length instead of "
            "fixed-width or fixed-height."))
        item.mFixed = ReadFlag(reader, fixed, false);
    // When none of the three names is present, the item keeps LayoutItem's own default.
    if (const char* least =
            FirstPresent(reader, Names::kMinLength, Names::kMinWidth, Names::kMinHeight, horizontal,
                         "Can't have items with min-width in a vertical layout. Prefer to use min-length instead of "
                         "min-width or min-height.",
                         "Can't have items with min-height in an horizontal layout. Prefer to use min-length instead "
                         "of min-width or min-height."))
        item.mLeastLength = ReadInt32(reader.NumberText(least));
    item.mKeepRatio = ReadFlag(reader, Names::kKeepRatio, false);
    // An item that follows the cross size cannot also keep its own length or a minimum. The values
    // are compared, not the presence: keep-ratio together with a min-length of 0 or a fixed-length
    // of false is accepted.
    if (item.mKeepRatio && (item.mFixed || item.mLeastLength > 0))
        throw CException("Layout item  " + name +
                             ": can't have both \"keep-ratio\" and (\"fixed-length\" or \"min-length\")",
                         kLayoutAttributeReadingLocation, __LINE__);
    // The starting length is the size along the main axis at this moment; InitAfterAllGUILoaded
    // measures it again.
    item.mLength = static_cast<float>(horizontal ? item.mComponent->getWidth() : item.mComponent->getHeight());
    return item;
}
} // namespace

// Reads the layout's own attributes first and its children last, since ReadItem needs the root to
// look up components and the direction to choose between width and height. The items keep the
// order of the document.
LayoutAttribute Layout::GetLayoutAttribute(const XmlNode& node, const std::string& name, const UIBuildContext& context)
{
    const AttributeReader reader(node, context, Ground::NameOf(node));
    const bool hosted = context.mFlags.mHosted || context.mFlags.mHostedSecondMode;
    // An ignored layout returns the defaults, with a null root and no items. Nothing further is
    // read, so unknown components or children in it raise no error here.
    if (hosted && ReadFlag(reader, Names::kIgnoreIfHosted, false))
        return {};

    LayoutAttribute attribute;
    attribute.mRoot = ReadRoot(reader);
    attribute.mTabbedGroup = ReadTabbedGroup(reader);
    attribute.mHorizontal = ReadFlag(reader, Names::kHorizontal, false);
    // Reading only when present keeps the default of true.
    if (reader.Has(Names::kListenComponents))
        attribute.mListenComponents = reader.Bool(Names::kListenComponents);
    // The attribute is a flag, not a size: when true, the root's present height becomes the fixed
    // one, say 240. When it is false or there is no root, -1 stays and the height is computed. The
    // width below works alike.
    if (ReadFlag(reader, Names::kFixedHeight, false) && attribute.mRoot != nullptr)
        attribute.mFixedHeight = attribute.mRoot->getHeight();
    if (ReadFlag(reader, Names::kFixedWidth, false) && attribute.mRoot != nullptr)
        attribute.mFixedWidth = attribute.mRoot->getWidth();
    attribute.mFitToScreen = ReadFlag(reader, Names::kFitToScreen, false);

    for (const XmlNode* child = node.first_node(); child != nullptr; child = child->next_sibling())
    {
        // Comments and text between the elements are nodes too and would otherwise be refused as
        // unknown items.
        if (child->type() != rapidxml::node_element)
            continue;
        attribute.mItems.push_back(ReadItem(*child, attribute.mRoot, attribute.mHorizontal, context));
    }
    return attribute;
}
} // namespace Quindel::JuceQuindelLib
