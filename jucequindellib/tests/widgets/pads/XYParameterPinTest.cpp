// The XY pin: its place follows its two parameters, drags stay inside the
// parent and within the bounds an owner sets, and a resize keeps the values.
#include "MouseEvents.h"
#include "WidgetBuild.h"

#include "widgets/pads/XYParameterPin.h"

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
// A pin is built inside an area, and its two parameters and its pixel position are checked against
// each other in both directions. Parameter writes move the pin, and drags write the parameters
// silently. The room to move is the area's size less the pin's, here 190 x 90, and y grows upwards
// in value but downwards in pixels.
constexpr int kX = 11;
constexpr int kY = 12;

// A 10 x 10 pin bound to 11 (x) and 12 (y) in a 200 x 100 area.
class XYParameterPinTest : public WidgetBuildTest
{
protected:
    XYParameterPin& Make(int areaWidth = 200, int areaHeight = 100)
    {
        const std::string size = " w=\"" + std::to_string(areaWidth) + "\" h=\"" + std::to_string(areaHeight) + "\"";
        EXPECT_TRUE(Build("<smartcomponent title=\"area\" x=\"0\" y=\"0\"" + size + ">" +
                          R"(<xyparameterpin title="pin" x="0" y="0" w="10" h="10">)"
                          R"(<multiple_params param="11"/><multiple_params param="12"/></xyparameterpin>)"
                          "</smartcomponent>"))
            << ErrorMessage();
        Component("area")->setSize(areaWidth, areaHeight);
        return Get<XYParameterPin>("pin");
    }

    void Drag(XYParameterPin& pin, juce::Point<float> by)
    {
        mModel.ClearJournal();
        // The press is at the middle of the pin, so "by" is the shift asked of its top left
        // corner, before any limits apply.
        DragThrough(pin, {5.0f, 5.0f}, {juce::Point<float>(5.0f, 5.0f) + by});
    }
};

TEST_F(XYParameterPinTest, ThePlaceFollowsBothParameters)
{
    XYParameterPin& pin = Make();
    struct Case
    {
        float mX;
        float mY;
        juce::Point<int> mTopLeft;
    };
    // The value 0.5 gives x = 190 * 0.5 = 95 and a top edge of 100 - 45 - 10 = 45.
    const Case cases[] = {
        {0.0f, 0.0f, {0, 90}},   // bottom-left corner
        {1.0f, 1.0f, {190, 0}},  // top-right corner
        {1.0f, 0.0f, {190, 90}}, // bottom-right corner
        {0.5f, 0.5f, {95, 45}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(std::to_string(test.mX) + ", " + std::to_string(test.mY));
        mModel.WriteFromOutside(kX, test.mX);
        mModel.WriteFromOutside(kY, test.mY);
        EXPECT_EQ(pin.getPosition(), test.mTopLeft);
        EXPECT_EQ(pin.GetValueX(), test.mX);
        EXPECT_EQ(pin.GetValueY(), test.mY);
    }
}

TEST_F(XYParameterPinTest, DragsBeyondTheEdgesStayInsideTheParentAndTheRange)
{
    // The pin lands on the pixel its values give.
    const float insideY = 1.0f - 72.0f / 90.0f;
    struct Case
    {
        const char* mName;
        juce::Point<float> mBy;
        float mX;
        float mY;
        juce::Point<int> mTopLeft;
        std::vector<std::string> mJournal;
    };
    // The inside drag starts at top 45 and asks for 72, which gives the value 1 - 72 / 90 = 0.2.
    // In float arithmetic 90 * 0.2 can end just below 18 and be cut to 17, putting the top at 73,
    // so the expected pixel is computed from the value instead of written as 72.
    const Case cases[] = {
        {"up and right", {500.0f, -300.0f}, 1.0f, 1.0f, {190, 0}, {"set 11 1 silent", "set 12 1 silent"}},
        {"down and left", {-500.0f, 300.0f}, 0.0f, 0.0f, {0, 90}, {"set 11 0 silent", "set 12 0 silent"}},
        {"inside",
         {0.0f, 27.0f},
         0.5f,
         insideY,
         {95, 100 - static_cast<int>(90.0f * insideY) - 10},
         {"set 11 0.5 silent", "set 12 0.2 silent"}},
    };
    XYParameterPin& pin = Make();
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.mName);
        // Both values go back to the middle, because the cases share one pin and each drag is
        // relative to where the pin stands.
        mModel.WriteFromOutside(kX, 0.5f);
        mModel.WriteFromOutside(kY, 0.5f);
        Drag(pin, test.mBy);
        EXPECT_EQ(pin.getPosition(), test.mTopLeft);
        EXPECT_EQ(mModel.Value(kX), test.mX);
        EXPECT_EQ(mModel.Value(kY), test.mY);
        EXPECT_EQ(mModel.Journal(), test.mJournal);
    }
}

