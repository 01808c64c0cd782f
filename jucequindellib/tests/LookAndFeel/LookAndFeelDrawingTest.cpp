/*
 * Paints the look and feel into in-memory images and checks single pixels, pixel counts and a few
 * metrics. The fixture makes the look singleton JUCE's default, so component snapshots draw
 * through it, while other tests call a draw method directly on an image. Constants and colours are
 * changed by XML between two paintings, and the next painting shows the effect. The look is
 * created after its fonts are copied and is killed again when the fixture ends.
 */
#include "LookAndFeelTestSupport.h"

#include "LookAndFeel/AColour.h"
#include "LookAndFeel/ALookAndFeel.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Quindel;
using namespace Quindel::JuceQuindelLib;
using namespace Quindel::JuceQuindelLib::Testing;

namespace
{
// Default colours of the look: a check against them holds as long as the test has set no other
// value by XML.
constexpr juce::uint32 kComboBackground = 0xff050505;
constexpr juce::uint32 kComboArrow = 0xffffffff;
constexpr juce::uint32 kTickBox = 0xff2a2a2a;
// Counted as the tick: present while the button is on, absent while it is off.
constexpr juce::uint32 kNimbreBlue = 0xff008ff7;

class LookAndFeelDrawingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Goes before the first Look(): without the font files the look logs errors and falls back
        // to built-in fonts, and a test that expects an empty error log would fail.
        mEnvironment.AddLookAndFeelFonts();
        // JUCE does not own the look; the environment's destructor sets the default back to null
        // before it kills the singleton.
        juce::LookAndFeel::setDefaultLookAndFeel(&Look());
    }

    ALookAndFeel& Look() { return *CSingleton<ALookAndFeel>::GetInstance(); }

    // An exception from InitFromXML is not caught here and fails the test. No named values are
    // passed, so colours have to be written as hexadecimal digits.
    void Init(const std::string& children)
    {
        const ParsedXml xml("<lookandfeel>" + children + "</lookandfeel>");
        Look().InitFromXML(xml.Root(), {});
    }

    static juce::Image Snapshot(juce::Component& component)
    {
        // Scale 1 keeps one image pixel per component pixel, so the coordinates in the tests are
        // component coordinates.
        return component.createComponentSnapshot(component.getLocalBounds(), false, 1.0f);
    }

    static juce::Image Paint(int w, int h, const std::function<void(juce::Graphics&)>& paint)
    {
        // Cleared to transparent, so that CountPainted sees nothing but what the callback drew.
        juce::Image image(juce::Image::ARGB, w, h, true);
        juce::Graphics g(image);
        paint(g);
        return image;
    }

    // Compares the exact value: a blended pixel at an antialiased edge does not count.
    static int CountPixels(const juce::Image& image, juce::uint32 argb)
    {
        int count = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                count += image.getPixelAt(x, y).getARGB() == argb ? 1 : 0;
        return count;
    }

    // Counts a pixel from the faintest alpha up, so blended edge pixels are included.
    static int CountPainted(const juce::Image& image)
    {
        int count = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                count += image.getPixelAt(x, y).getAlpha() > 0 ? 1 : 0;
        return count;
    }

    // Built before SetUp and destroyed after the test body, so a test's components are gone before
    // the look they draw with is killed.
    LookAndFeelEnvironment mEnvironment;
};

// A 200 x 40 combo box: its arrows are 40 pixels high at the left edge.
struct ComboBoxFixture
{
    ComboBoxFixture() { mBox.setBounds(0, 0, 200, 40); }
    juce::ComboBox mBox;
};

// A position outside the image also reads as 0, so a check against 0u means something only for
// coordinates inside it.
juce::uint32 Pixel(const juce::Image& image, int x, int y)
{
    return image.getPixelAt(x, y).getARGB();
}
} // namespace

