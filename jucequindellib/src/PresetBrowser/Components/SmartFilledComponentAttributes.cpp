// The filter lists' attributes and factories.
#include "DeclarativeUI/Reading/AttributeReader.h"
#include "Ground/TruncatedInt.h"
#include "Preset/IPresetManager.h"
#include "PresetBrowser/Components/BrowserControllerAccess.h"
#include "PresetBrowser/Components/EditableSmartFilledComponent.h"
#include "PresetBrowser/Components/FilterCharacteristicsHolder.h"
#include "PresetBrowser/Components/SmartFilledComponent.h"
#include "PresetBrowser/SchemaNames.h"
#include "PresetBrowser/SqlText.h"
#include "core/CException.h"
#include "widgets/buttons/Button.h"

#include <stdexcept>

namespace Quindel::JuceQuindelLib
{
using DeclarativeUI::AttributeReader;

namespace
{
constexpr const char* kTable = "table";
constexpr const char* kColumn = "column";
constexpr const char* kDisplayName = "display-name";
constexpr const char* kFilterColumn = "filter-column";
constexpr const char* kFilterValue = "filter-value";
constexpr const char* kElementsByRow = "elem-by-row";
constexpr const char* kPadding = "padding";
constexpr const char* kActiveItemColour = "item-active-color";
constexpr const char* kTextHoverColour = "text-color-hover";
constexpr const char* kTextActiveColour = "text-color-active";
constexpr const char* kItemHoverColour = "item-hover-color";
constexpr const char* kItemBackgroundColour = "item-bg-color";
constexpr const char* kNotMatching = "not-matching";
constexpr const char* kItemHeight = "item-h";
// The table whose columns refer to the filter tables.
constexpr const char* kPresetTable = "Preset_Id";

constexpr const char* kReaderPlace = "Quindel::JuceQuindelLib::SmartFilledComponent::GetSmartFilledComponentAttribute";
constexpr int kPairLine = 132;
constexpr int kIdentifierLine = 140;
constexpr int kItemHeightLine = 171;

// Marked noreturn so that CheckIdentifiers can go straight on to its next test after a call. With
// attribute "table" and value "Foo" the message reads: SmartFilledComponent: attribute table "Foo"
// is not a table of the preset database.
[[noreturn]] void ThrowBadIdentifier(const char* attribute, const std::string& value, const std::string& expected)
{
    throw CException(std::string("SmartFilledComponent: attribute ") + attribute + " \"" + value + "\" is not " +
                         expected,
                     kReaderPlace, kIdentifierLine);
}

// The identifiers enter the list's statements as they are: only names the
// schema holds, and a decimal filter value, are taken.
void CheckIdentifiers(const SmartFilledComponentAttribute& attribute)
{
    // An empty table or column skips its own test and is accepted here.
    if (!attribute.mTable.empty() && !IsSchemaTable(attribute.mTable))
        ThrowBadIdentifier(kTable, attribute.mTable, "a table of the preset database");
    // The column is looked up in Preset_Id and not in mTable, because it names the reference from
    // a preset to the filter table. The filter column below is looked up in mTable itself.
    if (!attribute.mColumn.empty() && !IsSchemaColumn(kPresetTable, attribute.mColumn))
        ThrowBadIdentifier(kColumn, attribute.mColumn, std::string("a column of ") + kPresetTable);
    if (attribute.mFilterColumn.empty())
        return;
    if (!IsSchemaColumn(attribute.mTable, attribute.mFilterColumn))
        ThrowBadIdentifier(kFilterColumn, attribute.mFilterColumn,
                           "a column of the table \"" + attribute.mTable + "\"");
    if (!IsDecimalKey(attribute.mFilterValue))
        ThrowBadIdentifier(kFilterValue, attribute.mFilterValue, "a decimal integer");
}

// The comparison is exact and case-sensitive. Any other text, such as "Hide", keeps the mode
// passed in, which for the caller below is the struct's default, kNotMatchingObscure.
std::int32_t ReadNotMatchingMode(const std::string& text, std::int32_t current)
{
    if (text == "show")
        return kNotMatchingShow;
    if (text == "obscure")
        return kNotMatchingObscure;
    if (text == "hide")
        return kNotMatchingHide;
    return current;
}

// An absent colour leaves the field untouched, so it keeps Ground::kNoColour from the struct
// instead of some colour the reader would have to invent.
void ReadColour(const AttributeReader& reader, const char* name, juce::Colour& colour)
{
    if (reader.Has(name))
        colour = reader.Colour(name);
}
} // namespace

// Shared by the three factories below. It throws CException when half of the filter pair is
// missing or an identifier is refused, so a factory never builds a list from such an element.
SmartFilledComponentAttribute
SmartFilledComponent::GetSmartFilledComponentAttribute(const Ground::XmlNode& node,
                                                       const DeclarativeUI::UIBuildContext& context)
{
    const AttributeReader reader(node, context, node.name());
    SmartFilledComponentAttribute attribute;
    attribute.mTable = reader.Text(kTable);
    attribute.mColumn = reader.Text(kColumn);
    // Without a display name the list takes the table's name as written.
    attribute.mDisplayName = reader.Has(kDisplayName) ? reader.Text(kDisplayName) : attribute.mTable;
    // The inequality of the two flags is true when exactly one attribute is present. Both together
    // or neither pass.
    if (reader.Has(kFilterColumn) != reader.Has(kFilterValue))
        throw CException(std::string("SmartFilledComponent: attribute ") + kFilterValue + " is required if attribute " +
                             kFilterColumn + " is present (and vice-versa)",
                         kReaderPlace, kPairLine);
    attribute.mFilterColumn = reader.Text(kFilterColumn);
    attribute.mFilterValue = reader.Text(kFilterValue);
    // Runs once all the identifiers are stored, since the filter column can be judged only
    // together with its table.
    CheckIdentifiers(attribute);
    // The fallback of 0 is a meaningful value: UpdateHeight then lays the items out in a flow by
    // the width of their text, and uses columns only for a number above 0.
    attribute.mElementsByRow = reader.LeadingInteger(kElementsByRow, 0);
    attribute.mPadding = reader.WholeNumber(kPadding, reader.LeadingInteger(kPadding, 1), Ground::kPixelRange);
    ReadColour(reader, kActiveItemColour, attribute.mActiveItemColour);
    ReadColour(reader, kTextHoverColour, attribute.mTextHoverColour);
    ReadColour(reader, kTextActiveColour, attribute.mTextActiveColour);
    ReadColour(reader, kItemHoverColour, attribute.mItemHoverColour);
    ReadColour(reader, kItemBackgroundColour, attribute.mItemBackgroundColour);
    // Passing the field's own value as the current mode keeps the default in one place, the
    // struct.
    attribute.mNotMatchingMode = ReadNotMatchingMode(reader.Text(kNotMatching), attribute.mNotMatchingMode);
    attribute.mIcon = Button::GetIconAttribute(node, context);
    // The height has no usable default: the struct's 0 would give rows without any height. The
    // attribute is therefore required before it is read.
    reader.Require(kItemHeight, kReaderPlace, kItemHeightLine);
    attribute.mItemHeight = reader.Truncated(kItemHeight, Ground::kPixelRange);
    return attribute;
}

// Turns a null manager into an exception before it is dereferenced. The factories call this before
// they read any attribute, so a missing manager is reported ahead of a faulty element.
PresetBrowserController& SmartFilledComponent::ControllerOf(IPresetManager* presetManager)
{
    if (presetManager == nullptr)
        throw std::runtime_error("The preset Browser Controller hasn't been created yet");
    return GetPresetBrowserController(*presetManager);
}

// The new list is given the controller's address, not a copy, so it works on the same controller
// as the other lists made from this manager.
std::unique_ptr<SmartFilledComponent> SmartFilledComponent::Create(const Ground::XmlNode& node, const std::string& name,
                                                                   IPresetManager* presetManager,
                                                                   const DeclarativeUI::UIBuildContext& context)
{
    PresetBrowserController& controller = ControllerOf(presetManager);
    return std::make_unique<SmartFilledComponent>(name, GetSmartFilledComponentAttribute(node, context), &controller);
}

// Follows the same steps as the plain list and takes the same attributes; the class that is built
// is the only difference.
std::unique_ptr<FilterCharacteristicsHolder>
FilterCharacteristicsHolder::Create(const Ground::XmlNode& node, const std::string& name, IPresetManager* presetManager,
                                    const DeclarativeUI::UIBuildContext& context)
{
    PresetBrowserController& controller = ControllerOf(presetManager);
    return std::make_unique<FilterCharacteristicsHolder>(name, GetSmartFilledComponentAttribute(node, context),
                                                         &controller);
}

// Starts from the attributes every filter list has, with all their checks, and then adds the edit
// width. An exception from the shared part passes through unchanged.
SmartFilledComponentAttribute
EditableSmartFilledComponent::GetEditableAttribute(const Ground::XmlNode& node,
                                                   const DeclarativeUI::UIBuildContext& context)
{
    SmartFilledComponentAttribute attribute = GetSmartFilledComponentAttribute(node, context);
    // This second reader looks at the element alone, so an edit width written in a predefined
    // style has no effect, unlike the attributes read above.
    const DeclarativeUI::AttributeReader reader(node, context, Ground::NameOf(node),
                                                DeclarativeUI::AttributeReader::OwnAttributesOnly{});
    // The field's present value is the fallback, so an element without the attribute keeps the
    // struct's 100.
    attribute.mEditWidth = reader.WholeNumber(
        kEditWidthAttribute, reader.LeadingInteger(kEditWidthAttribute, attribute.mEditWidth), Ground::kPixelRange);
    return attribute;
}

// Must go through GetEditableAttribute: with the shared reader alone the edit width would stay at
// 100 whatever the element says.
std::unique_ptr<EditableSmartFilledComponent>
EditableSmartFilledComponent::Create(const Ground::XmlNode& node, const std::string& name,
                                     IPresetManager* presetManager, const DeclarativeUI::UIBuildContext& context)
{
    PresetBrowserController& controller = ControllerOf(presetManager);
    return std::make_unique<EditableSmartFilledComponent>(name, GetEditableAttribute(node, context), &controller);
}
} // namespace Quindel::JuceQuindelLib
