// The about panel's fallback texts and its closing on a click beside it.
#include "widgets/windows/AboutPanel.h"

#include <gtest/gtest.h>

#include <memory>

namespace Quindel::JuceQuindelLib
{
namespace
{
class AboutPanelTest : public ::testing::Test
{
protected:
    // Each component is added twice: addAndMakeVisible puts it into JUCE's tree, and AddSmartChild
    // makes it a smart child that GetChild can find. The children are named after the panel,
    // "About" plus a suffix. "_BuildArch" is left out so that one test can check its absence and
    // another can add it.
    AboutPanelTest()
    {
        mParent.setSize(300, 200);
        mPanel = new AboutPanel("About", nullptr);
        mPanel->setSize(100, 50);
        mParent.addAndMakeVisible(*mPanel);
        mParent.AddSmartChild(mPanel);
        for (const char* suffix : {"_Version", "_Name", "_BuildTime"})
        {
            auto* child = new DeclarativeUI::SmartComponent(std::string("About") + suffix);
            mPanel->addAndMakeVisible(*child);
            mPanel->AddSmartChild(child);
        }
    }

    // The result of GetChild is dereferenced unchecked, so the suffix must belong to a child that
    // was added.
    DeclarativeUI::SmartComponent& Child(const std::string& suffix)
    {
        return *mPanel->GetChild("About" + suffix, true);
    }

    DeclarativeUI::SmartComponent mParent{"parent"};
    AboutPanel* mPanel;
};

TEST_F(AboutPanelTest, EmptyFieldsTakeTheirFallbackTextsAndSetOnesStay)
{
    // Set before the update, which fills in the fallbacks, to show that a text already there is
    // kept.
    Child("_Name").SetText("X");
    mPanel->UpdateAfterChildrenLoading();
    EXPECT_EQ(Child("_Name").GetText(), "X");
    EXPECT_EQ(Child("_Version").GetText(), "PRODUCT_VERSION_... not defined");
    EXPECT_EQ(Child("_BuildTime").GetText(), "BUILD_TIME not defined");
    // A field without a component is passed over, not created.
    EXPECT_EQ(mPanel->GetChild("About_BuildArch", true), nullptr);
}

TEST_F(AboutPanelTest, EveryFieldHasItsOwnFallback)
{
    // Added before the update, so that the fallback pass finds it.
    auto* arch = new DeclarativeUI::SmartComponent("About_BuildArch");
    mPanel->addAndMakeVisible(*arch);
    mPanel->AddSmartChild(arch);
    mPanel->UpdateAfterChildrenLoading();
    EXPECT_EQ(Child("_Version").GetText(), "PRODUCT_VERSION_... not defined");
    EXPECT_EQ(Child("_Name").GetText(), "UNDEFINED");
    EXPECT_EQ(Child("_BuildArch").GetText(), "32");
    EXPECT_EQ(Child("_BuildTime").GetText(), "BUILD_TIME not defined");
}

TEST_F(AboutPanelTest, OpensCentredOverADimmedPanelAndAClickBesideItCloses)
{
    mPanel->UpdateAfterChildrenLoading();
    mPanel->OpenComponent("");
    DeclarativeUI::SmartComponent& panel = mPanel->GetTransparentPanel();
    EXPECT_EQ(panel.getParentComponent(), &mParent);
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.getBounds(), juce::Rectangle<int>(0, 0, 300, 200));
    EXPECT_EQ(panel.GetBackgroundColour(), juce::Colours::black.withAlpha(0.5f));
    // Centred in the parent: (300 - 100) / 2 = 100 and (200 - 50) / 2 = 75.
    EXPECT_EQ(mPanel->getPosition(), juce::Point<int>(100, 75));
    EXPECT_TRUE(mPanel->isVisible());

    // A left click at (1, 1), well outside the about panel, which starts at (100, 75). It is
    // handed straight to mouseDown, so no window is needed.
    const juce::MouseEvent click(juce::Desktop::getInstance().getMainMouseSource(), {1.0f, 1.0f},
                                 juce::ModifierKeys::leftButtonModifier, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &panel, &panel,
                                 juce::Time::getCurrentTime(), {1.0f, 1.0f}, juce::Time::getCurrentTime(), 1, false);
    panel.mouseDown(click);
    EXPECT_FALSE(mPanel->isVisible());
    EXPECT_FALSE(panel.isVisible());
}

TEST_F(AboutPanelTest, ParentThatIsNotASmartComponentIsRefused)
{
    // Declared before the orphan and so destroyed after it: the child leaves its parent while the
    // parent still exists.
    juce::Component plain;
    AboutPanel orphan("Lost", nullptr);
    plain.addAndMakeVisible(orphan);
    EXPECT_THROW(orphan.UpdateAfterChildrenLoading(), std::exception);
}
} // namespace
} // namespace Quindel::JuceQuindelLib
