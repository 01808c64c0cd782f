// The build of a whole description: the builder's construction, the section
// order, the document failures, the resource folders and the final phases.
#include "BuilderTestSupport.h"
#include "XmlTestSupport.h"

#include "Builder/ElementTable.h"
#include "LookAndFeel/AColour.h"
#include "Resources/Resources.h"

namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
{
namespace
{
using UIBuilderTest = BuilderTest;

TEST_F(UIBuilderTest, ConstructorAsksForTheTableLayoutAndRegistersTheRoot)
{
    // Comparing the whole list also shows that the constructor asks exactly once.
    EXPECT_EQ(mMidi.mAsked, (std::vector<std::pair<int, int>>{{16, 130}}));
    // The root is registered under the fixed key "View Component" and not under its own name. That
    // key also decides its place in the final phases, and it accounts for the one component
    // counted before any build.
    EXPECT_EQ(mBuilder->GetComponent("View Component"), &mRoot);
    EXPECT_EQ(mBuilder->GetComponents().size(), 1u);
    EXPECT_EQ(mBuilder->GetContext().mRoot, &mRoot);
    EXPECT_EQ(mBuilder->GetContext().mBuilderValue, 7);
    EXPECT_EQ(mBuilder->GetContext().mNumericConstants.at("FILL"), -1.0);
    bool internal = false;
    // The default resolver ignores the element name "knob" and converts the text "42".
    EXPECT_EQ(mBuilder->GetContext().mParameterNameResolver("knob", "42", internal), 42u);
}

TEST_F(UIBuilderTest, ConstructorThrowsWhenTheMidiTableLayoutDiffers)
{
    FakeMidiAssignmentManager refusing;
    refusing.mAccepts = false;
    SmartComponent root("root");
    try
    {
        TestBuilder builder(refusing, root);
        // FAIL() records the failure and returns from the test without throwing, so the handler
        // below sees only what the constructor threw.
        FAIL() << "no exception";
    }
    catch (const std::exception& exception)
    {
        EXPECT_EQ(
            std::string(exception.what())
                .rfind("MidiAssignmentConfig NbChannels/kNbControllersPerChannel not linked to values on VST3 side(",
                       0),
            0u)
            << exception.what();
    }
}

TEST_F(UIBuilderTest, DefaultParameterIdIsTheDecimalNumber)
{
    bool internal = false;
    EXPECT_EQ(mBuilder->GetParamIdFromName("", "17", internal), 17);
    // The two failures stay apart by type: "cutoff" has no digits to convert, while 99999999999 is
    // a number but exceeds the largest 32-bit int, 2147483647.
    EXPECT_THROW(mBuilder->GetParamIdFromName("", "cutoff", internal), std::invalid_argument);
    EXPECT_THROW(mBuilder->GetParamIdFromName("", "99999999999", internal), std::out_of_range);
}

TEST_F(UIBuilderTest, OnlyComponentsBuildsTrueAndLogsTheCount)
{
    EXPECT_TRUE(Build(Description("<label title=\"a\" x=\"0\" y=\"0\" w=\"10\" h=\"10\"/>")));
    EXPECT_EQ(mRoot.getBounds(), juce::Rectangle<int>(0, 0, 200, 100));
    const auto timing = Messages("timing", "notice");
    // The count of 2 is the label plus the root, which was registered by the constructor.
    EXPECT_NE(std::find(timing.begin(), timing.end(), "[XML] Parse file OK. (2 Components)"), timing.end());
    // Each label must open exactly one timing line. What follows the label is not compared, so the
    // test does not depend on how long a phase took.
    for (const char* label : {"Quindel::JuceQuindelLib::DeclarativeUI::UIBuilder::BuildUI : ", "BuildComponentsNode : ",
                              "InitAfterAllGUILoaded : ", "InitAsynchronouslyAtTheEnd (not asynchronous for now) : ",
                              "[Images] Loading time : "})
        EXPECT_EQ(std::count_if(timing.begin(), timing.end(),
                                [label](const std::string& line) { return line.rfind(label, 0) == 0; }),
                  1)
            << label;
    const auto notices = Messages("gui", "notice");
    EXPECT_EQ(notices.front(), "[XML] Parse file " + mMainPath);
}

TEST_F(UIBuilderTest, LookAndFeelAfterComponentsIsStillAppliedFirst)
{
    // The colour section stands after the components in the text, yet the label must come out
    // green (ff00ff00: opaque, with only the green channel set). A builder that simply followed
    // document order would create the label before the colour was known.
    ASSERT_TRUE(Build("<rootnode><components x=\"0\" y=\"0\" w=\"200\" h=\"100\">"
                      "<label title=\"a\" x=\"0\" y=\"0\" w=\"10\" h=\"10\"/></components>"
                      "<lookandfeel><colour name=\"sc-default-text\" value=\"ff00ff00\"/></lookandfeel></rootnode>"));
    EXPECT_EQ(mBuilder->GetComponent("a")->GetTextColour(), juce::Colour(0xff00ff00));
}

struct DocumentCase
{
    // Becomes the suffix of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* name;
    const char* text;
    const char* error;
};

class DocumentFailureTest : public BuilderTest, public ::testing::WithParamInterface<DocumentCase>
{
};

TEST_P(DocumentFailureTest, LogsOneLineNamingThePathAndTheCause)
{
    EXPECT_FALSE(Build(GetParam().text));
    EXPECT_EQ(ErrorMessage(), GetParam().error);
}

// The texts are compared in full: the Node messages end with a space, the Attribute ones do not.
// RootNode fails just as root does, so the root's name is matched with its case. With several
// position attributes absent, x is the one reported.
INSTANTIATE_TEST_SUITE_P(
    Documents, DocumentFailureTest,
    ::testing::Values(
        DocumentCase{"Empty", "", "invalid string position"},
        DocumentCase{"WrongRoot", "<root><components/></root>", "Node (rootnode) required not defined "},
        DocumentCase{"RootInOtherCase", "<RootNode><components/></RootNode>", "Node (rootnode) required not defined "},
        DocumentCase{"NoComponents", "<rootnode/>", "Node (components) required not defined "},
        DocumentCase{"RootWithoutPosition", "<rootnode><components/></rootnode>", "Attribute (x) required not defined"},
        DocumentCase{"EmptyResolutionsBeforeTheRoot", "<rootnode><resolutions/><components/></rootnode>",
                     "Attribute (x) required not defined"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIBuilderTest, MalformedXmlLogsTheParserText)
{
    // The components tag is never closed, so the parser meets the next "<" where it needs ">".
    EXPECT_FALSE(Build("<rootnode><components x=\"0\"</rootnode>"));
    const auto errors = Errors(mMainPath);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "expected >");
}

TEST_F(UIBuilderTest, MissingFileLogsItAndAddsNoResourceFolder)
{
    Resources& resources = *CSingleton<Resources>::GetInstance();
    // A known folder is set first, so that "left unchanged" can be told apart from "never set".
    resources.SetResourcesFolder(mTemp.Folder("kept") + "/");
    const std::string path = mTemp / "absent/main.xml";
    EXPECT_FALSE(BuildFile(path));
    EXPECT_EQ(Messages("gui", "error"), std::vector<std::string>{"[XML] File not existing " + path});
    EXPECT_EQ(resources.GetResourcesFolder(), mTemp.Folder("kept") + "/");
    // Not even the "Parse file" notice appears, so the check for the file comes before it.
    EXPECT_TRUE(Messages("gui", "notice").empty());
}

TEST_F(UIBuilderTest, DescriptionFolderBecomesTheResourcesFolder)
{
    const std::string path = Write("ui/main.xml", Description(""));
    EXPECT_TRUE(BuildFile(path));
    // The folder is stored with its trailing slash: ui/main.xml gives ui/.
    EXPECT_EQ(CSingleton<Resources>::GetInstance()->GetResourcesFolder(), mTemp / "ui/");
}

TEST_F(UIBuilderTest, ResourceFoldersStayWhenTheBuildFails)
{
    // This description has no components node, so the build fails after the folder has been
    // registered. The folder is not rolled back.
    const std::string path = Write("ui/main.xml", "<rootnode/>");
    EXPECT_FALSE(BuildFile(path));
    EXPECT_EQ(CSingleton<Resources>::GetInstance()->GetResourcesFolder(), mTemp / "ui/");
}

struct InstrumentCase
{
    const char* name;
    // The description's folder, then the expected folders, all below the
    // temporary folder.
    const char* descriptionFolder;
    const char* productFolder;
    const char* instrumentResources;
    const char* ownResources;
};

class InstrumentLayoutTest : public BuilderTest, public ::testing::WithParamInterface<InstrumentCase>
{
};

// "Corrix V3" is the product folder name of the instrument "corrinv".
TEST_P(InstrumentLayoutTest, SearchesTheInstrumentsOwnResourcesFirst)
{
    const InstrumentCase& c = GetParam();
    const std::string path = Write(std::string(c.descriptionFolder) + "/main.xml", Description(""));
    ASSERT_TRUE(BuildFile(path, "Corrix V3"));
    // This must be the second gui notice; at() throws if there are fewer, instead of reading past
    // the end.
    EXPECT_EQ(Messages("gui", "notice").at(1), "[BuildUI Slot] Tonarium Product Folder : " + mTemp / c.productFolder);
    // Comparing the whole list shows that the instrument path is reported once and that nothing
    // else is logged as an init notice.
    EXPECT_EQ(Messages("init", "notice"),
              std::vector<std::string>{"[BuildUI Slot] Tonarium : instrument_resources_path : " +
                                       mTemp / c.instrumentResources});
    // The instrument's own folder is added last, so it is searched first.
    EXPECT_EQ(CSingleton<Resources>::GetInstance()->GetResourcesFolder(), mTemp / c.ownResources + "/");
}

// In both rows the instrument's own folder is the description's folder without B/A, plus "Corrix
// V3/resources": Q/C/B/A gives Q/C/Corrix V3/resources. The product folder is the parent of C, or
// one level higher when a data folder lies between. The instrument resources sit beside Q, under
// corrinv/data in the data layout and under the product folder name in the plain one.
INSTANTIATE_TEST_SUITE_P(Layouts, InstrumentLayoutTest,
                         ::testing::Values(InstrumentCase{"DataLayout", "Q/data/C/B/A", "Q", "corrinv/data/resources",
                                                          "Q/data/C/Corrix V3/resources"},
                                           InstrumentCase{"PlainLayout", "Q/C/B/A", "Q", "Corrix V3/resources",
                                                          "Q/C/Corrix V3/resources"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIBuilderTest, InstrumentFolderLeavingTheTreeIsRefused)
{
    const std::string path = Write("C/B/A/main.xml", Description(""));
    // The names cover a step upwards, either kind of separator inside a name, and a bare "..":
    // only a single plain folder name may be joined to the path. The backslash is refused on every
    // platform.
    for (const std::string folder : {"../x", "a/b", "a\\b", ".."})
    {
        // The log is emptied in each round, because the check below expects this round's line to
        // be the only error.
        mLog->mLines.clear();
        EXPECT_FALSE(BuildFile(path, folder)) << folder;
        EXPECT_EQ(Messages("gui", "error"),
                  std::vector<std::string>{"[BuildUI Slot] Instrument folder name refused : " + folder});
        // The refusal comes before any instrument path is worked out and reported.
        EXPECT_TRUE(Messages("init", "notice").empty());
    }
    // Still the root alone: none of the refused builds registered a component.
    EXPECT_EQ(mBuilder->GetComponents().size(), 1u);
}

TEST_F(UIBuilderTest, FinalPhasesVisitNamesInByteOrderAfterEveryComponentIsBuilt)
{
    RegisterRecording("rec");
    ASSERT_TRUE(Build(Description("<rec title=\"alpha\" x=\"0\" y=\"0\" w=\"10\" h=\"10\">"
                                  "<rec title=\"Zeta\" x=\"0\" y=\"0\" w=\"5\" h=\"5\"/></rec>"
                                  "<rec title=\"Beta\" x=\"0\" y=\"0\" w=\"10\" h=\"10\"/>")));
    // The "children" calls run during the build, inner element first: Zeta, then its parent alpha,
    // then Beta. The "all" and "end" phases follow the registered names by byte value, capitals
    // before small letters. The root is sorted by its key "View Component", so it falls between
    // Beta and Zeta although the journal shows it as "root".
    EXPECT_EQ(*mJournal, (std::vector<std::string>{"children Zeta", "children alpha", "children Beta", "all Beta root",
                                                   "all root root", "all Zeta root", "all alpha root", "end Beta",
                                                   "end root", "end Zeta", "end alpha"}));
}

TEST_F(UIBuilderTest, WidgetFromAttributeFindsRegisteredNames)
{
    ASSERT_TRUE(Build(Description("<label title=\"a\" x=\"0\" y=\"0\" w=\"10\" h=\"10\"/>")));
    ParsedXml xml("<e target=\"a\" other=\"b\"/>");
    EXPECT_EQ(mBuilder->GetWidgetFromAttribute(xml.Root().first_attribute("target"), "target", "e", true),
              mBuilder->GetComponent("a"));
    // The last argument says whether the attribute is required: an absent one gives null when it
    // is not, and throws when it is.
    EXPECT_EQ(mBuilder->GetWidgetFromAttribute(nullptr, "none", "e", false), nullptr);
    EXPECT_THROW(mBuilder->GetWidgetFromAttribute(nullptr, "none", "e", true), std::exception);
    try
    {
        // Optional covers only an absent attribute. One that is present but names no registered
        // widget throws even with false.
        mBuilder->GetWidgetFromAttribute(xml.Root().first_attribute("other"), "other", "connect", false);
        FAIL() << "no exception";
    }
    catch (const std::exception& exception)
    {
        EXPECT_EQ(std::string(exception.what()).rfind("Widget (b) not found on node connect(", 0), 0u);
    }
}

// The attributes read outside the attribute reader's own users go through it
// or the required-attribute reader: a failing one ends the build with a text
// naming the attribute, and the element too where the value is what fails.
// The actions' title and the animation's component have their tables in
// ActionsSectionTest and ActionBuildTest.
struct AttributeFailureCase
{
    const char* mName;
    // A std::string, unlike its neighbours, because the descriptions are assembled at run time
    // from Description() and kPlace.
    std::string mDescription;
    const char* mError;
};

class FormerRawReadTest : public BuilderTest, public ::testing::WithParamInterface<AttributeFailureCase>
{
};

TEST_P(FormerRawReadTest, NamesTheAttribute)
{
    EXPECT_FALSE(Build(GetParam().mDescription));
    EXPECT_EQ(ErrorMessage(), GetParam().mError);
}

// The leading space matters: the text is appended directly after a closing quote or parenthesised
// literal and must stay apart from the attribute before it.
const std::string kPlace = R"( x="0" y="0" w="4" h="4")";

// A value that fails to convert is reported with its element, as in "node m", while a missing
// attribute is reported by its name alone. 9999999999 exceeds the int range, where "low" has no
// digits, so the two index rows end in different causes. The ParamIndexMax row gives a valid
// minimum of 0, so that the maximum is what fails. Sections outside the components go in as
// Description()'s second argument.
INSTANTIATE_TEST_SUITE_P(
    Attributes, FormerRawReadTest,
    ::testing::Values(
        AttributeFailureCase{"Step", Description(R"(<circularbutton title="b" param="1" step="two")" + kPlace + "/>"),
                             "invalid stoi argument for attribute step in node b"},
        AttributeFailureCase{
            "ParamIndexMin",
            Description(R"(<cpumeter title="m" multi-param="PARAM_IDX" param-idx-min="low")" + kPlace + "/>"),
            "Invalid integer for attribute param-idx-min in node m: \"low\" (invalid stoi argument)"},
        AttributeFailureCase{"ParamIndexMax",
                             Description(R"(<cpumeter title="m" multi-param="PARAM_IDX" param-idx-min="0")"
                                         R"( param-idx-max="9999999999")" +
                                         kPlace + "/>"),
                             "Invalid integer for attribute param-idx-max in node m: \"9999999999\" (stoi argument "
                             "out of range)"},
        AttributeFailureCase{"Internal", Description(R"(<cpumeter title="m" param="1" internal="yes")" + kPlace + "/>"),
                             "Invalid integer for attribute internal in node m: \"yes\" (invalid stoi argument)"},
        AttributeFailureCase{"MultipleParamsParam",
                             Description(R"(<cpumeter title="m")" + kPlace + "><multiple_params/></cpumeter>"),
                             "Attribute (param) required not defined"},
        AttributeFailureCase{"StyleTitle",
                             Description("", "<predefined-styles><predefined-style x=\"5\"/></predefined-styles>"),
                             "Attribute (title) required not defined"},
        AttributeFailureCase{"IncludedFileName", Description(R"(<xmlfile_component title="f"/>)"),
                             "Attribute (filename) required not defined"},
        AttributeFailureCase{"LookColourValue",
                             Description("", R"(<lookandfeel><colour name="window-bg"/></lookandfeel>)"),
                             "Attribute (value) required not defined"},
        AttributeFailureCase{"SkinStyleColour",
                             Description("", R"(<lookandfeel><skin name="s"><style name="a"/></skin></lookandfeel>)"),
                             "Attribute (color) required not defined"}),
    [](const auto& info) { return std::string(info.param.mName); });
} // namespace
} // namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
