// The equaliser view: attributes and margins, its build failures, the grid
// labels, handles, the hit test and the drags with their edit brackets, and
// what it paints.
#include "ScreenTestSupport.h"

#include "BindingTestSupport.h"
#include "Painting.h"

#include "widgets/screens/ParamEQ.h"

#include <limits>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using Kind = ParameterCall::Kind;

// Band 1: 101 frequency, 102 gain, 103 enable; band 2: 104-107 (Q 106);
// band 3: 108-111 (Q 110); band 4: 112-114.
constexpr int kFirst = 101;
const juce::ModifierKeys kRight(juce::ModifierKeys::rightButtonModifier);
const juce::ModifierKeys kLeft(juce::ModifierKeys::leftButtonModifier);

class ParamEQTest : public ScreenTest
{
protected:
    ParamEQTest()
    {
        // The order follows the ids: 101 to 103 for the low shelf, two groups of four for the
        // peaks, 112 to 114 for the high shelf. The shelves have no Q, which is why the total is
        // 14 and not 16.
        const float values[] = {0.1f, 0.5f, 1.0f, 0.3f, 0.6f, 0.4f, 1.0f, 0.6f, 0.3f, 0.3f, 1.0f, 0.9f, 0.7f, 1.0f};
        for (int i = 0; i < 14; ++i)
            mModel.WriteFromOutside(kFirst + i, values[i], false);
    }

    // 1035 x 214: with the grid the plot spans y 5 .. 200 (195 pixels).
    std::unique_ptr<ParamEQ> Make(const std::string& attributes = "", bool loaded = true)
    {
        auto eq = Build<ParamEQ>("<param-eq" + attributes + ">" + ParamsFrom(kFirst, 14) + "</param-eq>", "eq");
        // The size must be set before UpdateAfterChildrenLoading, which takes the current height,
        // 214, as the reference for later scaling. With loaded false that step is left to the
        // test.
        eq->setSize(1035, 214);
        if (loaded)
            eq->UpdateAfterChildrenLoading();
        mModel.ClearJournal();
        return eq;
    }

    std::string BuildFailure(const std::string& attributes)
    {
        // One parameter is enough here, because absent parameters don't fail the build.
        // ThrownMessage answers "no exception" when the build succeeds.
        return ThrownMessage([&] { Build<ParamEQ>("<param-eq" + attributes + " param=\"101\"/>", "eq"); });
    }

    // The kinds and ids of the journal, as "begin 104", "set 106", "end 104".
    std::vector<std::string> Calls() const
    {
        std::vector<std::string> calls;
        for (const ParameterCall& call : mModel.mCalls)
        {
            const char* kind = call.mKind == Kind::BeginEdit ? "begin " : call.mKind == Kind::EndEdit ? "end " : "set ";
            calls.push_back(kind + std::to_string(call.mParamId));
        }
        return calls;
    }

    static void Press(ParamEQ& eq, juce::Point<float> at, juce::ModifierKeys mods = kLeft)
    {
        eq.mouseDown(MouseEventMaker(eq, at.x, at.y).Modifiers(mods));
    }

    static void Drag(ParamEQ& eq, juce::Point<float> from, juce::Point<float> to, juce::ModifierKeys mods = kLeft)
    {
        // The press already writes, so a full left drag shows two rounds of values: one from
        // mouseDown and one from the single mouseDrag. mouseUp closes the edit without a value of
        // its own.
        Press(eq, from, mods);
        eq.mouseDrag(MouseEventMaker(eq, to.x, to.y).DownAt(from.x, from.y).Modifiers(mods).Dragged());
        eq.mouseUp(MouseEventMaker(eq, to.x, to.y).DownAt(from.x, from.y).Modifiers(mods));
    }
};

