// The pop-up window: its close button in the title bar, the title band that
// keeps its share of the height, and closing from the button.
#include "MouseEvents.h"
#include "Painting.h"
#include "WidgetEnvironment.h"

#include "LookAndFeel/AColour.h"
#include "LookAndFeel/AFont.h"
#include "core/CException.h"
#include "widgets/buttons/Button.h"
#include "widgets/windows/AWindow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace Quindel::JuceQuindelLib
{
namespace
{
using DeclarativeUI::SmartComponent;
using Testing::MouseAt;

// Four opaque colours that all differ, so a single pixel tells which part of the window was drawn
// there.
const juce::Colour kBackground(0xffff0000);
const juce::Colour kTitleBackground(0xff00ff00);
const juce::Colour kTitleText(0xffffffff);
const juce::Colour kSeparator(0xff0000ff);

// The fonts in place and the window colours told apart; a window of the
// size in a 600 x 400 parent, its children loaded.
class WindowTest : public ::testing::Test
{
protected:
    WindowTest()
    {
        // The colours are set before a test creates its window, since the window and its close
        // button are checked for these values right after construction.
        AColour& colours = *CSingleton<AColour>::GetInstance();
        colours.SetColour("window-bg", kBackground);
        colours.SetColour("window-title-bg", kTitleBackground);
        colours.SetColour("window-title-text", kTitleText);
        // The separator below the title takes the colour of the inactive title text.
        colours.SetColour("window-title-text-inactive", kSeparator);
        mParent.setSize(600, 400);
    }

    // Gives the window its size and its parent before the children are loaded: the button's place
    // depends on the width, and the title ratio on the height. The window is returned closed.
    AWindow& MakeWindow(int titleHeight, int width, int height, const std::string& title = "Title")
    {
        mWindow = std::make_unique<AWindow>("win", title, titleHeight);
        mWindow->setSize(width, height);
        mParent.addChildComponent(*mWindow);
        mWindow->UpdateAfterChildrenLoading();
        return *mWindow;
    }

    // The window's own drawing, without its children, at its size.
    juce::Image Paint() { return Testing::PaintContent(*mWindow); }

    Testing::WidgetEnvironment mEnvironment;
    SmartComponent mParent{"parent"};
    // Declared last, so the window is destroyed before its parent and the environment.
    std::unique_ptr<AWindow> mWindow;
};

TEST_F(WindowTest, CloseButtonShowsTheIconGlyphInTheTitleColours)
{
    // Built without a parent or a size, which shows that the button exists as soon as the
    // constructor returns.
    AWindow window("win", "Title", 26);
    Button& button = *window.GetCloseButton();
    EXPECT_EQ(button.getName(), "win_Close");
    EXPECT_EQ(button.getParentComponent(), &window);
    EXPECT_TRUE(button.isVisible());
    EXPECT_FALSE(button.IsToggle());
    // Compares the size alone, as the button gets its place in UpdateAfterChildrenLoading, which
    // has not run here.
    EXPECT_EQ(button.getBounds().withZeroOrigin(), juce::Rectangle<int>(0, 0, 40, 40));
    // GetText gives UTF-8, in which U+E905 takes three bytes. After the decoding it must be one
    // character.
    const juce::String glyph = juce::String::fromUTF8(button.GetText().c_str());
    ASSERT_EQ(glyph.length(), 1);
    EXPECT_EQ(glyph[0], static_cast<juce::juce_wchar>(0xE905));
    EXPECT_EQ(button.GetFont().getTypefaceName(),
              CSingleton<AFont>::GetInstance()->GetFont("Quindel.ttf").getTypefaceName());
    EXPECT_EQ(button.GetTextColour(), kTitleText);
    EXPECT_EQ(button.GetBackgroundColour(), kTitleBackground);
    EXPECT_EQ(window.GetBackgroundColour(), kBackground);
    EXPECT_EQ(window.GetTransparentPanel().GetBackgroundColour(), juce::Colour(0x00FFFFFF));
}

// mTopLeft is the button's expected position in a 300 x 200 window.
struct PlacementCase
{
    const char* mName;
    int mTitleHeight;
    juce::Point<int> mTopLeft;
};

class WindowPlacementTest : public WindowTest, public ::testing::WithParamInterface<PlacementCase>
{
};

// margin = (title height - 40) / 2, truncated toward zero.
TEST_P(WindowPlacementTest, CloseButtonSitsAtTheRightEndOfTheTitleBar)
{
    AWindow& window = MakeWindow(GetParam().mTitleHeight, 300, 200);
    EXPECT_EQ(window.GetCloseButton()->getPosition(), GetParam().mTopLeft);
    EXPECT_FLOAT_EQ(window.GetTitleRatio(), static_cast<float>(GetParam().mTitleHeight) / 200.0f);
}

// With 26 the margin is -7, so x = 300 - 40 + 7 = 267 and the button hangs 7 over the top and
// right edges. With 25, -15 / 2 gives -7 again, not -8. With 41, 1 / 2 gives 0, and with 60 the
// margin of 10 puts the button at 250.
INSTANTIATE_TEST_SUITE_P(TitleHeights, WindowPlacementTest,
                         ::testing::Values(PlacementCase{"DefaultOverhangs", 26, {267, -7}},
                                           PlacementCase{"OddBelowTheButton", 25, {267, -7}},
                                           PlacementCase{"OneAboveTheButton", 41, {260, 0}},
                                           PlacementCase{"Tall", 60, {250, 10}}),
                         [](const auto& info) { return std::string(info.param.mName); });

TEST_F(WindowTest, WindowOwnsTheCloseButtonAndResizesIt)
{
    AWindow& window = MakeWindow(60, 300, 200);
    Button& button = *window.GetCloseButton();
    EXPECT_EQ(window.GetChild("win_Close", false), &button);
    // A second pass must not add the button again, hence the count of 1 below.
    window.UpdateAfterChildrenLoading();
    EXPECT_EQ(window.GetChildCount(), 1u);
    window.setSize(600, 400);
    window.ResizeChildren();
    // Both sides doubled from 300 x 200 to 600 x 400, so the button goes from (250, 10) at 40 x 40
    // to (500, 20) at 80 x 80.
    EXPECT_EQ(button.getBounds(), juce::Rectangle<int>(500, 20, 80, 80));
}

TEST_F(WindowTest, CloseButtonClickClosesAndOtherClicksDoNot)
{
    AWindow& window = MakeWindow(26, 300, 200);
    window.OpenComponent("");
    // A button that is not the window's own: the handler has to compare the sender, not just see
    // that a button was clicked.
    Button other("other", false);
    window.onSmartComponentClicked(&other, MouseAt(other, 1, 1));
    SmartComponent& panel = window.GetTransparentPanel();
    // Neither the panel nor escape closes an AWindow. These attempts come before the close button
    // so that the window is still open for them.
    panel.mouseDown(MouseAt(panel, 1, 1));
    EXPECT_FALSE(window.keyPressed(juce::KeyPress(juce::KeyPress::escapeKey)));
    EXPECT_TRUE(window.isVisible());
    window.onSmartComponentClicked(window.GetCloseButton(), MouseAt(*window.GetCloseButton(), 1, 1));
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(panel.isVisible());
}

TEST_F(WindowTest, ClearedChildrenTakeTheCloseButtonAndTheWindowGoesOn)
{
    AWindow& window = MakeWindow(26, 300, 200);
    window.ClearSmartChildren();
    // The getter must give null and not a stale pointer, because the clear took the button away.
    EXPECT_EQ(window.GetCloseButton(), nullptr);
    window.UpdateAfterChildrenLoading();
    window.OpenComponent("");
    Button other("other", false);
    // The steps from here on run with a null close button, which must not match another sender.
    window.onSmartComponentClicked(&other, MouseAt(other, 1, 1));
    EXPECT_TRUE(window.isVisible());
    // Frees the window inside the test, with its button already gone.
    mWindow.reset();
}

// Title 25 on 200: the band covers rows 0..24, the separator row 25 from x 16
// to width - 17; on 400 the band covers rows 0..49 and the separator row 50.
TEST_F(WindowTest, TitleBandKeepsItsShareOfTheHeight)
{
    // The title is empty so that no text pixels disturb the band.
    AWindow& window = MakeWindow(25, 300, 200, "");
    juce::Image image = Paint();
    EXPECT_EQ(image.getPixelAt(5, 0), kTitleBackground);
    EXPECT_EQ(image.getPixelAt(5, 24), kTitleBackground);
    EXPECT_EQ(image.getPixelAt(5, 25), kBackground);
    EXPECT_EQ(image.getPixelAt(16, 25), kSeparator);
    // 300 - 17 = 283 is the last column of the separator, and 284 shows the background again.
    EXPECT_EQ(image.getPixelAt(283, 25), kSeparator);
    EXPECT_EQ(image.getPixelAt(284, 25), kBackground);
    EXPECT_EQ(image.getPixelAt(150, 26), kBackground);

    // The ratio stays 25 / 200 = 0.125, so a height of 400 gives a band of 50 rows. A fixed height
    // would leave it at 25.
    window.setSize(300, 400);
    image = Paint();
    EXPECT_EQ(image.getPixelAt(5, 49), kTitleBackground);
    EXPECT_EQ(image.getPixelAt(150, 50), kSeparator);
    EXPECT_EQ(image.getPixelAt(5, 50), kBackground);
    EXPECT_EQ(image.getPixelAt(150, 51), kBackground);
}

TEST_F(WindowTest, TitleIsWrittenInsideTheBand)
{
    MakeWindow(25, 300, 200, "WWWWWWWW");
    // A 20 high font fits into the 25 rows of the band.
    mWindow->SetFont(juce::Font(20.0f));
    const juce::Image image = Paint();
    int written = 0;
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 300; ++x)
            written += image.getPixelAt(x, y) != kTitleBackground ? 1 : 0;
    EXPECT_GT(written, 0);
    // Row 25 is left out because the separator runs there. Below it, one column in seven is
    // sampled for stray text.
    for (int y = 26; y < 200; ++y)
        for (int x = 0; x < 300; x += 7)
            ASSERT_EQ(image.getPixelAt(x, y), kBackground) << x << ", " << y;
}

TEST_F(WindowTest, MissingIconFontFailsTheConstruction)
{
    // A loaded font would outlive its file, so the singleton goes before the file is removed.
    CSingleton<AFont>::Kill();
    std::filesystem::remove(mEnvironment.PathOf("fonts/Quindel.ttf"));
    // The close button needs the icon font, so it is the constructor that throws and not a later
    // step.
    EXPECT_THROW(AWindow("win", "Title", 26), CException);
}
} // namespace
} // namespace Quindel::JuceQuindelLib
