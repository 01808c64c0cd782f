// The soft keyboard's layout, painting, keys under the mouse and element.
#include "widgets/keyboards/SoftKeyboard.h"

#include "LookAndFeelTestSupport.h"
#include "MouseEvents.h"
#include "Painting.h"
#include "PngFixtures.h"
#include "RecordingParameterModel.h"
#include "WidgetEnvironment.h"

#include <gtest/gtest.h>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using Span = SoftKeyboard::Span;
using Strings = std::vector<std::string>;

// The four looks have different colours, so a single pixel tells both the kind of key and its
// state.
const juce::Colour kWhiteReleased = BandColour(1);
const juce::Colour kWhitePressed = BandColour(2);
const juce::Colour kBlackReleased = BandColour(3);
const juce::Colour kBlackPressed = BandColour(4);
// Below the black keys, and among them.
constexpr int kWhiteRow = 80;
// Black keys are 60 high, so row 30 crosses black and white keys, while row 80 meets white ones
// alone.
constexpr int kBlackRow = 30;

// White key images 20 x 100, black ones half as wide and 60 high.
class SoftKeyboardTest : public ::testing::Test
{
protected:
    // The model is set as generator before a keyboard is created, so the keys bind to it and their
    // writes land in its journal.
    SoftKeyboardTest()
    {
        mContext.mGenerator = &mModel;
        WritePng(mWidgets.PathOf("kb/white.png"), 20, 100, kWhiteReleased);
        WritePng(mWidgets.PathOf("kb/white-down.png"), 20, 100, kWhitePressed);
        WritePng(mWidgets.PathOf("kb/black.png"), 10, 60, kBlackReleased);
        WritePng(mWidgets.PathOf("kb/black-down.png"), 10, 60, kBlackPressed);
    }

    // Gives the parameter and the four images but leaves out nb-keys, first-midi-note and
    // white-margin, so a test can omit one of these and look at the error.
    static std::string Element(const std::string& attributes)
    {
        return "<soft-keyboard param=\"1\" black-released=\"kb/black.png\" black-pressed=\"kb/black-down.png\" "
               "white-released=\"kb/white.png\" white-pressed=\"kb/white-down.png\" " +
               attributes + "/>";
    }

    // The size is set before the finishing step. The parsed element ends with this function while
    // the keyboard lives on, so the keyboard must not refer to it later.
    std::unique_ptr<SoftKeyboard> Build(const std::string& attributes, int width = 700)
    {
        const ParsedXml xml(Element(attributes));
        auto keyboard = SoftKeyboard::Create(*xml.Root(), "sk", mContext);
        keyboard->setSize(width, 100);
        keyboard->UpdateAfterChildrenLoading();
        return keyboard;
    }

    // Notes 60 to 71 hold seven white keys, so the default width of 700 gives 100 to each. Key
    // index k is note 60 + k and has parameter 1 + k.
    std::unique_ptr<SoftKeyboard> Octave(const std::string& more = "")
    {
        return Build("nb-keys=\"12\" first-midi-note=\"60\" white-margin=\"0\" " + more);
    }

    // Looks at the spans of all keys, black ones included, and not just at the key being tested.
    static bool IsRightEnd(const SoftKeyboard& keyboard, int x)
    {
        for (const Span& span : keyboard.GetKeySpans())
            if (span.second == x)
                return true;
        return false;
    }

    static void Press(juce::Component& keyboard, float x, float y) { keyboard.mouseDown(MouseAt(keyboard, x, y)); }

    WidgetEnvironment mWidgets;
    RecordingParameterModel mModel;
    // Refers into mWidgets, so it has to be declared after it: members are initialised in the
    // order of their declaration.
    DeclarativeUI::UIBuildContext& mContext = mWidgets.mContext;
};

TEST_F(SoftKeyboardTest, AnOctaveFromSixtyLaysOutSevenWhiteKeysAndFiveBlackOnes)
{
    auto keyboard = Octave();
    EXPECT_EQ(keyboard->GetWhiteKeyCount(), 7);
    EXPECT_EQ(keyboard->GetBlackKeyHeight(), 60);
    // Spans are in note order, black and white mixed. White images 20 wide are shown 100 wide, so
    // black ones of 10 become 50. Black keys are not centred on the line between two white ones:
    // the first starts 30 before the line at 100, the second 20 before 200, the fourth 25 before
    // 500.
    const std::vector<Span> expected = {{0, 100},   {70, 120},  {100, 200}, {180, 230}, {200, 300}, {300, 400},
                                        {370, 420}, {400, 500}, {475, 525}, {500, 600}, {580, 630}, {600, 700}};
    EXPECT_EQ(keyboard->GetKeySpans(), expected);
}

