// Combo boxes built from descriptions by the real builder on the default
// parameter model.
#include "ComboTestSupport.h"

#include "Builder/BasicUIBuilder.h"
#include "DeclarativeUI/Parameters/BasicParametersDescriptors.h"
#include "TestSupport/FileBytes.h"
#include "widgets/combos/ComboboxCustom.h"

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
// Fetches the singleton anew on each call, so the tests keep no reference across the fixture's
// Kill calls.
BasicParametersDescriptors& Table()
{
    return *CSingleton<BasicParametersDescriptors>::GetInstance();
}

class ComboBuildTest : public ::testing::Test
{
protected:
    ComboBuildTest()
    {
        // Drops whatever an earlier test declared before parameter 1 is declared again. The tests
        // read this parameter back through Table() under the same id.
        CSingleton<BasicParametersDescriptors>::Kill();
        ParameterDescriptor shape;
        shape.mName = "shape";
        shape.mIsDiscrete = true;
        shape.mTextArray = {"Sine", "Square", "Saw"};
        // With three texts the steps sit at 0, 0.5 and 1, so the start value 0 is step 0, "Sine".
        shape.mValue = 0.0f;
        Table().DeclareParameter(1, shape);
    }
    ~ComboBuildTest() override
    {
        // The order matters: the builder holds a pointer to mRoot and goes first, then the
        // components built into the root, and last the parameter table they were bound to.
        mBuilder.reset();
        mRoot.ClearSmartChildren();
        CSingleton<BasicParametersDescriptors>::Kill();
    }

    // Builds the components into a 400 x 300 root.
    bool Build(const std::string& components)
    {
        // Error() searches the log line for this file name, so the two must stay the same.
        const std::string path = mEnvironment.mTemp / "description.xml";
        Quindel::Testing::WriteFile(path, "<rootnode><components x=\"0\" y=\"0\" w=\"400\" h=\"300\">" + components +
                                              "</components></rootnode>");
        mRoot.setSize(400, 300);
        // A second Build replaces the builder, so GetComponent answers for the latest description.
        // The root is kept, which is why a test that builds repeatedly has to clear the smart
        // children itself.
        mBuilder = std::make_unique<BasicUIBuilder>(&mRoot);
        return mBuilder->BuildUI(path, "");
    }

    // The one build error's text.
    std::string Error() const
    {
        // With no error or several, the count is returned as text, so a failed comparison shows
        // what went wrong instead of picking some line.
        const std::vector<std::string> lines = mEnvironment.mLog.Matching({"[XML] Error on parse file "});
        if (lines.size() != 1)
            return "errors: " + std::to_string(lines.size());
        const std::string& line = lines.front();
        // The search for the separator starts at the file name, so a " : " earlier in the line is
        // not taken for it. The text then runs from start + 3 to the last character that is no
        // newline: with start 10 and last 20 that is 20 - 10 - 2 = 8 characters, 13 to 20.
        const std::size_t start = line.find(" : ", line.find("description.xml"));
        return line.substr(start + 3, line.find_last_not_of('\n') - start - 2);
    }

    LookAndFeelEnvironment mEnvironment;
    DeclarativeUI::SmartComponent mRoot{"root"};
    std::unique_ptr<BasicUIBuilder> mBuilder;
};

// The window W with three item buttons, hidden, at the top of the root.
const std::string kWindow = "<smartcomponent title=\"W\" x=\"0\" y=\"0\" w=\"120\" h=\"40\" hide=\"1\">"
                            "<button title=\"W_Item1\" x=\"0\" y=\"0\" w=\"40\" h=\"40\"/>"
                            "<button title=\"W_Item2\" x=\"40\" y=\"0\" w=\"40\" h=\"40\"/>"
                            "<button title=\"W_Item3\" x=\"80\" y=\"0\" w=\"40\" h=\"40\"/>"
                            "</smartcomponent>";