TEST_F(ParamEQTest, TheGridSwitchSetsTheMargins)
{
    struct Case
    {
        const char* mAttributes;
        std::array<int, 4> mMargins; // left, bottom, right, top
        bool mGrid;
    };
    // A missing attribute and 1 switch the grid on; true, yes and 0 switch it off. With the grid
    // the right margin is the point size and the top one half of it, so 13 gives 13 and 13 / 2 =
    // 6. Without the grid the point size has no effect on the margins.
    const Case cases[] = {
        {"", {35, 14, 10, 5}, true},
        {R"( draw-grid="1")", {35, 14, 10, 5}, true},
        {R"( draw-grid="true")", {0, 0, 1, 1}, false},
        {R"( draw-grid="0")", {0, 0, 1, 1}, false},
        {R"( point-size="13")", {35, 14, 13, 6}, true},
        {R"( point-size="13" draw-grid="yes")", {0, 0, 1, 1}, false},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.mAttributes);
        auto eq = Make(test.mAttributes);
        const EqResponse::Geometry& g = eq->GetResponse().GetGeometry();
        EXPECT_EQ((std::array<int, 4>{g.mLeft, g.mBottom, g.mRight, g.mTop}), test.mMargins);
        EXPECT_EQ(eq->GetAttributes().mDrawGrid, test.mGrid);
    }
    EXPECT_TRUE(Make(R"( draw-glow="1")")->GetAttributes().mDrawGlow);
    EXPECT_FALSE(Make(R"( draw-glow="true")")->GetAttributes().mDrawGlow);
}

TEST_F(ParamEQTest, BadAttributesFailTheBuild)
{
    const std::string range = "param-eq eq: min-freq must be above 0 and below max-freq";
    const std::string lines = "param-eq eq: dB-lines and freq-lines must be at least 1";
    // The two frequencies must be given together. Text such as abc fails with the same message as
    // 0, and equal ends are refused because the range would be empty.
    const std::pair<std::string, std::string> cases[] = {
        {R"( min-freq="100")", "One of the attributes (min-freq or max-freq) is not defined"},
        {R"( max-freq="100")", "One of the attributes (min-freq or max-freq) is not defined"},
        {R"( min-freq="0" max-freq="100")", range},
        {R"( min-freq="abc" max-freq="100")", range},
        {R"( min-freq="500" max-freq="500")", range},
        {R"( min-freq="-5" max-freq="500")", range},
        {R"( dB-lines="0")", lines},
        {R"( freq-lines="-2")", lines},
        // More lines than a screen has pixels: a paint would draw each one.
        {R"( freq-lines="1000000")", "param-eq eq: freq-lines must be at most 4096"},
        {R"( dB-lines="100000000")", "param-eq eq: dB-lines must be at most 4096"},
        {R"( pin-image="img/none.png")", "Can't find image img/none.png for param-eq eq"},
    };
    for (const auto& [attributes, message] : cases)
    {
        SCOPED_TRACE(attributes);
        EXPECT_EQ(BuildFailure(attributes), message);
    }
    // Both limits on the line counts are inclusive: 1 passes here and 4096 below.
    EXPECT_EQ(BuildFailure(R"( min-freq="100" max-freq="5000" dB-lines="1" freq-lines="1")"), "no exception");
    EXPECT_EQ(BuildFailure(R"( dB-lines="4096" freq-lines="4096")"), "no exception");
}

