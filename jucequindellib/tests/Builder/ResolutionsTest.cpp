// The resolution records, their check against the size parameter and the
// resolution switch.
#include "SharedBuilderSupport.h"

#include "ImageFixtures.h"

#include "LookAndFeel/ALookAndFeel.h"
#include "LookAndFeel/Images/QuindelImageManager.h"

namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
{
namespace
{
using ResolutionsTest = SharedBuilderTest;

// Only "medium" has a path that differs from its name, so a test can tell whether the name or the
// path was used. All three sizes keep the 2 : 1 ratio of the 200 x 100 root.
constexpr const char* kThreeSizes = "<resolutions><r name=\"small\" w=\"200\" h=\"100\"/>"
                                    "<r name=\"medium\" path=\"2x\" w=\"300\" h=\"150\"/>"
                                    "<r name=\"large\" w=\"400\" h=\"200\"/></resolutions>";
// Ties the size to parameter 5. Tests that include it declare that parameter's steps before Build,
// because the records are compared with the steps while building.
constexpr const char* kSizeConstant = "<constants><string name=\"__SIZE__\" param=\"5\"/></constants>";

// Flattens each record to name|path|WxH, so that a whole list is compared at once and a mismatch
// prints readably.
std::vector<std::string> Names(const std::vector<ResolutionRecord>& records)
{
    std::vector<std::string> names;
    for (const ResolutionRecord& record : records)
        names.push_back(record.mName + "|" + record.mPath + "|" + std::to_string(record.mWidth) + "x" +
                        std::to_string(record.mHeight));
    return names;
}

// The record's name and path are both empty, which leaves just the separators in front of the
// root's 200 x 100.
TEST_F(ResolutionsTest, WithoutTheSectionOneUnnamedRecordTakesTheRootSize)
{
    ASSERT_TRUE(Build(Description("")));
    EXPECT_EQ(Names(mBuilder->GetResolutionNames()), std::vector<std::string>{"||200x100"});
    EXPECT_EQ(mBuilder->GetCurrentResolution(), "");
}

// BASE*2 is 201.8 and becomes 201; -7.9 becomes -7, so the cut is towards zero and a negative size
// is kept. The tags "any" and "other" show that a record's element name does not matter.
TEST_F(ResolutionsTest, RecordsTruncateTheirExpressionsAndDefaultThePathToTheName)
{
    ASSERT_TRUE(Build(Description("", "<constants><double name=\"BASE\" value=\"100.9\"/></constants>"
                                      "<resolutions><any name=\"a\" w=\"BASE*2\" h=\"-7.9\"/>"
                                      "<other name=\"b\" path=\"big\" w=\"1\" h=\"2\"/></resolutions>")))
        << ErrorMessage();
    EXPECT_EQ(Names(mBuilder->GetResolutionNames()), (std::vector<std::string>{"a|a|201x-7", "b|big|1x2"}));
}

// One record that lacks a single attribute, with the error it must give. The name becomes part of
// the test's name, so it has to be unique and made of letters and digits.
struct BadRecord
{
    const char* name;
    const char* record;
    const char* error;
};

class BadResolutionTest : public SharedBuilderTest, public ::testing::WithParamInterface<BadRecord>
{
};

TEST_P(BadResolutionTest, FailsNamingTheMissingAttribute)
{
    EXPECT_FALSE(Build(Description("", std::string("<resolutions>") + GetParam().record + "</resolutions>")));
    EXPECT_EQ(ErrorMessage(), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Records, BadResolutionTest,
    ::testing::Values(BadRecord{"NoName", "<r w=\"1\" h=\"1\"/>", "Attribute (name) required not defined"},
                      BadRecord{"NoWidth", "<r name=\"a\" h=\"1\"/>", "Attribute (w) required not defined"},
                      BadRecord{"NoHeight", "<r name=\"a\" w=\"1\"/>", "Attribute (h) required not defined"}),
    [](const auto& info) { return std::string(info.param.name); });

// The parameter is declared with value 0, its first step, yet after the build the image manager
// holds the folder of the last record, "large".
TEST_F(ResolutionsTest, SizeParameterMatchingInOrderPassesAndSetsTheLastStepFolder)
{
    DeclareSteps(5, {"small", "medium", "large"});
    ASSERT_TRUE(Build(Description("", std::string(kSizeConstant) + kThreeSizes))) << ErrorMessage();
    EXPECT_EQ(CSingleton<QuindelImageManager>::GetInstance()->GetResolution(), "large");
}

// The lists are compared position by position. They agree on "small", differ at the second place
// and again at the third; the message reports just the second.
TEST_F(ResolutionsTest, SizeParameterInAnotherOrderNamesTheFirstDifferingPair)
{
    DeclareSteps(5, {"small", "large", "medium"});
    EXPECT_FALSE(Build(Description("", std::string(kSizeConstant) + kThreeSizes)));
    EXPECT_EQ(ErrorMessage(), "The resolutions node doesn't match the size parameter: Got \"large\" in param, "
                              "\"medium\" in resolution node.");
}

// The two steps equal the first two records, so the differing count alone makes this fail.
TEST_F(ResolutionsTest, SizeParameterWithAnotherCountFails)
{
    DeclareSteps(5, {"small", "medium"});
    EXPECT_FALSE(Build(Description("", std::string(kSizeConstant) + kThreeSizes)));
    EXPECT_EQ(ErrorMessage(),
              "The resolutions node doesn't match the size parameter: The number of resolutions is not the same.");
}

// A step's value is its index divided by the number of steps less one: "medium" is 1 / 2 = 0.5 and
// "large" is 2 / 2 = 1.
TEST_F(ResolutionsTest, SwitchingToTheSecondOfThreeWritesHalfAndResizesTheRoot)
{
    DeclareSteps(5, {"small", "medium", "large"});
    ASSERT_TRUE(Build(Description("", std::string(kSizeConstant) + kThreeSizes))) << ErrorMessage();
    // Only the name is used to find the record. The empty path and the 0 x 0 size passed here are
    // ignored in favour of the declared 2x and 300 x 150.
    mBuilder->SetResolution(ResolutionRecord{"medium", "", 0, 0});
    EXPECT_FLOAT_EQ(Value(5), 0.5f);
    EXPECT_EQ(mBuilder->GetCurrentResolution(), "medium");
    EXPECT_EQ(CSingleton<QuindelImageManager>::GetInstance()->GetResolution(), "2x");
    EXPECT_EQ(mRoot.getBounds(), juce::Rectangle<int>(0, 0, 300, 150));
    mBuilder->SetResolution(ResolutionRecord{"large", "", 0, 0});
    EXPECT_FLOAT_EQ(Value(5), 1.0f);
    EXPECT_EQ(mRoot.getBounds(), juce::Rectangle<int>(0, 0, 400, 200));
}

TEST_F(ResolutionsTest, SameNameDoesNothingEvenAfterAManualResize)
{
    ASSERT_TRUE(Build(Description("", kThreeSizes)));
    mBuilder->SetResolution(ResolutionRecord{"medium", "", 0, 0});
    // The manual resize makes the second call visible: had it done its work again, the root would
    // not have stayed at 10 x 10.
    mRoot.setSize(10, 10);
    mBuilder->SetResolution(ResolutionRecord{"medium", "", 0, 0});
    EXPECT_EQ(mRoot.getBounds(), juce::Rectangle<int>(0, 0, 10, 10));
}

TEST_F(ResolutionsTest, UnknownNameLogsResizesToTheLastAndBecomesCurrent)
{
    ASSERT_TRUE(Build(Description("", kThreeSizes)));
    // At scale 2 the last record's 400 x 200 is halved, which gives the 200 x 100 expected below.
    Builder().mDisplay.mScale = 2.0;
    mBuilder->SetResolution(ResolutionRecord{"huge", "", 0, 0});
    EXPECT_EQ(Messages("gui", "error"), std::vector<std::string>{"Resolution huge not found in UIBuilder"});
    EXPECT_EQ(mRoot.getBounds(), juce::Rectangle<int>(0, 0, 200, 100));
    EXPECT_EQ(mBuilder->GetCurrentResolution(), "huge");
    // The unknown name is now the current one, so asking for it again returns early and leaves the
    // manual size alone.
    mRoot.setSize(10, 10);
    mBuilder->SetResolution(ResolutionRecord{"huge", "", 0, 0});
    EXPECT_EQ(mRoot.getBounds(), juce::Rectangle<int>(0, 0, 10, 10));
}

// A display and window set-up with the root bounds that "wide" must lead to. The frame height
// counts only when the root has a parent.
struct SizeCase
{
    const char* name;
    double scale;
    int userHeight;
    int frameHeight;
    bool inWindow;
    juce::Rectangle<int> expected;
};

class RootSizeTest : public SharedBuilderTest, public ::testing::WithParamInterface<SizeCase>
{
};

// The root starts 200 x 100 at y 0; "wide" is 400 x 100, so the kept aspect
// ratio asks for 200 pixels of height.
TEST_P(RootSizeTest, FollowsTheScaleTheAspectRatioAndTheAvailableHeight)
{
    const SizeCase& size = GetParam();
    ASSERT_TRUE(Build(Description("", "<resolutions><r name=\"wide\" w=\"400\" h=\"100\"/>"
                                      "<r name=\"last\" w=\"800\" h=\"400\"/></resolutions>")));
    // Stands in as the root's parent in the cases that need one; in the others it stays empty.
    juce::Component window;
    if (size.inWindow)
        window.addAndMakeVisible(mRoot);
    // Set after Build and before the switch, so the display under test applies to the switch
    // alone.
    Builder().mDisplay = {{0, 0, 4000, size.userHeight}, size.scale};
    Builder().mFrameHeight = size.frameHeight;
    mBuilder->SetResolution(ResolutionRecord{"wide", "", 0, 0});
    EXPECT_EQ(mRoot.getBounds(), size.expected);
    // The root belongs to the fixture and outlives this local window, so it is detached first. The
    // call does nothing when the root was never added.
    window.removeChildComponent(&mRoot);
}

// The width is 400 divided by the scale and the height is half of it, cut to what the display
// offers. Scale 2 gives 200 x 100. A display 150 high cuts 200 to 150 and leaves the width at 400;
// a frame of 30 cuts it further to 120, but not without a parent.
INSTANTIATE_TEST_SUITE_P(Sizes, RootSizeTest,
                         ::testing::Values(SizeCase{"KeptRatio", 1.0, 4000, 0, false, {0, 0, 400, 200}},
                                           SizeCase{"Scaled", 2.0, 4000, 0, false, {0, 0, 200, 100}},
                                           SizeCase{"LimitedByTheDisplay", 1.0, 150, 0, false, {0, 0, 400, 150}},
                                           SizeCase{"LimitedByDisplayAndFrame", 1.0, 150, 30, true, {0, 0, 400, 120}},
                                           SizeCase{
                                               "FrameIgnoredWithoutParent", 1.0, 150, 30, false, {0, 0, 400, 150}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResolutionsTest, SwitchRescalesTheDefaultFontByTheWidthRatio)
{
    ASSERT_TRUE(Build(Description("", kThreeSizes)));
    ALookAndFeel& lookAndFeel = *CSingleton<ALookAndFeel>::GetInstance();
    // Read before the switch, so the expected size is worked out from the font as it was.
    const float points = lookAndFeel.GetDefaultFont().getHeightInPoints();
    Builder().mDisplay.mScale = 0.5;
    mBuilder->SetResolution(ResolutionRecord{"medium", "", 0, 0});
    // The width ratio is the chosen record's 300 over the last record's 400. With the scale of 0.5
    // the factor is 2 / 0.5 * 0.75 = 3, so a font of 10 points would become 30.
    EXPECT_NEAR(lookAndFeel.getPopupMenuFont().getHeightInPoints(), points * 2.0f / 0.5f * 300.0f / 400.0f, 0.01f);
}

TEST_F(ResolutionsTest, SwitchReloadsSizeImagesFromTheRecordsFolder)
{
    // The two images differ in width, 6 and 3, so the width alone tells which folder an image came
    // from.
    WritePng(mTemp / "2x/dot.png", 6, 4, juce::Colours::red);
    WritePng(mTemp / "small/dot.png", 3, 2, juce::Colours::red);
    // Set before Build, because the label loads its image during the build and __SIZE__ stands for
    // the manager's current folder.
    CSingleton<QuindelImageManager>::GetInstance()->SetResolution("small");
    ASSERT_TRUE(Build(Description("<label title=\"dot\" x=\"0\" y=\"0\" w=\"1\" h=\"1\" "
                                  "bg-image=\"__SIZE__/dot.png\"/>",
                                  kThreeSizes)))
        << ErrorMessage();
    ASSERT_NE(mBuilder->GetComponent("dot")->GetBackgroundImage(), nullptr);
    EXPECT_EQ(mBuilder->GetComponent("dot")->GetBackgroundImage()->getWidth(), 3);
    mBuilder->SetResolution(ResolutionRecord{"small", "", 0, 0});
    ASSERT_NE(mBuilder->GetComponent("dot")->GetBackgroundImage(), nullptr);
    EXPECT_EQ(mBuilder->GetComponent("dot")->GetBackgroundImage()->getWidth(), 3);
    // "medium" has the path 2x, so the image now comes from that folder and not from one called
    // medium. The image is asked for again after each switch, since the switch reloads it.
    mBuilder->SetResolution(ResolutionRecord{"medium", "", 0, 0});
    EXPECT_EQ(mBuilder->GetComponent("dot")->GetBackgroundImage()->getWidth(), 6);
}
} // namespace
} // namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
