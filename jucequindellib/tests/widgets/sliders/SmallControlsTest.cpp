// The parameter label, the voice modulator and the hoverable knob.
#include "LookAndFeelTestSupport.h"
#include "MouseEvents.h"
#include "Painting.h"
#include "PngFixtures.h"
#include "RecordingParameterModel.h"
#include "Timers.h"
#include "WidgetEnvironment.h"

#include "widgets/sliders/HoverableSlider.h"
#include "widgets/sliders/ParamLabel.h"
#include "widgets/sliders/VoiceModulator.h"

#include <gtest/gtest.h>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
// Builds single widgets from XML text against a recording parameter model, with no builder or
// layout involved. The widget is a local of the test, so it goes away before the model and the
// environment it was created on.
class SmallControlsTest : public ::testing::Test
{
protected:
    // The context only points to the model, so this has to be set before the first Build; the
    // widgets look up their parameters through it.
    SmallControlsTest() { mContext.mGenerator = &mModel; }

    // The parsed element is gone when this returns, so a widget has to take what it needs from it
    // inside Create.
    template <typename Widget>
    std::unique_ptr<Widget> Build(const std::string& element)
    {
        const ParsedXml xml(element);
        return Widget::Create(*xml.Root(), "w", mContext);
    }

    WidgetEnvironment mWidgets;
    RecordingParameterModel mModel;
    // Refers into mWidgets, so it must stay declared after it: members are initialised in the
    // order of their declaration.
    DeclarativeUI::UIBuildContext& mContext = mWidgets.mContext;
};

// Parameter label

TEST_F(SmallControlsTest, ALabelShowsTheWholeNumberBetweenItsBoundsAndTheUnit)
{
    struct Case
    {
        const char* mAttributes;
        float mValue;
        std::string mText;
    };
    // The value scales the range and the result is cut, not rounded: 0.999 of 0 ... 100 is 99.9
    // and shows 99. 1.5 would give 150 and stops at the upper bound. Without a unit the separating
    // space remains, hence "15 " with a blank at its end.
    const Case cases[] = {
        {"min-val=\"0\" max-val=\"100\" unit=\"%\"", 0.5f, "50 %"},
        {"min-val=\"0\" max-val=\"100\" unit=\"%\"", 0.999f, "99 %"},
        {"min-val=\"0\" max-val=\"100\" unit=\"%\"", 1.5f, "100 %"},
        {"min-val=\"-12\" max-val=\"12\" unit=\"st\"", 0.0f, "-12 st"},
        {"min-val=\"10\" max-val=\"20\"", 0.5f, "15 "},
    };
    for (const Case& test : cases)
    {
        // Set before the build, so the label has to read the current value by itself, without
        // waiting for a change.
        mModel.Declare(1).mValue = test.mValue;
        auto label = Build<ParamLabel>(std::string("<param-label param=\"1\" ") + test.mAttributes + "/>");
        EXPECT_EQ(label->GetText(), test.mText) << test.mAttributes << " at " << test.mValue;
    }
    auto label = Build<ParamLabel>("<param-label param=\"1\" min-val=\"0\" max-val=\"10\" unit=\"dB\"/>");
    // Changes the value after the build: 0.25 of 0 ... 10 is 2.5, cut to 2.
    mModel.WriteFromOutside(1, 0.25f);
    EXPECT_EQ(label->GetText(), "2 dB") << "follows the parameter";
}

TEST_F(SmallControlsTest, ALabelWithoutBoundsDoesNotBuild)
{
    for (const auto& [attributes, message] :
         {std::pair<std::string, std::string>{"max-val=\"1\"", "Attribute (min-val) required not defined"},
          {"min-val=\"1\"", "Attribute (max-val) required not defined"}})
    {
        const std::string thrown =
            ThrownText([&] { Build<ParamLabel>("<param-label param=\"1\" " + attributes + "/>"); });
        // Only the start is compared; the message goes on after the bracket with text that the
        // test does not fix.
        EXPECT_TRUE(StartsWith(thrown, message + "(")) << thrown;
    }
}