TEST_F(XYParameterPinTest, EqualHorizontalBoundsLetThePinMoveOnlyVertically)
{
    XYParameterPin& pin = Make();
    pin.SetHorizontalLimits(95, 95);
    Drag(pin, {80.0f, -30.0f});
    // The top edge goes from 90 to 60. The fixed x of 95 is half of the 190 pixels of room, hence
    // the 0.5 for the other parameter.
    const float y = 1.0f - 60.0f / 90.0f;
    EXPECT_EQ(pin.getPosition(), juce::Point<int>(95, 90 - static_cast<int>(90.0f * y)));
    EXPECT_EQ(mModel.Value(kX), 0.5f);
    EXPECT_EQ(mModel.Value(kY), y);
    Drag(pin, {-45.0f, 0.0f});
    EXPECT_EQ(pin.getX(), 95);
}

TEST_F(XYParameterPinTest, VerticalBoundsHoldTheTopEdge)
{
    XYParameterPin& pin = Make();
    // The limits are pixels of the top edge in the parent, not parameter values: a drag far up
    // stops at 20, and one far down at 40 and not at the area's own limit of 90.
    pin.SetVerticalLimits(20, 40);
    Drag(pin, {0.0f, -200.0f});
    EXPECT_EQ(pin.getY(), 20);
    Drag(pin, {0.0f, 200.0f});
    EXPECT_EQ(pin.getY(), 40);
}

TEST_F(XYParameterPinTest, AResizedParentMovesThePinAndKeepsItsValues)
{
    XYParameterPin& pin = Make();
    mModel.WriteFromOutside(kX, 0.5f);
    mModel.WriteFromOutside(kY, 0.25f);
    mModel.ClearJournal();
    Component("area")->setSize(400, 210);
    // The pin is scaled with its parent too.
    const int width = pin.getWidth();
    const int height = pin.getHeight();
    // The expected place uses the pin's size after the resize, since the room to move depends on
    // both sizes.
    EXPECT_EQ(pin.getPosition(),
              juce::Point<int>(static_cast<int>(static_cast<float>(400 - width) * 0.5f),
                               210 - static_cast<int>(static_cast<float>(210 - height) * 0.25f) - height));
    EXPECT_EQ(pin.GetValueX(), 0.5f);
    EXPECT_EQ(pin.GetValueY(), 0.25f);
    // A resize only reads the parameters. Writing them back from whole pixels would shift the
    // values a little with each change of size.
    EXPECT_TRUE(mModel.Journal().empty());
}

// A parent no larger than the pin leaves no room to move: the values stay.
TEST_F(XYParameterPinTest, AParentNoLargerThanThePinKeepsTheValues)
{
    XYParameterPin& pin = Make(10, 10);
    // Pin and area are now equally large, so the room is 0 both ways and a position cannot be
    // turned into a value by dividing by it.
    pin.setSize(10, 10);
    mModel.WriteFromOutside(kX, 0.3f);
    mModel.WriteFromOutside(kY, 0.6f);
    Drag(pin, {40.0f, -40.0f});
    EXPECT_EQ(mModel.Value(kX), 0.3f);
    EXPECT_EQ(mModel.Value(kY), 0.6f);
    EXPECT_EQ(pin.getPosition(), juce::Point<int>(0, 0));
}

TEST_F(XYParameterPinTest, SetValuesWritesSilentlyAndMoves)
{
    XYParameterPin& pin = Make();
    mModel.ClearJournal();
    pin.SetValues(1.0f, 0.0f);
    EXPECT_EQ(mModel.Journal(), (std::vector<std::string>{"set 11 1 silent", "set 12 0 silent"}));
    EXPECT_EQ(pin.getPosition(), juce::Point<int>(190, 90));
    EXPECT_FALSE(pin.ShouldSaveBounds());
}

TEST_F(XYParameterPinTest, OneParameterIsNotEnough)
{
    // The plain param attribute supplies a single parameter, while the pin needs one for each
    // axis, so the build is refused.
    EXPECT_FALSE(Build(R"(<xyparameterpin title="pin" x="0" y="0" w="10" h="10" param="11"/>)"));
    EXPECT_EQ(ErrorMessage(), "XYParameterPin pin needs two parameters, got 1");
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
