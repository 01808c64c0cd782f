// The CPU meter's level from its parameter and its bars' pixels.
#include "widgets/meters/CpuMeter.h"

#include "DeclarativeUI/Parameters/BasicParameterController.h"
#include "DeclarativeUI/Parameters/BasicParametersDescriptors.h"
#include "DeclarativeUI/Parameters/IParameterControllerGenerator.h"

#include <gtest/gtest.h>

#include <string>

namespace Quindel::JuceQuindelLib
{
namespace
{
// Gives each view a plain controller for the requested parameter. The component argument is
// ignored, since the controller needs the id and the view alone.
class Controllers : public IParameterControllerGenerator
{
public:
    std::unique_ptr<IParameterController> CreateParameterController(std::int32_t paramId,
                                                                    DeclarativeUI::SmartComponent*,
                                                                    DeclarativeUI::IViewControlled* view) override
    {
        return std::make_unique<BasicParameterController>(paramId, view);
    }
};

class CpuMeterTest : public ::testing::Test
{
protected:
    CpuMeterTest()
    {
        // The table is a singleton shared by the whole process. Killing it first drops parameters
        // left by other tests, and parameter 1 is declared again before the meter is built on it.
        CSingleton<BasicParametersDescriptors>::Kill();
        Table().DeclareParameter(1, ParameterDescriptor{});
        Table().SetValue(1, 0.0f, false);
        mMeter = std::make_unique<CpuMeter>("cpu", &mControllers, 1);
        mMeter->setSize(93, 20);
        mMeter->SetBackgroundColour(juce::Colours::black);
        mMeter->SetForegroundColour(juce::Colours::white);
    }
    ~CpuMeterTest() override
    {
        // The meter goes before the table, so that its controller never outlives the parameter it
        // is bound to.
        mMeter.reset();
        CSingleton<BasicParametersDescriptors>::Kill();
    }

    static BasicParametersDescriptors& Table() { return *CSingleton<BasicParametersDescriptors>::GetInstance(); }

    // One character per pixel column of row 10: '#' lit, '.' background.
    std::string Row()
    {
        juce::Image image(juce::Image::ARGB, 93, 20, true);
        {
            // The inner scope destroys the graphics context before any pixel is read, which makes
            // sure that the drawing has reached the image.
            juce::Graphics g(image);
            mMeter->PaintContent(g);
        }
        std::string row;
        for (int x = 0; x < image.getWidth(); ++x)
            row += image.getPixelAt(x, 10) == juce::Colours::white ? '#' : '.';
        return row;
    }

    // The row with the first n bars lit: unit 3, bars every 6 pixels from x 4.
    static std::string Bars(int count)
    {
        // Bar number n starts at column 4 + 6n and is 3 columns wide, followed by a gap of 3. The
        // eleventh starts at 64 and ends at 66, well inside the 93 columns.
        std::string row(93, '.');
        for (int bar = 0; bar < count; ++bar)
            row.replace(static_cast<std::size_t>(4 + 6 * bar), 3, "###");
        return row;
    }

    Controllers mControllers;
    std::unique_ptr<CpuMeter> mMeter;
};

// The expected count is one more than the level, because the first bar is lit even at level 0.
struct LevelCase
{
    float value;
    int bars;
};

class CpuMeterLevelTest : public CpuMeterTest, public ::testing::WithParamInterface<LevelCase>
{
};

// The value times ten is rounded, halves upward: 0.04 gives 0.4 and level 0, so one bar, while
// 0.05 gives 0.5 and level 1, so two bars. A value of 1.0 gives level 10 and eleven bars.
TEST_P(CpuMeterLevelTest, LightsTenthsRoundedPlusOneBar)
{
    Table().SetValue(1, GetParam().value, true);
    EXPECT_EQ(mMeter->GetLevel(), GetParam().bars - 1);
    EXPECT_EQ(Row(), Bars(GetParam().bars));
}

INSTANTIATE_TEST_SUITE_P(Values, CpuMeterLevelTest,
                         ::testing::Values(LevelCase{0.0f, 1}, LevelCase{0.04f, 1}, LevelCase{0.05f, 2},
                                           LevelCase{0.5f, 6}, LevelCase{1.0f, 11}));

// No value is published, so the meter is at level 0 and only the first bar is lit. Column 5 runs
// through that bar, which covers columns 4 to 6.
TEST_F(CpuMeterTest, BarsSpanTheHeightInsideAUnitMargin)
{
    juce::Image image(juce::Image::ARGB, 93, 20, true);
    {
        juce::Graphics g(image);
        mMeter->PaintContent(g);
    }
    std::string column;
    for (int y = 0; y < 20; ++y)
        column += image.getPixelAt(5, y) == juce::Colours::white ? '#' : '.';
    // Four background rows, twelve lit ones and four more make up the height of 20: the bar runs
    // from row 4 to row 15.
    EXPECT_EQ(column, "....############....");
    EXPECT_EQ(image.getPixelAt(0, 0), juce::Colours::black);
}
} // namespace
} // namespace Quindel::JuceQuindelLib