// Voice modulator: four children on a window of the display, since only a
// shown modulator lights them.
class VoiceModulatorTest : public SmallControlsTest
{
protected:
    // One parameter, or the four parameters 10 ... 13.
    std::unique_ptr<VoiceModulator> Show(bool list)
    {
        // Completes the start tag begun below. The list form closes it with ">" and adds child
        // elements and the end tag, the single form closes the element at once with "/>".
        const std::string parameters = list ? "><multiple_params param=\"10\"/><multiple_params param=\"11\"/>"
                                              "<multiple_params param=\"12\"/><multiple_params param=\"13\"/>"
                                              "</voicemodulator>"
                                            : " param=\"1\"/>";
        auto modulator = Build<VoiceModulator>("<voicemodulator active-color=\"FFFF0000\"" + parameters);
        modulator->setBounds(0, 0, 40, 10);
        for (int index = 0; index < 4; ++index)
        {
            auto child = std::make_unique<DeclarativeUI::SmartComponent>("voice" + std::to_string(index));
            // Child n covers x from 10n to 10n + 9, so a pixel of the snapshot tells which child
            // was painted.
            child->setBounds(10 * index, 0, 10, 10);
            // Has to come before release(), which leaves the unique_ptr empty. From then on the
            // modulator holds the child and the test no longer deletes it.
            modulator->addAndMakeVisible(*child);
            modulator->AddSmartChild(child.release());
        }
        // JUCE counts a component as showing only when it is visible and sits in a window, so both
        // calls are needed before a write can light a child.
        modulator->addToDesktop(0);
        modulator->setVisible(true);
        return modulator;
    }

    // Gives one character per child, '#' for lit. Red is the active-color FFFF0000 that Show puts
    // into the element, so the two have to change together.
    static std::string Lit(const VoiceModulator& modulator)
    {
        std::string lit;
        for (int child = 0; child < 4; ++child)
            lit += modulator.GetChildOverrideColour(child) == juce::Colours::red ? '#' : '.';
        return lit;
    }
};

TEST_F(VoiceModulatorTest, OneParameterLightsTheChildItsValuePointsToOnlyAtOne)
{
    auto modulator = Show(false);
    // With a single parameter the value picks the child: 1.0 points to child round(1.0 * 3) = 3,
    // and being exactly one it also lights it.
    mModel.WriteFromOutside(1, 1.0f);
    EXPECT_EQ(Lit(*modulator), "...#");
    // Lighting a child starts the timer that will put it out again.
    EXPECT_EQ(modulator->getTimerInterval(), VoiceModulator::kLitMs);
    const juce::Image image = modulator->createComponentSnapshot(modulator->getLocalBounds());
    // x = 35 lies in child 3 and x = 5 in child 0, so this shows that the override colour is
    // really painted and stays within its child.
    EXPECT_EQ(image.getPixelAt(35, 5), juce::Colours::red);
    EXPECT_NE(image.getPixelAt(5, 5), juce::Colours::red);
    // 0.5 points to child round(1.5) = 2, which it restores; the lit one stays.
    mModel.WriteFromOutside(1, 0.5f);
    EXPECT_EQ(Lit(*modulator), "...#");
    // One firing restores the lit child and also stops the timer.
    FireTimer(*modulator);
    EXPECT_EQ(Lit(*modulator), "....");
    EXPECT_FALSE(modulator->isTimerRunning());
}

TEST_F(VoiceModulatorTest, TheTimerRestoresOnlyTheLastLitChild)
{
    auto modulator = Show(true);
    // With a list each parameter has its own child, counted from the first id: 11 - 10 = 1 and 12
    // - 10 = 2.
    mModel.WriteFromOutside(11, 1.0f);
    mModel.WriteFromOutside(12, 1.0f);
    EXPECT_EQ(Lit(*modulator), ".##.");
    // The modulator remembers one lit child for its timer. Child 2 was lit last and goes out,
    // while child 1 stays lit.
    FireTimer(*modulator);
    EXPECT_EQ(Lit(*modulator), ".#..");
    // A value below one restores the parameter's own child, which is how child 1 goes out without
    // the timer.
    mModel.WriteFromOutside(11, 0.5f);
    EXPECT_EQ(Lit(*modulator), "....");
}

