/*
 * Checks how an array element expands into duplicates, each pairing the node to build from with a
 * map of aliases, and what those aliases then do to a build context. Expansion reads the replace,
 * item and group children and evaluates numeric bounds against the context's constants.
 * BuildArrayDuplicates joins the steps: for each duplicate it rebinds the text constants,
 * optionally sets numeric ones, and calls back with the requested section. An alias name must
 * already be declared as a text constant before a build, otherwise the build throws.
 */
#include "BindingTestSupport.h"
#include "LogLines.h"
#include "XmlTestSupport.h"

#include "DeclarativeUI/Reading/ArrayExpansion.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/TempFolder.h"

using namespace Quindel;
using namespace Quindel::JuceQuindelLib;
using namespace Quindel::JuceQuindelLib::DeclarativeUI;
using namespace Quindel::JuceQuindelLib::Testing;
using Quindel::JuceQuindelLib::DeclarativeUI::Testing::LoggedMessages;
using Quindel::JuceQuindelLib::DeclarativeUI::Testing::ParsedXml;
using Quindel::Testing::LogCapture;
using Quindel::Testing::TempFolder;

namespace
{
// One row: the XML to expand and what must come out. mAliases and mNodes run in parallel, one
// element per duplicate and in the order they are built, so both have the same length and are
// empty together.
struct ExpansionCase
{
    const char* mName;
    const char* mXml;
    std::vector<AliasMap> mAliases;
    // The element name each duplicate builds.
    std::vector<std::string> mNodes;
};

UIBuildContext ContextWithN()
{
    UIBuildContext context;
    context.mNumericConstants["N"] = 2.0;
    return context;
}

class AliasTable : public ::testing::TestWithParam<ExpansionCase>
{
};

const std::vector<std::string> kThreeArrays{"array", "array", "array"};

// The upper bound is included, so 1 to 3 gives three duplicates, and a range that runs downwards
// gives none. The case of the from letter decides the case of the whole range. A second or third
// source has no upper bound of its own: it counts up in step with the first, so from2 of 10 gives
// 10 and 11, and src3 without a start counts 0 and 1.
const ExpansionCase kExpansionCases[] = {
    {"NumberRange",
     R"(<array><replace src="I" from="1" to="3"/></array>)",
     {{{"I", "1"}}, {{"I", "2"}}, {{"I", "3"}}},
     kThreeArrays},
    {"LowerCaseLetters",
     R"(<array><replace src="I" from="c" to="e"/></array>)",
     {{{"I", "c"}}, {{"I", "d"}}, {{"I", "e"}}},
     kThreeArrays},
    {"CaseOfFromRules",
     R"(<array><replace src="I" from="C" to="e"/></array>)",
     {{{"I", "C"}}, {{"I", "D"}}, {{"I", "E"}}},
     kThreeArrays},
    {"ToBelowFromGivesNothing", R"(<array><replace src="I" from="3" to="1"/></array>)", {}, {}},
    {"BoundsAreTruncatedExpressions",
     R"(<array><replace src="I" from="N-1.5" to="N+1.9"/></array>)",
     {{{"I", "0"}}, {{"I", "1"}}, {{"I", "2"}}, {{"I", "3"}}},
     {"array", "array", "array", "array"}},
    {"MissingBoundsCountAsZero", R"(<array><replace src="I"/></array>)", {{{"I", "0"}}}, {"array"}},
    {"WithoutSourceStillDuplicates", R"(<array><replace from="0" to="1"/></array>)", {{}, {}}, {"array", "array"}},
    {"SecondSourceInLetters",
     R"(<array><replace src="I" from="0" to="2" src2="J" from2="x"/></array>)",
     {{{"I", "0"}, {"J", "x"}}, {{"I", "1"}, {"J", "y"}}, {{"I", "2"}, {"J", "z"}}},
     kThreeArrays},
    {"SecondSourceInNumbers",
     R"(<array><replace src="I" from="1" to="2" src2="J" from2="10" src3="K"/></array>)",
     {{{"I", "1"}, {"J", "10"}, {"K", "0"}}, {{"I", "2"}, {"J", "11"}, {"K", "1"}}},
     {"array", "array"}},
    {"EachItemIsADuplicateCarryingTheEarlierOnes",
     R"(<array><replace src="I" from="1" to="1"><item src="A" dest="a_I"/><item src="B" dest="A+b"/></replace></array>)",
     {{{"I", "1"}, {"A", "a_1"}}, {{"I", "1"}, {"A", "a_1"}, {"B", "a_1+b"}}},
     {"array", "array"}},
    {"NumberedItemPairs",
     R"(<array><replace src="I" from="4" to="4"><item src="A" dest="x" src2="B" dest2="A-I"/></replace></array>)",
     {{{"I", "4"}, {"A", "x"}, {"B", "x-4"}}},
     {"array"}},
    {"EachReplaceAddsItsDuplicates",
     R"(<array><replace src="I" from="1" to="2"/><replace src="J" from="a" to="a"/></array>)",
     {{{"I", "1"}}, {{"I", "2"}}, {{"J", "a"}}},
     kThreeArrays},
    {"NoReplaceBuildsOnce", R"(<array><components/></array>)", {{}}, {"array"}},
    {"GroupsAreFurtherTemplatesAfterTheArrayItself",
     R"(<array><group><replace src="I" from="1" to="2"/></group><group/></array>)",
     {{}, {{"I", "1"}}, {{"I", "2"}}, {}},
     {"array", "group", "group", "group"}},
};

// The row name becomes part of the test name, where googletest accepts only letters, digits and
// underscores and requires each name to be unique.
INSTANTIATE_TEST_SUITE_P(Replace, AliasTable, ::testing::ValuesIn(kExpansionCases),
                         [](const auto& info) { return std::string(info.param.mName); });
} // namespace

