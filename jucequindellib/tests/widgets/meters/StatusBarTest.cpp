// The status bar: a bar opened by the value exactly 0, following the value,
// showing the data text or the percentage, removed a second after exactly 1.
#include "Timers.h"
#include "WidgetBuild.h"

#include "widgets/meters/StatusBar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr std::int32_t kProgressParam = 5;

// Writes down the text every progress bar painted with it shows.
class TextRecordingLook : public juce::LookAndFeel_V3
{
public:
    // Nothing is drawn; the call is used only to catch the text that JUCE hands to the look when a
    // progress bar paints itself.
    void drawProgressBar(juce::Graphics&, juce::ProgressBar&, int, int, double, const juce::String& text) override
    {
        mTexts.push_back(text.toStdString());
    }
    std::vector<std::string> mTexts;
};

class StatusBarTest : public ::testing::Test
{
protected:
    StatusBarTest()
    {
        // The members are built before this body runs, so the bar already holds the model and the
        // id when the parameter is declared. The starting value is neither 0 nor 1, the two values
        // that open and remove a bar.
        mModel.Declare(kProgressParam).mValue = 0.5f;
        mBar.setBounds(0, 0, 100, 20);
        mBar.setLookAndFeel(&mLook);
    }
    // JUCE expects that no component still uses a look when that look is destroyed, so it is
    // detached while both exist.
    ~StatusBarTest() override { mBar.setLookAndFeel(nullptr); }

    // The data is stored before the value is written, because the write is what notifies the bar
    // and the text must be in place by then. Leaving the argument out clears any earlier text in
    // the model.
    void Publish(float value, const std::string& data = "")
    {
        mModel.Parameter(kProgressParam).mData = data;
        mModel.WriteFromOutside(kProgressParam, value);
    }

    // The text the current bar shows now.
    std::string ShownText()
    {
        juce::ProgressBar* bar = mBar.GetProgressBar();
        if (bar == nullptr)
            return "<no bar>";
        // Painting the progress bar into an image makes it ask for its look, which it inherits
        // from the status bar. The list grows with each painting, so its last entry is the current
        // text.
        juce::Image image(juce::Image::ARGB, bar->getWidth(), bar->getHeight(), true);
        juce::Graphics g(image);
        bar->paintEntireComponent(g, false);
        return mLook.mTexts.empty() ? "<not painted>" : mLook.mTexts.back();
    }

    TextRecordingLook mLook;
    Testing::RecordingParameterModel mModel;
    StatusBar mBar{"status", &mModel, {kProgressParam}};
};

TEST_F(StatusBarTest, OnlyZeroOpensABarWhichOneRemovesASecondLater)
{
    Publish(0.5f);
    EXPECT_EQ(mBar.GetProgressBar(), nullptr);
    EXPECT_DOUBLE_EQ(mBar.GetProgress(), 0.5);

    Publish(0.0f);
    // A SafePointer turns null when its component is deleted. That lets the test tell a destroyed
    // bar from one that was only taken out of its parent.
    juce::Component::SafePointer<juce::ProgressBar> first(mBar.GetProgressBar());
    ASSERT_NE(first.getComponent(), nullptr);
    // From 100 x 20 the bar loses one column on the right and one row each at the top and the
    // bottom, which gives 99 x 18 starting at y 1.
    EXPECT_EQ(first->getBounds(), juce::Rectangle<int>(0, 1, 99, 18));
    EXPECT_EQ(first->getParentComponent(), &mBar);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(ShownText(), "0%");

    Publish(0.5f);
    EXPECT_EQ(mBar.GetProgressBar(), first.getComponent());
    EXPECT_DOUBLE_EQ(mBar.GetProgress(), 0.5);

    // Reaching 1 only starts the countdown, and the same bar stays up meanwhile. Firing the timer
    // by hand stands for the passing second.
    Publish(1.0f);
    EXPECT_EQ(mBar.GetProgressBar(), first.getComponent());
    EXPECT_TRUE(mBar.isTimerRunning());
    EXPECT_EQ(mBar.getTimerInterval(), StatusBar::kHideDelayMs);
    Testing::FireTimer(mBar);
    EXPECT_EQ(first.getComponent(), nullptr);
    EXPECT_EQ(mBar.GetProgressBar(), nullptr);
    EXPECT_EQ(mBar.getNumChildComponents(), 0);
    EXPECT_FALSE(mBar.isTimerRunning());
}