TEST_F(VoiceModulatorTest, AnIdBelowTheFirstCountsFromTheLastChild)
{
    auto modulator = Show(true);
    // No parameter 9 is bound: the first one's value counts.
    mModel.Parameter(10).mValue = 1.0f;
    // The offset 9 - 10 = -1 has to wrap to 3; a plain remainder in C++ would stay at -1 and be no
    // valid index.
    modulator->Flash(9);
    EXPECT_EQ(Lit(*modulator), "...#") << "(9 - 10) modulo 4 is 3";
}

TEST_F(VoiceModulatorTest, AHiddenModulatorLightsNothing)
{
    auto modulator = Show(false);
    // Hidden only after it was built and shown, so the visibility alone makes the difference: the
    // same write lights child 3 in the first test.
    modulator->setVisible(false);
    mModel.WriteFromOutside(1, 1.0f);
    EXPECT_EQ(Lit(*modulator), "....");
}

// Hoverable knob: strips of four frames, 20 wide normally and 40 wide hovered.
class HoverableSliderTest : public SmallControlsTest
{
protected:
    // The strips must exist before any knob is built, since a missing strip makes Create throw.
    // The knob made here is dropped at once; it is wanted only for what its load leaves on disk.
    HoverableSliderTest()
    {
        mModel.Declare(1);
        WriteStrip(mWidgets.PathOf("img/knob_4.png"), 4, 20, 20);
        WriteStrip(mWidgets.PathOf("img/hover_4.png"), 4, 40, 40);
        // The first load only cuts the strips into their frame files.
        Make();
    }

    // Extra attributes go behind the two images. The name "h" is the one the error messages quote
    // as "slider h".
    std::unique_ptr<HoverableSlider> Make(const std::string& attributes = "")
    {
        const ParsedXml xml("<hoverable_knob param=\"1\" image=\"img/knob_4.png\" hover-image=\"img/hover_4.png\" " +
                            attributes + "/>");
        return HoverableSlider::Create(*xml.Root(), "h", nullptr, mContext);
    }
};

TEST_F(HoverableSliderTest, ItTakesTheSizeOfTheWiderStripAndSwapsWhileHovered)
{
    auto knob = Make();
    // The element gives no size, so the knob takes that of the 40 pixel hover frames, even while
    // the normal ones are shown.
    EXPECT_EQ(knob->getBounds(), juce::Rectangle<int>(0, 0, 40, 40));
    const juce::Image normal = PaintContent(*knob);
    // A 20 pixel frame centred in 40 starts at (40 - 20) / 2 = 10 and ends at 29. Hence (10, 10)
    // and (29, 29) are painted, while (5, 5) and (30, 30) stay transparent.
    EXPECT_EQ(ArgbAt(normal, 5, 5), 0u) << "the normal strip at half size, centred";
    EXPECT_EQ(normal.getPixelAt(10, 10), BandColour(1));
    EXPECT_EQ(normal.getPixelAt(29, 29), BandColour(1));
    EXPECT_EQ(ArgbAt(normal, 30, 30), 0u);
    knob->mouseEnter(MouseAt(*knob, 20, 20));
    EXPECT_EQ(knob->GetImageName(), HoverableSlider::kHoverImageKey);
    // The hover frame fills all 40 pixels, so the corner that was transparent before now has the
    // frame's colour.
    EXPECT_EQ(PaintContent(*knob).getPixelAt(5, 5), BandColour(1));
    knob->mouseExit(MouseAt(*knob, 60, 60));
    EXPECT_EQ(ArgbAt(PaintContent(*knob), 5, 5), 0u);
}

