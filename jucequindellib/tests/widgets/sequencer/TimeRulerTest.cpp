// The time ruler's zoom and pan by dragging, its reset, steps, labels and element.
#include "widgets/sequencer/TimeRuler.h"

#include "LookAndFeelTestSupport.h"
#include "MouseEvents.h"
#include "Painting.h"
#include "WidgetEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
// A ruler of 10 s with a band 20 high, loaded at the size of its parent.
class TimeRulerTest : public ::testing::Test
{
protected:
    TimeRuler& Load(const std::string& attributes = "max-zoom-factor=\"4\"", int width = 200, int height = 40)
    {
        mRuler = Build("<timeruler max_time=\"10\" ruler_height=\"20\" " + attributes + "/>");
        return Place(width, height);
    }

    // A ruler of that maximum, 200 x 40.
    TimeRuler& LoadWithMaximum(const std::string& maximum)
    {
        mRuler = Build("<timeruler max_time=\"" + maximum + "\" ruler_height=\"20\"/>");
        return Place(200, 40);
    }

    TimeRuler& Place(int width, int height)
    {
        mParent.setSize(width, height);
        mParent.addAndMakeVisible(*mRuler);
        mRuler->setBounds(0, 0, width, height);
        mRuler->SetBackgroundColour(juce::Colours::black);
        mRuler->SetTextColour(juce::Colours::white);
        mRuler->UpdateAfterChildrenLoading();
        return *mRuler;
    }

    std::unique_ptr<TimeRuler> Build(const std::string& element)
    {
        const ParsedXml xml(element);
        return TimeRuler::Create(*xml.Root(), "ruler", mWidgets.mContext);
    }

    // Events at a point of the parent: their screen x is the parent's x.
    MouseEventMaker At(int parentX, int y) const
    {
        return MouseEventMaker(*mRuler, static_cast<float>(parentX - mRuler->getX()), static_cast<float>(y));
    }
    void Press(int parentX, int y) { mRuler->mouseDown(At(parentX, y)); }
    void Drag(int parentX, int y) { mRuler->mouseDrag(At(parentX, y).Dragged()); }

    // The rows of the column, from the top, drawn in the text colour.
    static int TickHeight(const juce::Image& image, int x)
    {
        int height = 0;
        while (height < image.getHeight() && image.getPixelAt(x, height) == juce::Colours::white)
            ++height;
        return height;
    }

    WidgetEnvironment mWidgets;
    DeclarativeUI::SmartComponent mParent{"parent"};
    std::unique_ptr<TimeRuler> mRuler;
};

TEST_F(TimeRulerTest, AVerticalDragZoomsAroundThePressedPoint)
{
    TimeRuler& ruler = Load();
    Press(50, 5);
    Drag(50, 105);
    EXPECT_FLOAT_EQ(ruler.GetZoom(), 2.0f);
    // A quarter of the content stays under x 50.
    EXPECT_EQ(ruler.getBounds(), juce::Rectangle<int>(-50, 0, 400, 40));
    Drag(50, 305);
    EXPECT_FLOAT_EQ(ruler.GetZoom(), 2.0f) << "six times is beyond the maximum of four";
    EXPECT_EQ(ruler.getBounds(), juce::Rectangle<int>(-50, 0, 400, 40));
    Drag(50, 155);
    EXPECT_FLOAT_EQ(ruler.GetZoom(), 1.0f) << "never below 1";
    EXPECT_EQ(ruler.getBounds(), juce::Rectangle<int>(0, 0, 200, 40));
}

// Each move re-anchors the zoom: once the content stopped at an end, the
// pressed point no longer stays under the mouse.
TEST_F(TimeRulerTest, ASidewaysDragPansWithinTheContent)
{
    TimeRuler& ruler = Load();
    Press(50, 5);
    Drag(50, 105);
    ASSERT_EQ(ruler.getX(), -50);
    const std::pair<int, int> moves[] = {{80, -20}, {180, 0}, {-170, -200}, {-100, -200}};
    for (const auto& [parentX, rulerX] : moves)
    {
        Drag(parentX, 105);
        EXPECT_EQ(ruler.getX(), rulerX) << "to " << parentX;
    }
    EXPECT_EQ(ruler.getWidth(), 400);
}

TEST_F(TimeRulerTest, OnlyAPressOnTheBandStartsADrag)
{
    TimeRuler& ruler = Load();
    Press(50, 25);
    Drag(90, 125);
    EXPECT_EQ(ruler.getBounds(), juce::Rectangle<int>(0, 0, 200, 40));
}

TEST_F(TimeRulerTest, ADoubleClickResetsTheZoomOnlyWhenAsked)
{
    for (const bool reset : {false, true})
    {
        TimeRuler& ruler =
            Load(std::string("max-zoom-factor=\"4\" default_zoom=\"1.5\"") + (reset ? " zoom_reset=\"1\"" : ""));
        EXPECT_EQ(ruler.getBounds(), juce::Rectangle<int>(0, 0, 300, 40)) << "the default zoom at load";
        Press(100, 5);
        Drag(100, 55);
        Drag(60, 55);
        ruler.mouseUp(At(60, 55));
        const juce::Rectangle<int> dragged = ruler.getBounds();
        ASSERT_NE(dragged, juce::Rectangle<int>(0, 0, 300, 40));
        ruler.mouseDoubleClick(At(60, 5).Clicks(2));
        EXPECT_EQ(ruler.getBounds(), reset ? juce::Rectangle<int>(0, 0, 300, 40) : dragged) << reset;
    }
}