TEST_F(LookAndFeelDrawingTest, Metrics)
{
    juce::ScrollBar vertical(true);
    vertical.setBounds(0, 0, 12, 100);
    juce::ScrollBar horizontal(false);
    horizontal.setBounds(0, 0, 100, 12);
    EXPECT_EQ(Look().getDefaultScrollbarWidth(), 12);
    // Both bars are 12 pixels thick: the minimum thumb is twice that for the vertical bar and once
    // for the horizontal one, and the buttons are 2 pixels more.
    EXPECT_EQ(Look().getMinimumScrollbarThumbSize(vertical), 24);
    EXPECT_EQ(Look().getMinimumScrollbarThumbSize(horizontal), 12);
    EXPECT_EQ(Look().getScrollbarButtonSize(vertical), 14);
    EXPECT_EQ(Look().getScrollbarButtonSize(horizontal), 14);
    EXPECT_EQ(Look().getAlertWindowButtonHeight(), 20);
    EXPECT_EQ(Look().getAlertWindowFont().getHeight(), 12.0f);
    EXPECT_EQ(Look().getAlertBoxWindowFlags(), juce::ComponentPeer::windowIsSemiTransparent);

    // The heights fit 0.85 of the box with a cap of 17: 10 gives 8.5, 20 gives 17, and 40 stays at
    // 17 instead of 34.
    const std::pair<int, float> comboFonts[] = {{10, 8.5f}, {20, 17.0f}, {40, 17.0f}};
    for (const auto& [height, fontHeight] : comboFonts)
    {
        juce::ComboBox box;
        box.setBounds(0, 0, 120, height);
        EXPECT_FLOAT_EQ(Look().getComboBoxFont(box).getHeight(), fontHeight) << height;
    }
}

TEST_F(LookAndFeelDrawingTest, ComboBoxTextStartsRightOfTheArrows)
{
    ComboBoxFixture combo;
    juce::Label label;
    Look().positionComboBoxText(combo.mBox, label);
    // The label reaches the right edge (15 + 185 = 200) and leaves one pixel above and below (1 +
    // 38 + 1 = 40).
    EXPECT_EQ(label.getBounds(), juce::Rectangle<int>(15, 1, 185, 38));
    EXPECT_FLOAT_EQ(label.getFont().getHeight(), 17.0f);
}

TEST_F(LookAndFeelDrawingTest, ComboBoxArrowsAtTheLeftEdge)
{
    ComboBoxFixture combo;
    // Inside the down triangle (20, 30), (28, 22), (12, 22) and the up one (20, 10), (28, 18), (12, 18).
    const juce::Image one = Snapshot(combo.mBox);
    // By default there is just the down triangle, so the point at y = 15, where the up one would
    // be, still shows the background.
    EXPECT_EQ(Pixel(one, 20, 25), kComboArrow);
    EXPECT_EQ(Pixel(one, 20, 15), kComboBackground);
    EXPECT_EQ(Pixel(one, 100, 25), kComboBackground);
    // The corner stays transparent because the background is inset by 2 pixels and rounded by 5.
    EXPECT_EQ(Pixel(one, 0, 0), 0u);

    Init(R"(<constants name="combo-two-triangles" value="1"/>)");
    const juce::Image two = Snapshot(combo.mBox);
    EXPECT_EQ(Pixel(two, 20, 25), kComboArrow);
    EXPECT_EQ(Pixel(two, 20, 15), kComboArrow);
    // Row 20 lies in the gap between the up triangle, which ends at 18, and the down one, which
    // starts at 22.
    EXPECT_EQ(Pixel(two, 20, 20), kComboBackground);
}

TEST_F(LookAndFeelDrawingTest, DisabledComboBoxShowsNoArrow)
{
    // Both triangles are switched on, so their absence below can come only from the disabled
    // state.
    Init(R"(<constants name="combo-two-triangles" value="1"/><constants name="combo-txt-padding" value="0"/>)");
    ComboBoxFixture combo;
    combo.mBox.setEnabled(false);
    const juce::Image image = Snapshot(combo.mBox);
    // The box holds no text, whose default colour is white too, so a white pixel could only be an
    // arrow.
    EXPECT_EQ(CountPixels(image, kComboArrow), 0);
    EXPECT_EQ(Pixel(image, 20, 25), kComboBackground);
    EXPECT_EQ(Pixel(image, 20, 15), kComboBackground);
}

TEST_F(LookAndFeelDrawingTest, LinearBarFillsUpToItsValue)
{
    juce::Slider slider(juce::Slider::LinearBar, juce::Slider::NoTextBox);
    slider.setRange(0.0, 1.0);
    slider.setBounds(0, 0, 100, 20);
    slider.setColour(juce::Slider::thumbColourId, juce::Colours::red);

    slider.setValue(0.0);
    // At the low end of the range not even a background or an outline is painted.
    EXPECT_EQ(CountPainted(Snapshot(slider)), 0);

    slider.setValue(1.0);
    const juce::Image full = Snapshot(slider);
    // 90 x 18 = 1620 of the 2000 pixels, which leaves room for a narrow unfilled margin.
    EXPECT_GT(CountPixels(full, 0xffff0000), 90 * 18);
    // The counts agree only if no painted pixel has another colour or a blended edge.
    EXPECT_EQ(CountPainted(full), CountPixels(full, 0xffff0000));
}

