// The discrete parameter converter built from descriptions over the
// recording parameter model; what it emits reaches a journal component
// through "connect" elements.
#include "ActionsTestSupport.h"

#include "actions/DiscreteParamConverter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using Strings = std::vector<std::string>;

// Every signal of the converter "conv" joined to the journal "j".
const std::string kConnectAll = R"(<connect title="c1" src="conv" signal="StringChanged" dest="j" slot="Record4"/>)"
                                R"(<connect title="c2" src="conv" signal="ColorChanged" dest="j" slot="Record4"/>)"
                                R"(<connect title="c3" src="conv" signal="IntChanged" dest="j" slot="Record1"/>)"
                                R"(<connect title="c4" src="conv" signal="StringIntChanged" dest="j" slot="Record6"/>)";

std::string Children(const std::string& attribute, const Strings& values)
{
    // The order of the values is the order of the steps: the first child belongs to step 0.
    std::string children;
    for (const std::string& value : values)
        children += "<child " + attribute + "=\"" + value + "\"/>";
    return children;
}

class DiscreteParamConverterTest : public ActionsBuildTest
{
protected:
    // The converter "conv" of parameter 1 with the type and children, then
    // the connections; the journal holds what came after the build.
    bool BuildConverter(const std::string& type, const std::string& children, const std::string& sections = "")
    {
        // The connections follow the converter in the description, so they do not exist yet when
        // it is created. The journal is not emptied here and keeps what the build emitted.
        // StringChanged and ColorChanged both end in Record4, so the journal alone does not tell
        // them apart.
        const bool built = Build(EmitterAndJournals({"j"}),
                                 R"(<discrete_param_converter title="conv" param="1" type=")" + type + "\">" +
                                     children + "</discrete_param_converter>" + kConnectAll,
                                 sections);
        return built;
    }
    // The journal after one notified write of parameter 1, emptied.
    Strings After(float value)
    {
        // Emptied first, so the returned copy holds only what this write caused; it is empty when
        // the converter emits nothing.
        mJournal.clear();
        mModel.WriteFromOutside(1, value);
        return mJournal;
    }
};