TEST_F(TimeRulerTest, StepsAndLabelsFollowTheTable)
{
    EXPECT_EQ(TimeRuler::Steps(30, 1000), std::make_pair(0.125, 0.25));
    EXPECT_EQ(TimeRuler::Steps(1000, 1000), std::make_pair(1.0, 1.0));
    EXPECT_EQ(TimeRuler::Steps(30, 0), std::make_pair(1.0, 1.0));
    const std::pair<double, const char*> labels[] = {{0.0, "0"},    {0.125, "0.125"}, {0.25, "0.25"}, {1.0, "1"},
                                                     {2.5, "2.50"}, {0.375, "0.375"}, {10.0, "10"}};
    for (const auto& [seconds, text] : labels)
        EXPECT_EQ(TimeRuler::LabelText(seconds), text) << seconds;
}

// At 10 s over 1000 pixels a label is wider than a tick step: only the
// quarter seconds carry labels and full ticks. Over 4000 every tick does.
TEST_F(TimeRulerTest, CrowdedLabelsKeepToTheLabelStep)
{
    Load("", 1000);
    const juce::Image crowded = PaintContent(*mRuler);
    EXPECT_EQ(TickHeight(crowded, 12), 3) << "0.125 s: a short tick";
    EXPECT_EQ(TickHeight(crowded, 25), 5) << "0.25 s";
    EXPECT_EQ(TickHeight(crowded, 100), 5) << "1 s";
    EXPECT_EQ(TickHeight(crowded, 20), 0);
    Load("", 4000);
    const juce::Image wide = PaintContent(*mRuler);
    EXPECT_EQ(TickHeight(wide, 50), 5) << "0.125 s";
    EXPECT_EQ(TickHeight(wide, 4000 - 1), 0);
}

// The boxes are as wide as the label of the maximum: a longer label is
// shortened with an ellipsis, not cut off.
TEST_F(TimeRulerTest, ALabelWiderThanItsBoxEndsInAnEllipsis)
{
    Load("", 4000);
    const juce::Font font = mRuler->GetFont();
    const int width = font.getStringWidth(juce::String(10.5f));
    ASSERT_GT(font.getStringWidth("0.125"), width) << "the case needs a label wider than its box";
    // 0.125 s lies at x 50; the band is 20 high, the boxes start at a quarter of it.
    const juce::Rectangle<int> box(50 - width / 2, 5, width, static_cast<int>(font.getHeight() * 1.5f));
    const auto label = [&](bool ellipsis)
    {
        return PaintInto(4000, 40,
                         [&](juce::Graphics& g)
                         {
                             g.fillAll(juce::Colours::black);
                             g.setColour(juce::Colours::white);
                             g.setFont(font);
                             g.drawText("0.125", box, juce::Justification::centred, ellipsis);
                         });
    };
    const auto sameInBox = [&box](const juce::Image& a, const juce::Image& b)
    {
        for (int y = box.getY(); y < std::min(box.getBottom(), 20); ++y)
            for (int x = box.getX(); x < box.getRight(); ++x)
                if (a.getPixelAt(x, y) != b.getPixelAt(x, y))
                    return false;
        return true;
    };
    const juce::Image ruler = PaintContent(*mRuler);
    ASSERT_FALSE(sameInBox(label(true), label(false))) << "the two ways differ in the box";
    EXPECT_TRUE(sameInBox(ruler, label(true)));
}

TEST_F(TimeRulerTest, NoHeightAtLoadDrawsNothing)
{
    TimeRuler& ruler = Load("", 200, 0);
    ruler.setSize(200, 40);
    EXPECT_EQ(ArgbAt(PaintContent(ruler), 0, 0), 0u);
}

// A maximum that is not a number, negative or endless has no scale: the
// band alone, as a ruler of no maximum draws it.
TEST_F(TimeRulerTest, AMaximumWithoutAScaleFillsOnlyTheBand)
{
    LoadWithMaximum("-1");
    const juce::Image band = PaintContent(*mRuler);
    for (const char* maximum : {"inf", "nan", "-inf"})
    {
        LoadWithMaximum(maximum);
        const juce::Image painted = PaintContent(*mRuler);
        for (int x = 0; x < 200; ++x)
            ASSERT_EQ(ArgbAt(painted, x, 0), ArgbAt(band, x, 0)) << maximum << " at " << x;
    }
}

// Ticks denser than the pixels draw one a column: the paint of a ruler of
// 10^30 s ends, with the first tick and its label at the left edge.
TEST_F(TimeRulerTest, TicksDenserThanThePixelsDrawOneAColumn)
{
    for (const char* maximum : {"100000", "1e30"})
    {
        LoadWithMaximum(maximum);
        const juce::Image painted = PaintContent(*mRuler);
        EXPECT_EQ(TickHeight(painted, 0), 5) << maximum;
    }
}

TEST_F(TimeRulerTest, ADescriptionThatCannotBuildNamesWhatIsWrong)
{
    struct Case
    {
        const char* mElement;
        std::string mMessage;
    };
    const Case cases[] = {
        {"<timeruler ruler_height=\"20\"/>", "Time Ruler - undefined max time value("},
        {"<timeruler max_time=\"10\"/>", "Time Ruler - undefined ruler height("},
        {"<timeruler max_time=\"ten\" ruler_height=\"20\"/>", "invalid stof argument"},
    };
    for (const Case& test : cases)
    {
        const std::string thrown = ThrownText([&] { Build(test.mElement); });
        EXPECT_TRUE(StartsWith(thrown, test.mMessage)) << thrown;
    }
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
