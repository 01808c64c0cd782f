// The velocity curve editor: exactly 128 velocity parameters, a line per
// velocity received under the curve, fading over 20 timer ticks.
#include "CurveTestSupport.h"
#include "Painting.h"
#include "Timers.h"

#include "widgets/curves/VelocityCurveEditor.h"

#include <cmath>

namespace Quindel::JuceQuindelLib
{
// Found beside the type by the comparisons of the tests.
bool operator==(const VelocityCurveEditor::VelocityLine& a, const VelocityCurveEditor::VelocityLine& b)
{
    // Exact comparison of floats works here because the expected tops and opacities, such as 50
    // and 0.5, have exact binary values.
    return a.mX == b.mX && a.mTop == b.mTop && a.mOpacity == b.mOpacity;
}

// GoogleTest calls this to print a line in a failure message; without it the message would show
// only raw bytes.
void PrintTo(const VelocityCurveEditor::VelocityLine& line, std::ostream* out)
{
    *out << "{x " << line.mX << ", top " << line.mTop << ", opacity " << line.mOpacity << "}";
}
} // namespace Quindel::JuceQuindelLib

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using Line = VelocityCurveEditor::VelocityLine;

// Pins at (0, 0) and (1, 1): the curve runs from the centre (5, 95) to (133, 5).
class VelocityCurveEditorTest : public PinCurveEditorTest
{
protected:
    // Uses EXPECT_TRUE because the ASSERT macros return without a value and so cannot stand in a
    // function that returns a reference. The counts are parameters so that a test can build an
    // editor with too few pins.
    VelocityCurveEditor& Make(int pinCount = 2, int paramCount = 128)
    {
        EXPECT_TRUE(Build(Element("velocitycurveeditor", "vel", "", VelocityParams(paramCount) + Pins(pinCount))))
            << ErrorMessage();
        auto& editor = Get<VelocityCurveEditor>("vel");
        editor.SetPoints({{0.0f, 0.0f}, {1.0f, 1.0f}});
        return editor;
    }
    // The slot is the offset from the first velocity parameter and is also the index that
    // GetFadeCounter takes.
    void Velocity(int slot, float value) { mModel.WriteFromOutside(kFirstVelocityParam + slot, value); }
};

TEST_F(VelocityCurveEditorTest, EveryOtherParameterCountFailsTheBuild)
{
    // 127 and 129 are the direct neighbours of the one accepted count, so a check for a minimum or
    // a maximum alone would not pass.
    for (const int count : {1, 127, 129})
    {
        SCOPED_TRACE(count);
        Rebuild();
        EXPECT_FALSE(Build(Element("velocitycurveeditor", "vel", "", VelocityParams(count) + Pins(2))));
        EXPECT_EQ(ErrorMessage(), "Velocity curve editor - Wrong number of parameters");
    }
}

TEST_F(VelocityCurveEditorTest, AVelocityShowsAsALineFromTheCurveDown)
{
    struct Case
    {
        const char* mName;
        float mValue;
        std::vector<Line> mLines;
    };
    // Half way along the curve, x is 5 + 0.5 * (133 - 5) = 69 and the top is 95 - 0.5 * (95 - 5) =
    // 50. The opacity is 1 because no tick has passed yet. Values that are not above 0 and at most
    // 1 give no line and leave the timer stopped.
    const Case cases[] = {
        {"zero", 0.0f, {}},
        {"negative", -0.5f, {}},
        {"above one", 1.5f, {}},
        {"not a number", std::nanf(""), {}},
        // x = width - a + a / 2 for the pin width a.
        {"one", 1.0f, {{133, 5.0f, 1.0f}}},
        {"half", 0.5f, {{69, 50.0f, 1.0f}}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.mName);
        Rebuild();
        VelocityCurveEditor& editor = Make();
        Velocity(5, test.mValue);
        EXPECT_EQ(editor.GetVelocityLines(), test.mLines);
        EXPECT_EQ(editor.GetFadeTimer().isTimerRunning(), !test.mLines.empty());
    }
}

TEST_F(VelocityCurveEditorTest, FewerThanTwoChildrenDrawNoLine)
{
    VelocityCurveEditor& editor = Make(1);
    Velocity(0, 1.0f);
    // The counter starts at its full 20 even though one pin gives no curve to draw under, so
    // counting does not depend on the pins.
    EXPECT_EQ(editor.GetFadeCounter(0), 20);
    EXPECT_TRUE(editor.GetVelocityLines().empty());
}

TEST_F(VelocityCurveEditorTest, TheTimerStopsTwentyTicksAfterTheLastVelocity)
{
    VelocityCurveEditor& editor = Make();
    Velocity(3, 1.0f);
    EXPECT_EQ(editor.GetFadeTimer().getTimerInterval(), 60);
    // Ten ticks take the counter from 20 to 10, and the opacity is the counter over 20, hence 0.5
    // below.
    FireTimer(editor.GetFadeTimer(), 10);
    EXPECT_EQ(editor.GetFadeCounter(3), 10);
    EXPECT_EQ(editor.GetVelocityLines(), (std::vector<Line>{{133, 5.0f, 0.5f}}));
    Velocity(7, 0.5f);
    // Slot 3 has 10 ticks left and slot 7 a full 20. The timer must run until the last counter is
    // at 0, so it takes 20 more ticks, not 10.
    EXPECT_EQ(FireTimerUntilStopped(editor.GetFadeTimer()), 20);
    EXPECT_FALSE(editor.GetFadeTimer().isTimerRunning());
    EXPECT_EQ(editor.GetFadeCounter(3), 0);
    EXPECT_EQ(editor.GetFadeCounter(7), 0);
    EXPECT_TRUE(editor.GetVelocityLines().empty());
}

TEST_F(VelocityCurveEditorTest, TheLineIsPaintedLightGreyDownToTheBottom)
{
    VelocityCurveEditor& editor = Make();
    Velocity(0, 1.0f);
    const juce::Image image = PaintContent(editor);
    EXPECT_EQ(ArgbAt(image, 133, 99), 0xFFD3D3D3u);
    // Row 40 lies between the line's top at 5 and the bottom. The pixel two columns to the left,
    // checked next, stays fully transparent, which bounds the line's width.
    EXPECT_EQ(ArgbAt(image, 133, 40), 0xFFD3D3D3u);
    EXPECT_EQ(ArgbAt(image, 131, 99) >> 24, 0u);
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