TEST_F(HoverableSliderTest, ALitKnobTakesTheModulatorsColourInTheShapeOfItsFrame)
{
    // The modulator gets a parameter of its own, so lighting it leaves the knob's parameter 1 and
    // thereby its frame unchanged.
    mModel.Declare(2);
    auto modulator = Build<VoiceModulator>("<voicemodulator active-color=\"FFFF0000\" param=\"2\"/>");
    modulator->setBounds(0, 0, 40, 40);
    auto owned = Make();
    // Taken before release() below, so the test can still reach the knob after handing it to the
    // modulator.
    HoverableSlider& knob = *owned;
    modulator->addAndMakeVisible(knob);
    modulator->AddSmartChild(owned.release());
    modulator->addToDesktop(0);
    modulator->setVisible(true);
    EXPECT_EQ(PaintContent(knob).getPixelAt(10, 10), BandColour(1));

    // The knob is the only child, so the value 1.0 points to child round(1.0 * 0) = 0.
    mModel.WriteFromOutside(2, 1.0f);
    ASSERT_EQ(modulator->GetChildOverrideColour(0), juce::Colours::red);
    const juce::Image lit = PaintContent(knob);
    EXPECT_EQ(lit.getPixelAt(10, 10), juce::Colours::red) << "over the frame's own pixels";
    EXPECT_EQ(lit.getPixelAt(29, 29), juce::Colours::red);
    // The colour follows the opaque pixels of the centred frame, 10 to 29, and does not fill the
    // knob's 40 by 40 bounds.
    EXPECT_EQ(ArgbAt(lit, 5, 5), 0u) << "and nowhere else";
    FireTimer(*modulator);
    EXPECT_EQ(PaintContent(knob).getPixelAt(10, 10), BandColour(1)) << "unlit again";
}

TEST_F(HoverableSliderTest, OnlyTheEllipseTakesTheMouse)
{
    struct Case
    {
        const char* mAttributes;
        int mX;
        int mY;
        bool mHit;
    };
    // The full ellipse has radius 20 around (20, 20): (20, 1) is 19 away and hits, (2, 2) is about
    // 25 away and misses. With 0.5 a point 12 away still hits and one 16 away misses, so the
    // radius is not simply halved to 10; the squared shares are 0.36 and 0.64, on either side of
    // 0.5. Zero and negative values leave the full ellipse.
    const Case cases[] = {
        {"", 20, 20, true},
        {"", 2, 2, false},
        {"", 20, 1, true},
        {"", 39, 20, true},
        {"", 40, 20, false},
        {"hit-radius=\"0.5\"", 20, 8, true},
        {"hit-radius=\"0.5\"", 20, 4, false},
        {"hit-radius=\"0\"", 20, 1, true},
        {"hit-radius=\"-2\"", 20, 1, true},
    };
    for (const Case& test : cases)
        EXPECT_EQ(Make(test.mAttributes)->hitTest(test.mX, test.mY), test.mHit)
            << test.mAttributes << " at " << test.mX << ", " << test.mY;
}

TEST_F(HoverableSliderTest, ADescriptionThatCannotBuildNamesWhatIsWrong)
{
    struct Case
    {
        const char* mElement;
        std::string mMessage;
    };
    // The first case fails on the missing attribute, the other two on a strip that is not on disk;
    // the message names the path as written in the element, not the resolved one.
    const Case cases[] = {
        {"<hoverable_knob param=\"1\" image=\"img/knob_4.png\"/>", "Attribute (hover-image) required not defined"},
        {"<hoverable_knob param=\"1\" image=\"img/none_4.png\" hover-image=\"img/hover_4.png\"/>",
         "Can't find image strip img/none_4.png for slider h"},
        {"<hoverable_knob param=\"1\" image=\"img/knob_4.png\" hover-image=\"img/none_4.png\"/>",
         "Can't find image strip img/none_4.png for slider h"},
    };
    for (const Case& test : cases)
    {
        const std::string thrown = ThrownText(
            [&]
            {
                // Parsed inside the lambda because Create needs the element alive while it runs.
                const ParsedXml xml(test.mElement);
                HoverableSlider::Create(*xml.Root(), "h", nullptr, mContext);
            });
        EXPECT_TRUE(StartsWith(thrown, test.mMessage + "(")) << thrown;
    }
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