TEST_F(LookAndFeelDrawingTest, UserToggleButtonDrawsTheOwnTick)
{
    juce::ToggleButton button("option");
    button.setBounds(0, 0, 120, 20);
    button.setToggleState(true, juce::dontSendNotification);
    // Without the "user_togglebutton" element the look leaves the drawing to JUCE, whose picture
    // must differ at the same two points.
    const juce::Image juceLook = Snapshot(button);
    EXPECT_NE(Pixel(juceLook, 10, 2), kTickBox);
    EXPECT_NE(Pixel(juceLook, 2, 10), kTickBox);
    EXPECT_EQ(CountPixels(juceLook, kNimbreBlue), 0);

    // The same button is painted again: the element changes the look, not the component.
    Init("<user_togglebutton/>");
    const juce::Image own = Snapshot(button);
    EXPECT_EQ(Pixel(own, 10, 2), kTickBox);
    EXPECT_EQ(Pixel(own, 2, 10), kTickBox);
    EXPECT_GT(CountPixels(own, kNimbreBlue), 10);

    button.setToggleState(false, juce::dontSendNotification);
    EXPECT_EQ(CountPixels(Snapshot(button), kNimbreBlue), 0);
}

TEST_F(LookAndFeelDrawingTest, ScrollbarDrawsOnlyTheInsetThumb)
{
    juce::ScrollBar bar(true);
    bar.setBounds(0, 0, 12, 100);
    const juce::uint32 thumb = 0xff5a5a5a;
    const juce::Image image = Paint(
        12, 100, [&](juce::Graphics& g) { Look().drawScrollbar(g, bar, 0, 0, 12, 100, true, 20, 30, true, true); });
    // The thumb runs from 20 to 50 and is inset by 2 on each side: columns 2 to 9, rows 22 to 47.
    // The points checked are inside it or the first ones outside.
    EXPECT_EQ(Pixel(image, 6, 35), thumb);
    EXPECT_EQ(Pixel(image, 2, 22), thumb);
    EXPECT_EQ(Pixel(image, 1, 35), 0u);
    EXPECT_EQ(Pixel(image, 10, 35), 0u);
    EXPECT_EQ(Pixel(image, 6, 21), 0u);
    EXPECT_EQ(Pixel(image, 6, 48), 0u);
    // (12 - 4) x (30 - 4) pixels and nothing else: neither track nor background is painted, and
    // the corners are square.
    EXPECT_EQ(CountPainted(image), 8 * 26);

    // A thumb of size 0 must paint nothing, although the inset would take 4 pixels from it.
    const juce::Image empty = Paint(
        12, 100, [&](juce::Graphics& g) { Look().drawScrollbar(g, bar, 0, 0, 12, 100, true, 20, 0, false, false); });
    EXPECT_EQ(CountPainted(empty), 0);
}

TEST_F(LookAndFeelDrawingTest, PopupMenuBackgroundAndSeparator)
{
    Init(R"(<colour name="popupmenu-bg" value="ff102030"/><colour name="popupmenu-text" value="ff405060"/>)");
    const juce::Image background = Paint(30, 20, [&](juce::Graphics& g) { Look().drawPopupMenuBackground(g, 30, 20); });
    // The fill covers the whole area, without a border.
    EXPECT_EQ(CountPixels(background, 0xff102030), 30 * 20);

    // The separator is one row, 5 pixels in from each side, at height / 2 - 1.
    const juce::Image separator = Paint(
        30, 10,
        [&](juce::Graphics& g) {
            Look().drawPopupMenuItem(g, {0, 0, 30, 10}, true, true, false, false, false, {}, {}, nullptr, nullptr);
        });
    // 30 - 2 x 5 = 20 pixels: columns 5 to 24 of row 10 / 2 - 1 = 4.
    EXPECT_EQ(CountPixels(separator, 0xff405060), 20);
    EXPECT_EQ(Pixel(separator, 5, 4), 0xff405060u);
    EXPECT_EQ(Pixel(separator, 4, 4), 0u);
    EXPECT_EQ(Pixel(separator, 25, 4), 0u);
}

TEST_F(LookAndFeelDrawingTest, GlowFadesAwayFromTheLine)
{
    juce::Path line;
    line.startNewSubPath(0.0f, 20.0f);
    line.lineTo(100.0f, 20.0f);
    const juce::Image image =
        Paint(100, 40, [&](juce::Graphics& g) { Look().DrawGlow(g, line, 2.0f, 20.0f, juce::Colours::white); });
    EXPECT_EQ(image.getPixelAt(50, 20).getAlpha(), 255);
    // 8 pixels off the line only the two widest passes reach.
    const int outer = image.getPixelAt(50, 28).getAlpha();
    EXPECT_GT(outer, 0);
    EXPECT_LT(outer, 20);
    // At 15 pixels off the line nothing is left, although the glow argument is 20.
    EXPECT_EQ(image.getPixelAt(50, 35).getAlpha(), 0);
}

