// The histogram: restrictions, the harmonic fills, the mouse tools, the
// signed look, the animation and the build failures.
#include "../envelopes/EnvelopeTestSupport.h"

#include "ButtonTestSupport.h"
#include "Painting.h"
#include "Timers.h"

#include "widgets/curves/Histogram.h"

#include <cmath>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using Lines = std::vector<std::string>;

constexpr int kFirst = 300;

// 16 bars over 320 x 100: a bar is 20 pixels wide, a value a hundredth.
class HistogramTest : public EnvelopeTest
{
protected:
    // The attributes are joined straight onto the tag name, so a non-empty string has to begin
    // with a space. Bar i is bound to parameter 300 + i.
    static std::string Element(int parameters, const std::string& attributes = "")
    {
        std::vector<std::pair<int, std::string>> ids;
        for (int i = 0; i < parameters; ++i)
            ids.emplace_back(kFirst + i, "");
        return "<histogram" + attributes + ">" + MultipleParams(ids) + "</histogram>";
    }

    std::unique_ptr<Histogram> Make(const std::string& attributes = "")
    {
        // Sixteen parameters match the bar count used when "bars-count" is absent; with 15 the
        // build throws.
        auto histogram = Build<Histogram>(Element(16, attributes), "histogram");
        histogram->setSize(320, 100);
        // The builder gives it the element's "fg-color"; the factory alone does not.
        histogram->SetForegroundColour(juce::Colour(0xff00ff00));
        // Cleared last, so that a test's journal and call counts start after the build.
        mModel.ClearJournal();
        return histogram;
    }

    // Reads the parameters and not the widget, so a test sees what was really written; GetValue
    // gives what the histogram shows.
    std::vector<float> Values(int count = 16)
    {
        std::vector<float> values;
        for (int i = 0; i < count; ++i)
            values.push_back(mModel.Value(kFirst + i));
        return values;
    }
    // Counts the value writes since the last ClearJournal, whether they notify or not.
    int Sets() const
    {
        int sets = 0;
        for (const ParameterCall& call : mModel.mCalls)
            sets += call.mKind == ParameterCall::Kind::SetValue ? 1 : 0;
        return sets;
    }
};

TEST_F(HistogramTest, ARestrictionLeavesOnlyItsHarmonicFamilyEditable)
{
    auto histogram = Make();
    // The lists hold harmonic numbers counted from 1: odd, even, powers of two, and three times a
    // power of two. An empty list means that every bar stays editable, which holds for 0 and also
    // for the unknown restriction 9.
    const std::pair<int, std::vector<int>> cases[] = {{1, {1, 3, 5, 7, 9, 11, 13, 15}},
                                                      {2, {2, 4, 6, 8, 10, 12, 14, 16}},
                                                      {3, {1, 2, 4, 8, 16}},
                                                      {4, {3, 6, 12}},
                                                      {0, {}},
                                                      {9, {}}};
    for (const auto& [restriction, editable] : cases)
    {
        CallSlot(*histogram, "SwitchRestriction", restriction);
        for (int n = 1; n <= 16; ++n)
        {
            // Harmonic n is bar n - 1, hence the shifted index in the check below.
            const bool expected = editable.empty() || std::count(editable.begin(), editable.end(), n) > 0;
            EXPECT_EQ(histogram->IsRestricted(n - 1), !expected) << restriction << " " << n;
        }
    }
    // A line across every bar at the top moves only the editable ones.
    CallSlot(*histogram, "SwitchRestriction", 3);
    CallSlot(*histogram, "SwitchTool", static_cast<int>(Histogram::kLine));
    // x 5 lies in bar 0 and x 315 in bar 15, while y 0 is the value 1. The line therefore offers 1
    // to all sixteen bars, and the locked ones have to stay at 0.
    histogram->mouseDown(MouseEventMaker(*histogram, 5.0f, 0.0f));
    histogram->mouseDrag(MouseEventMaker(*histogram, 315.0f, 0.0f).DownAt(5.0f, 0.0f).Dragged());
    histogram->mouseUp(MouseEventMaker(*histogram, 315.0f, 0.0f).DownAt(5.0f, 0.0f));
    const std::vector<float> values = Values();
    for (int n = 1; n <= 16; ++n)
        EXPECT_EQ(values[static_cast<std::size_t>(n - 1)],
                  n == 1 || n == 2 || n == 4 || n == 8 || n == 16 ? 1.0f : 0.0f)
            << n;
    // Locked bars are drawn at half alpha.
    CallSlot(*histogram, "SineHarmonics");
    // The sawtooth fills locked bars as well, giving harmonic n the value 1/n. At y 95, a height
    // of 0.05, both sampled bars are thus filled: x 30 is harmonic 2, which is editable, and x 50
    // is harmonic 3, which is locked.
    CallSlot(*histogram, "SawtoothHarmonics");
    const juce::Image image = PaintContent(*histogram);
    EXPECT_EQ(image.getPixelAt(30, 95).getAlpha(), 255);
    EXPECT_NEAR(image.getPixelAt(50, 95).getAlpha(), 140, 10);
}