TEST_P(AliasTable, ExpandsIntoTheseDuplicates)
{
    const ParsedXml xml(GetParam().mXml);
    const std::vector<AliasedNode> duplicates = ReplaceNodeGetListOfAliasMap(xml.Root(), ContextWithN());
    std::vector<AliasMap> aliases;
    std::vector<std::string> nodes;
    for (const AliasedNode& duplicate : duplicates)
    {
        // The maps and the element names are collected apart, so a failure shows whether the
        // aliases or the chosen node went wrong. mNode is a pointer, read here while the parsed
        // document is still in scope.
        aliases.push_back(duplicate.mAliases);
        nodes.push_back(Ground::NameOf(*duplicate.mNode));
    }
    EXPECT_EQ(GetParam().mAliases, aliases);
    EXPECT_EQ(GetParam().mNodes, nodes);
}

TEST(AliasTableErrors, MalformedArraysNameTheirFault)
{
    struct Case
    {
        const char* mXml;
        const char* mMessage;
    };
    // In the first row J starts at y and takes three steps: y, z, and then a letter that does not
    // exist. The second row mixes a group with another child. The others leave out one half of a
    // src and dest pair, and the message names the missing attribute with its number.
    for (const Case& row : {
             Case{R"(<array><replace src="I" from="0" to="2" src2="J" from2="y"/></array>)",
                  "Can't use letters in array node because it would go after Z."},
             Case{R"(<knob><group/><components/></knob>)",
                  "Group failed in knob: as soon as there is a group, we cant have different children - move it to a "
                  "group wihtout replace"},
             Case{R"(<array><replace src="I" from="0" to="0"><item src="A"/></replace></array>)",
                  "Attribute (dest) required not defined"},
             Case{R"(<array><replace src="I" from="0" to="0"><item dest="A"/></replace></array>)",
                  "Attribute (src) required not defined"},
             Case{R"(<array><replace src="I" from="0" to="0"><item src="A" dest="a" src2="B"/></replace></array>)",
                  "Attribute (dest2) required not defined"},
         })
    {
        const ParsedXml xml(row.mXml);
        EXPECT_EQ(row.mMessage, ThrownMessage([&] { ReplaceNodeGetListOfAliasMap(xml.Root(), ContextWithN()); }))
            << row.mXml;
    }
    // A bad bound is the expression's own error.
    const ParsedXml xml(R"(<array><replace src="I" from="UNKNOWN" to="2"/></array>)");
    EXPECT_THROW(ReplaceNodeGetListOfAliasMap(xml.Root(), ContextWithN()), std::exception);
}

TEST(AliasTableLog, EveryDuplicateAndTheCountAreLogged)
{
    TempFolder folder;
    Quindel::Testing::SetLogThresholds(folder, "gui debug\n");
    LogCapture log;
    const ParsedXml xml(
        R"(<array><replace src="I" from="1" to="2"/><replace src="J" from="0" to="0"><item src="A" dest="x"/></replace></array>)");
    ReplaceNodeGetListOfAliasMap(xml.Root(), ContextWithN());
    // The replace for J contains an item, so its line reports the item's pair A and x and not J
    // itself. Two duplicates from the first replace and one from the second make the final count
    // of 3.
    EXPECT_EQ((std::vector<std::string>{
                  "[XML] Array - Duplicate node - No item - Add one duplicate. Src = I Dest = 1",
                  "[XML] Array - Duplicate node - No item - Add one duplicate. Src = I Dest = 2",
                  "[XML] Array - Duplicate node - Item - Add one duplicate. Src = A Dest = x",
                  "[XML] Array - Duplicate node 3 times.",
              }),
              LoggedMessages(log, "gui", "notice"));
}

