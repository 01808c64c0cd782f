// What the "knob" and "fader" elements read, and how their factory fails.
#include "SliderTestSupport.h"

#include "BoundButtonTestSupport.h"
#include "LookAndFeelTestSupport.h"

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
// The id behind the name gain: the element refers to the parameter by name, the checks by this id.
constexpr std::int32_t kGain = 3;

class SliderBuildTest : public SliderTest
{
protected:
    // Returns the text of what the factory throws, or "no exception" when the element builds.
    std::string BuildError(const std::string& element)
    {
        return ThrownText([&] { Build(element); });
    }
};

// Names outside the table fall back to the knob and leave a warning in the log.
TEST_F(SliderBuildTest, StylesAreReadByNameAndAnUnknownOneIsAKnob)
{
    const std::pair<const char*, SliderStyle> cases[] = {
        {"kVerticalFader", kVerticalFader},
        {"kVerticalBar", kVerticalBar},
        {"kVerticalFaderAndBar", kVerticalFaderAndBar},
        {"kHorizontalFader", kHorizontalFader},
        {"kHorizontalBar", kHorizontalBar},
        {"kHorizontalFaderAndBar", kHorizontalFaderAndBar},
        {"kDraggableText", kDraggableText},
        {"kDraggableIcon", kDraggableIcon},
    };
    for (const auto& [name, style] : cases)
        EXPECT_EQ(Read(std::string("<knob style=\"") + name + "\"/>").mStyle, style) << name;
    EXPECT_EQ(Read("<knob/>").mStyle, kRotaryKnob);
    // Has to come before the loop below, whose warnings stay in the log. A missing style is not an
    // unknown one and gives no warning.
    EXPECT_TRUE(Quindel::Testing::LinesMatching(mWidgets.LogLines(), {"unknown style"}).empty());

    // The name kRotaryKnob is itself not among the known ones: it ends as the knob through the
    // fallback, with the same warning as any unknown word.
    for (const char* name : {"kRotaryKnob", "fader"})
    {
        EXPECT_EQ(Read(std::string("<knob style=\"") + name + "\"/>").mStyle, kRotaryKnob) << name;
        EXPECT_EQ(Quindel::Testing::LinesMatching(mWidgets.LogLines(), {"| description ", "| warning ",
                                                                        std::string("unknown style :") + name +
                                                                            ", set it to default value kRotaryKnob"})
                      .size(),
                  1u)
            << name;
    }
}

// Numbers are read as expressions with constants and cut towards zero where an integer is needed:
// -7.9 gives -7, 50*2 gives 100, and CURSOR+0.5 is 12.5 and gives 12. The inner width and the
// circular flag stand only in the style. A fine precision that is not given is -1, and a precision
// alone does not count as a mapping.
TEST_F(SliderBuildTest, AttributesComeFromTheNodeOrItsStyleWithConstants)
{
    mContext.mNumericConstants["CURSOR"] = 12;
    mContext.mNumericConstants["GHOST"] = 1;
    const ParsedXml style("<style inner-width=\"0.5\" circular=\"1\"/>");
    mContext.mPredefinedStyles["thin"] = style.Root();
    const SliderAttribute read = Read(
        "<knob predefined-style=\"thin\" shift-px=\"-7.9\" style-reverse=\"1\" follow-mouse=\"1\" fine-tune=\"0\" "
        "show-ghost=\"GHOST\" mapping-precision=\"2\" automatic-reset-ms=\"50*2\" fader-cursor-size=\"CURSOR+0.5\" "
        "discrete-value-offset=\"1\" origin=\"1/4\"/>");
    EXPECT_FLOAT_EQ(read.mInnerWidth, 0.5f);
    EXPECT_TRUE(read.mCircular);
    EXPECT_EQ(read.mShift, -7);
    EXPECT_TRUE(read.mReverse);
    EXPECT_TRUE(read.mFollowMouse);
    EXPECT_FALSE(read.mFineTune);
    EXPECT_TRUE(read.mShowGhost);
    EXPECT_EQ(read.mMappingPrecision, 2);
    EXPECT_EQ(read.mFineMappingPrecision, -1);
    EXPECT_EQ(read.mResetDelay, 100);
    EXPECT_EQ(read.mFaderCursorSize, 12);
    EXPECT_EQ(read.mDiscreteValueOffset, 1);
    EXPECT_FLOAT_EQ(read.mOrigin, 0.25f);
    EXPECT_FALSE(read.mHasMapping);
    // nan is in the list because it is neither below 0 nor above 1, so a check for those two cases
    // alone would let it pass.
    for (const char* width : {"1.5", "-0.5", "nan"})
        EXPECT_FLOAT_EQ(Read(std::string("<knob inner-width=\"") + width + "\"/>").mInnerWidth, 1.0f)
            << width << ": outside 0 ... 1";
}

