/*
 * Checks constants and arrays through whole builds: where replaced names end up, how large a
 * replaced text may grow, and which mistakes fail the build. The growth tests use chains in which
 * each constant names another four times, so the length roughly quadruples per step and passes the
 * bound of 65536 bytes at a known step. Refused texts are logged while the build goes on. The last
 * test calls the parameter reader directly with the builder's context.
 */
#include "BuilderTestSupport.h"
#include "XmlTestSupport.h"

#include "DeclarativeUI/Parameters/ParametersAttributes.h"

#include <algorithm>

using namespace Quindel::JuceQuindelLib::DeclarativeUI;
using namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing;

namespace
{
using ConstantsAndArraysInABuild = BuilderTest;

const std::string kRowConstants =
    R"(<constants><string name="I" value="0"/><double name="STEP" value="20"/></constants>)";

// Gives one letter per index, so the names run from CHA at 0 to CHZ at 25.
std::string ChainName(int index)
{
    return "CH" + std::string(1, static_cast<char>('A' + index));
}

// Text constants CHA, CHB, ... each naming the next four times; the last is "x".
std::string ChainConstants(int count)
{
    std::string section = "<constants>";
    for (int index = 0; index < count; ++index)
    {
        // With count 2, CHA is "CHB-CHB-CHB-CHB" and CHB is "x-x-x-x".
        const std::string next = index + 1 < count ? ChainName(index + 1) : "x";
        section +=
            "<string name=\"" + ChainName(index) + "\" value=\"" + next + "-" + next + "-" + next + "-" + next + "\"/>";
    }
    return section + "</constants>";
}

// What a name of the chain stands for, levels steps above "x".
std::string Fourfold(int levels)
{
    std::string text = "x";
    // Each pass makes four copies and three dashes: 1 byte becomes 7, then 31, then 127.
    for (int level = 0; level < levels; ++level)
        text = text + "-" + text + "-" + text + "-" + text;
    return text;
}
} // namespace

TEST_F(ConstantsAndArraysInABuild, ChainedConstantsPastTheBoundLeaveTheTextEmptyAndTheRestBuilds)
{
    // With 5 both texts fit, with 10 only CHE does (6 levels, 8191 bytes), and with 20 neither
    // does.
    for (const int count : {5, 10, 20})
    {
        // A fresh builder for each chain: a build's constants stay declared.
        mLog->Clear();
        mBuilder = std::make_unique<TestBuilder>(mMidi, mRoot);
        const std::string chained = "chained" + std::to_string(count);
        const std::string after = "after" + std::to_string(count);
        ASSERT_TRUE(
            Build(Description("<label title=\"" + chained + "\" text=\"CHA\" x=\"0\" y=\"0\" w=\"9\" h=\"9\"/>" +
                                  "<label title=\"" + after + "\" text=\"CHE\" x=\"0\" y=\"20\" w=\"9\" h=\"9\"/>",
                              ChainConstants(count))))
            << count;
        // CHA stands count levels above "x", CHE count - 4.
        std::vector<std::string> refusals;
        for (const std::string& title : {chained, after})
        {
            // Seven levels take 32767 bytes and fit; eight would take 131071 and pass the bound.
            const int levels = title == chained ? count : count - 4;
            // 2 * 4^levels - 1 bytes.
            const bool within = levels < 8;
            // A refused text does not cost the component itself: it is still built, with an empty
            // text.
            ASSERT_NE(mBuilder->GetComponent(title), nullptr) << title;
            EXPECT_EQ(mBuilder->GetComponent(title)->GetText(), within ? Fourfold(levels) : "") << title;
            if (!within)
                refusals.push_back("Attribute text in node " + title +
                                   " refused: its text constants make it longer than 65536 bytes; read as \"\"");
        }
        // The first build also misses the look's font.
        std::vector<std::string> errors = Messages("description", "error");
        errors.erase(std::remove_if(errors.begin(), errors.end(),
                                    [](const std::string& line)
                                    { return line.find(" refused: ") == std::string::npos; }),
                     errors.end());
        // Comparing whole lists also pins the order of the refusals and that none is logged for a
        // text that fits.
        EXPECT_EQ(errors, refusals) << count;
    }
}