TEST_F(HistogramTest, TheHarmonicFillsSetEveryBarAndNotify)
{
    auto histogram = Make();
    struct Case
    {
        const char* mSlot;
        std::vector<float> mFirstSix;
    };
    const Case cases[] = {
        {"Reset", {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}},
        {"SineHarmonics", {1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}},
        {"SawtoothHarmonics", {1.0f, 1.0f / 2, 1.0f / 3, 1.0f / 4, 1.0f / 5, 1.0f / 6}},
        {"SquareHarmonics", {1.0f, 0.0f, 1.0f / 3, 0.0f, 1.0f / 5, 0.0f}},
        {"TriangleHarmonics", {1.0f, 0.0f, 1.0f / 9, 0.0f, 1.0f / 25, 0.0f}},
        {"TrianglePhases", {0.0f, 0.0f, 0.5f, 0.0f, 0.0f, 0.0f}},
    };
    // Only odd harmonics are editable from here on, yet the fills have to write the even ones too:
    // the sawtooth still puts 1/2 on harmonic 2.
    CallSlot(*histogram, "SwitchRestriction", 1);
    for (const Case& c : cases)
    {
        // Cleared for each case, so that the 16 writes belong to one fill. Reset comes first, over
        // bars that are already at 0, and still has to write all of them.
        mModel.ClearJournal();
        CallSlot(*histogram, c.mSlot);
        EXPECT_EQ(Sets(), 16) << c.mSlot;
        for (const ParameterCall& call : mModel.mCalls)
            EXPECT_TRUE(call.mNotify) << call.Text();
        for (int i = 0; i < 6; ++i)
        {
            EXPECT_FLOAT_EQ(mModel.Value(kFirst + i), c.mFirstSix[static_cast<std::size_t>(i)]) << c.mSlot << " " << i;
            EXPECT_FLOAT_EQ(histogram->GetValue(i), c.mFirstSix[static_cast<std::size_t>(i)]) << c.mSlot << " " << i;
        }
    }
    // The last case was TrianglePhases. Its first six bars show 0.5 on harmonic 3 only; bar 6 is
    // harmonic 7, where the pattern repeats after four.
    EXPECT_FLOAT_EQ(mModel.Value(kFirst + 6), 0.5f);
}

TEST_F(HistogramTest, APressAndReleaseOnOneSpotDrawsExactlyOneBar)
{
    auto histogram = Make();
    // 65 / 20 gives bar 3, and y 30 of 100 gives 1 - 0.3 = 0.7. The release must not write a
    // second time, and the write is silent, unlike those of the harmonic fills.
    ClickAt(*histogram, 65.0f, 30.0f);
    ASSERT_EQ(mModel.Journal(), (Lines{"set 303 0.7 silent"}));
    EXPECT_FLOAT_EQ(histogram->GetValue(3), 0.7f);
}

