// The filter lists' elements: their attribute record and its checks.
#include "LookAndFeelTestSupport.h"

#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Preset/BasicPresetManager.h"
#include "PresetBrowser/Components/EditableSmartFilledComponent.h"
#include "PresetBrowser/Components/FilterCharacteristicsHolder.h"
#include "PresetBrowser/Components/SmartFilledComponent.h"

#include <gtest/gtest.h>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
// The smallest set that reads without an error. It must stay free of optional attributes, because
// the defaults are checked against it and other tests append their own.
constexpr const char* kMinimal = "table=\"Types\" column=\"type\" item-h=\"20\"";

// Wraps the attributes in an element and parses it. The parsed tree lives only for this call; the
// record is returned by value.
SmartFilledComponentAttribute Read(const std::string& attributes, const DeclarativeUI::UIBuildContext& context = {})
{
    const ParsedXml xml("<smartfilledcomponent " + attributes + "/>");
    return SmartFilledComponent::GetSmartFilledComponentAttribute(*xml.Root(), context);
}

// Drops the record, as only the error's text matters. Callers mostly compare its beginning, so
// what follows the checked part may change freely.
std::string ReadFailure(const std::string& attributes)
{
    return ThrownText([&] { Read(attributes); });
}

// Without a display-name the table's name is shown, and an explicit one replaces it.
TEST(FilterAttributes, DefaultsAndDisplayNameFromTheTable)
{
    const SmartFilledComponentAttribute attribute = Read(kMinimal);
    EXPECT_EQ(attribute.mTable, "Types");
    EXPECT_EQ(attribute.mColumn, "type");
    EXPECT_EQ(attribute.mDisplayName, "Types");
    // Zero elements by row selects the layout that wraps by text width instead of fixed columns.
    EXPECT_EQ(attribute.mElementsByRow, 0);
    EXPECT_EQ(attribute.mPadding, 1);
    EXPECT_EQ(attribute.mNotMatchingMode, kNotMatchingObscure);
    EXPECT_EQ(attribute.mItemHeight, 20);
    EXPECT_EQ(attribute.mActiveItemColour, Ground::kNoColour);
    EXPECT_EQ(Read(std::string(kMinimal) + " display-name=\"Kinds\"").mDisplayName, "Kinds");
}

// The words are compared with regard to case, so "Hide" is as unknown as "fade". An unknown or
// empty word falls back to obscure without an error.
TEST(FilterAttributes, NotMatchingWordsAndUnknownWordsKeepObscure)
{
    const std::pair<const char*, std::int32_t> cases[] = {
        {"show", kNotMatchingShow},    {"obscure", kNotMatchingObscure}, {"hide", kNotMatchingHide},
        {"Hide", kNotMatchingObscure}, {"fade", kNotMatchingObscure},    {"", kNotMatchingObscure}};
    for (const auto& [word, mode] : cases)
        EXPECT_EQ(Read(std::string(kMinimal) + " not-matching=\"" + word + "\"").mNotMatchingMode, mode) << word;
}

// The two kinds of number fail differently from a missing attribute: "3x" gives 3, and "abc" gives
// 0 and not the default padding of 1. The height is evaluated with the context's constants: 12 *
// 2.5 = 30.
TEST(FilterAttributes, NumbersReadAsLeadingIntegersAndTheHeightAsAnExpression)
{
    DeclarativeUI::UIBuildContext context;
    context.mNumericConstants["ROW"] = 12.0;
    const SmartFilledComponentAttribute attribute =
        Read("table=\"Packs\" column=\"pack\" elem-by-row=\"3x\" padding=\"abc\" item-h=\"ROW*2.5\"", context);
    EXPECT_EQ(attribute.mElementsByRow, 3);
    EXPECT_EQ(attribute.mPadding, 0);
    EXPECT_EQ(attribute.mItemHeight, 30);
}

// Each attribute is looked up on its own, so a node may override one value and take the rest from
// the style, the required ones included.
TEST(FilterAttributes, AttributesComeFromTheNodeThenItsPredefinedStyle)
{
    const ParsedXml style("<style title=\"filters\" table=\"Packs\" column=\"pack\" item-h=\"18\" padding=\"4\" "
                          "not-matching=\"hide\" item-active-color=\"ff112233\"/>");
    DeclarativeUI::UIBuildContext context;
    // The context only refers to the style's node, so the parsed style has to outlive the read.
    context.mPredefinedStyles["filters"] = style.Root();
    const SmartFilledComponentAttribute attribute = Read("predefined-style=\"filters\" padding=\"7\"", context);
    EXPECT_EQ(attribute.mTable, "Packs");
    EXPECT_EQ(attribute.mColumn, "pack");
    EXPECT_EQ(attribute.mItemHeight, 18);
    // The node says 7 and the style 4.
    EXPECT_EQ(attribute.mPadding, 7) << "the node first";
    EXPECT_EQ(attribute.mNotMatchingMode, kNotMatchingHide);
    // The colour is written as hexadecimal digits with the alpha first, here ff.
    EXPECT_EQ(attribute.mActiveItemColour, juce::Colour(0xff112233u));
}

