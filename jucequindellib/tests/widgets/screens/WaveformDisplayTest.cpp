// The oscillator-shape display: shape and phase from the named parameters,
// the sample table, the scaling to the height, its attributes and failures,
// and the axes it paints.
#include "ScreenTestSupport.h"

#include "BindingTestSupport.h"
#include "Painting.h"

#include "widgets/screens/WaveformDisplay.h"

#include <stdexcept>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
// 201 "WaveForm", 202 "Phase", 203 "Level".
class WaveformDisplayTest : public ScreenTest
{
protected:
    std::unique_ptr<WaveformDisplay> Make(const std::string& attributes = "")
    {
        auto display =
            Build<WaveformDisplay>("<waveformdisplay" + attributes + ">" +
                                       ParamsFrom(201, 3, {"WaveForm", "Phase", "Level"}) + "</waveformdisplay>",
                                   "display");
        display->setSize(100, 60);
        display->UpdateAfterChildrenLoading();
        return display;
    }
};

TEST_F(WaveformDisplayTest, TheShapeIsAQuarterStepOfTheWaveFormValue)
{
    const std::pair<float, int> cases[] = {{0.0f, 0}, {0.24f, 0}, {0.25f, 1}, {0.5f, 2}, {0.99f, 3}, {1.0f, 4}};
    auto display = Make();
    for (const auto& [value, shape] : cases)
    {
        mModel.WriteFromOutside(201, value);
        EXPECT_EQ(display->GetShape(), shape) << value;
    }
}

TEST_F(WaveformDisplayTest, PhaseFollowsItsParameterAndOtherNamesChangeNothing)
{
    auto display = Make();
    mModel.WriteFromOutside(201, 0.5f);
    mModel.WriteFromOutside(202, 0.25f);
    EXPECT_EQ(display->GetPhase(), 0.25f);
    mModel.WriteFromOutside(203, 1.0f);
    EXPECT_EQ(display->GetShape(), 2);
    EXPECT_EQ(display->GetPhase(), 0.25f);
}

TEST_F(WaveformDisplayTest, AnIdWithoutANameThrowsTheMapError)
{
    auto display = Make();
    try
    {
        display->OnParameterChanged(999);
        FAIL() << "no exception";
    }
    catch (const std::out_of_range& error)
    {
        EXPECT_STREQ(error.what(), "invalid map<K, T> key");
    }
}

TEST_F(WaveformDisplayTest, IdsAndNamesMustPairUp)
{
    const std::string element = "<waveformdisplay>" + ParamsFrom(201, 2, {"WaveForm"}) + "</waveformdisplay>";
    EXPECT_EQ(ThrownMessage([&] { Build<WaveformDisplay>(element); }),
              "The lists of param id and param name must have the same size");
}

TEST_F(WaveformDisplayTest, TheElementsOwnAttributesSetTheLook)
{
    auto display = Make(R"( wave-color="FF112233" centered="0" axis-color="FF445566")");
    EXPECT_EQ(display->GetWaveColour(), juce::Colour(0xFF112233));
    EXPECT_EQ(display->GetAxisColour(), juce::Colour(0xFF445566));
    EXPECT_FALSE(display->IsCentered());
    auto plain = Make();
    EXPECT_EQ(plain->GetWaveColour(), juce::Colour(127, 0, 0));
    EXPECT_EQ(plain->GetAxisColour(), juce::Colours::black);
    EXPECT_TRUE(plain->IsCentered());
    EXPECT_NE(ThrownMessage([&] { Make(R"( centered="yes")"); }), "no exception");
}