// Here the growth comes from the array's own replace pairs. The refused destination is kept
// unexpanded, and the build still succeeds.
TEST_F(ConstantsAndArraysInABuild, AnItemsDestinationPastTheBoundStandsAsWritten)
{
    // Each pair names the one before it four times: CHI would be 131071 bytes.
    std::string pairs = R"(src="CHA" dest="x")";
    // Writes src2 to src10. CHA is "x", so CHD stands three levels above it and CHH seven, while
    // CHI, set by dest9, would be the eighth.
    for (int index = 1; index < 10; ++index)
    {
        const std::string number = std::to_string(index + 1);
        const std::string before = ChainName(index - 1);
        pairs += " src" + number + "=\"" + ChainName(index) + "\" dest" + number + "=\"" + before + "-" + before + "-" +
                 before + "-" + before + "\"";
    }
    // An alias must be a declared text constant, so the ten names are declared first. Their value
    // "0" is replaced by the array.
    std::string constants = "<constants>";
    for (int index = 0; index < 10; ++index)
        constants += "<string name=\"" + ChainName(index) + "\" value=\"0\"/>";
    constants += "</constants>";
    ASSERT_TRUE(Build(Description(R"(<array title="grow"><replace><item )" + pairs +
                                      R"(/></replace><components>)"
                                      R"(<label title="lab" text="CHD" x="0" y="0" w="10" h="10"/>)"
                                      R"(</components></array><label title="after" x="0" y="20" w="10" h="10"/>)",
                                  constants)));
    EXPECT_EQ(mBuilder->GetComponent("lab")->GetText(), Fourfold(3));
    EXPECT_NE(mBuilder->GetComponent("after"), nullptr);
    const std::vector<std::string> errors = Messages("description", "error");
    EXPECT_EQ(std::count(errors.begin(), errors.end(),
                         "Attribute dest9 in node item of array grow refused: its text constants make it longer "
                         "than 65536 bytes; read as \"CHH-CHH-CHH-CHH\""),
              1)
        << ::testing::PrintToString(errors);
    // Re-bound with the constants as they stand, CHI would pass the bound again.
    EXPECT_EQ(std::count(errors.begin(), errors.end(),
                         "Alias CHI refused: the text constants make it longer than 65536 bytes; bound to "
                         "\"CHH-CHH-CHH-CHH\" as written"),
              1);
    // CHI keeps the names as written, while CHH, one level below, is fully expanded.
    EXPECT_EQ(mBuilder->GetContext().mTextConstants.at("CHI"), "CHH-CHH-CHH-CHH");
    EXPECT_EQ(mBuilder->GetContext().mTextConstants.at("CHH"), Fourfold(7));
}

// The alias works as text in the title and as a number in the expression. For index 2 the label is
// lab_2 at x = 2 * 20 = 40.
TEST_F(ConstantsAndArraysInABuild, AnArrayBuildsItsTemplateOncePerIndex)
{
    ASSERT_TRUE(Build(Description(R"(<array title="row"><replace src="I" from="1" to="3"/><components>)"
                                  R"(<label title="lab_I" x="I * STEP" y="5" w="10" h="10"/>)"
                                  R"(</components></array>)",
                                  kRowConstants)));
    for (int index = 1; index <= 3; ++index)
    {
        const SmartComponent* label = mBuilder->GetComponent("lab_" + std::to_string(index));
        ASSERT_NE(label, nullptr) << index;
        EXPECT_EQ(label->getBounds(), juce::Rectangle<int>(20 * index, 5, 10, 10)) << index;
    }
    // The template is not built under its unreplaced title.
    EXPECT_EQ(mBuilder->GetComponent("lab_I"), nullptr);
    // The last duplicate's bindings stay.
    EXPECT_EQ(mBuilder->GetContext().mTextConstants.at("I"), "3");
    EXPECT_EQ(mBuilder->GetContext().mNumericConstants.at("I"), 3.0);
}

// J is not among the declared constants, so the build fails even though the array's template is
// empty.
TEST_F(ConstantsAndArraysInABuild, AnAliasMustBeADeclaredTextConstant)
{
    EXPECT_FALSE(
        Build(Description(R"(<array><replace src="J" from="1" to="2"/><components/></array>)", kRowConstants)));
    EXPECT_EQ(ErrorMessage(), "Constants J has not be defined in constants");
}

TEST_F(ConstantsAndArraysInABuild, DeclaredConstantsPlaceComponents)
{
    ASSERT_TRUE(Build(Description(R"(<label title="wide" x="STEP" y="0" w="STEP * 2" h="10"/>)", kRowConstants)));
    EXPECT_EQ(mBuilder->GetComponent("wide")->getBounds(), juce::Rectangle<int>(20, 0, 40, 10));
}

// PX is refused although the section declares nothing else, so the name clashes with what the map
// already holds.
TEST_F(ConstantsAndArraysInABuild, AMalformedConstantFailsTheBuild)
{
    EXPECT_FALSE(Build(Description("", R"(<constants><double name="PX" value="1"/></constants>)")));
    EXPECT_EQ(ErrorMessage(), "Constants already existing in map (substring or extrastring) : PX");
}

// The element "int" is not a known kind of constant. Build returns false, but no error is logged
// under the main file's path.
TEST_F(ConstantsAndArraysInABuild, AnUnknownConstantsChildFailsTheBuildWithoutException)
{
    EXPECT_FALSE(Build(Description("", R"(<constants><int name="N" value="1"/></constants>)")));
    EXPECT_TRUE(Errors(mMainPath).empty());
}

// Reading stops at the first character that is not a digit, so "7abc" gives 7, while "abc" has no
// number to read. 4294967296 is 2 to the power 32 and does not fit an int. The two error texts are
// those of the Microsoft standard library's std::stoi.
TEST_F(ConstantsAndArraysInABuild, TheDefaultResolverReadsDecimalIdsOnly)
{
    struct Case
    {
        const char* mParam;
        std::string mOutcome;
    };
    for (const Case& row : {Case{"12", "12"}, Case{"-3", "-3"}, Case{"7abc", "7"}, Case{"abc", "invalid stoi argument"},
                            Case{"4294967296", "stoi argument out of range"}})
    {
        const ParsedXml node(std::string("<knob param=\"") + row.mParam + "\"/>");
        std::string outcome;
        // The number and the exception's text go into the same string, so one comparison serves
        // both kinds of row.
        try
        {
            outcome = std::to_string(GetParametersAttributes(node.Root(), "knob", mBuilder->GetContext()).mParamId);
        }
        catch (const std::exception& error)
        {
            outcome = error.what();
        }
        EXPECT_EQ(outcome, row.mOutcome) << row.mParam;
    }
}