TEST_F(ParamEQTest, GridLabelsAreRoundedDownToOneDecimal)
{
    // Down means towards minus infinity, so -13.333 becomes -13.4 and not -13.3. Thousands are
    // divided out first: 12761.0264 gives 12.76, then 12.7K. A whole result drops its decimal.
    const std::pair<double, const char*> cases[] = {
        {20.0, "20"},     {1204.197, "1.2K"}, {20000.0, "20K"},  {-20.0, "-20"},        {-13.333, "-13.4"},
        {13.333, "13.3"}, {26.667, "26.6"},   {999.99, "999.9"}, {12761.0264, "12.7K"}, {0.0, "0"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(ParamEQ::FormatGridLabel(value), text) << value;
}

TEST_F(ParamEQTest, ThreeLevelLinesGiveThirteenDecibelStepsAndSevenLabels)
{
    auto eq = Make(R"( dB-lines="3")");
    const EqGrid grid = eq->GetGrid();
    std::vector<std::string> levels;
    std::vector<int> labelTops;
    // Level labels are told from frequency labels by their ending. The size check comes first,
    // because size() - 3 would wrap around on a shorter text.
    for (const EqGridLabel& label : grid.mLabels)
        if (label.mText.size() > 3 && label.mText.compare(label.mText.size() - 3, 3, " db") == 0)
        {
            levels.push_back(label.mText);
            labelTops.push_back(label.mBox.getY() + 4);
        }
    EXPECT_EQ(levels,
              (std::vector<std::string>{"-40 db", "-26.7 db", "-13.4 db", "0 db", "13.3 db", "26.6 db", "40 db"}));
    // The labels sit at -39 .. +39 dB, the interior lines at -26 .. +26.
    const EqResponse& response = eq->GetResponse();
    // The texts step by 40 / 3 dB, the positions by a whole 13 dB: the label that reads 26.6 db
    // stands at the height of 26 dB.
    for (int i = -3; i <= 3; ++i)
        EXPECT_EQ(labelTops[static_cast<std::size_t>(i + 3)], static_cast<int>(std::floor(response.LevelToY(13.0 * i))))
            << i;
    std::vector<float> levelLines;
    for (const EqGridLine& line : grid.mLines)
        if (line.mLine.getStartY() == line.mLine.getEndY())
        {
            levelLines.push_back(line.mLine.getStartY());
            EXPECT_EQ(line.mMain, line.mLine.getStartY() == 102.0f);
            EXPECT_EQ(line.mLine.getStartX(), 35.0f);
        }
    // From the bottom up: -26 dB lies at 200 - 14 * 195 / 80 = 165.875, cut to 165, and 0 dB at
    // 102.5, cut to 102, which is the main line. The labels at -39 and +39 dB have no line.
    EXPECT_EQ(levelLines, (std::vector<float>{165.0f, 134.0f, 102.0f, 70.0f, 39.0f}));
}

TEST_F(ParamEQTest, FrequencyLabelsRunFromTheLowestInHzToTheHighest)
{
    auto eq = Make(R"( freq-lines="3")");
    std::vector<std::string> texts;
    // The top step would be 12 * 1666 = 19992 and read 19.9K, so 20K shows that the last label
    // takes the maximum itself. The first label alone carries Hz.
    for (const EqGridLabel& label : eq->GetGrid().mLabels)
        if (label.mText.find(" db") == std::string::npos)
            texts.push_back(label.mText);
    // 12 · 1666^(i/3): 12, 142.26, 1686.4, then "max-freq" itself.
    EXPECT_EQ(texts, (std::vector<std::string>{"12Hz", "142.2", "1.6K", "20K"}));
}

TEST_F(ParamEQTest, TiedHandlesGoToTheLowerBand)
{
    mModel.WriteFromOutside(108, 0.3f, false);
    mModel.WriteFromOutside(109, 0.6f, false);
    auto eq = Make();
    ASSERT_EQ(eq->HandleCentre(2), eq->HandleCentre(3));
    Press(*eq, eq->HandleCentre(3));
    EXPECT_EQ(eq->GetSelectedBand(), 2);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"begin 104", "begin 105", "begin 106", "set 104", "set 105"}));

    // Switching band 2 off takes its handle out of the search, so the same spot now finds band 3.
    // The write notifies, which lets the view see the change.
    mModel.WriteFromOutside(107, 0.0f);
    eq->mouseUp(MouseEventMaker(*eq, 0, 0));
    Press(*eq, eq->HandleCentre(3));
    EXPECT_EQ(eq->GetSelectedBand(), 3);
}