TEST_F(HistogramTest, ShiftWithTheModifierToolDrawsALineFromThePress)
{
    auto histogram = Make();
    CallSlot(*histogram, "SwitchTool", static_cast<int>(Histogram::kByModifiers));
    const juce::ModifierKeys shift(juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier);
    // The press is bar 2 at 0.2 and the drag ends on bar 10 at 1.0, so the line rises by 0.8 / 8 =
    // 0.1 a bar. Bars 1 and 11, just outside it, keep 0.
    histogram->mouseDown(MouseEventMaker(*histogram, 45.0f, 80.0f).Modifiers(shift));
    histogram->mouseDrag(MouseEventMaker(*histogram, 205.0f, 0.0f).DownAt(45.0f, 80.0f).Modifiers(shift).Dragged());
    const std::vector<float> values = Values();
    for (int bar = 2; bar <= 10; ++bar)
        EXPECT_NEAR(values[static_cast<std::size_t>(bar)], 0.2f + 0.1f * static_cast<float>(bar - 2), 1e-5f) << bar;
    EXPECT_EQ(values[1], 0.0f);
    EXPECT_EQ(values[11], 0.0f);
    // Without Shift the same tool draws single bars; the right button erases.
    histogram->mouseDrag(MouseEventMaker(*histogram, 225.0f, 50.0f).DownAt(45.0f, 80.0f).Dragged());
    // 225 / 20 is bar 11, and y 50 is 0.5. The modifiers are read again on each drag, so letting
    // go of Shift ends the line drawing without a new press.
    EXPECT_FLOAT_EQ(mModel.Value(kFirst + 11), 0.5f);
    histogram->mouseUp(MouseEventMaker(*histogram, 225.0f, 50.0f));
    const juce::ModifierKeys right(juce::ModifierKeys::rightButtonModifier);
    // The drag runs from bar 2 to bar 5, and its height of 0.9 is ignored because erasing writes
    // 0. Bar 6 keeps the 0.6 that the Shift line gave it.
    histogram->mouseDown(MouseEventMaker(*histogram, 45.0f, 10.0f).Modifiers(right));
    histogram->mouseDrag(MouseEventMaker(*histogram, 105.0f, 10.0f).DownAt(45.0f, 10.0f).Modifiers(right).Dragged());
    for (int bar = 2; bar <= 5; ++bar)
        EXPECT_EQ(mModel.Value(kFirst + bar), 0.0f) << bar;
    EXPECT_NEAR(mModel.Value(kFirst + 6), 0.6f, 1e-5f);
}

TEST_F(HistogramTest, ASignedBarAtTheMiddleShowsOnlyItsColumn)
{
    auto histogram = Make(" signed=\"1\"");
    EXPECT_EQ(histogram->GetBaseline(), 0.5f);
    const juce::Image image = PaintContent(*histogram);
    // The faint alpha is the column behind the bar. Finding the same alpha above and below the
    // middle shows that no bar reaches into either half.
    const int column = image.getPixelAt(10, 75).getAlpha();
    EXPECT_GT(column, 0);
    EXPECT_LT(column, 40);
    EXPECT_EQ(image.getPixelAt(10, 25).getAlpha(), column);
    // The baseline at the middle.
    EXPECT_EQ(ArgbAt(image, 10, 50), 0xff00ff00u);
    // The corner pixel belongs to no column and stays fully transparent.
    EXPECT_EQ(ArgbAt(image, 0, 99), 0u);
}

TEST_F(HistogramTest, AnimateGrowsTheBarsToTheirValuesAndIgnoresASecondCall)
{
    auto histogram = Make();
    VoidSignalCounter triggered(*histogram, "AnimationTriggered");
    mModel.WriteFromOutside(kFirst, 0.8f, true);
    mModel.WriteFromOutside(kFirst + 1, 0.4f, true);
    // The shown values drop to 0 at once, before the first tick, while the parameters keep theirs.
    CallSlot(*histogram, "Animate");
    EXPECT_EQ(triggered.mCount, 1);
    EXPECT_EQ(histogram->GetValue(0), 0.0f);
    ASSERT_TRUE(histogram->isTimerRunning());
    EXPECT_EQ(histogram->getTimerInterval(), 50);
    // Six ticks run steps 0 to 5 of the easing, which leaves the bar somewhere between empty and
    // 0.8.
    FireTimer(*histogram, 6);
    const float midway = histogram->GetValue(0);
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 0.8f);
    // A call while the timer runs must neither signal again nor send the bars back to 0.
    CallSlot(*histogram, "Animate");
    EXPECT_EQ(triggered.mCount, 1);
    EXPECT_EQ(histogram->GetValue(0), midway);
    // Steps 6 to 10 remain: the easing reaches 1 at step 10.
    EXPECT_EQ(FireTimerUntilStopped(*histogram), 5);
    EXPECT_FLOAT_EQ(histogram->GetValue(0), 0.8f);
    EXPECT_FLOAT_EQ(histogram->GetValue(1), 0.4f);
    // The animation moves only what is shown. A write here would store half-grown values in the
    // parameters.
    EXPECT_TRUE(mModel.Journal().empty());
}

