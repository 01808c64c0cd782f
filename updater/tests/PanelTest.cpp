/*
 * Tests the updater's panel and the look of its progress bar without putting a window on the
 * desktop. The panel's children are found by type and name, and clicks reach its actions by
 * running the message loop for a moment. The drawing is tested apart from the panel: the look
 * paints into an image, and the colours of its pixels tell fill, background and text apart.
 */
#include "Updater/UpdaterLookAndFeel.h"
#include "Updater/UpdaterPanel.h"

#include <gtest/gtest.h>

namespace Quindel::Updater
{
namespace
{
// Takes the first direct child of the type, and of the name unless that is empty; children of
// children are not searched. The accessors below dereference the result unchecked, so the names
// passed to them must match the panel's.
template <class T>
T* ChildOfType(juce::Component& parent, const juce::String& name = {})
{
    for (juce::Component* child : parent.getChildren())
        if (auto* typed = dynamic_cast<T*>(child); typed != nullptr && (name.isEmpty() || child->getName() == name))
            return typed;
    return nullptr;
}

class PanelTest : public ::testing::Test
{
protected:
    juce::Label& Message() { return *ChildOfType<juce::Label>(mPanel, "message"); }
    juce::ProgressBar& Bar() { return *ChildOfType<juce::ProgressBar>(mPanel); }
    juce::TextButton& Button(const juce::String& name) { return *ChildOfType<juce::TextButton>(mPanel, name); }
    // triggerClick only posts a message, so a button's action has not run until the message loop
    // has turned.
    static void Settle() { juce::MessageManager::getInstance()->runDispatchLoopUntil(50); }

    // The panel's actions count in these two, which are declared before the panel and so outlive
    // it.
    int mLaunches = 0;
    int mQuits = 0;
    UpdaterPanel mPanel{"main", [this] { ++mLaunches; }, [this] { ++mQuits; }};
};

TEST_F(PanelTest, StartsWithTheTextAndTheBar)
{
    EXPECT_EQ(mPanel.getName(), "main");
    EXPECT_TRUE(Message().isVisible());
    EXPECT_EQ(Message().getText(), "");
    EXPECT_EQ(Message().getJustificationType(), juce::Justification(juce::Justification::centred));
    EXPECT_TRUE(Bar().isVisible());
    EXPECT_FALSE(Button("Launch Installer").isVisible());
    EXPECT_FALSE(Button("Quit").isVisible());
    EXPECT_EQ(mPanel.GetProgress(), 0.0);
}

// A panel size and the bounds its children must get, as x, y, width and height.
struct LayoutCase
{
    int width;
    int height;
    juce::Rectangle<int> message, bar, launch, quit;
};

TEST_F(PanelTest, LaysTheStripOutOnTheThreeQuarterLine)
{
    // Bar and buttons end on the line at three quarters of the height: for 100 that is 45 + 30 =
    // 75 and 51 + 24 = 75. The bar is as high as half the panel but no higher than 30 here, so a
    // height of 50 gives 25. Each button is centred in its half of the width: at 400 the left one
    // has its middle at 45 + 55 = 100. Fractions are dropped, so a height of 59 puts the line at
    // 44.
    const std::vector<LayoutCase> cases = {
        {300, 100, {0, 0, 300, 50}, {10, 45, 280, 30}, {20, 51, 110, 24}, {170, 51, 110, 24}},
        {300, 50, {0, 0, 300, 25}, {10, 12, 280, 25}, {20, 13, 110, 24}, {170, 13, 110, 24}},
        {400, 60, {0, 0, 400, 30}, {10, 15, 380, 30}, {45, 21, 110, 24}, {245, 21, 110, 24}},
        {301, 59, {0, 0, 301, 29}, {10, 15, 281, 29}, {20, 20, 110, 24}, {170, 20, 110, 24}}};
    for (const LayoutCase& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        mPanel.setSize(c.width, c.height);
        EXPECT_EQ(Message().getBounds(), c.message);
        EXPECT_EQ(Bar().getBounds(), c.bar);
        EXPECT_EQ(Button("Launch Installer").getBounds(), c.launch);
        EXPECT_EQ(Button("Quit").getBounds(), c.quit);
    }
}

TEST_F(PanelTest, TheButtonsTakeTheBarsPlaceAndGiveItBack)
{
    // The buttons lie over the bar's area, so the bar and the buttons must not be visible
    // together.
    mPanel.ShowButtons(true);
    EXPECT_FALSE(Bar().isVisible());
    EXPECT_TRUE(Button("Launch Installer").isVisible());
    EXPECT_TRUE(Button("Quit").isVisible());
    mPanel.ShowButtons(false);
    EXPECT_TRUE(Bar().isVisible());
    EXPECT_FALSE(Button("Launch Installer").isVisible());
    EXPECT_FALSE(Button("Quit").isVisible());
}

TEST_F(PanelTest, EachButtonRunsItsAction)
{
    mPanel.ShowButtons(true);
    Button("Launch Installer").triggerClick();
    Settle();
    // Both counters are checked after each click, so exchanged actions would show.
    EXPECT_EQ(mLaunches, 1);
    EXPECT_EQ(mQuits, 0);
    Button("Quit").triggerClick();
    Settle();
    EXPECT_EQ(mLaunches, 1);
    EXPECT_EQ(mQuits, 1);
}

TEST_F(PanelTest, EmptyActionsDoNothing)
{
    // Calling an empty std::function throws, so the panel has to test each action before it runs
    // it.
    UpdaterPanel panel("main", {}, {});
    panel.ShowButtons(true);
    ChildOfType<juce::TextButton>(panel, "Launch Installer")->triggerClick();
    ChildOfType<juce::TextButton>(panel, "Quit")->triggerClick();
    Settle();
    EXPECT_EQ(panel.GetMessage(), "");
    EXPECT_TRUE(ChildOfType<juce::TextButton>(panel, "Quit")->isVisible());
}

TEST_F(PanelTest, MessageAndProgressAreShown)
{
    mPanel.SetMessage("Downloading latest version...");
    mPanel.SetProgress(0.25);
    EXPECT_EQ(Message().getText(), "Downloading latest version...");
    EXPECT_EQ(mPanel.GetMessage(), "Downloading latest version...");
    EXPECT_EQ(mPanel.GetProgress(), 0.25);
}

// The bar drawn into an image by the look, read back pixel by pixel.
class ProgressLookTest : public ::testing::Test
{
protected:
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 20;