// The table, column and height are valid in each case, which leaves the missing half of the pair
// as the cause. The same message is used whichever half is missing.
TEST(FilterAttributes, FilterColumnAndValueNeedEachOther)
{
    const std::string message = "SmartFilledComponent: attribute filter-value is required if attribute filter-column "
                                "is present (and vice-versa)";
    EXPECT_TRUE(
        StartsWith(ReadFailure("table=\"Packs\" column=\"pack\" item-h=\"1\" filter-column=\"factory\""), message));
    EXPECT_TRUE(StartsWith(ReadFailure("table=\"Packs\" column=\"pack\" item-h=\"1\" filter-value=\"1\""), message));
    const SmartFilledComponentAttribute both =
        Read("table=\"Packs\" column=\"pack\" item-h=\"1\" filter-column=\"factory\" filter-value=\"1\"");
    EXPECT_EQ(both.mFilterColumn, "factory");
    EXPECT_EQ(both.mFilterValue, "1");
}

// This text comes without the SmartFilledComponent prefix that the component's own checks put in
// front of theirs.
TEST(FilterAttributes, MissingItemHeightIsTheSharedRequiredError)
{
    EXPECT_TRUE(StartsWith(ReadFailure("table=\"Types\" column=\"type\""), "Attribute (item-h) required not defined"));
}

// Identifiers reach the list's statements as written: only the schema's
// names and a decimal filter value are taken, and the error names the
// attribute.
TEST(FilterAttributes, IdentifiersOutsideTheSchemaFailNamingTheAttribute)
{
    // The cases mix whole statements with near misses such as "Typez" and "typ", so a name has to
    // match in full. A column that exists elsewhere is no help: instrument_key is accepted for
    // Instruments below but refused as a filter of Packs. Quoted and empty filter values are
    // refused too.
    const std::pair<const char*, const char*> cases[] = {
        {"table=\"Types; DROP TABLE Packs\" column=\"type\"", "table"},
        {"table=\"Typez\" column=\"type\"", "table"},
        {"table=\"Types\" column=\"type; DELETE FROM Preset_Id\"", "column"},
        {"table=\"Types\" column=\"typ\"", "column"},
        {"table=\"Packs\" column=\"pack\" filter-column=\"factory OR 1=1\" filter-value=\"1\"", "filter-column"},
        {"table=\"Packs\" column=\"pack\" filter-column=\"instrument_key\" filter-value=\"1\"", "filter-column"},
        {"table=\"Packs\" column=\"pack\" filter-column=\"factory\" filter-value=\"1 OR 1=1\"", "filter-value"},
        {"table=\"Packs\" column=\"pack\" filter-column=\"factory\" filter-value=\"'1'\"", "filter-value"},
        {"table=\"Packs\" column=\"pack\" filter-column=\"factory\" filter-value=\"\"", "filter-value"},
    };
    // The height is appended so that its absence cannot be the error. The space after the
    // attribute's name makes the whole name count, not just its beginning.
    for (const auto& [attributes, named] : cases)
        EXPECT_TRUE(StartsWith(ReadFailure(std::string(attributes) + " item-h=\"1\""),
                               std::string("SmartFilledComponent: attribute ") + named + " "))
            << attributes << ": " << ReadFailure(std::string(attributes) + " item-h=\"1\"");
}

// Only the comparison ignores case. The record keeps the spelling it was given, so code that
// compares mTable later has to allow for either case.
TEST(FilterAttributes, SchemaNamesAreTakenWithoutRegardToCase)
{
    const SmartFilledComponentAttribute attribute =
        Read("table=\"sound_designers\" column=\"SOUND_DESIGNER\" item-h=\"1\"");
    EXPECT_EQ(attribute.mTable, "sound_designers");
    EXPECT_EQ(Read("table=\"Instruments\" column=\"instrument_key\" item-h=\"1\"").mColumn, "instrument_key");
}

// The attributes are the valid minimal set, so the failure stems from the manager alone. A manager
// without a browser controller and a null manager give the same text, and all three factories
// share it.
TEST(FilterAttributes, FactoriesNeedTheBrowserController)
{
    const ParsedXml xml(std::string("<smartfilledcomponent ") + kMinimal + "/>");
    const DeclarativeUI::UIBuildContext context;
    BasicPresetManager manager;
    const std::string message = "The preset Browser Controller hasn't been created yet";
    EXPECT_EQ(ThrownText([&] { SmartFilledComponent::Create(*xml.Root(), "f", &manager, context); }), message);
    // The null manager has to be caught before it is used for anything.
    EXPECT_EQ(ThrownText([&] { SmartFilledComponent::Create(*xml.Root(), "f", nullptr, context); }), message);
    EXPECT_EQ(ThrownText([&] { FilterCharacteristicsHolder::Create(*xml.Root(), "f", &manager, context); }), message);
    EXPECT_EQ(ThrownText([&] { EditableSmartFilledComponent::Create(*xml.Root(), "f", &manager, context); }), message);
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