TEST_F(HistogramTest, AChangeDuringTheAnimationRetargetsItsBarAndRestartsTheEasing)
{
    auto histogram = Make();
    mModel.WriteFromOutside(kFirst, 0.8f, true);
    CallSlot(*histogram, "Animate");
    FireTimer(*histogram, 8);
    // After eight ticks only three would remain. The change starts the easing over, so the timer
    // needs all eleven ticks again, steps 0 to 10.
    mModel.WriteFromOutside(kFirst + 2, 0.6f, true);
    EXPECT_FLOAT_EQ(histogram->GetTarget(2), 0.6f);
    EXPECT_EQ(FireTimerUntilStopped(*histogram), 11);
    EXPECT_FLOAT_EQ(histogram->GetValue(2), 0.6f);
}

// A bar whose parameter is not a number shows empty: the animation still
// ends when the easing does, with every other bar at its value.
TEST_F(HistogramTest, ABarThatIsNotANumberLetsTheAnimationEnd)
{
    // Both looks are run because an empty bar is judged against bar 3, which is never written, and
    // not against a fixed 0.
    for (const char* look : {"", " signed=\"1\""})
    {
        auto histogram = Make(look);
        mModel.WriteFromOutside(kFirst, 0.8f, true);
        // NaN compares unequal even to itself, so an animation that waited for this bar to equal
        // its target would not end. For the same reason the checks on bar 1 pass only if it shows
        // a real number.
        mModel.WriteFromOutside(kFirst + 1, std::nanf(""), true);
        mModel.WriteFromOutside(kFirst + 2, 0.1f, true);
        const float empty = histogram->GetValue(3);
        EXPECT_EQ(histogram->GetValue(1), empty) << look;
        CallSlot(*histogram, "Animate");
        // Eleven ticks are the full easing, steps 0 to 10; the odd bar must not add any.
        EXPECT_LE(FireTimerUntilStopped(*histogram, 100), 11) << look;
        EXPECT_FALSE(histogram->isTimerRunning()) << look;
        EXPECT_FLOAT_EQ(histogram->GetValue(0), 0.8f) << look;
        EXPECT_EQ(histogram->GetValue(1), empty) << look;
        EXPECT_FLOAT_EQ(histogram->GetValue(2), 0.1f) << look;
    }
}

TEST_F(HistogramTest, BadDescriptionsFailAndBadIndexesChangeNothing)
{
    EXPECT_TRUE(StartsWith(ThrownText([&] { Build<Histogram>(Element(15)); }),
                           "Histogram: The number of bars is different from the number of parameters"));
    // std::stof throws on "abc" but accepts "nan" and "inf", so those two need the finite check
    // tested next.
    EXPECT_EQ(ThrownText([&] { Build<Histogram>(Element(16, " shift=\"abc\"")); }), "invalid stof argument");
    // Every value goes to its parameter shifted.
    for (const char* shift : {"nan", "inf"})
        EXPECT_TRUE(
            StartsWith(ThrownText([&] { Build<Histogram>(Element(16, std::string(" shift=\"") + shift + "\"")); }),
                       "Histogram env: attribute shift is not a finite number"))
            << shift;
    // Eight parameters are accepted once "bars-count" asks for eight bars.
    auto eight = Build<Histogram>(Element(8, " bars-count=\"8\""));
    EXPECT_EQ(eight->GetBarCount(), 8);

    auto histogram = Make();
    CallSlot(*histogram, "SwitchTool", 12);
    // With the tool a new histogram starts with, this click writes 0.7 to bar 3, so the empty
    // journal is due to tool 12.
    ClickAt(*histogram, 65.0f, 30.0f);
    EXPECT_TRUE(mModel.Journal().empty());
    // Without a width no position maps to a bar.
    CallSlot(*histogram, "SwitchTool", 0);
    // The tool was set back first, so that only the missing width can keep the click from writing.
    histogram->setSize(0, 100);
    ClickAt(*histogram, 0.0f, 30.0f);
    EXPECT_TRUE(mModel.Journal().empty());
}

TEST_F(HistogramTest, AShiftOffsetsTheStoredValues)
{
    auto histogram = Make(" shift=\"0.25\"");
    ClickAt(*histogram, 65.0f, 10.0f);
    // 0.9 goes out as frac(0.25 + 0.9); it shows as frac(0.25 + 0.15).
    EXPECT_NEAR(mModel.Value(kFirst + 3), 0.15f, 1e-5f);
    EXPECT_NEAR(histogram->GetValue(3), 0.4f, 1e-5f);
    // 0.25 + 0.75 is exactly 1, which wraps to 0: a shifted value never shows as a full bar.
    mModel.WriteFromOutside(kFirst + 4, 0.75f, true);
    EXPECT_FLOAT_EQ(histogram->GetValue(4), 0.0f);
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
