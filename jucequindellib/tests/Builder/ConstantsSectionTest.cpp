/*
 * Checks how a constants section is read into a build context: which names are refused, how
 * numbers and texts are stored, when the layout macros are reset, and how the skin and size
 * entries are handled. The fixture parses a piece of XML and passes its root to
 * BuildConstantsAndMacros with the context that the assertions then inspect. Small string helpers
 * put the sections together, so a test shows only the names and values that matter to it. The
 * context lives as long as the fixture, so a test that builds more than once sees what its earlier
 * builds left behind. The skin also reaches a process-wide image manager, which is why the fixture
 * kills that singleton when it goes.
 */
#include "BindingTestSupport.h"
#include "LogLines.h"
#include "XmlTestSupport.h"

#include "Builder/ConstantsSection.h"
#include "LookAndFeel/Images/QuindelImageManager.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/TempFolder.h"

#include <algorithm>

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
class ConstantsSection : public ParameterTableTest
{
protected:
    // The tests on skins and unknown children read back notices and errors of the "gui" category,
    // so its threshold is lowered before a test starts. mFolder is a member and so already exists
    // when this body runs.
    ConstantsSection() { Quindel::Testing::SetLogThresholds(mFolder, "gui debug\n"); }
    // A skin set by one test would otherwise still be in the image manager when the next one runs
    // in the same process.
    ~ConstantsSection() override { CSingleton<QuindelImageManager>::Kill(); }

    // Reads the section as the main document's.
    bool Build(const std::string& xml)
    {
        const ParsedXml parsed(xml);
        return BuildConstantsAndMacros(&parsed.Root(), true, Context());
    }
    // Gives the text of the exception, or "no exception" when the build throws nothing. Build's
    // own result is dropped here, so a section that merely returns false also reads as "no
    // exception".
    std::string Failure(const std::string& xml)
    {
        return ThrownMessage([&] { Build(xml); });
    }
    UIBuildContext& Context() { return mModel.mContext; }

    TempFolder mFolder;
    DefaultModelContext mModel;
};

std::string Double(const std::string& name, const std::string& value = "1")
{
    return "<double name=\"" + name + "\" value=\"" + value + "\"/>";
}

std::string String(const std::string& name, const std::string& value = "v")
{
    return "<string name=\"" + name + "\" value=\"" + value + "\"/>";
}

// The children go in unescaped and in the order given, which counts: duplicates and conflicts are
// decided against the entries read earlier.
std::string Section(const std::string& children)
{
    return "<constants>" + children + "</constants>";
}

const std::string kBadStart = "Constants can't begin with a '-' or a number: ";
const std::string kConflict = "Constants already existing in map (substring or extrastring) : ";
} // namespace

// Each row is a section and the exact message it must throw. K then K1 fails on K1, and K1 then K
// fails on K: the name read second is the one reported. Numbers and texts are checked apart, so PX
// clashes with a macro as a double but passes as a string, and N may exist once as each.
TEST_F(ConstantsSection, NamingRule)
{
    struct Case
    {
        std::string mChildren;
        std::string mMessage;
    };
    for (const Case& row : {
             Case{Double(""), kBadStart},
             Case{Double("-x"), kBadStart + "-x"},
             Case{Double("9x"), kBadStart + "9x"},
             Case{String("0s"), kBadStart + "0s"},
             Case{Double("PX"), kConflict + "PX"},
             Case{Double("P"), kConflict + "P"},
             Case{Double("FILLER"), kConflict + "FILLER"},
             Case{Double("WIDTH"), "no exception"},
             Case{String("PX"), "no exception"},
             Case{String("K") + String("K1"), kConflict + "K1"},
             Case{String("K1") + String("K"), kConflict + "K"},
             Case{Double("N") + Double("N"), kConflict + "N"},
             Case{Double("N") + String("N"), "no exception"},
             Case{"<double value=\"1\"/>", "Attribute (name) required not defined"},
             Case{"<double name=\"N\"/>", "Attribute (value) required not defined"},
             Case{"<string name=\"S\"/>", "Attribute (value) required not defined"},
         })
    {
        // The context is shared by the rows, so without clearing both maps the N or K of one row
        // would conflict with that of a later one.
        Context().mNumericConstants.clear();
        Context().mTextConstants.clear();
        EXPECT_EQ(row.mMessage, Failure(Section(row.mChildren))) << row.mChildren;
    }
}

TEST_F(ConstantsSection, ConflictsWorkBothWaysAndEqualNamesCount)
{
    // "B" lies inside ABC and "XABCX" contains it, so both conflict. "AC" has only letters of ABC
    // but is no contiguous part of it, so it passes.
    const std::map<std::string, int> names{{"ABC", 0}};
    EXPECT_TRUE(IsConflictingConstantName("B", names));
    EXPECT_TRUE(IsConflictingConstantName("XABCX", names));
    EXPECT_TRUE(IsConflictingConstantName("ABC", names));
    EXPECT_FALSE(IsConflictingConstantName("AC", names));
    EXPECT_FALSE(IsConflictingConstantName("A", std::map<std::string, int>{}));
}

TEST_F(ConstantsSection, ValuesAreReadAsAtofDoesAndTextsAsWritten)
{
    // "12abc" stops at the first letter and gives 12, "abc" has no leading number and gives 0, and
    // " 2.5e1x" skips the space, takes the exponent and gives 25. T names NUM1, yet its text is
    // kept unevaluated.
    ASSERT_TRUE(Build(Section(Double("NUM1", "12abc") + Double("NUM2", "abc") + Double("NUM3", " 2.5e1x") +
                              String("T", "PW + NUM1"))));
    EXPECT_EQ(12.0, Context().mNumericConstants.at("NUM1"));
    EXPECT_EQ(0.0, Context().mNumericConstants.at("NUM2"));
    EXPECT_EQ(25.0, Context().mNumericConstants.at("NUM3"));
    EXPECT_EQ("PW + NUM1", Context().mTextConstants.at("T"));
    // The macros are there from the start of the main section.
    for (const char* macro : kLayoutMacros)
        EXPECT_EQ(-1.0, Context().mNumericConstants.at(macro)) << macro;
}