TEST_F(LookAndFeelDrawingTest, TooltipDrawsNothingAndSaysSo)
{
    const juce::Image image = Paint(40, 20, [&](juce::Graphics& g) { Look().drawTooltip(g, "tip", 40, 20); });
    EXPECT_EQ(CountPainted(image), 0);
    EXPECT_EQ(mEnvironment.mLog.Matching({"| gui", "| error", "A reactiver si c'est necessaire"}).size(), 1u);
}

namespace
{
// The constants that size what the look draws, with their defaults.
const std::pair<const char*, float> kPixelConstants[] = {{"combo-roundedcorner", 5.0f},
                                                         {"combo-txt-padding", 2.0f},
                                                         {"scrollbar-roundedcorner", 0.0f},
                                                         {"scrollbar-thumbindent", 2.0f}};
} // namespace

// A corner or an inset is 0 to 10,000 pixels: beyond, it crashed the renderer
// or overflowed its coordinates. A value outside is logged once, naming the
// constant and the value, and the default takes its place.
TEST_F(LookAndFeelDrawingTest, ASizeConstantOutsideWhatItsDrawingCanUseTakesItsDefault)
{
    ComboBoxFixture combo;
    juce::ScrollBar bar(true);
    bar.setBounds(0, 0, 12, 100);
    // Paints anew at each call, so it shows the constants as they are at that moment.
    const auto scrollbar = [&]
    {
        return Paint(12, 100,
                     [&](juce::Graphics& g) { Look().drawScrollbar(g, bar, 0, 0, 12, 100, true, 20, 30, true, true); });
    };
    // The references are taken before the first Init, while the constants still have their
    // defaults.
    const juce::Image defaultCombo = Snapshot(combo.mBox);
    const juce::Image defaultScrollbar = scrollbar();
    for (const auto& [name, fallback] : kPixelConstants)
        for (const char* value : {"-1e30", "1e30", "2147483648", "-1", "10000.5"})
        {
            // The log has to quote the value as the XML wrote it, such as 1e30, not as a
            // reformatted float.
            const std::string constant = std::string(name) + " = " + value;
            SCOPED_TRACE(constant);
            // Needed for the count of one: the line logged for "-1e30" also contains the text
            // searched for "-1".
            mEnvironment.mLog.Clear();
            // A refused value leaves the default in place, so the next round needs no reset.
            Init(std::string("<constants name=\"") + name + "\" value=\"" + value + "\"/>");
            EXPECT_EQ(Look().GetConstant(name), fallback);
            EXPECT_EQ(
                mEnvironment.mLog.Matching({"| description", "| error", constant, "is outside 0 ... 10000"}).size(),
                1u);
            EXPECT_EQ(CountPainted(Snapshot(combo.mBox)), CountPainted(defaultCombo));
            EXPECT_EQ(CountPainted(scrollbar()), CountPainted(defaultScrollbar));
        }
}

// An inset of up to 10,000 pixels is kept; where it passes half the box or
// the thumb, nothing is left to fill.
TEST_F(LookAndFeelDrawingTest, AnInsetWiderThanHalfItsAreaLeavesItEmpty)
{
    // 10000 is the upper limit itself, so it is kept and nothing is logged.
    Init(R"(<constants name="combo-txt-padding" value="10000"/><constants name="scrollbar-thumbindent" value="10000"/>)"
         R"(<constants name="combo-roundedcorner" value="10000"/>)");
    EXPECT_EQ(Look().GetConstant("combo-txt-padding"), 10000.0f);
    EXPECT_TRUE(mEnvironment.mLog.Matching({"| description", "| error"}).empty());
    ComboBoxFixture combo;
    // A disabled box draws no arrow, so the background is all that could still be painted.
    combo.mBox.setEnabled(false);
    EXPECT_EQ(CountPainted(Snapshot(combo.mBox)), 0);
    juce::ScrollBar bar(true);
    bar.setBounds(0, 0, 12, 100);
    EXPECT_EQ(CountPainted(Paint(12, 100,
                                 [&](juce::Graphics& g)
                                 { Look().drawScrollbar(g, bar, 0, 0, 12, 100, true, 20, 30, true, true); })),
              0);
}
