// Damaged descriptions end with one logged error and a failed build, never
// with a crash, a hang or memory eaten up; a program that builds one and
// leaves everything alive exits cleanly.
#include "BuilderTestSupport.h"

#include "LookAndFeel/ALookAndFeel.h"
#include "LookAndFeel/Images/QuindelImageManager.h"

#include <climits>
#include <cstdlib>
#include <filesystem>

namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
{
namespace
{
const std::string kIndexConstant = R"(<constants><string name="I" value="0"/><string name="J" value="0"/></constants>)";

// The replace attributes are passed on as written, so a case can give any range or leave the
// source out. Components may stay empty: the limits on ranges and copies are expected to act even
// when there is nothing to copy.
std::string Array(const std::string& title, const std::string& replace, const std::string& components = "")
{
    return "<array title=\"" + title + "\"><replace " + replace + "/><components>" + components +
           "</components></array>";
}

// Opens every level first and then closes them all, giving titles n0 to n(depth-1). Being a loop,
// it can write 100000 levels without using up the stack itself.
std::string Nested(int depth)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "<smartcomponent title=\"n" + std::to_string(i) + "\" x=\"0\" y=\"0\" w=\"1\" h=\"1\">";
    for (int i = 0; i < depth; ++i)
        text += "</smartcomponent>";
    return text;
}

// One damaged description and the error it must end with. Most cases need only a body; mSections
// is for damage that sits outside the components, such as a resolution.
struct DamagedCase
{
    // Becomes the last part of the test's name, so it has to be unique in the list and made of
    // letters and digits only.
    const char* mName;
    std::string mBody;
    // The start of the one error line's text.
    std::string mError;
    // Sections besides the components.
    std::string mSections;
};

class DamagedDescriptionTest : public BuilderTest, public ::testing::WithParamInterface<DamagedCase>
{
};

TEST_P(DamagedDescriptionTest, FailsTheBuildWithOneLine)
{
    // Written for every case, though only AFileIncludingItself refers to it. The file includes
    // itself again, so nothing but the builder's bound on nested components ends the chain.
    Write("self.xml",
          R"(<rootnode><components><xmlfile_component title="again" filename="self.xml"/></components></rootnode>)");
    EXPECT_FALSE(Build(Description(GetParam().mBody, kIndexConstant + GetParam().mSections)));
    const std::string error = ErrorMessage();
    // Only the beginning is compared, so a case may leave out the tail of a long message. An error
    // shorter than expected is not cut and simply fails to match; the whole text is printed on
    // failure.
    EXPECT_EQ(error.substr(0, GetParam().mError.size()), GetParam().mError) << error;
}

// The title is fixed to "a", which is the component or node that the expected messages name.
std::string LabelWith(const std::string& attributes)
{
    return "<label title=\"a\" " + attributes + "/>";
}

// Some limits show only in combination. With from 0 to 10, a second source starting at 2147483640
// would reach 2147483650, above the largest int 2147483647. The outer array's 400 copies and the
// inner's 300 are each allowed, but together they make 120000 elements, above 100000. In
// expressions 0/0 gives a value that is not a number and 1/0 an infinite one; the first compares
// false with everything, so a plain "less than zero" test would let it through.
INSTANTIATE_TEST_SUITE_P(
    Descriptions, DamagedDescriptionTest,
    ::testing::Values(
        DamagedCase{"RangeEndBeyondTheInts", Array("row", R"(src="I" from="0" to="3000000000")"),
                    "Value of to out of the int range in array row: 3000000000"},
        DamagedCase{"RangeStartBelowTheInts", Array("row", R"(src="I" from="-3000000000" to="0")"),
                    "Value of from out of the int range in array row: -3000000000"},
        DamagedCase{"RangeStartNotANumber", Array("row", R"(src="I" from="0/0" to="1")"),
                    "Value of from out of the int range in array row: 0/0"},
        DamagedCase{"SecondSourceRunningBeyondTheInts",
                    Array("row", R"(src="I" from="0" to="10" src2="J" from2="2147483640")"),
                    "Value of from2 out of the int range in array row: 2147483640"},
        DamagedCase{"AHundredMillionCopies", Array("row", R"(src="I" from="1" to="100000000")"),
                    "Array row expands to more than 100000 elements"},
        DamagedCase{"ArraysInArraysTogether",
                    Array("outer", R"(from="1" to="400")", Array("inner", R"(from="1" to="300")")),
                    "Array inner expands to more than 100000 elements"},
        DamagedCase{"AHundredThousandLevels", Nested(100000), "elements nested deeper than 256 levels"},
        DamagedCase{"AFileIncludingItself", R"(<xmlfile_component title="inc" filename="self.xml"/>)",
                    "components nested deeper than 256 levels"},
        DamagedCase{"WidthNotANumber", LabelWith(R"(x="0" y="0" w="0/0" h="10")"),
                    "Width is negative or null for component a"},
        DamagedCase{"HeightInfinite", LabelWith(R"(x="0" y="0" w="10" h="1/0")"),
                    "Height is negative or null for component a"},
        DamagedCase{"XNotANumber", LabelWith(R"(x="0/0" y="0" w="10" h="10")"),
                    "Position X is negative for component a"},
        DamagedCase{"XNotANumberUnchecked", LabelWith(R"(x="0/0" y="0" w="10" h="10" check-bounds="0")"),
                    "Position X is negative for component a"},
        DamagedCase{"YInfiniteUnchecked", LabelWith(R"(x="0" y="-1/0" w="10" h="10" check-bounds="0")"),
                    "Position Y is negative for component a"},
        DamagedCase{"OffsetNotANumberUnchecked",
                    LabelWith(R"(x="0" y="0" w="10" h="10")") +
                        R"(<label title="b" offset-x="0/0" w="10" h="10" check-bounds="0"/>)",
                    "Position X is negative for component b"},
        // No exponents in expressions: a huge number is written as a product.
        DamagedCase{"ExponentNotation", LabelWith(R"(x="0" y="0" w="1e300" h="10")"),
                    "Unknown character in expression 1e300 for attribute w in node a"},
        DamagedCase{"HugeWidth", LabelWith(R"(x="0" y="0" w="10000000000*10000000000" h="10")"),
                    "Horizontal Bounds Failure: a (x:0.000000,w:100000000000000000000.000000) Parent : root (w:200)"},
        // A lead byte with nothing after it: JUCE's name lookup read past it.
        DamagedCase{"ColourNotUtf8", LabelWith("x=\"0\" y=\"0\" w=\"10\" h=\"10\" bg-color=\"\xF4\""),
                    "Text of attribute bg-color in node label \"a\" is not well-formed UTF-8"},
        DamagedCase{"ResolutionWidthNotANumber", LabelWith(R"(x="0" y="0" w="10" h="10")"),
                    "Value nan not finite for attribute w in node r",
                    R"(<resolutions><r name="a" w="0/0" h="10"/></resolutions>)"},
        DamagedCase{"TextAreaInfinite", LabelWith(R"(x="0" y="0" w="10" h="10" text="t" text-x="1/0")"),
                    "Value inf not finite for attribute text-x in node a"},
        DamagedCase{"LineEndNotANumber",
                    R"(<smartcomponent title="a" x="0" y="0" w="10" h="10"><graphics>)"
                    R"(<line title="l" x1="0/0" x2="10" y1="0" y2="10"/></graphics></smartcomponent>)",
                    "Value nan not finite for attribute x1 in node l"}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) { return info.param.mName; });

using DamagedDescriptionBuildTest = BuilderTest;

TEST_F(DamagedDescriptionBuildTest, ARangeMayEndAtTheLargestInt)
{
    ASSERT_TRUE(Build(Description(Array("row", R"(src="I" from="2147483646" to="2147483647")",
                                        R"(<label title="lab_I" x="0" y="0" w="10" h="10"/>)"),
                                  kIndexConstant)))
        << ErrorMessage();
    EXPECT_NE(mBuilder->GetComponent("lab_2147483646"), nullptr);
    EXPECT_NE(mBuilder->GetComponent("lab_2147483647"), nullptr);
    EXPECT_EQ(mBuilder->GetContext().mTextConstants.at("I"), "2147483647");
}

TEST_F(DamagedDescriptionBuildTest, UncheckedHugeBoundsSaturate)
{
    // With check-bounds off nothing refuses these sizes, so they have to be brought into int
    // range: x is -1e20 and becomes INT_MIN, the width 1e20 and the height 3000000000 both become
    // INT_MAX. Converting such doubles to int directly would be undefined behaviour.
    ASSERT_TRUE(Build(Description(LabelWith(
        R"(x="0-10000000000*10000000000" y="0" w="10000000000*10000000000" h="3000000000" check-bounds="0")"))))
        << ErrorMessage();
    EXPECT_EQ(mBuilder->GetComponent("a")->getBounds(), juce::Rectangle<int>(INT_MIN, 0, INT_MAX, INT_MAX));
}

TEST_F(DamagedDescriptionBuildTest, NestingUpToTheBoundBuilds)
{
    // The root element and "components" take two levels of the 256.
    ASSERT_TRUE(Build(Description(Nested(254)))) << ErrorMessage();
    // Titles count from 0, so n253 is the innermost of the 254 levels.
    EXPECT_NE(mBuilder->GetComponent("n253"), nullptr);
}

class SingletonsAtExitTest : public BuilderTest
{
protected:
    // Builds with the real builder, then leaves the look and feel, the
    // colours, the fonts and the image cache to the exit handlers.
    [[noreturn]] void BuildAndExitWithTheSingletonsAlive()
    {
        // Both singletons are created up front, so they surely exist when the exit handlers run,
        // whatever the build itself touches.
        CSingleton<ALookAndFeel>::GetInstance();
        CSingleton<QuindelImageManager>::GetInstance();
        const bool built = Build(Description(R"(<label title="a" x="0" y="0" w="10" h="10" text="hello"/>)"));
        // std::exit does not destroy the fixture, so the builder, the component tree and the
        // temporary folder are cleared by hand. What remains alive for the exit handlers is then
        // the singletons, and no folder is left on disk.
        mBuilder.reset();
        mRoot.ClearSmartChildren();
        std::filesystem::remove_all(mTemp.Path());
        // A failed build exits with 1, so the test cannot pass by exiting before anything was
        // built.
        std::exit(built ? 0 : 1);
    }
};

TEST_F(SingletonsAtExitTest, AProgramLeavingThemAliveExitsCleanly)
{
    // In this style the child process starts the test program afresh and runs only this test,
    // instead of going on from a fork of the current process with its threads and singletons.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(BuildAndExitWithTheSingletonsAlive(), ::testing::ExitedWithCode(0), "");
}
} // namespace
} // namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
