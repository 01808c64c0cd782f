// The converter window on the shipped description and on broken ones: the
// window's fixed properties, its size and place, the failure path that leaves
// an empty window, and the release of the library's process-wide objects.
#include "WindowTestSupport.h"

#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Parameters/BasicParametersDescriptors.h"
#include "GUI/PCWindow.h"
#include "LookAndFeel/ALookAndFeel.h"
#include "LookAndFeel/Images/QuindelImageManager.h"
#include "widgets/buttons/Button.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace Quindel::WindowTest
{
namespace
{
using JuceQuindelLib::ALookAndFeel;
using JuceQuindelLib::BasicParametersDescriptors;
using JuceQuindelLib::QuindelImageManager;
using JuceQuindelLib::DeclarativeUI::SmartComponent;

// WindowFixture is a base class, so it is set up before mWindow is created and torn down after
// mWindow is gone.
class ConverterWindowBuildTest : public WindowFixture, public ::testing::Test
{
protected:
    // Installs the look and feel before the window exists. Init is left to the tests, because
    // several of them change or remove resource files that it reads.
    ConverterWindowBuildTest()
    {
        juce::LookAndFeel::setDefaultLookAndFeel(CSingleton<ALookAndFeel>::GetInstance());
        mWindow = std::make_unique<PCWindow>();
    }

    // Call this after Init has built the layout, with a name from the description: the result is
    // dereferenced.
    SmartComponent& Child(const std::string& name)
    {
        SmartComponent* child = mWindow->GetBuilder()->GetComponent(name);
        EXPECT_NE(child, nullptr) << name;
        return *child;
    }

    // Held by pointer so that a test can run the window's destructor at a moment of its choosing.
    std::unique_ptr<PCWindow> mWindow;
};

TEST_F(ConverterWindowBuildTest, ShippedDescriptionFillsACentredWindowOfItsRootSize)
{
    // These checks run before Init, so the constructor alone must provide the title, colour and
    // buttons. Content arrives with Init.
    EXPECT_EQ(mWindow->getName(), "Presmith");
    EXPECT_EQ(mWindow->getBackgroundColour(), juce::Colour(0xFFD3D3D3));
    EXPECT_TRUE(mWindow->isUsingNativeTitleBar());
    EXPECT_TRUE(mWindow->isOnDesktop());
    EXPECT_EQ(mWindow->getDesktopWindowStyleFlags() & juce::ComponentPeer::windowHasMaximiseButton, 0);
    EXPECT_NE(mWindow->getDesktopWindowStyleFlags() & juce::ComponentPeer::windowHasMinimiseButton, 0);
    EXPECT_NE(mWindow->getDesktopWindowStyleFlags() & juce::ComponentPeer::windowHasCloseButton, 0);
    EXPECT_EQ(mWindow->getContentComponent(), nullptr);

    ASSERT_TRUE(mWindow->Init());
    // The double slash belongs to the expected text, since this compares strings and not files. On
    // disk it names the same file as a single slash.
    EXPECT_EQ(mWindow->GetGuiFilePath(), ResourcesFolder() + "//presmithConverter.xml");
    juce::Component* content = mWindow->getContentComponent();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->getName(), "MAIN_PANEL");
    EXPECT_EQ(content->getBounds().getWidth(), 800);
    EXPECT_EQ(content->getBounds().getHeight(), 600);
    EXPECT_FALSE(mWindow->isResizable());
    const juce::Displays::Display* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    ASSERT_NE(display, nullptr);
    // The user area leaves out what the desktop reserves, such as task bars. One pixel of
    // difference is allowed because integer centres round: a width of 801 is halved to 400.
    const juce::Point<int> offset = mWindow->getScreenBounds().getCentre() - display->userArea.getCentre();
    EXPECT_LE(std::abs(offset.x), 1);
    EXPECT_LE(std::abs(offset.y), 1);

    // The shipped layout builds without a single error line.
    EXPECT_TRUE(mLog.Matching({CategoryField("gui"), LevelField("error")}).empty());
    EXPECT_EQ(Child("infobox").GetText(), "Click on scan to discover presets available for conversion");
    EXPECT_EQ(Child("version").GetText(), "Version: 1.0.0.29");
    EXPECT_FALSE(Child("warningbox").isVisible());
    EXPECT_FALSE(Child("errorbox").isVisible());
    EXPECT_TRUE(Child("scan").isEnabled());
    // Nothing has been scanned yet, so there is nothing to convert.
    EXPECT_FALSE(Child("convert").isEnabled());
    EXPECT_NE(dynamic_cast<JuceQuindelLib::Button*>(&Child("scan")), nullptr);
}

// The disabled "convert" button looks different from the enabled "scan".
TEST_F(ConverterWindowBuildTest, DisabledButtonIsDrawnDimmed)
{
    ASSERT_TRUE(mWindow->Init());
    SmartComponent& scan = Child("scan");
    SmartComponent& convert = Child("convert");
    // A snapshot paints the component into an image, so the result does not depend on what covers
    // the window on screen. Both buttons are sampled at the same offset from their own corner.
    const juce::Image enabled = scan.createComponentSnapshot(scan.getLocalBounds(), true, 1.0f);
    const juce::Image disabled = convert.createComponentSnapshot(convert.getLocalBounds(), true, 1.0f);
    const juce::Colour enabledCorner = enabled.getPixelAt(6, 6);
    const juce::Colour disabledCorner = disabled.getPixelAt(6, 6);
    EXPECT_NE(enabledCorner, disabledCorner);
    // Dimmed means lighter in this style; the inequality above would also accept a darker button.
    EXPECT_GT(disabledCorner.getBrightness(), enabledCorner.getBrightness());
}

// One way to spoil the shipped description, with the log text that it must lead to.
struct BrokenCase
{
    // Becomes the last part of the test's name, so it must be unique and hold just letters, digits
    // and underscores.
    const char* name;
    // Texts of the shipped description replaced, each pair once.
    std::vector<std::pair<std::string, std::string>> edits;
    // What follows "[XML] Error on parse file <path> : ".
    const char* cause;
};

class BrokenDescriptionTest : public ConverterWindowBuildTest, public ::testing::WithParamInterface<BrokenCase>
{
};

TEST_P(BrokenDescriptionTest, LeavesAnEmptyWindowThatClosesNormally)
{
    // The edits must come before Init, which reads the file.
    for (const auto& [from, to] : GetParam().edits)
        EditDescription(from, to);
    EXPECT_FALSE(mWindow->Init());
    const std::string path = mWindow->GetGuiFilePath();
    // Exactly one entry is expected, so the cause must be neither lost nor logged twice.
    EXPECT_EQ(
        mLog.Matching({CategoryField("gui"), "[XML] Error on parse file " + path + " : " + GetParam().cause}).size(),
        1u);
    EXPECT_EQ(
        mLog.Matching({CategoryField("gui"), "assert fail  => isGuiXmlOK", "Build ui failed for file " + path}).size(),
        1u);
    // A failed build still shows the window with its title, but without content.
    EXPECT_TRUE(mWindow->isVisible());
    EXPECT_EQ(mWindow->getName(), "Presmith");
    EXPECT_EQ(mWindow->getContentComponent(), nullptr);

    // Closing asks the message loop to stop and does not delete the window object, which is why
    // mWindow can still be reset below.
    mWindow->closeButtonPressed();
    EXPECT_TRUE(juce::MessageManager::getInstance()->hasStopMessageBeenSent());
    // The look and feel is no longer JUCE's default at this point, before the window's destructor
    // has run.
    EXPECT_NE(&juce::LookAndFeel::getDefaultLookAndFeel(), CSingleton<ALookAndFeel>::GetInstance());
    // Runs the destructor inside the test body, after closing has already done its release.
    mWindow.reset();
}

// Each case stays readable as XML, so the failure comes from a later stage: a missing mandatory
// component, a node name in the wrong case or an absent font. PanelCapitalised needs two edits
// because opening and closing tags must match. The lambda turns the case name into the test name,
// which then ends in "/NoErrorBox", for example.
INSTANTIATE_TEST_SUITE_P(
    Descriptions, BrokenDescriptionTest,
    ::testing::Values(BrokenCase{"NoErrorBox",
                                 {{"title=\"errorbox\"", "title=\"alarmbox\""}},
                                 "Failed to load mandatory component errorbox"},
                      BrokenCase{"TreeViewCapitalised",
                                 {{"<treeview ", "<TreeView "}},
                                 "[XML]     (1) Node not existing TreeView title = treeview"},
                      BrokenCase{"PanelCapitalised",
                                 {{"<pccomponent ", "<PCComponent "}, {"</pccomponent>", "</PCComponent>"}},
                                 "[XML] (0) Node not existing PCComponent title = pccomponent"},
                      BrokenCase{"FontMissing",
                                 {{"font=\"DejaVuSans.ttf\" fontsize=\"20\"", "font=\"Absent.ttf\" fontsize=\"20\""}},
                                 "Font Absent.ttf not existing on folder fonts/"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConverterWindowBuildTest, MissingDescriptionLeavesAnEmptyWindow)
{
    // Removed before Init, so the failure is a file that cannot be found and not one that cannot
    // be parsed.
    std::filesystem::remove(ResourcesFolder() + "/presmithConverter.xml");
    EXPECT_FALSE(mWindow->Init());
    const std::string path = mWindow->GetGuiFilePath();
    EXPECT_EQ(mLog.Matching({CategoryField("gui"), "[XML] File not existing " + path}).size(), 1u);
    EXPECT_EQ(mLog.Matching({"Build ui failed for file " + path}).size(), 1u);
    EXPECT_EQ(mWindow->getContentComponent(), nullptr);
}

// A missing image is named in the log; the window still opens.
TEST_F(ConverterWindowBuildTest, MissingImageIsNamedInTheLog)
{
    std::filesystem::remove(ResourcesFolder() + "/bitmap/tree/Opened.png");
    const bool built = mWindow->Init();
    EXPECT_FALSE(mLog.Matching({"bitmap/tree/Opened.png"}).empty());
    // The test leaves open whether Init succeeds without the image. It requires that the content
    // exists exactly when Init returned true.
    EXPECT_EQ(mWindow->getContentComponent() != nullptr, built);
    EXPECT_TRUE(mWindow->isVisible());
}

TEST_F(ConverterWindowBuildTest, AttachingWithoutAPanelIsRefused)
{
    // Init has not run, so there is no panel to attach. The call must log this once and leave the
    // window empty.
    mWindow->AttachGUI();
    EXPECT_EQ(mLog.Matching({CategoryField("gui"), "Quindel::PCWindow::AttachGUI", "can not attach because of nullptr"})
                  .size(),
              1u);
    EXPECT_EQ(mWindow->getContentComponent(), nullptr);
}

// Shutdown releases the look and feel, the parameter table and the image
// cache; the destructor's second release finds none of them.
TEST_F(ConverterWindowBuildTest, ShutdownThenDestructorReleaseEachSingletonOnce)
{
    ASSERT_TRUE(mWindow->Init());
    // Parameter 7 and the skin "dark" mark the current instances. If either object survived the
    // release, its mark would still be found at the end.
    CSingleton<BasicParametersDescriptors>::GetInstance()->DeclareParameter(7, {});
    CSingleton<QuindelImageManager>::GetInstance()->SetSkin("dark");
    // Kept for comparing addresses; after Shutdown the object may be gone, so it must not be
    // dereferenced.
    ALookAndFeel* look = CSingleton<ALookAndFeel>::GetInstance();
    ASSERT_EQ(&juce::LookAndFeel::getDefaultLookAndFeel(), look);

    mWindow->Shutdown();
    EXPECT_NE(&juce::LookAndFeel::getDefaultLookAndFeel(), look);
    mWindow.reset();

    // GetInstance creates a new object after a release, so an empty table and another skin show
    // that the marked ones are gone.
    EXPECT_TRUE(CSingleton<BasicParametersDescriptors>::GetInstance()->GetAllParamIds().empty());
    EXPECT_NE(CSingleton<QuindelImageManager>::GetInstance()->GetSkin(), "dark");
}
} // namespace
} // namespace Quindel::WindowTest