TEST_F(ConstantsSection, OnlyTheMainSectionResetsTheMacros)
{
    // 300 stands for a value that a layout has already put in the macro. It must outlive a
    // sub-document's section, present or null, and go back to -1 with the main document's, even
    // when that one is null. SUB stays throughout, so the reset touches the macros and not the
    // other constants.
    Context().mNumericConstants["PW"] = 300.0;
    const ParsedXml sub(Section(Double("SUB")));
    EXPECT_TRUE(BuildConstantsAndMacros(&sub.Root(), false, Context()));
    EXPECT_EQ(300.0, Context().mNumericConstants.at("PW"));
    EXPECT_TRUE(BuildConstantsAndMacros(nullptr, false, Context()));
    EXPECT_EQ(300.0, Context().mNumericConstants.at("PW"));
    EXPECT_TRUE(BuildConstantsAndMacros(nullptr, true, Context()));
    EXPECT_EQ(-1.0, Context().mNumericConstants.at("PW"));
    EXPECT_EQ(1.0, Context().mNumericConstants.at("SUB"));
}

TEST_F(ConstantsSection, AnUnknownChildStopsTheSectionKeepingWhatCameBefore)
{
    LogCapture log;
    // An unknown element gives a false result and one error line instead of an exception. A was
    // stored before it and stays, while C after it is never reached.
    EXPECT_FALSE(Build(Section(Double("A") + "<int name=\"B\" value=\"2\"/>" + Double("C"))));
    EXPECT_EQ(1u, Context().mNumericConstants.count("A"));
    EXPECT_EQ(0u, Context().mNumericConstants.count("B"));
    EXPECT_EQ(0u, Context().mNumericConstants.count("C"));
    EXPECT_EQ(std::vector<std::string>{"[XML] Constants Node not existing int title = B"},
              LoggedMessages(log, "gui", "error"));
}

TEST_F(ConstantsSection, SkinFromAValueTheLastOneWinning)
{
    LogCapture log;
    ASSERT_TRUE(Build(Section(String("__SKIN__", "dark") + String("__SKIN__", "light"))));
    EXPECT_EQ("light", Context().mCurrentSkin);
    EXPECT_EQ("light", CSingleton<QuindelImageManager>::GetInstance()->GetSkin());
    // The skin entry is consumed as a setting and does not become a text constant that expressions
    // or texts could pick up.
    EXPECT_EQ(0u, Context().mTextConstants.count("__SKIN__"));
    const auto notices = LoggedMessages(log, "gui", "notice");
    EXPECT_EQ(1, std::count(notices.begin(), notices.end(), "[XML] Set Current skin to dark"));
    EXPECT_EQ(1, std::count(notices.begin(), notices.end(), "[XML] Set Current skin to light"));
}

TEST_F(ConstantsSection, SkinAndSizeFromParameters)
{
    // With two choices the value 1.0 selects the last, "red". With three, 0.5 falls on the middle
    // one, "medium".
    ParameterDescriptor skin = MakeDescriptor("Skin", -1, {"blue", "red"});
    skin.mValue = 1.0f;
    Table().DeclareParameter(3, skin);
    ParameterDescriptor size = MakeDescriptor("Size", -1, {"small", "medium", "large"});
    size.mValue = 0.5f;
    Table().DeclareParameter(8, size);
    ASSERT_TRUE(Build(Section("<string name=\"__SKIN__\" param=\"Skin\"/><string name=\"__SIZE__\" param=\"Size\"/>")));
    EXPECT_EQ("red", Context().mCurrentSkin);
    EXPECT_EQ("red", CSingleton<QuindelImageManager>::GetInstance()->GetSkin());
    EXPECT_EQ(8, Context().mSizeParameterId);
    EXPECT_EQ("medium", Context().mCurrentSize);
    // The controllers made for the reading are gone again.
    EXPECT_TRUE(Table().GetDescriptor(3).mListeners.empty());
    EXPECT_TRUE(Table().GetDescriptor(8).mListeners.empty());

    EXPECT_EQ("No parameter passed to component: __SIZE__", Failure(Section("<string name=\"__SIZE__\"/>")));
    EXPECT_EQ("No parameter passed to component: __SKIN__", Failure(Section("<string name=\"__SKIN__\"/>")));
}

namespace
{
// A builder's factory that makes no controller.
class NoControllers : public IParameterControllerGenerator
{
public:
    std::unique_ptr<IParameterController> CreateParameterController(std::int32_t, SmartComponent*,
                                                                    IViewControlled*) override
    {
        return nullptr;
    }
};
} // namespace

TEST_F(ConstantsSection, AFactoryWithoutControllerFailsTheSection)
{
    Table().DeclareParameter(3, MakeDescriptor("Skin", -1, {"blue", "red"}));
    NoControllers generator;
    Context().mGenerator = &generator;
    for (const char* name : {"__SKIN__", "__SIZE__"})
        EXPECT_EQ(std::string("No parameter controller for parameter 3 of ") + name,
                  Failure(Section(std::string("<string name=\"") + name + "\" param=\"Skin\"/>")))
            << name;
    // The failure for __SIZE__ comes before any id is kept, so the context still says that no size
    // parameter is set.
    EXPECT_EQ(-1, Context().mSizeParameterId);
}