TEST_F(DiscreteParamConverterTest, TheStepIsTheTruncatedFloatProductKeptInsideTheTable)
{
    mModel.DeclareSteps(1, {"a", "b", "c"});
    ASSERT_TRUE(BuildConverter("string", Children("string", {"Off", "Mid", "On"}))) << ErrorMessage();
    struct Case
    {
        float mValue;
        Strings mEmitted;
    };
    // The value is multiplied by the three steps and truncated toward zero: 0.3 gives 0.9 and step
    // 0, 0.34 gives 1.02 and step 1, 0.99 gives 2.97 and step 2. 1.0 gives 3 and is held at the
    // last entry, as are 1.7 and 1e30. -0.3 gives -0.9, which truncates to 0 and still emits; just
    // below -1/3 the product passes -1 and nothing is emitted, nor is anything for NaN.
    const std::vector<Case> cases = {
        {0.0f, {"j Record4(Off)"}},
        {0.5f, {"j Record4(Mid)"}},
        {1.0f, {"j Record4(On)"}},
        {0.3f, {"j Record4(Off)"}},
        {0.34f, {"j Record4(Mid)"}},
        {0.99f, {"j Record4(On)"}},
        {1.7f, {"j Record4(On)"}},
        {1e30f, {"j Record4(On)"}},
        {-0.3f, {"j Record4(Off)"}},
        {-1.0f / 3.0f - 1e-6f, {}},
        {-0.5f, {}},
        {std::nanf(""), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(After(c.mValue), c.mEmitted) << c.mValue;
}

TEST_F(DiscreteParamConverterTest, TheFirstEmissionComesAtTheEndOfTheBuildAndTheSameStepEmitsAgain)
{
    mModel.DeclareSteps(1, {"a", "b", "c"}, 0.5f);
    ASSERT_TRUE(BuildConverter("string", Children("string", {"Off", "Mid", "On"}))) << ErrorMessage();
    EXPECT_EQ(mJournal, Strings{"j Record4(Mid)"}) << "the connections come after the converter";
    EXPECT_EQ(After(0.5f), Strings{"j Record4(Mid)"});
    // 0.6 times 3 is 1.8, which is step 1 just as 1.5 is for 0.5. The step has not changed, and it
    // is emitted all the same.
    EXPECT_EQ(After(0.6f), Strings{"j Record4(Mid)"});
}

TEST_F(DiscreteParamConverterTest, IntegersComeFromTheChildrenOrFromTheSteps)
{
    struct Case
    {
        std::string mChildren;
        Strings mEmitted;
    };
    // Without children the step number itself is emitted. With them the text is read as stoi does:
    // leading space and sign are accepted and reading stops at the first character that is no
    // digit, so "7px" is 7.
    const std::vector<Case> cases = {
        {"", {"j Record1(0)", "j Record1(1)", "j Record1(2)", "j Record1(3)"}},
        {Children("int", {"10", " -2", "7px", "+5"}),
         {"j Record1(10)", "j Record1(-2)", "j Record1(7)", "j Record1(5)"}},
    };
    for (const Case& c : cases)
    {
        FreshBuilder();
        mModel.DeclareSteps(1, Strings(4, "s"));
        ASSERT_TRUE(BuildConverter("int", c.mChildren)) << c.mChildren << ": " << ErrorMessage();
        Strings emitted;
        for (int step = 0; step < 4; ++step)
            emitted.push_back(After(static_cast<float>(step) / 3.0f).at(0));
        EXPECT_EQ(emitted, c.mEmitted) << c.mChildren;
    }
}

TEST_F(DiscreteParamConverterTest, ColoursHaveTheirConstantsReplacedAndAreEmittedAsWritten)
{
    mModel.DeclareSteps(1, {"a", "b"});
    ASSERT_TRUE(BuildConverter("color", Children("color", {"ACCENT", "ff00Aa7f"}),
                               R"(<constants><string name="ACCENT" value="0x80FF0000"/></constants>)"))
        << ErrorMessage();
    // The constant's name is replaced by its value, and the text goes out unchanged: the 0x prefix
    // and the mixed case both survive.
    EXPECT_EQ(After(0.0f), Strings{"j Record4(0x80FF0000)"});
    EXPECT_EQ(After(1.0f), Strings{"j Record4(ff00Aa7f)"});
}

TEST_F(DiscreteParamConverterTest, StringIntEmitsOnlyItsOwnSignalWithBothFields)
{
    mModel.DeclareSteps(1, {"a", "b"});
    ASSERT_TRUE(BuildConverter("string_int", R"(<child string="Saw" int="4"/><child string="Sine" int="-1"/>)"))
        << ErrorMessage();
    // The string and integer signals are joined to the journal too, so a single Record6 line shows
    // that they stayed silent.
    EXPECT_EQ(After(0.0f), Strings{"j Record6(Saw,4)"});
    EXPECT_EQ(After(1.0f), Strings{"j Record6(Sine,-1)"});
}

TEST_F(DiscreteParamConverterTest, TheFourSignalsAreRegisteredInOrderWhateverTheType)
{
    mModel.DeclareSteps(1, {"a"});
    ASSERT_TRUE(BuildConverter("string", Children("string", {"x"}))) << ErrorMessage();
    int type = -1;
    auto& converter = GetAction<DiscreteParamConverter>("conv");
    const Strings names = {"StringIntChanged", "StringChanged", "ColorChanged", "IntChanged"};
    const std::vector<int> types = {DeclarativeUI::kSignalStringInt, DeclarativeUI::kSignalString,
                                    DeclarativeUI::kSignalString, DeclarativeUI::kSignalInt};
    for (std::size_t i = 0; i < names.size(); ++i)
    {
        // GetType hands the type back through its second argument. StringChanged and ColorChanged
        // share the text type and differ only in name.
        ASSERT_TRUE(converter.GetType(names[i], type)) << names[i];
        EXPECT_EQ(type, types[i]) << names[i];
    }
}

TEST_F(DiscreteParamConverterTest, AMalformedConverterFailsTheBuildWithItsMessage)
{
    struct Case
    {
        std::string mType;
        std::string mChildren;
        std::string mError;
    };
    const std::string mismatch =
        "IViewControlled - The parameter param1(attached to None) have 3 discrete values but this "
        "not match to the component nb values (";
    // Parameter 1 has three steps. Type names are case sensitive, so "Color" is unknown. A string
    // converter needs one child per step and fails with none, where an int converter would fall
    // back on the step numbers. 2147483648 is one more than the largest 32-bit int, and 1ffffffff
    // needs 33 bits where a colour has 32.
    const std::vector<Case> cases = {
        {"Color", Children("color", {"ff000000", "ff000000", "ff000000"}),
         "[DISCRETE PARAM CONVERTER] Unknown type Color"},
        {"string", Children("string", {"a", "b"}) + "<item string=\"c\"/>",
         "[DISCRETE PARAM CONVERTER] Unknown node item"},
        {"string", "", mismatch + "0)"},
        {"int", Children("int", {"1", "2", "3", "4"}), mismatch + "4)"},
        {"string", "<child/><child/><child/>", "Attribute (string) required not defined"},
        {"string_int", R"(<child string="a"/>)", "Attribute (int) required not defined"},
        {"color", "<child/>", "Attribute (color) required not defined"},
        {"int", Children("int", {"1", "x", "3"}), "invalid stoi argument"},
        {"int", Children("int", {"1", "2147483648", "3"}), "stoi argument out of range"},
        {"color", Children("color", {"red", "ff000000", "ff000000"}), "invalid stoul argument"},
        {"color", Children("color", {"1ffffffff", "ff000000", "ff000000"}), "stoul argument out of range"},
    };
    for (const Case& c : cases)
    {
        FreshBuilder();
        mModel.DeclareSteps(1, Strings(3, "s"));
        EXPECT_FALSE(BuildConverter(c.mType, c.mChildren)) << c.mError;
        EXPECT_EQ(ErrorMessage(), c.mError);
    }
    // Parameter 2 was not declared with steps, so it does not count as discrete and is refused,
    // even for the int type, which can do without children.
    FreshBuilder();
    EXPECT_FALSE(Build("", R"(<discrete_param_converter title="conv" param="2" type="int"/>)"));
    EXPECT_EQ(ErrorMessage(),
              "IViewControlled - The parameter param2(attached to None) should be discrete but isn't, maybe "
              "you forgot to assign an item list for this parameter.");
    FreshBuilder();
    EXPECT_FALSE(Build("", R"(<discrete_param_converter title="conv" type="int"/>)"));
    EXPECT_EQ(ErrorMessage(), "No parameter passed to component: conv");
    FreshBuilder();
    // With the steps declared, the missing type is what the build fails on.
    mModel.DeclareSteps(1, Strings(3, "s"));
    EXPECT_FALSE(Build("", R"(<discrete_param_converter title="conv" param="1"/>)"));
    EXPECT_EQ(ErrorMessage(), "Attribute (type) required not defined");
    EXPECT_EQ(mWidgets.mEnvironment.mLog.Matching({"(jucequindellib/src/actions/DiscreteParamConverter::Line "}).size(),
              1u);
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