    // findColour asks the bar's look, so the bar must carry the look under test for Foreground and
    // Background to give the colours it paints with.
    ProgressLookTest() { mBar.setLookAndFeel(&mLook); }
    ~ProgressLookTest() override { mBar.setLookAndFeel(nullptr); }

    juce::Image Draw(double progress, const juce::String& text)
    {
        // The image starts transparent, so a pixel the look left unpainted would match neither bar
        // colour and count in TextPixels.
        juce::Image image(juce::Image::ARGB, kWidth, kHeight, true);
        juce::Graphics g(image);
        mLook.drawProgressBar(g, mBar, kWidth, kHeight, progress, text);
        return image;
    }
    // The width of the foreground run from the left on the top row.
    int FilledWidth(const juce::Image& image) const
    {
        int x = 0;
        while (x < kWidth && image.getPixelAt(x, 0) == Foreground())
            ++x;
        return x;
    }
    // Pixels of neither bar colour: the text.
    int TextPixels(const juce::Image& image) const
    {
        int count = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (const juce::Colour pixel = image.getPixelAt(x, y); pixel != Foreground() && pixel != Background())
                    ++count;
        return count;
    }
    juce::Colour Foreground() const { return mBar.findColour(juce::ProgressBar::foregroundColourId); }
    juce::Colour Background() const { return mBar.findColour(juce::ProgressBar::backgroundColourId); }

    // The bar keeps a reference to mValue and uses mLook, so both are declared before it and
    // destroyed after it.
    UpdaterLookAndFeel mLook;
    double mValue = 0.0;
    juce::ProgressBar mBar{mValue};
};

TEST_F(ProgressLookTest, TheBarIsLightBlueOnTheBasesBackground)
{
    EXPECT_EQ(Foreground(), juce::Colour(173, 216, 230));
    EXPECT_EQ(Background(), juce::LookAndFeel_V3().findColour(juce::ProgressBar::backgroundColourId));
}

TEST_F(ProgressLookTest, TheFillFollowsTheClampedProgress)
{
    // The fill is the progress, held between 0 and 1, times the width of 200 and cut to a whole
    // pixel: 0.333 gives 66.6 and so 66, 1.5 counts as 1 and fills all 200, -1.0 fills nothing.
    const std::vector<std::pair<double, int>> cases = {{-1.0, 0}, {0.0, 0}, {0.5, 100}, {0.333, 66}, {1.5, 200}};
    for (const auto& [progress, width] : cases)
    {
        SCOPED_TRACE(progress);
        const juce::Image image = Draw(progress, "");
        EXPECT_EQ(FilledWidth(image), width);
        EXPECT_EQ(image.getPixelAt(kWidth - 1, kHeight - 1), width == kWidth ? Foreground() : Background());
        EXPECT_EQ(TextPixels(image), 0);
    }
}

TEST_F(ProgressLookTest, TheTextIsDrawnOnlyWhenGiven)
{
    const juce::Image withText = Draw(0.5, "50%");
    // The number of text pixels depends on the font, so only their presence is asked for.
    EXPECT_GT(TextPixels(withText), 0);
    // Centred: the text lies in the middle of the bar, not at its ends.
    for (int y = 0; y < kHeight; ++y)
    {
        EXPECT_EQ(withText.getPixelAt(0, y), Foreground());
        EXPECT_EQ(withText.getPixelAt(kWidth - 1, y), Background());
    }
    EXPECT_EQ(TextPixels(Draw(-1.0, "")), 0);
}
} // namespace
} // namespace Quindel::Updater