TEST_F(StatusBarTest, ZeroWithinTheSecondReplacesTheBarAndCancelsTheRemoval)
{
    Publish(0.0f);
    juce::Component::SafePointer<juce::ProgressBar> first(mBar.GetProgressBar());
    Publish(1.0f);
    // The old bar is deleted and not stacked under the new one, hence the single child. The timer
    // must stop too, or the countdown started by 1 would remove the fresh bar.
    Publish(0.0f);
    EXPECT_EQ(first.getComponent(), nullptr);
    ASSERT_NE(mBar.GetProgressBar(), nullptr);
    EXPECT_EQ(mBar.getNumChildComponents(), 1);
    EXPECT_FALSE(mBar.isTimerRunning());
    EXPECT_EQ(mBar.GetProgressBar()->getBounds(), juce::Rectangle<int>(0, 1, 99, 18));
}

TEST_F(StatusBarTest, TheDataTextShowsInPlaceOfThePercentage)
{
    // With no bar open, a text alone does not open one.
    Publish(0.25f, "Scanning presets");
    EXPECT_EQ(mBar.GetProgressBar(), nullptr);
    Publish(0.0f);
    Publish(0.25f, "Scanning presets");
    EXPECT_EQ(ShownText(), "Scanning presets");
    // No text leaves the last one shown.
    Publish(0.5f);
    EXPECT_EQ(ShownText(), "Scanning presets");
    // A fresh bar shows the percentage again.
    Publish(0.0f, "Starting");
    // The text that arrives together with the 0 is not shown either, so the new bar begins with
    // its percentage.
    EXPECT_EQ(ShownText(), "0%");
}

TEST_F(StatusBarTest, ValuesOutsideTheRangeChangeOnlyTheStoredProgress)
{
    // The tests for 0 and 1 are exact: 1e-9 opens no bar and 0.999 starts no countdown. The
    // progress is stored without clamping, so -0.5 and 1.5 come back unchanged.
    for (const float value : {-0.5f, 1.5f, 0.999f, 1e-9f})
    {
        Publish(value);
        EXPECT_EQ(mBar.GetProgressBar(), nullptr) << value;
        EXPECT_FALSE(mBar.isTimerRunning()) << value;
        EXPECT_DOUBLE_EQ(mBar.GetProgress(), static_cast<double>(value));
    }
}

TEST_F(StatusBarTest, PaintsOnlyItsBackground)
{
    mBar.SetBackgroundColour(juce::Colours::darkgreen);
    // A bar is opened on purpose. The point (50, 10) lies inside its bounds but must still show
    // the background, because PaintContent leaves the child to paint itself.
    Publish(0.0f);
    juce::Image image(juce::Image::ARGB, 100, 20, true);
    {
        juce::Graphics g(image);
        mBar.PaintContent(g);
    }
    for (const juce::Point<int> at : {juce::Point<int>(0, 0), {50, 10}, {99, 19}})
        EXPECT_EQ(image.getPixelAt(at.x, at.y), juce::Colours::darkgreen) << at.toString();
}

class StatusBarElementTest : public Testing::WidgetBuildTest
{
};

// The same size written as attributes must give the same inner bounds as in the tests above, and a
// 0 on parameter 5 must reach the widget that was built.
TEST_F(StatusBarElementTest, TheElementBindsItsFirstParameter)
{
    ASSERT_TRUE(Build(R"(<statusbar title="status" param="5" x="0" y="0" w="100" h="20"/>)")) << ErrorMessage();
    auto& bar = Get<StatusBar>("status");
    mModel.WriteFromOutside(kProgressParam, 0.0f);
    ASSERT_NE(bar.GetProgressBar(), nullptr);
    EXPECT_EQ(bar.GetProgressBar()->getBounds(), juce::Rectangle<int>(0, 1, 99, 18));
}
} // namespace
} // namespace Quindel::JuceQuindelLib