TEST_F(WaveformDisplayTest, SamplesFollowTheShapeTable)
{
    struct Case
    {
        int mShape;
        double mT;
        bool mCentered;
        float mValue;
    };
    const Case cases[] = {
        {0, 0.25, true, 1.0f},
        {0, 0.25, false, -1.0f},
        {1, 0.0, true, -1.0f},
        {1, 0.25, true, 0.0f},
        {1, 0.5, true, 1.0f},
        {1, 0.0, false, 1.0f},
        {2, 0.0, true, 0.0f},
        {2, 0.25, true, 0.5f},
        {2, 0.0, false, -1.0f},
        {3, 0.25, true, -0.5f},
        {4, 0.25, true, 1.0f},
        {4, 0.75, true, -1.0f},
        {4, 0.25, false, -1.0f},
        {7, 0.25, true, 0.0f},
        // The fraction keeps the sign of its argument.
        {1, -0.25, true, -2.0f},
        {2, -0.75, true, -1.5f},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(std::to_string(test.mShape) + " at " + std::to_string(test.mT) + (test.mCentered ? " c" : ""));
        EXPECT_NEAR(WaveformDisplay::Sample(test.mShape, test.mT, test.mCentered), test.mValue, 1e-6f);
    }
}

TEST_F(WaveformDisplayTest, HeightsFillTheDisplayLessFivePixelsEachSide)
{
    // A square reaches 5 and height - 5.
    const std::vector<int> square = WaveformDisplay::Heights(4, 4, 60, 0.0f, true);
    EXPECT_EQ(square, (std::vector<int>{55, 55, 5, 5}));
    // Two sine samples at 0 and pi are (about) 0: the largest magnitude is
    // raised to 1 and the wave lies on the middle line.
    EXPECT_EQ(WaveformDisplay::Heights(0, 2, 60, 0.0f, true), (std::vector<int>{30, 30}));
    // A phase shift of half a cycle turns the square over.
    EXPECT_EQ(WaveformDisplay::Heights(4, 4, 60, 0.5f, true), (std::vector<int>{5, 5, 55, 55}));
    EXPECT_TRUE(WaveformDisplay::Heights(5, 4, 60, 0.0f, true).empty());
}

TEST_F(WaveformDisplayTest, TheAxesCrossAtTheMiddleWhenCentred)
{
    // A one-pixel line on a pixel boundary: blue, partly covering.
    auto isAxis = [](const juce::Image& image, int x, int y)
    {
        const juce::Colour pixel = image.getPixelAt(x, y);
        return pixel.getAlpha() > 0 && pixel.getBlue() == 255 && pixel.getRed() == 0;
    };
    // An unknown shape draws the axes alone.
    auto centred = Make(R"( axis-color="FF0000FF")");
    mModel.WriteFromOutside(201, 2.0f);
    ASSERT_EQ(centred->GetShape(), 8);
    const juce::Image image = PaintContent(*centred);
    EXPECT_TRUE(isAxis(image, 20, 30));
    EXPECT_TRUE(isAxis(image, 50, 10));
    EXPECT_EQ(ArgbAt(image, 20, 10), 0u);
    EXPECT_EQ(ArgbAt(image, 20, 40), 0u);

    auto offset = Make(R"( axis-color="FF0000FF" centered="0")");
    mModel.WriteFromOutside(201, 2.0f);
    const juce::Image plain = PaintContent(*offset);
    EXPECT_TRUE(isAxis(plain, 20, 30));
    EXPECT_EQ(ArgbAt(plain, 50, 10), 0u);
}

TEST_F(WaveformDisplayTest, TheWaveIsDrawnInItsColourOverItsFill)
{
    auto display = Make(R"( wave-color="FFFF0000")");
    mModel.WriteFromOutside(201, 1.0f);
    const juce::Image image = PaintContent(*display);
    // The square's +1 half runs at y 55, its -1 half at y 5.
    EXPECT_EQ(image.getPixelAt(20, 55).getRed(), 255);
    EXPECT_GT(image.getPixelAt(20, 55).getAlpha(), 200);
    EXPECT_GT(image.getPixelAt(80, 5).getAlpha(), 200);
    // Under the -1 half, clear of the glow: the fill at 0.15.
    EXPECT_NEAR(image.getPixelAt(80, 45).getAlpha(), 38, 2);
    EXPECT_EQ(image.getPixelAt(80, 45).getRed(), 255);
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