TEST_F(SoftKeyboardTest, ABlackFirstKeyStandsPartlyOutsideOnTheLeft)
{
    auto keyboard = Build("nb-keys=\"12\" first-midi-note=\"61\" white-margin=\"0\"");
    // Note 61 keeps its usual place, 30 before the line between its white neighbours. That line is
    // now the left edge, so the span starts at -30.
    EXPECT_EQ(keyboard->GetKeySpans().front(), Span(-30, 20));
    EXPECT_EQ(keyboard->GetKeyAt({5, kBlackRow}), 0);
    // The point lies within the span of key 0 but outside the keyboard, and the keyboard's edge
    // decides.
    EXPECT_EQ(keyboard->GetKeyAt({-5, kBlackRow}), -1);
}

TEST_F(SoftKeyboardTest, TheWhiteMarginScalesWithTheWidth)
{
    auto keyboard = Build("nb-keys=\"12\" first-midi-note=\"60\" white-margin=\"4\"");
    EXPECT_EQ(keyboard->GetKeySpans().front(), Span(0, 96));
    keyboard->setSize(1400, 100);
    // The margin of 4 counts for a width of 700, so twice the width doubles it: 200 - 8 = 192.
    EXPECT_EQ(keyboard->GetKeySpans().front(), Span(0, 192));
    EXPECT_EQ(keyboard->GetKeySpans()[1], Span(140, 240)) << "black keys keep no gap";
}

// Each key shown pressed alone: every pixel painted in the pressed colour
// belongs to the key that GetKeyAt finds there (a span's right end, where
// the next key is painted, counts for both).
TEST_F(SoftKeyboardTest, TheKeyUnderThePointIsTheKeyPaintedThere)
{
    auto keyboard = Octave();
    for (int key = 0; key < 12; ++key)
    {
        // The key is lit through its parameter, not by the mouse, so the painting is tested apart
        // from GetKeyAt.
        mModel.WriteFromOutside(1 + key, 1.0f);
        const juce::Image image = PaintContent(*keyboard);
        const bool black = SoftKeyboard::IsBlackNote(60 + key);
        int painted = 0;
        for (const int row : {kBlackRow, kWhiteRow})
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt(x, row) == (black ? kBlackPressed : kWhitePressed) && !IsRightEnd(*keyboard, x))
                {
                    ++painted;
                    EXPECT_EQ(keyboard->GetKeyAt({x, row}), key) << "at " << x << ", " << row;
                }
        // Without this check a key that is not painted at all would pass, as the loop above would
        // compare nothing.
        EXPECT_GT(painted, 0) << key;
        // The key is released again so that the next image shows one pressed key.
        mModel.WriteFromOutside(1 + key, 0.0f);
        EXPECT_FALSE(keyboard->IsPressed(key));
    }
}

TEST_F(SoftKeyboardTest, KeysBelowTheFirstActiveNoteAreDimmedAndDoNotPlay)
{
    auto keyboard = Octave("first-active-midi-note=\"64\"");
    const juce::Image image = PaintContent(*keyboard);
    // Notes 60 and 62 fill 0 to 200, and 64, the first active note, starts at 200. The points 199
    // and 200 test both sides of that edge.
    for (const int x : {50, 150, 199})
        EXPECT_NE(image.getPixelAt(x, kWhiteRow), kWhiteReleased) << "dimmed white key at " << x;
    for (const int x : {200, 250, 650})
        EXPECT_EQ(image.getPixelAt(x, kWhiteRow), kWhiteReleased) << x;
    EXPECT_EQ(image.getPixelAt(95, kBlackRow), kBlackReleased) << "black keys lie over the shade";
    EXPECT_EQ(image.getPixelAt(205, kBlackRow), kBlackReleased);
    // On the black row these points meet notes 60, 61, 62 and 63, all below 64.
    for (const float x : {50.0f, 95.0f, 150.0f, 205.0f})
        Press(*keyboard, x, kBlackRow);
    EXPECT_TRUE(mModel.Journal().empty());
    Press(*keyboard, 250, kWhiteRow);
    EXPECT_EQ(mModel.Journal().size(), 1u);
}