// The number in image-nb wins over the one in the file name, 12 over 48. An image-nb that is not a
// number gives 0 and not an error at this stage.
TEST_F(SliderBuildTest, TheFrameCountComesFromImageNbOrTheFileName)
{
    struct Case
    {
        const char* mAttributes;
        int mCount;
    };
    const Case cases[] = {
        {"image=\"img/knob_48.png\"", 48},
        {"image=\"img/knob_48.png\" image-nb=\"12\"", 12},
        {"image=\"img/knob.png\" image-nb=\"1\"", 1},
        {"image=\"img/knob.png\" image-nb=\"many\"", 0},
        {"", 0},
    };
    for (const Case& test : cases)
        EXPECT_EQ(Read(std::string("<knob ") + test.mAttributes + "/>").mImageCount, test.mCount) << test.mAttributes;
}

TEST_F(SliderBuildTest, ADescriptionThatCannotBuildNamesWhatIsWrong)
{
    // The image really exists, so the first case fails for its frame count and not for a missing
    // file.
    WritePng(mWidgets.PathOf("img/knob.png"), 10, 10, juce::Colours::red);
    mModel.Declare(kParam);
    struct Case
    {
        const char* mAttributes;
        std::string mMessage;
    };
    // The count decides the wording for a missing file: with 4 frames it is an image strip, with 1
    // an image. One mapping limit without the other is an error whichever is missing. -1e39 is a
    // finite double, but it is beyond the range of a float, about 3.4e38, and so is refused like
    // inf.
    const Case cases[] = {
        {"image=\"img/knob.png\"", "Attribute (image-nb) required not defined"},
        {"image=\"img/none_4.png\"", "Can't find image strip img/none_4.png for slider s"},
        {"image=\"img/none.png\" image-nb=\"1\"", "Can't find image img/none.png for slider s"},
        {"mapping=\"linear\" mapping-max=\"1\"", "Attribute (mapping-min) required not defined"},
        {"mapping-min=\"0\"", "Attribute (mapping-max) required not defined"},
        // Every position would map to a value that is not a number.
        {"mapping-min=\"nan\" mapping-max=\"1\"", "Attribute mapping-min is not a finite number: \"nan\""},
        {"mapping-min=\"0\" mapping-max=\"inf\"", "Attribute mapping-max is not a finite number: \"inf\""},
        {"mapping-min=\"-1e39\" mapping-max=\"1\"", "Attribute mapping-min is not a finite number: \"-1e39\""},
        {"discrete-value-offset=\"1\"",
         "The slider attribute discrete-value-offset can be used only for discrete parameters."},
    };
    for (const Case& test : cases)
    {
        const std::string thrown = BuildError(std::string("<knob param=\"1\" ") + test.mAttributes + "/>");
        EXPECT_TRUE(StartsWith(thrown, test.mMessage)) << thrown;
    }
    // Has to follow the loop: with three steps the parameter is discrete, and the last case above
    // would no longer throw.
    DeclareSteps(3);
    EXPECT_EQ(BuildError("<knob param=\"1\" discrete-value-offset=\"1\"/>"), "no exception") << "discrete";
    EXPECT_EQ(BuildError("<knob param=\"1\" image=\"img/knob.png\" image-nb=\"1\"/>"), "no exception");
}