TEST_F(ParamEQTest, APressSelectsOnlyWithinThreeTimesThePointSizeSquared)
{
    struct Case
    {
        float mDx;
        float mDy;
        int mBand;
    };
    // Point size 10: squared distances up to 30 select.
    const Case cases[] = {{0.0f, 0.0f, 4},  {5.0f, 0.0f, 4},  {3.0f, 4.0f, 4},
                          {-5.0f, 2.0f, 4}, {6.0f, 0.0f, -1}, {4.0f, 4.0f, -1}};
    // The squared distance is compared with 3 * 10 = 30: (-5, 2) gives 29 and selects, (4, 4)
    // gives 32 and misses, as does (6, 0) with 36.
    for (const Case& test : cases)
    {
        SCOPED_TRACE(std::to_string(test.mDx) + ", " + std::to_string(test.mDy));
        auto eq = Make();
        Press(*eq, eq->HandleCentre(4) + juce::Point<float>(test.mDx, test.mDy));
        EXPECT_EQ(eq->GetSelectedBand(), test.mBand);
        EXPECT_EQ(mModel.mCalls.empty(), test.mBand == -1);
    }
}

// With a handle image the reach is the image's half height, scaled with the
// view, squared; the image is drawn into a square of its scaled height.
TEST_F(ParamEQTest, AHandleImageSetsTheReachAndIsDrawnScaledWithTheView)
{
    WritePng(mWidgets.PathOf("pins/pin.png"), 20, 20, juce::Colour(0xFF0000FF));
    struct Case
    {
        int mHeight;
        float mDx;
        int mBand;
    };
    // Reference height 214: squared distances up to 100 select; at 428, up to 400.
    const Case cases[] = {{214, 9.9f, 4}, {214, 10.1f, -1}, {428, 19.9f, 4}, {428, 20.1f, -1}};
    for (const Case& test : cases)
    {
        SCOPED_TRACE(std::to_string(test.mHeight) + " at " + std::to_string(test.mDx));
        auto eq = Make(R"( pin-image="pins/pin.png" color="FFFF0000")");
        // Make has fixed the reference height at 214, so 428 doubles the 20-pixel image. Its half
        // height becomes 20 and the reach 20 * 20 = 400; 19.9 squared is 396 and selects, 20.1
        // squared is 404 and misses.
        eq->setSize(1035, test.mHeight);
        Press(*eq, eq->HandleCentre(4) + juce::Point<float>(test.mDx, 0.0f));
        EXPECT_EQ(eq->GetSelectedBand(), test.mBand);
        eq->mouseUp(MouseEventMaker(*eq, 0, 0));
    }

    auto eq = Make(R"( pin-image="pins/pin.png" color="FFFF0000")");
    eq->setSize(1035, 428);
    const juce::Image image = PaintContent(*eq);
    const juce::Point<float> centre = eq->HandleCentre(4);
    const int x = static_cast<int>(centre.x);
    const int y = static_cast<int>(centre.y);
    // The 40-pixel square at (x - 20, y - 20) instead of a dot.
    EXPECT_EQ(ArgbAt(image, x, y), 0xFF0000FFu);
    EXPECT_EQ(ArgbAt(image, x - 20, y + 19), 0xFF0000FFu);
    // The square covers x - 20 to x + 19, so this column and the one checked next lie outside it.
    // The color attribute is red, which keeps the view's own drawing apart from the blue image.
    EXPECT_NE(ArgbAt(image, x + 21, y), 0xFF0000FFu);
    EXPECT_NE(ArgbAt(image, x - 21, y), 0xFF0000FFu);
}

TEST_F(ParamEQTest, ALeftDragSetsFrequencyAndGainInsideTheBandsEdit)
{
    auto eq = Make();
    Drag(*eq, eq->HandleCentre(3), {500.0f, 50.0f});
    EXPECT_EQ(Calls(), (std::vector<std::string>{"begin 108", "begin 109", "begin 110", "set 108", "set 109", "set 108",
                                                 "set 109", "end 108", "end 109", "end 110"}));
    for (const ParameterCall& call : mModel.mCalls)
    {
        if (call.mKind == Kind::SetValue)
        {
            EXPECT_TRUE(call.mNotify);
        }
    }
    EXPECT_FLOAT_EQ(mModel.Value(108), eq->GetResponse().XToBandValue(500.0, 2));
    // The gain value runs over the whole plot: y 50 lies 45 pixels below its top, which leaves 1 -
    // 45 / 195 = 0.77. The curve's axis spans 80 dB over the same height, so a handle at the top
    // edge stands at 40 dB while its band gives 20.
    EXPECT_FLOAT_EQ(mModel.Value(109), 1.0f - 45.0f / 195.0f);
    EXPECT_EQ(eq->GetSelectedBand(), -1);
    // The view follows what it wrote.
    EXPECT_FLOAT_EQ(eq->GetResponse().GetBands().mGain[2], mModel.Value(109));
}