TEST_F(SoftKeyboardTest, APressWritesItsHeightWithoutAnEdit)
{
    auto keyboard = Octave();
    Press(*keyboard, 50, 0);
    keyboard->mouseUp(MouseAt(*keyboard, 50, 0));
    Press(*keyboard, 50, 100);
    // Unlike the image keyboard, this one writes plain values with no begin and end around them.
    // The heights 0 and 100 give velocities 1 and 127, written as 1 / 127 and 1.
    EXPECT_EQ(mModel.Journal(), (Strings{"set 1 0.00787402 notify", "set 1 0 notify", "set 1 1 notify"}));
    EXPECT_TRUE(keyboard->IsPressed(0)) << "shown from the parameter";
}

TEST_F(SoftKeyboardTest, ADragReleasesAKeyBeforeItPressesTheNext)
{
    auto keyboard = Octave();
    Press(*keyboard, 50, kWhiteRow);
    keyboard->mouseDrag(MouseEventMaker(*keyboard, 60, kWhiteRow).Dragged());
    keyboard->mouseDrag(MouseEventMaker(*keyboard, 150, kWhiteRow).Dragged());
    keyboard->mouseDrag(MouseEventMaker(*keyboard, 800, kWhiteRow).Dragged());
    keyboard->mouseUp(MouseAt(*keyboard, 800, kWhiteRow));
    // The drag to 60 stays on key 0 and writes nothing. At 150 the mouse is on key 2, which has
    // parameter 3. Height 80 gives 101.6, cut to 101, and 101 / 127 = 0.795276. At 800 it is past
    // the right edge, so the key is released and the mouse up has nothing left to do.
    EXPECT_EQ(mModel.Journal(),
              (Strings{"set 1 0.795276 notify", "set 1 0 notify", "set 3 0.795276 notify", "set 3 0 notify"}));
    EXPECT_EQ(keyboard->GetCurrentKey(), -1);
}

TEST_F(SoftKeyboardTest, WithoutWhiteKeysNothingIsLaidOut)
{
    // A lone note 61 is black, so there is no white key to share out the width. The key still has
    // a span, but an empty one, and it can be neither found nor played.
    auto keyboard = Build("nb-keys=\"1\" first-midi-note=\"61\" white-margin=\"0\"");
    EXPECT_EQ(keyboard->GetKeySpans(), (std::vector<Span>{{0, 0}}));
    EXPECT_EQ(keyboard->GetKeyAt({0, 0}), -1);
    PaintContent(*keyboard);
    Press(*keyboard, 0, 0);
    EXPECT_TRUE(mModel.Journal().empty());
}

TEST_F(SoftKeyboardTest, ADescriptionThatCannotBuildNamesWhatIsWrong)
{
    struct Case
    {
        std::string mElement;
        std::string mMessage;
    };
    // Each of these lacks one required thing. The last two are written out in full, because
    // Element always supplies the images.
    const Case cases[] = {
        {Element("first-midi-note=\"60\" white-margin=\"0\""), "Attribute (nb-keys) required not defined"},
        {Element("nb-keys=\"12\" white-margin=\"0\""), "Attribute (first-midi-note) required not defined"},
        {Element("nb-keys=\"12\" first-midi-note=\"60\""), "Attribute (white-margin) required not defined"},
        {"<soft-keyboard param=\"1\" nb-keys=\"12\" first-midi-note=\"60\" white-margin=\"0\"/>",
         "Attribute (black-released) required not defined"},
        {"<soft-keyboard param=\"1\" nb-keys=\"12\" first-midi-note=\"60\" white-margin=\"0\" "
         "black-released=\"kb/none.png\"/>",
         "Can't find image kb/none.png for soft-keyboard sk"},
    };
    for (const Case& test : cases)
    {
        const std::string thrown = ThrownText(
            [&]
            {
                const ParsedXml xml(test.mElement);
                SoftKeyboard::Create(*xml.Root(), "sk", mContext);
            });
        // The bracket that follows the message is compared too, so a longer message with the same
        // beginning does not pass.
        EXPECT_TRUE(StartsWith(thrown, test.mMessage + "(")) << thrown;
    }
    const std::string thrown = ThrownText(
        [&]
        {
            // The attribute is present but is no number, so the message names the attribute and
            // the element, not a missing definition.
            const ParsedXml xml(Element("nb-keys=\"twelve\" first-midi-note=\"60\" white-margin=\"0\""));
            SoftKeyboard::Create(*xml.Root(), "sk", mContext);
        });
    EXPECT_NE(thrown.find("for attribute nb-keys in node soft-keyboard"), std::string::npos) << thrown;
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