// The parameter maps 0 ... 1 to 0 ... 100 without decimals, so 0.5 shows as 50. Limits in the
// element replace that range, and 0.5 falls in the middle of -1 ... 1, shown as 0.00. A precision
// alone keeps the parameter's range, hence the maximum of 100.
TEST_F(SliderBuildTest, TheDescriptionMappingAndPrecisionsReplaceTheParameters)
{
    mModel.Parameter(kParam).mMapping = MappingTools::Mapping(0.0f, 100.0f, "linear", 0);
    mModel.WriteFromOutside(kParam, 0.5f);
    EXPECT_EQ(Build("<knob param=\"1\"/>")->FormatValue(kParam), "50");
    EXPECT_EQ(Build("<knob param=\"1\" mapping-min=\"-1\" mapping-max=\"1\"/>")->FormatValue(kParam), "0.00");
    auto slider = Build("<knob param=\"1\" mapping-precision=\"1\" mapping-precision-finetune=\"3\"/>");
    EXPECT_EQ(slider->GetDisplayMapping().GetPrecision(), 1);
    EXPECT_EQ(slider->GetDisplayMapping().GetFinePrecision(), 3);
    EXPECT_EQ(slider->GetDisplayMapping().GetMax(), 100.0f);
    // Without a fine precision of its own the slider uses the normal one for both.
    EXPECT_EQ(Build("<knob param=\"1\" mapping-precision=\"2\"/>")->GetDisplayMapping().GetFinePrecision(), 2);
    // Ten to the 400th is not finite: no double shows more than 17 decimals.
    slider = Build("<knob param=\"1\" mapping-precision=\"400\" mapping-precision-finetune=\"309\"/>");
    // 400 and 309 are both cut to 17. Ten to the 309th is the first power of ten that a double
    // cannot hold.
    EXPECT_EQ(slider->GetDisplayMapping().GetPrecision(), 17);
    EXPECT_EQ(slider->GetDisplayMapping().GetFinePrecision(), 17);
}

// The position 0.25 on a range of 0 ... 10 is signalled as 2.5. The journal has to be attached
// before the write, as it only sees later signals.
TEST_F(SliderBuildTest, EveryWriteSignalsTheDisplayValue)
{
    auto slider = Build("<knob param=\"1\" mapping-min=\"0\" mapping-max=\"10\"/>");
    ScaledValueJournal scaled(*slider);
    slider->SetValueFromPosition(0.25f);
    ASSERT_EQ(scaled.mValues.size(), 1u);
    EXPECT_EQ(scaled.mValues[0], (std::pair<double, double>(1.0, 2.5)));
}

// The default parameter model and builder behind a knob.
class SliderDefaultModelTest : public ::testing::Test
{
protected:
    ParameterEnvironment mEnvironment;
};

// The same drag of 125 pixels as with the recording model adds 0.5 to the starting 0.25. The
// double click is compared with the default that the knob itself reports, so the test does not
// depend on a fixed number.
TEST_F(SliderDefaultModelTest, AKnobDrivesTheDefaultModel)
{
    mEnvironment.Declare(kGain, "gain", 0, 0.25f);
    auto knob = mEnvironment.Build<Slider>("<knob param=\"gain\"/>");
    knob->setSize(20, 100);
    knob->UpdateAfterChildrenLoading();
    knob->mouseDown(MouseEventMaker(*knob, 10, 50));
    knob->mouseDrag(MouseEventMaker(*knob, 10, -75).DownAt(10, 50).Dragged());
    knob->mouseUp(MouseEventMaker(*knob, 10, -75));
    EXPECT_NEAR(mEnvironment.Value(kGain), 0.75f, 1e-5f);
    knob->mouseDoubleClick(MouseEventMaker(*knob, 10, 50).Clicks(2));
    EXPECT_FLOAT_EQ(mEnvironment.Value(kGain), knob->GetParamDefaultValue(kGain));
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
