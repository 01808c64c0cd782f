// The developers' toolbar: its four buttons' places and looks, and clicks
// reaching the one listener by button name.
#include "MouseEvents.h"
#include "SmartComponentTestSupport.h"

#include "widgets/buttons/DebugToolbar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace Quindel::JuceQuindelLib
{
namespace
{
using DeclarativeUI::Testing::Journal;
using DeclarativeUI::Testing::RecordingListener;

// Expected look of one button: mName is the component name that listeners see, mText the label on
// it.
struct ToolbarButtonCase
{
    const char* mName;
    const char* mText;
    juce::Rectangle<int> mBounds;
};

// Listed in the order of both the toolbar's children and GetButtons(), since the test uses one
// index for all three. Each x is index * 100: a width of 90 plus a gap of 10.
const ToolbarButtonCase kButtons[] = {{"Rebuild Button", "Rebuild", {0, 0, 90, 36}},
                                      {"Save Button", "Save", {100, 0, 90, 36}},
                                      {"Load Button", "Load", {200, 0, 90, 36}},
                                      {"Reset Button", "Reset", {300, 0, 90, 36}}};

class DebugToolbarTest : public ::testing::Test
{
protected:
    // The order of these members matters: the listener takes the journal when it is built, and the
    // toolbar takes the listener's address. Destruction runs the other way, so the toolbar goes
    // first.
    Journal mJournal = std::make_shared<std::vector<std::string>>();
    RecordingListener mListener{"developer", mJournal};
    DebugToolbar mToolbar{&mListener};
};

TEST_F(DebugToolbarTest, FourRoundedDarkBlueButtonsTenPixelsApart)
{
    EXPECT_EQ(mToolbar.getName(), "Debug Toolbar");
    EXPECT_EQ(mToolbar.getBounds(), juce::Rectangle<int>(0, 0, 1000, 36));
    EXPECT_EQ(mToolbar.GetBackgroundColour().getARGB(), 0xFF555555u);
    // Stops the test here on a wrong count, before the loop uses the indices.
    ASSERT_EQ(mToolbar.getNumChildComponents(), 4);
    for (std::size_t index = 0; index < std::size(kButtons); ++index)
    {
        const ToolbarButtonCase& expected = kButtons[index];
        const Button& button = *mToolbar.GetButtons()[index];
        // Compares addresses, so GetButtons() must give the child components themselves and in the
        // same order.
        EXPECT_EQ(mToolbar.getChildComponent(static_cast<int>(index)), &button) << expected.mName;
        EXPECT_EQ(button.getName(), expected.mName);
        EXPECT_EQ(button.GetText(), expected.mText);
        EXPECT_EQ(button.getBounds(), expected.mBounds) << expected.mName;
        EXPECT_TRUE(button.isVisible()) << expected.mName;
        EXPECT_FALSE(button.IsToggle()) << expected.mName;
        EXPECT_EQ(button.GetBackgroundColour().getARGB(), 0xFF00008Bu) << expected.mName;
        EXPECT_EQ(button.GetTextColour().getARGB(), 0xFFFFFFFFu) << expected.mName;
        EXPECT_EQ(button.GetRoundedCorners(), DeclarativeUI::kCornerAll) << expected.mName;
        EXPECT_FLOAT_EQ(button.GetRoundedCornersSize(), 5.0f) << expected.mName;
    }
}

TEST_F(DebugToolbarTest, AClickOnSaveReachesTheListenerWithTheSaveButton)
{
    // Puts the toolbar in a native window, because the clicks below are sent through its peer.
    mToolbar.addToDesktop(0);
    mToolbar.setVisible(true);
    ASSERT_NE(mToolbar.getPeer(), nullptr);
    // Drops whatever was recorded during set-up, so that the count covers this click alone.
    mJournal->clear();
    // The centre of the 90 x 36 Save button, in the button's own coordinates.
    Testing::PointAndClickThroughPeer(*mToolbar.GetButtons()[1], {45, 18});
    const auto clicks = std::count(mJournal->begin(), mJournal->end(), "developer.Clicked Save Button");
    EXPECT_EQ(clicks, 1) << ::testing::PrintToString(*mJournal);
    // An entry without "Clicked" gives npos on both sides and passes; a click from another button
    // is found on the left side only and fails.
    for (const std::string& entry : *mJournal)
        EXPECT_EQ(entry.find("Clicked"), entry.find("Clicked Save Button")) << entry;
    // The gap between two buttons belongs to none of them.
    mJournal->clear();
    // In toolbar coordinates Save ends at 190 and Load starts at 200, so 195 lies between them.
    Testing::PointAndClickThroughPeer(mToolbar, {195, 18});
    EXPECT_EQ(std::count_if(mJournal->begin(), mJournal->end(),
                            [](const std::string& entry) { return entry.find("Clicked") != std::string::npos; }),
              0)
        << ::testing::PrintToString(*mJournal);
    mToolbar.removeFromDesktop();
}
} // namespace
} // namespace Quindel::JuceQuindelLib