TEST_F(ParamEQTest, DragsBeyondThePlotClampBothValues)
{
    auto eq = Make();
    Drag(*eq, eq->HandleCentre(2), {2000.0f, -300.0f});
    EXPECT_EQ(mModel.Value(104), 1.0f);
    EXPECT_EQ(mModel.Value(105), 1.0f);
    Drag(*eq, eq->HandleCentre(2), {-50.0f, 900.0f});
    EXPECT_EQ(mModel.Value(104), 0.0f);
    EXPECT_EQ(mModel.Value(105), 0.0f);
}

TEST_F(ParamEQTest, ARightDragOnAShelfChangesNothingInsideItsEdit)
{
    // Shelves have no Q, so their edit opens two parameters and a right drag has nothing to write.
    // Each begin still gets its end.
    const std::pair<int, std::vector<std::string>> cases[] = {
        {1, {"begin 101", "begin 102", "end 101", "end 102"}},
        {4, {"begin 112", "begin 113", "end 112", "end 113"}},
    };
    for (const auto& [band, calls] : cases)
    {
        SCOPED_TRACE(band);
        auto eq = Make();
        Drag(*eq, eq->HandleCentre(band), eq->HandleCentre(band) + juce::Point<float>(40.0f, -60.0f), kRight);
        EXPECT_EQ(Calls(), calls);
    }
}

TEST_F(ParamEQTest, ARightPressOnAPeakWritesItsOwnQ)
{
    auto eq = Make();
    Press(*eq, eq->HandleCentre(2), kRight);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"begin 104", "begin 105", "begin 106", "set 106"}));
    // The press writes back the Q it found, 0.4, so the value doesn't jump before the mouse moves.
    EXPECT_FLOAT_EQ(mModel.Value(106), 0.4f);
}

TEST_F(ParamEQTest, ARightDragMovesTheQFromItsStartByThePlotHeight)
{
    struct Case
    {
        const char* mName;
        float mDy;
        float mQ;
    };
    const Case cases[] = {
        {"up the full height", -195.0f, 1.0f},
        {"up half the height", -97.5f, 0.8f},
        {"down a fifth", 39.0f, 0.1f},
        {"down the full height", 195.0f, 0.0f},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.mName);
        mModel.WriteFromOutside(110, 0.3f, false);
        auto eq = Make();
        const juce::Point<float> handle = eq->HandleCentre(3);
        // The new Q is the starting Q minus the distance moved down divided by 195: up 97.5 pixels
        // gives 0.3 + 0.5 = 0.8, down 39 gives 0.3 - 0.2 = 0.1, and the full height either way is
        // held at 1 or 0.
        Drag(*eq, handle, handle + juce::Point<float>(0.0f, test.mDy), kRight);
        EXPECT_NEAR(mModel.Value(110), test.mQ, 1e-5f);
        EXPECT_FLOAT_EQ(mModel.Value(108), 0.6f);
        EXPECT_FLOAT_EQ(mModel.Value(109), 0.3f);
    }
}

TEST_F(ParamEQTest, ADisabledViewIgnoresTheMouse)
{
    auto eq = Make();
    // Drag calls the handlers directly, past JUCE's own delivery of events, so the view has to
    // check its enabled state itself.
    eq->setEnabled(false);
    Drag(*eq, eq->HandleCentre(2), {10.0f, 10.0f});
    EXPECT_TRUE(mModel.mCalls.empty());
    EXPECT_EQ(eq->GetSelectedBand(), -1);
}