// The order "2_0_1" shows Saw, Sine, Square. The start value 0 is step 0, found at position 1, and
// its text is cut to three characters. The item height is kept as a ratio to the box: 30 / 20 =
// 1.5.
TEST_F(ComboBuildTest, AComboBoxOnTheDefaultModelShowsAndWritesItsParameter)
{
    ASSERT_TRUE(Build("<combobox title=\"shape\" x=\"10\" y=\"10\" w=\"80\" h=\"20\" param=\"shape\" "
                      "display-order=\"2_0_1\" nb-char-max=\"3\" item-height=\"30\"/>"))
        << Error();
    auto* box = dynamic_cast<Combobox*>(mBuilder->GetComponent("shape"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetText(), "Sin");
    EXPECT_EQ(box->GetDisplayValue(), 1);
    EXPECT_FLOAT_EQ(box->GetItemHeightRatio(), 1.5f);

    // Menu ids count from 1, so id 1 is position 0, which shows step 2 of 0 to 2 and writes 2 / 2
    // = 1.0. The value 0.5 set below is step 1, shown at position 2.
    box->ApplyMenuResult(1);
    EXPECT_FLOAT_EQ(Table().GetDescriptor(1).mValue, 1.0f);
    EXPECT_EQ(box->GetText(), "Saw") << "the model's notification came back";
    Table().SetValue(1, 0.5f, true);
    EXPECT_EQ(box->GetText(), "Squ");
    EXPECT_EQ(box->GetDisplayValue(), 2);
}

TEST_F(ComboBuildTest, ACustomComboBoxFindsItsWindowAndPlacesIt)
{
    ASSERT_TRUE(Build(kWindow + "<combobox-custom title=\"cc\" x=\"10\" y=\"100\" w=\"80\" h=\"20\" param=\"shape\" "
                                "custom-comp=\"W\"/>"))
        << Error();
    auto* box = dynamic_cast<ComboboxCustom*>(mBuilder->GetComponent("cc"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetWindow(), mBuilder->GetComponent("W"));
    EXPECT_EQ(box->GetItems().size(), 3u);
    // Without a position of its own the window goes above the box: 100 - 40 = 60, stored as a
    // fraction of the root's height of 300.
    EXPECT_FLOAT_EQ(box->GetY(), 60.0f / 300.0f);
}

TEST_F(ComboBuildTest, DescriptionErrorsFailTheBuildWithTheirText)
{
    struct Case
    {
        const char* mName;
        std::string mComponents;
        std::string mError;
    };
    // Both prefixes are left open, so a case can append more attributes before it closes the
    // element.
    const std::string combo = "<combobox title=\"c\" x=\"0\" y=\"0\" w=\"80\" h=\"20\" param=\"shape\" ";
    const std::string custom = "<combobox-custom title=\"cc\" x=\"10\" y=\"100\" w=\"80\" h=\"20\" param=\"shape\" ";
    const Case cases[] = {
        {"too many positions", combo + "display-order=\"0_1_2_0\"/>",
         "display-order 0_1_2_0 attribute on component c not well formed (idxVstX_idxVstY_...)"
         "(Quindel::JuceQuindelLib::Combobox::SetDisplayOrder::Line 152)"},
        {"a step out of range", combo + "display-order=\"0_7\"/>",
         "display-order 0_7 attribute on component c out of order for indexParam 7"
         "(Quindel::JuceQuindelLib::Combobox::SetDisplayOrder::Line 160)"},
        {"a boolean that is neither 0 nor 1", combo + "header=\"2\"/>",
         "Invalid argument for attribute header in node combobox"},
        {"no window named", kWindow + custom + "/>",
         "Attribute (custom-comp) required not defined(widgets/ComboboxCustom::Line 217)"},
        {"an unknown window", kWindow + custom + "custom-comp=\"X\"/>",
         "The custom component X has not been found.(widgets/ComboboxCustom::Line 223)"},
        {"the root has no child yet", custom + "custom-comp=\"W\"/>" + kWindow,
         "The RootComponent has not yet loaded its children so the custom component W cannot be found. \n"
         "Please move the custom component definition outside of this component(widgets/ComboboxCustom::Line 221)"},
        {"placed above the top", kWindow + custom + "custom-comp=\"W\" custom-comp-x=\"40\"/>",
         "Custom Component not well positionned - y:-1.000000"
         "(Quindel::JuceQuindelLib::ComboboxCustom::UpdateAfterChildrenLoading::Line 97)"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.mName);
        // Error() accepts exactly one matching line, so the errors of the previous case must go
        // first.
        mEnvironment.mLog.mLines.clear();
        EXPECT_FALSE(Build(test.mComponents));
        EXPECT_TRUE(StartsWith(Error(), test.mError)) << Error();
        // All cases share one root. The same teardown order as in the destructor removes what a
        // failed build left there, before the next case defines its components.
        mBuilder.reset();
        mRoot.ClearSmartChildren();
    }
}

TEST_F(ComboBuildTest, ATokenThatIsNoNumberFailsTheBuildCleanly)
{
    // The first token is valid and the second makes the number conversion throw a standard
    // exception, not one of the worded errors above. The build must still answer false and keep no
    // component under that title.
    EXPECT_FALSE(Build("<combobox title=\"c\" x=\"0\" y=\"0\" w=\"80\" h=\"20\" param=\"shape\" "
                       "display-order=\"1_x\"/>"));
    EXPECT_EQ(mBuilder->GetComponent("c"), nullptr);
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
