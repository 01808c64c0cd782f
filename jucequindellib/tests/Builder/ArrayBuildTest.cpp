#include "BuilderTestSupport.h"
#include "XmlTestSupport.h"

#include "DeclarativeUI/Parameters/ParametersAttributes.h"

using namespace Quindel::JuceQuindelLib::DeclarativeUI;
using namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing;

namespace
{
using ConstantsAndArraysInABuild = BuilderTest;

const std::string kRowConstants =
    R"(<constants><string name="I" value="0"/><double name="STEP" value="20"/></constants>)";
} // namespace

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
    EXPECT_EQ(mBuilder->GetComponent("lab_I"), nullptr);
    // The last duplicate's bindings stay.
    EXPECT_EQ(mBuilder->GetContext().mTextConstants.at("I"), "3");
    EXPECT_EQ(mBuilder->GetContext().mNumericConstants.at("I"), 3.0);
}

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

TEST_F(ConstantsAndArraysInABuild, AMalformedConstantFailsTheBuild)
{
    EXPECT_FALSE(Build(Description("", R"(<constants><double name="PX" value="1"/></constants>)")));
    EXPECT_EQ(ErrorMessage(), "Constants already existing in map (substring or extrastring) : PX");
}

TEST_F(ConstantsAndArraysInABuild, AnUnknownConstantsChildFailsTheBuildWithoutException)
{
    EXPECT_FALSE(Build(Description("", R"(<constants><int name="N" value="1"/></constants>)")));
    EXPECT_TRUE(Errors(mMainPath).empty());
}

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