TEST_F(ParamEQTest, OutsideChangesRebuildTheBandsAndNaNReadsAsZero)
{
    for (int enable : {103, 111, 114})
        mModel.WriteFromOutside(enable, 0.0f, false);
    auto eq = Make();
    mModel.WriteFromOutside(105, 1.0f);
    EXPECT_EQ(eq->GetResponse().GetBands().mGain[1], 1.0f);
    EXPECT_NEAR(eq->GetResponse().DisplayedLevel(eq->GetResponse().BandFrequency(0.3f, 1)), 20.0, 1e-6);

    mModel.WriteFromOutside(104, std::numeric_limits<float>::quiet_NaN());
    mModel.WriteFromOutside(105, std::numeric_limits<float>::quiet_NaN());
    // With both values read as 0 the handle goes to the start of the band's range and to the
    // plot's bottom, y 200. A NaN kept in a coefficient would turn up in each level worked out
    // from it, which the next check looks for.
    EXPECT_EQ(eq->HandleCentre(2), juce::Point<float>(static_cast<float>(eq->GetResponse().BandToX(0.0f, 1)), 200.0f));
    EXPECT_FALSE(std::isnan(eq->GetResponse().DisplayedLevel(1000.0)));
}

TEST_F(ParamEQTest, MissingParametersKeepTheirStartValues)
{
    auto eq = Build<ParamEQ>(R"(<param-eq param="101"/>)", "eq");
    eq->setSize(400, 200);
    // The model holds 0.3 for 110 and 0.9 for 112, while the checks below expect 0.5 and 0.7: the
    // view uses its own starting values and doesn't look for parameters it wasn't given.
    const EqResponse::Bands& bands = eq->GetResponse().GetBands();
    EXPECT_FLOAT_EQ(bands.mFrequency[0], 0.1f);
    EXPECT_FLOAT_EQ(bands.mFrequency[1], 0.3f);
    EXPECT_FLOAT_EQ(bands.mGain[1], 0.6f);
    EXPECT_FLOAT_EQ(bands.mQ[2], 0.5f);
    EXPECT_FLOAT_EQ(bands.mFrequency[3], 0.7f);
    EXPECT_EQ(bands.mEnabled, (std::array<int, 4>{0, 0, 0, 0}));
    // Nothing enabled: nothing to grab and nothing written.
    Press(*eq, {200.0f, 100.0f});
    EXPECT_TRUE(mModel.mCalls.empty());
}

TEST_F(ParamEQTest, NothingIsDrawnBeforeTheReferenceHeight)
{
    auto eq = Make(R"( color="FFFF0000")", false);
    // The view has its size but no reference height until UpdateAfterChildrenLoading, and until
    // then its paint leaves the image empty. Afterwards the handle centres show the color
    // attribute.
    EXPECT_EQ(VisiblePixels(PaintContent(*eq)), 0);
    eq->UpdateAfterChildrenLoading();
    const juce::Image image = PaintContent(*eq);
    for (int band = 1; band <= 4; ++band)
    {
        const juce::Point<float> centre = eq->HandleCentre(band);
        EXPECT_EQ(ArgbAt(image, static_cast<int>(centre.x), static_cast<int>(centre.y)), 0xFFFF0000u) << band;
    }
}

TEST_F(ParamEQTest, WithoutTheGridOnlyTheCurveIsDrawn)
{
    for (int enable : {103, 107, 111, 114})
        mModel.WriteFromOutside(enable, 0.0f, false);
    // The margins are 0, 0, 1 and 1 now, so the plot runs from y 1 to 214 and its middle is 214 -
    // 213 / 2 = 107.5.
    auto eq = Make(R"( draw-grid="0" color="FF00FF00")");
    const juce::Image image = PaintContent(*eq);
    // The flat curve lies at the plot's middle, y 107, 3 pixels thick.
    int outside = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt(x, y).getAlpha() != 0 && std::abs(y - 107) > 2)
                ++outside;
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(ArgbAt(image, 500, 107), 0xFF00FF00u);
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
