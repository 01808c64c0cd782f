/*
 * Checks the button elements through the full UI builder. Build wraps the given elements in a
 * description, writes it to disk and lets BasicUIBuilder load it into a root component; the tests
 * then fetch components by title or look for the error in the log. Parameters are declared before
 * Build, because the bound elements refer to them by name. A separate test looks the five button
 * elements up in the element table.
 */
#include "BoundButtonTestSupport.h"

#include "Builder/BasicUIBuilder.h"
#include "Builder/ElementTable.h"
#include "Midi/BasicMidiAssignmentManager.h"
#include "TestSupport/FileBytes.h"
#include "widgets/buttons/ButtonControlled.h"
#include "widgets/buttons/CircularButton.h"

#include <gtest/gtest.h>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
class ButtonBuildTest : public ::testing::Test
{
protected:
    // Builds the components into a 200 x 100 root.
    bool Build(const std::string& components)
    {
        const std::string path = mEnvironment.ImagePath("description.xml");
        Quindel::Testing::WriteFile(path, "<rootnode><components x=\"0\" y=\"0\" w=\"200\" h=\"100\">" + components +
                                              "</components></rootnode>");
        mRoot.setSize(200, 100);
        mBuilder = std::make_unique<BasicUIBuilder>(&mRoot);
        return mBuilder->BuildUI(path, "");
    }

    // mBuilder comes last so that it is destroyed first, while the root it was given a pointer to
    // still exists.
    ParameterEnvironment mEnvironment;
    DeclarativeUI::SmartComponent mRoot{"root"};
    std::unique_ptr<BasicUIBuilder> mBuilder;
};

TEST_F(ButtonBuildTest, MissingImagesFailTheBuildWithTheirText)
{
    // The factory's exception does not leave BuildUI: the call returns false, and exactly one log
    // line holds both the parse error and the factory's text.
    EXPECT_FALSE(Build("<button title=\"scan\" img-path=\"missing/\"/>"));
    EXPECT_EQ(mEnvironment.mEnvironment.mLog
                  .Matching({"[XML] Error on parse file ", " : Can't find image for button "
                                                           "scan(Quindel::JuceQuindelLib::Button::Create::Line 585)"})
                  .size(),
              1u);
}

TEST_F(ButtonBuildTest, ButtonsAreBuiltWithTheirAttributes)
{
    WritePng(mEnvironment.ImagePath("img/goOff.png"), 20, 10, juce::Colours::red);
    WritePng(mEnvironment.ImagePath("img/goOn.png"), 20, 10, juce::Colours::blue);
    ASSERT_TRUE(Build("<button title=\"go\" x=\"5\" y=\"5\" img-off=\"img/goOff.png\" img-on=\"img/goOn.png\" "
                      "alpha-hit-test=\"0\"/><icon-button title=\"menu\" x=\"50\" y=\"5\" w=\"40\" h=\"20\" "
                      "icon-text=\"A\" icon-fontsize=\"10\"/>"));
    // The cast gives null for a missing component as well as for one of another type, so the
    // ASSERT covers both.
    auto* go = dynamic_cast<Button*>(mBuilder->GetComponent("go"));
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->getBounds(), juce::Rectangle<int>(5, 5, 20, 10)) << "sized from its on image";
    EXPECT_FALSE(go->IsAlphaHitTest());
    auto* menu = dynamic_cast<Button*>(mBuilder->GetComponent("menu"));
    ASSERT_NE(menu, nullptr);
    // An icon-fontsize of 10 on a width of 40 is kept as 0.25.
    EXPECT_FLOAT_EQ(menu->GetIcon().mFontSize, 10.0f / 40.0f) << "loading made the size a fraction of the width";
}

TEST_F(ButtonBuildTest, BoundButtonsFollowTheirParameterFromTheStart)
{
    // The gate is continuous, with 0 steps, and starts at 1; the mode has 3 steps and starts at 0.
    mEnvironment.Declare(1, "gate", 0, 1.0f);
    mEnvironment.Declare(2, "mode", 3, 0.0f);
    ASSERT_TRUE(Build("<buttoncontrolled title=\"gate\" x=\"0\" y=\"0\" w=\"20\" h=\"20\" param=\"gate\"/>"
                      "<icon-buttoncontrolled title=\"gate2\" x=\"20\" y=\"0\" w=\"20\" h=\"20\" param=\"gate\" "
                      "icon-text=\"A\"/><circularbutton title=\"mode\" x=\"40\" y=\"0\" w=\"20\" h=\"20\" "
                      "param=\"mode\" step=\"2\"/>"));
    auto* gate = dynamic_cast<ButtonControlled*>(mBuilder->GetComponent("gate"));
    ASSERT_NE(gate, nullptr);
    EXPECT_TRUE(gate->GetToggleState()) << "loading showed the parameter";
    auto* gate2 = dynamic_cast<ButtonControlled*>(mBuilder->GetComponent("gate2"));
    ASSERT_NE(gate2, nullptr);
    EXPECT_TRUE(gate2->GetIcon().mHasIcon);
    auto* mode = dynamic_cast<CircularButton*>(mBuilder->GetComponent("mode"));
    ASSERT_NE(mode, nullptr);
    // One Step moves by the two positions that step="2" asks for, from 0 past the middle to the
    // last of three, which is 1.0.
    mode->Step();
    EXPECT_FLOAT_EQ(mEnvironment.Value(2), 1.0f);
}

TEST_F(ButtonBuildTest, BadStepFailsTheBuild)
{
    mEnvironment.Declare(2, "mode", 3, 0.0f);
    EXPECT_FALSE(Build("<circularbutton title=\"mode\" x=\"0\" y=\"0\" param=\"mode\" step=\"two\"/>"));
    EXPECT_EQ(
        mEnvironment.mEnvironment.mLog.Matching({"[XML] Error on parse file ", " : invalid stoi argument"}).size(), 1u);
}

TEST(ButtonElementTableTest, ButtonElementsAreListed)
{
    const DeclarativeUI::ElementRegistry table = DeclarativeUI::MakeElementTable();
    for (const char* element : {"button", "icon-button", "buttoncontrolled", "icon-buttoncontrolled", "circularbutton"})
    {
        const DeclarativeUI::ElementEntry* entry = table.Find(element);
        // A missing entry ends the test here, before the pointer is used below.
        ASSERT_NE(entry, nullptr) << element;
        EXPECT_TRUE(entry->mBuildsChildren) << element;
    }
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
