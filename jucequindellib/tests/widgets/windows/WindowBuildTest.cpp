// "window" elements built by the real builder: the title and its height,
// the attributes it does not read, and the failures that stop a build.
#include "BuilderTestSupport.h"
#include "MouseEvents.h"
#include "WidgetEnvironment.h"

#include "LookAndFeel/AFont.h"
#include "TestSupport/FileBytes.h"
#include "widgets/buttons/Button.h"
#include "widgets/windows/AWindow.h"

#include <filesystem>

namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
{
namespace
{
// The description's folder holds the icon font unless a test removes it.
class WindowBuildTest : public BuilderTest
{
protected:
    WindowBuildTest()
    {
        // Drops any AFont left from an earlier test, so that the fonts are looked up anew in this
        // test's folder.
        CSingleton<AFont>::Kill();
        Quindel::Testing::WriteFile(mTemp / "fonts/Quindel.ttf",
                                    Quindel::Testing::ReadFile(JuceQuindelLib::Testing::kProjectIconFontFile));
    }
    // The folder belongs to this test, so the next one must not inherit an AFont that was filled
    // from it.
    ~WindowBuildTest() override { CSingleton<AFont>::Kill(); }

    // Builds one 100 x 60 "window" with the attributes, holding a label.
    bool BuildWindow(const std::string& attributes)
    {
        // The attributes go unchanged into the opening tag, so a test can leave one out or give it
        // a wrong value.
        return Build(Description("<window title=\"win\" x=\"0\" y=\"0\" w=\"100\" h=\"60\" " + attributes +
                                 "><label title=\"inside\" x=\"0\" y=\"30\" w=\"10\" h=\"10\"/></window>"));
    }
    // Use it after a successful build only. When the build fails there is no "win" and the cast
    // result would be null.
    AWindow& Window() const { return *dynamic_cast<AWindow*>(mBuilder->GetComponent("win")); }
};

TEST_F(WindowBuildTest, BuildsWithItsTitleTheDefaultHeightAndItsChildren)
{
    ASSERT_TRUE(BuildWindow("window-title=\"Settings\"")) << ErrorMessage();
    AWindow& window = Window();
    EXPECT_EQ(window.GetTitle(), "Settings");
    // No title-height is given, so the height falls back to 26.
    EXPECT_EQ(window.GetTitleHeight(), 26);
    EXPECT_FLOAT_EQ(window.GetTitleRatio(), 26.0f / 60.0f);
    // The margin is (26 - 40) / 2 = -7, so the button sits at x = 100 - 40 + 7 = 67 and y = -7,
    // partly outside the window.
    EXPECT_EQ(window.GetCloseButton()->getPosition(), juce::Point<int>(67, -7));
    EXPECT_NE(window.GetChild("inside", false), nullptr);
    // The button is found under the window's name with "_Close" added, next to the child from the
    // description.
    EXPECT_EQ(window.GetChild("win_Close", false), window.GetCloseButton());
    EXPECT_EQ(window.GetTransparentPanel().getParentComponent(), &mRoot);
    EXPECT_FALSE(window.GetTransparentPanel().isVisible());
}

// The text for title-height and the whole number that it must give.
struct HeightCase
{
    const char* mName;
    const char* mExpression;
    int mHeight;
};

class WindowTitleHeightTest : public WindowBuildTest, public ::testing::WithParamInterface<HeightCase>
{
};

TEST_P(WindowTitleHeightTest, HeightIsTheExpressionTruncatedTowardZero)
{
    ASSERT_TRUE(BuildWindow(std::string("window-title=\"t\" title-height=\"") + GetParam().mExpression + "\""))
        << ErrorMessage();
    EXPECT_EQ(Window().GetTitleHeight(), GetParam().mHeight);
}

// "27.9" becomes 27, and "0 - 3.7" becomes -3 where rounding down would give -4. A negative height
// is accepted and does not stop the build.
INSTANTIATE_TEST_SUITE_P(Expressions, WindowTitleHeightTest,
                         ::testing::Values(HeightCase{"Sum", "13 * 2 + 4", 30}, HeightCase{"Fraction", "27.9", 27},
                                           HeightCase{"Negative", "0 - 3.7", -3}),
                         [](const auto& info) { return std::string(info.param.mName); });

// The attributes are accepted without an error but have no effect: the panel stays clear, and
// neither a press on it nor escape closes the window.
TEST_F(WindowBuildTest, TopLevelAttributesAreNotReadByAWindow)
{
    ASSERT_TRUE(BuildWindow("window-title=\"t\" close-on-click=\"1\" close-on-escape=\"1\" darkening-parent=\"1\""))
        << ErrorMessage();
    AWindow& window = Window();
    SmartComponent& panel = window.GetTransparentPanel();
    EXPECT_EQ(panel.GetBackgroundColour(), juce::Colour(0x00FFFFFF));
    // The window must be open first, or the final check of its visibility would say nothing about
    // the press and the key.
    window.OpenComponent("");
    panel.mouseDown(JuceQuindelLib::Testing::MouseAt(panel, 1, 1));
    EXPECT_FALSE(window.keyPressed(juce::KeyPress(juce::KeyPress::escapeKey)));
    EXPECT_TRUE(window.isVisible());
}

// mMessage is the beginning of the expected error text, not the whole of it.
struct FailureCase
{
    const char* mName;
    const char* mAttributes;
    const char* mMessage;
};

class WindowBuildFailureTest : public WindowBuildTest, public ::testing::WithParamInterface<FailureCase>
{
};

TEST_P(WindowBuildFailureTest, FailsTheBuildWithItsText)
{
    EXPECT_FALSE(BuildWindow(GetParam().mAttributes));
    // rfind with position 0 can match at the start only, so this checks the prefix and leaves the
    // rest of the message open.
    EXPECT_EQ(ErrorMessage().rfind(GetParam().mMessage, 0), 0u) << ErrorMessage();
    // A window that failed halfway must not be reachable by its name.
    EXPECT_EQ(mBuilder->GetComponent("win"), nullptr);
}

// NoTitle gives a valid height, so the missing window-title alone stops the build. BadHeight has
// its title but a character that the expression parser does not know.
INSTANTIATE_TEST_SUITE_P(Attributes, WindowBuildFailureTest,
                         ::testing::Values(FailureCase{"NoTitle", "title-height=\"30\"",
                                                       "Attribute (window-title) required not defined"},
                                           FailureCase{"BadHeight", "window-title=\"t\" title-height=\"2 $ 3\"",
                                                       "Unknown character in expression"}),
                         [](const auto& info) { return std::string(info.param.mName); });

TEST_F(WindowBuildTest, MissingIconFontFailsTheBuild)
{
    // The constructor has already dropped AFont, so no font loaded earlier can stand in for the
    // deleted file.
    std::filesystem::remove(mTemp / "fonts/Quindel.ttf");
    EXPECT_FALSE(BuildWindow("window-title=\"t\""));
    EXPECT_EQ(ErrorMessage().rfind("Font Quindel.ttf not", 0), 0u) << ErrorMessage();
    EXPECT_EQ(mBuilder->GetComponent("win"), nullptr);
}
} // namespace
} // namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