TEST(ArrayIndex, FormatsByMode)
{
    // Letters count from zero, so index 3 is the fourth letter.
    EXPECT_EQ("d", FormatArrayIndex(3, kArrayIndexLowerCase));
    EXPECT_EQ("D", FormatArrayIndex(3, kArrayIndexUpperCase));
    EXPECT_EQ("3", FormatArrayIndex(3, kArrayIndexNumber));
    // Mode 7 formats as a plain decimal too, and the sign is kept.
    EXPECT_EQ("-12", FormatArrayIndex(-12, 7));
}

TEST(ReplaceConstantsOfAliases, RebindsDeclaredTextConstantsOnly)
{
    Ground::TextConstantMap constants{{"I", "0"}, {"LABEL", "osc"}, {"NAME", "x"}};
    ReplaceConstants({{"I", "2"}, {"NAME", "LABEL_I"}}, constants);
    // Name order: I is bound before NAME's value is read with the constants.
    EXPECT_EQ((Ground::TextConstantMap{{"I", "2"}, {"LABEL", "osc"}, {"NAME", "osc_2"}}), constants);

    // An alias never creates a text constant: J is not in the map, so it throws.
    EXPECT_EQ("Constants J has not be defined in constants", ThrownMessage(
                                                                 [&] {
                                                                     ReplaceConstants({{"J", "1"}}, constants);
                                                                 }));
}

TEST(NumericAliases, OnlyWholeDecimalNumbersBecomeNumericConstants)
{
    std::map<std::string, double> numbers{{"N", 7.0}};
    // The whole text has to be one finite decimal number. 12abc has letters left over, 0x10 is
    // hexadecimal and 1e999 does not fit a double, so these are passed over without an error. N
    // shows that an existing constant is overwritten, from 7 to 12.
    SetNumericAliases({{"N", "12"}, {"F", "-1.5e1"}, {"T", "12abc"}, {"E", ""}, {"H", "0x10"}, {"B", "1e999"}},
                      numbers);
    EXPECT_EQ((std::map<std::string, double>{{"F", -15.0}, {"N", 12.0}}), numbers);
}

TEST(ArrayBuild, EachDuplicateBuildsItsSectionWithItsAliases)
{
    UIBuildContext context;
    context.mTextConstants["I"] = "0";
    const ParsedXml xml(R"(<array title="row"><replace src="I" from="1" to="3"/><components/></array>)");
    std::vector<std::string> seen;
    // The true asks for numeric constants as well as text ones. Both are set before the callback
    // runs, so the builder sees the values of its own duplicate.
    BuildArrayDuplicates(xml.Root(), context, "components", true, "Build Array row",
                         [&](const Ground::XmlNode& section)
                         {
                             // Reading with at makes an alias that was not set throw here and not
                             // pass as a default value.
                             seen.push_back(Ground::NameOf(section) + " " + context.mTextConstants.at("I") + " " +
                                            std::to_string(context.mNumericConstants.at("I")));
                         });
    EXPECT_EQ((std::vector<std::string>{"components 1 1.000000", "components 2 2.000000", "components 3 3.000000"}),
              seen);
    // The last duplicate's values stay.
    EXPECT_EQ("3", context.mTextConstants.at("I"));
}

TEST(ArrayBuild, ActionsKeepNumericConstantsAndASectionIsRequired)
{
    UIBuildContext context;
    context.mTextConstants["I"] = "0";
    const ParsedXml actions(R"(<array><replace src="I" from="5" to="5"/><actions/></array>)");
    int built = 0;
    BuildArrayDuplicates(actions.Root(), context, "actions", false, "actions",
                         [&](const Ground::XmlNode&) { ++built; });
    EXPECT_EQ(1, built);
    EXPECT_EQ(0u, context.mNumericConstants.count("I"));
    EXPECT_EQ("5", context.mTextConstants.at("I"));

    const ParsedXml missing(R"(<array><replace src="I" from="5" to="5"/></array>)");
    EXPECT_EQ("Node (components) required not defined ", ThrownMessage(
                                                             [&] {
                                                                 BuildArrayDuplicates(missing.Root(), context,
                                                                                      "components", true, "x",
                                                                                      [](const Ground::XmlNode&) {});
                                                             }));
    // Here the section exists but Q was never declared, so rebinding the constants is what throws.
    const ParsedXml undeclared(R"(<array><replace src="Q" from="5" to="5"/><components/></array>)");
    EXPECT_EQ("Constants Q has not be defined in constants",
              ThrownMessage(
                  [&] {
                      BuildArrayDuplicates(undeclared.Root(), context, "components", true, "x",
                                           [](const Ground::XmlNode&) {});
                  }));
}
