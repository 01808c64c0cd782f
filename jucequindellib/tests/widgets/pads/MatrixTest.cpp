// The matrix rows and their highlight: mask forms, cells drawn from the bit
// set, presses toggling one bit, the saved state, the mouse reported to the
// parent and the grid with its cross-hair.
#include "LogLines.h"
#include "MouseEvents.h"
#include "Painting.h"
#include "PngFixtures.h"
#include "WidgetBuild.h"

#include "TestSupport/LogCapture.h"
#include "widgets/pads/MatrixHighlight.h"
#include "widgets/pads/MatrixLine.h"

#include <stdexcept>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
// Markup strings become real rows and highlights through Build, and the tests then drive them by
// mouse events or parameter writes. Results are read back from painted pixels, the model's journal
// of writes, the captured log or the highlight's getters. Where writes matter, the journal is
// cleared just before the action, so the comparison covers that action alone. Row, BuildRow and
// BuildGrid make the markup, while Cells turns a painted row back into words that can be compared
// with the bits of its parameter.
constexpr std::int32_t kMatrixRowParam = 1;
const juce::Colour kMatrixOnColour(0xff00ff00);
const juce::Colour kMatrixOffColour(0xffff0000);

// Records the mouse calls a row makes on its listeners.
class MatrixRowListener : public DeclarativeUI::ISmartComponentListener
{
public:
    MatrixRowListener() : ISmartComponentListener("row listener") {}
    void onSmartComponentClicked(DeclarativeUI::SmartComponent*, const juce::MouseEvent&) override {}
    void onSmartComponentMouseDown(DeclarativeUI::SmartComponent*, const juce::MouseEvent&) override
    {
        mCalls.push_back("down");
    }
    void onSmartComponentMouseMove(DeclarativeUI::SmartComponent*, const juce::MouseEvent& event) override
    {
        mCalls.push_back("move " + std::to_string(event.x));
    }
    std::vector<std::string> mCalls;
};

// A plain pointer move to a point of the component through its window's
// peer, as the windowing system sends it.
void MoveThroughPeer(juce::Component& component, juce::Point<int> local)
{
    juce::ComponentPeer* peer = component.getPeer();
    // A failed ASSERT here returns from this helper and not from the calling test, so a test that
    // depends on the window must check the peer itself first. A component has a peer only while it
    // or one of its parents is on the desktop.
    ASSERT_NE(peer, nullptr);
    const juce::Point<int> global = component.localPointToGlobal(local);
    juce::Desktop::setMousePosition(global);
    // The peer expects a position relative to its own window, so the global point is converted
    // back. Passing the global point unchanged would miss the target whenever the window is not at
    // the screen's origin.
    peer->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, peer->globalToLocal(global.toFloat()),
                           juce::ModifierKeys::noModifiers, juce::MouseInputSource::defaultPressure,
                           juce::MouseInputSource::defaultOrientation, juce::Time::currentTimeMillis());
}

// Rows of eight 20 x 20 cells (160 x 20, pitch 20) in a 200 x 100 highlight
// with blue grid lines and a magenta cross-hair.
class MatrixTest : public WidgetBuildTest
{
protected:
    MatrixTest()
    {
        // Both images must be on disk before a row is built: Row names them by these same relative
        // paths, and a missing image makes the build fail.
        WriteImageWithTransparentCorners(mWidgets.PathOf("cells/on.png"), 4, 4, kMatrixOnColour, 0);
        WriteImageWithTransparentCorners(mWidgets.PathOf("cells/off.png"), 4, 4, kMatrixOffColour, 0);
    }

    // The attributes are pasted in as they are before the closing of the element, so a caller
    // passes whole name="value" pairs. Rows built with the default parameter share one bit set; a
    // test that needs two independent rows gives the second one its own parameter.
    static std::string Row(const std::string& name, int y, const std::string& attributes,
                           std::int32_t param = kMatrixRowParam)
    {
        return "<matrixline title=\"" + name + "\" x=\"0\" y=\"" + std::to_string(y) +
               "\" w=\"160\" h=\"20\" param=\"" + std::to_string(param) +
               "\" nb-column=\"8\" img-on=\"cells/on.png\" img-off=\"cells/off.png\" " + attributes + "/>";
    }

    MatrixLine& BuildRow(const std::string& attributes = "mask=\"0xFF\"")
    {
        EXPECT_TRUE(Build(Row("row", 0, attributes))) << ErrorMessage();
        return Get<MatrixLine>("row");
    }

    MatrixHighlight& BuildGrid(const std::string& rows)
    {
        EXPECT_TRUE(Build(R"(<matrixhighlight title="grid" x="0" y="0" w="200" h="100" columns="8")"
                          R"( color="FF0000FF" hl-color="FFFF00FF">)" +
                          rows + "</matrixhighlight>"))
            << ErrorMessage();
        return Get<MatrixHighlight>("grid");
    }

    // "on", "off" or "none" for each of the eight cells, read at their centres.
    static std::vector<std::string> Cells(MatrixLine& row)
    {
        const juce::Image image = PaintContent(row);
        std::vector<std::string> cells;
        for (int column = 0; column < 8; ++column)
        {
            // Column 3, for example, is read at x 70. The comparison is exact, so a blended or
            // transparent pixel counts as "none"; the centre also keeps the reading away from the
            // transparent corners of the images.
            const juce::Colour colour = image.getPixelAt(20 * column + 10, 10);
            cells.push_back(colour == kMatrixOnColour ? "on" : colour == kMatrixOffColour ? "off" : "none");
        }
        return cells;
    }

    std::vector<std::string> Warnings() const
    {
        return DeclarativeUI::Testing::LoggedMessages(mWidgets.mEnvironment.mLog, "description", "warning");
    }
};

TEST_F(MatrixTest, TheMaskReadsEveryIntegerFormAndKeepsTheLowColumns)
{
    struct Case
    {
        const char* mText;
        int mColumns;
        int mMask;
        bool mLogged;
    };
    // Octal 0377 is 3 * 64 + 7 * 8 + 7 = 255. 0x1FF loses its ninth bit and gives 0xFF, and 0x100
    // loses its only bit and gives 0 without a warning, whereas a text that itself reads as 0 is
    // warned about. The last two rows show the limit of 24 columns. The low 24 bits of
    // 99999999999999 are 0x7A3FFF, so the expected 0xFFFFFF means that a number too large is not
    // simply cut to its low bits.
    const Case cases[] = {
        {"255", 8, 0xFF, false},
        {"0xFF", 8, 0xFF, false},
        {"0377", 8, 0xFF, false},
        {"0x1FF", 8, 0xFF, false},
        {"5", 8, 5, false},
        {"0x100", 8, 0, false},
        {"-1", 8, 0xFF, false},
        {"abc", 8, 0, true},
        {"", 8, 0, true},
        {"0", 8, 0, true},
        {"0xFF", 1, 1, false},
        {"0xFF", 0, 0, false},
        {"0xFFFFFFFF", 30, 0xFFFFFF, false},
        {"99999999999999", 24, 0xFFFFFF, false},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(std::string(test.mText) + " over " + std::to_string(test.mColumns));
        // The log belongs to the fixture and is shared by the cases; without this, a warning from
        // one case would show up in the next.
        mWidgets.mEnvironment.mLog.mLines.clear();
        EXPECT_EQ(MatrixLine::ReadMask(test.mText, test.mColumns), test.mMask);
        const std::vector<std::string> expected =
            test.mLogged ? std::vector<std::string>{std::string("unknown mask :") + test.mText}
                         : std::vector<std::string>{};
        EXPECT_EQ(Warnings(), expected);
    }
}

TEST_F(MatrixTest, AMaskThatReadsAsNothingLeavesTheRowEmpty)
{
    MatrixLine& row = BuildRow("mask=\"abc\"");
    EXPECT_EQ(Warnings(), (std::vector<std::string>{"unknown mask :abc"}));
    // With a full mask the value 5 would light columns 0 and 2, so the empty cells that follow
    // come from the mask and not from the value.
    mModel.WriteFromOutside(kMatrixRowParam, 5.0f);
    EXPECT_EQ(Cells(row), std::vector<std::string>(8, "none"));
    mModel.ClearJournal();
    // x 30 would fall in column 1; since the mask has no bit there, nothing may be written.
    ClickAt(row, 30.0f, 10.0f);
    EXPECT_TRUE(mModel.Journal().empty());
}

TEST_F(MatrixTest, CellsShowTheBitSetAndAPressTogglesOneBit)
{
    MatrixLine& row = BuildRow();
    EXPECT_EQ(row.GetMask(), 0xFF);
    EXPECT_EQ(row.GetColumnPitch(), 20.0f);
    // 5 is binary 101, so bits 0 and 2 are set. The lowest bit belongs to the leftmost cell.
    mModel.WriteFromOutside(kMatrixRowParam, 5.0f);
    EXPECT_EQ(Cells(row), (std::vector<std::string>{"on", "off", "on", "off", "off", "off", "off", "off"}));

    mModel.ClearJournal();
    // The press falls in column (20 / 4 + 30) / 20 = 1, and flipping bit 1 turns 5 into 7. The
    // journal line gives the parameter, the new value and whether listeners are notified. The
    // second press flips the same bit and brings back 5.
    ClickAt(row, 30.0f, 10.0f);
    EXPECT_EQ(mModel.Journal(), (std::vector<std::string>{"set 1 7 notify"}));
    EXPECT_EQ(Cells(row), (std::vector<std::string>{"on", "on", "on", "off", "off", "off", "off", "off"}));
    ClickAt(row, 30.0f, 10.0f);
    EXPECT_EQ(mModel.Value(kMatrixRowParam), 5.0f);
}

TEST_F(MatrixTest, OnlyTheColumnsOfTheMaskHoldCells)
{
    // Columns 1 and 7 have no cell.
    MatrixLine& row = BuildRow("mask=\"0x7D\"");
    // 0x7D is binary 1111101, with bits 1 and 7 clear. The value 1 lights column 0; the other
    // columns of the mask are drawn as off, while the two without a bit are not drawn at all.
    mModel.WriteFromOutside(kMatrixRowParam, 1.0f);
    EXPECT_EQ(Cells(row), (std::vector<std::string>{"on", "none", "off", "off", "off", "off", "off", "none"}));

    MatrixRowListener listener;
    row.AddListener(&listener);
    mModel.ClearJournal();
    ClickAt(row, 30.0f, 10.0f);
    EXPECT_TRUE(mModel.Journal().empty());
    // The press still reaches the listeners.
    EXPECT_EQ(listener.mCalls, (std::vector<std::string>{"down"}));
    // The listener is a local and the row lives on in the fixture, so it has to be removed before
    // it goes out of scope, or the row would keep a dangling pointer.
    row.RemoveListener(&listener);
}

TEST_F(MatrixTest, ADisabledRowIgnoresPressesAndMoves)
{
    MatrixLine& row = BuildRow();
    MatrixRowListener listener;
    row.AddListener(&listener);
    row.setEnabled(false);
    mModel.ClearJournal();
    // The event is handed directly to the row, so no dispatch by the window filters it first: the
    // row's own handling has to respect the disabled state.
    row.mouseMove(MouseAt(row, 30.0f, 10.0f));
    ClickAt(row, 30.0f, 10.0f);
    EXPECT_TRUE(mModel.Journal().empty());
    EXPECT_TRUE(listener.mCalls.empty());
    row.RemoveListener(&listener);
}

// A press at x toggles the column of (cell / 4 + x) / pitch; rows too narrow
// for a pitch or presses beyond the columns toggle nothing.
TEST_F(MatrixTest, ThePressFindsItsColumnWithoutDividingByZero)
{
    struct Case
    {
        int mColumns;
        int mWidth;
        int mHeight;
        int mX;
        int mColumn;
    };
    // With a cell of 20 and a pitch of 20, x 14 gives 19 / 20 = 0 and x 15 gives 20 / 20 = 1. At
    // the right end x 154 gives 7, and x 155 gives 8, one past the last column. x -4 still gives 1
    // / 20 = 0, while -30 lies before the first column. 40 columns are held to 24, so x 465 gives
    // 470 / 20 = 23, the last one.
    const Case cases[] = {
        {8, 160, 20, 0, 0},       {8, 160, 20, 14, 0},    {8, 160, 20, 15, 1},   {8, 160, 20, 154, 7},
        {8, 160, 20, 155, -1},    {8, 160, 20, -4, 0},    {8, 160, 20, -30, -1}, {1, 160, 20, 5, 0},
        {1, 160, 20, 25, -1},     {0, 160, 20, 5, -1},    {8, 10, 20, 5, -1},    {2, 20, 20, 5, -1},
        {40, 480, 20, 10000, -1}, {40, 480, 20, 465, 23},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(std::to_string(test.mColumns) + " columns over " + std::to_string(test.mWidth) + ", x " +
                     std::to_string(test.mX));
        MatrixLineAttribute attributes;
        attributes.mColumnCount = test.mColumns;
        // All 24 bits are set, so a result of -1 comes from the geometry or the column count and
        // not from a gap in the mask.
        attributes.mMask = 0xFFFFFF;
        MatrixLine row("row", attributes, &mModel, kMatrixRowParam);
        // The size has to be set before ColumnAt is asked, because the pitch depends on it.
        row.setSize(test.mWidth, test.mHeight);
        EXPECT_EQ(row.ColumnAt(test.mX), test.mColumn);
        EXPECT_LE(row.GetColumnCount(), MatrixLine::kMaxColumns);
    }
}

TEST_F(MatrixTest, TheBitSetIsSavedAndRestoredSilently)
{
    EXPECT_TRUE(Build(Row("row", 0, "mask=\"0xFF\"") + Row("copy", 20, "mask=\"0xFF\"", 2))) << ErrorMessage();
    MatrixLine& row = Get<MatrixLine>("row");
    MatrixLine& copy = Get<MatrixLine>("copy");
    // The fraction is dropped, not rounded: 5.7 is saved as "5" and not as "6".
    mModel.WriteFromOutside(kMatrixRowParam, 5.7f);
    std::map<std::string, std::string> state = row.GetProperties();
    EXPECT_EQ(state[MatrixLine::kValueProperty], "5");
    EXPECT_EQ(state["name"], "row");

    // The saved state carries the name of its row, so it is renamed before it is given to the
    // other one. Restoring then writes to the copy's parameter 2, without notification.
    state["name"] = "copy";
    mModel.ClearJournal();
    EXPECT_TRUE(copy.SetProperties(state));
    EXPECT_EQ(mModel.Journal(), (std::vector<std::string>{"set 2 5 silent"}));
    EXPECT_EQ(copy.GetProperties(), state);

    // A state lacking either the value or the name is refused with false, while a value that is no
    // finite number throws. Neither way touches the parameter, which still holds 5 at the end.
    EXPECT_FALSE(copy.SetProperties({{"name", "copy"}}));
    EXPECT_FALSE(copy.SetProperties({{MatrixLine::kValueProperty, "3"}}));
    for (const char* damaged : {"abc", "nan", "inf", "-inf"})
        EXPECT_THROW(copy.SetProperties({{"name", "copy"}, {MatrixLine::kValueProperty, damaged}}),
                     std::invalid_argument)
            << damaged;
    EXPECT_EQ(mModel.Value(2), 5.0f);
}

TEST_F(MatrixTest, ThePrefixNamesBothImagesAndAMissingImageFailsTheBuild)
{
    WriteImageWithTransparentCorners(mWidgets.PathOf("cells/cellOn.png"), 4, 4, kMatrixOnColour, 0);
    WriteImageWithTransparentCorners(mWidgets.PathOf("cells/cellOff.png"), 4, 4, kMatrixOffColour, 0);
    // The prefix is completed with "On.png" and "Off.png". Mask 3 leaves cells in columns 0 and 1
    // only, and the value 1 lights the first of them.
    ASSERT_TRUE(Build(R"(<matrixline title="row" x="0" y="0" w="160" h="20" param="1" nb-column="8" mask="3")"
                      R"( img-path="cells/cell"/>)"))
        << ErrorMessage();
    mModel.WriteFromOutside(kMatrixRowParam, 1.0f);
    EXPECT_EQ(Cells(Get<MatrixLine>("row")),
              (std::vector<std::string>{"on", "off", "none", "none", "none", "none", "none", "none"}));

    // In the second case the prefix does lead to an on image, but the explicit img-off takes
    // precedence over the prefix for the off image, so the message names that path.
    const struct
    {
        const char* mImages;
        const char* mMessage;
    } cases[] = {
        {R"(img-path="cells/missing")", "Can't find image cells/missingOn.png for matrixline row"},
        {R"(img-path="cells/cell" img-off="cells/gone.png")", "Can't find image cells/gone.png for matrixline row"},
    };
    for (const auto& test : cases)
    {
        StartOver();
        EXPECT_FALSE(Build(std::string(R"(<matrixline title="row" x="0" y="0" w="160" h="20" param="1")") +
                           R"( nb-column="8" mask="3" )" + test.mImages + "/>"));
        EXPECT_EQ(ErrorMessage(), test.mMessage);
    }
}

TEST_F(MatrixTest, RowsReportTheMouseToTheHighlightUnlessTold)
{
    // The enter events counted below are logged in this category at debug level, so the threshold
    // has to be lowered before the mouse calls.
    Quindel::Testing::SetLogThresholds(mWidgets.mEnvironment.mTemp, "gui_event debug\n");
    MatrixHighlight& grid =
        BuildGrid(Row("told", 0, "mask=\"0xFF\"") + Row("silent", 20, "mask=\"0xFF\" mouse-to-parent=\"0\"", 2));
    MatrixLine& told = Get<MatrixLine>("told");
    MatrixLine& silent = Get<MatrixLine>("silent");
    const auto eventsOf = [this](const std::string& name) {
        return mWidgets.mEnvironment.mLog.Matching({"gui_event", "on component " + name}).size();
    };

    // With mouse-to-parent="0" the row neither tells the highlight nor logs the event, so the
    // highlight stays unaware of the mouse.
    silent.mouseEnter(MouseAt(silent, 50.0f, 10.0f));
    EXPECT_FALSE(grid.IsMouseInside());
    silent.mouseExit(MouseAt(silent, 50.0f, 10.0f));
    EXPECT_EQ(eventsOf("silent"), 0u);

    told.mouseEnter(MouseAt(told, 50.0f, 10.0f));
    EXPECT_TRUE(grid.IsMouseInside());
    EXPECT_EQ(eventsOf("told"), 1u);
    told.mouseExit(MouseAt(told, 50.0f, 10.0f));
    EXPECT_FALSE(grid.IsMouseInside());

    StartOver();
    EXPECT_FALSE(Build(Row("row", 0, "mask=\"1\" mouse-to-parent=\"yes\"")));
    EXPECT_NE(ErrorMessage().find("Invalid argument for attribute"), std::string::npos) << ErrorMessage();
}

TEST_F(MatrixTest, TheGridLinesRunThroughTheCellCentres)
{
    MatrixHighlight& grid =
        BuildGrid(Row("r0", 0, "mask=\"0xFF\"") + Row("r1", 30, "mask=\"0xFF\"") + Row("r2", 60, "mask=\"0xFF\""));
    // The columns are given by their centres, 20 * column + 10, but the rows by their top edges;
    // the horizontal lines are drawn half a row lower, at 10, 40 and 70.
    EXPECT_EQ(grid.GetColumnX(), (std::vector<int>{10, 30, 50, 70, 90, 110, 130, 150}));
    EXPECT_EQ(grid.GetRowY(), (std::vector<int>{0, 30, 60}));
    // A point belongs to the nearest centre line up to 10 pixels away. x 20 is equally far from 10
    // and 30 and goes to the left one; 160 is just within reach of the last line at 150, and 161
    // is not.
    const std::pair<int, int> columns[] = {{10, 0}, {0, 0}, {20, 0}, {21, 1}, {50, 2}, {160, 7}, {161, -1}, {-1, -1}};
    for (const auto& [x, column] : columns)
        EXPECT_EQ(grid.ColumnAt(x), column) << x;

    const juce::Image image = PaintContent(grid);
    // Vertical lines down to the middle of the last row, horizontal ones across.
    EXPECT_GT(image.getPixelAt(50, 40).getBlue(), 0);
    // The vertical lines end at y 70, the middle of the last row. x 195 is right of the last
    // vertical line, so the blue there must come from the horizontal line at y 40. The point (40,
    // 20) lies between the lines in both directions.
    EXPECT_EQ(image.getPixelAt(50, 80).getAlpha(), 0);
    EXPECT_GT(image.getPixelAt(195, 40).getBlue(), 0);
    EXPECT_EQ(image.getPixelAt(40, 20).getAlpha(), 0);
}

TEST_F(MatrixTest, TheCrossHairFollowsTheMouseOverTheRows)
{
    MatrixHighlight& grid =
        BuildGrid(Row("r0", 0, "mask=\"0xFF\"") + Row("r1", 30, "mask=\"0xFF\"") + Row("r2", 60, "mask=\"0xFF\""));
    // The grid lines are pure blue and the cross-hair is magenta, so of the two only the
    // cross-hair has any red to count.
    const auto crossPixels = [&grid]
    {
        const juce::Image image = PaintContent(grid);
        int count = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt(x, y).getRed() > 0)
                    ++count;
        return count;
    };
    EXPECT_EQ(crossPixels(), 0);

    MatrixLine& row = Get<MatrixLine>("r1");
    row.mouseEnter(MouseAt(row, 50.0f, 10.0f));
    row.mouseMove(MouseAt(row, 50.0f, 10.0f));
    EXPECT_EQ(grid.GetHighlightColumn(), 2);
    EXPECT_EQ(grid.GetHighlightRowY(), 30);
    const juce::Image image = PaintContent(grid);
    // The marked column runs up past the other rows, and the marked row runs on beyond the last
    // column. The lines of column 1 and of row r0 must stay without red.
    EXPECT_GT(image.getPixelAt(50, 5).getRed(), 0);
    EXPECT_GT(image.getPixelAt(180, 40).getRed(), 0);
    EXPECT_EQ(image.getPixelAt(30, 5).getRed(), 0);
    EXPECT_EQ(image.getPixelAt(180, 10).getRed(), 0);

    // Beyond the last centre line no column is marked; the row's line stays.
    row.mouseMove(MouseAt(row, 170.0f, 10.0f));
    EXPECT_EQ(grid.GetHighlightColumn(), -1);
    EXPECT_EQ(PaintContent(grid).getPixelAt(50, 5).getRed(), 0);
    EXPECT_GT(PaintContent(grid).getPixelAt(180, 40).getRed(), 0);

    row.mouseExit(MouseAt(row, 50.0f, 10.0f));
    EXPECT_EQ(crossPixels(), 0);
}

// Rows placed right of the highlight's edge still mark the column under the mouse.
TEST_F(MatrixTest, RowsAwayFromTheLeftEdgeMarkTheColumnUnderTheMouse)
{
    MatrixHighlight& grid = BuildGrid("<matrixline title=\"row\" x=\"20\" y=\"0\" w=\"160\" h=\"20\" param=\"1\" "
                                      "nb-column=\"8\" mask=\"0xFF\"/>");
    EXPECT_EQ(grid.GetColumnX().front(), 30);
    MatrixLine& row = Get<MatrixLine>("row");
    // x 50 in the row is x 70 in the highlight, where the centres are 30, 50, 70 and so on, hence
    // column 2. Without the shift by the row's own x of 20 the result would be column 1.
    row.mouseMove(MouseAt(row, 50.0f, 10.0f));
    EXPECT_EQ(grid.GetHighlightColumn(), 2);
}

// In a real window the pointer goes from the highlight into a row and back:
// the highlight's exit comes before the row's enter, so the cross-hair stays.
TEST_F(MatrixTest, InARealWindowThePointerCarriesTheCrossHair)
{
    MatrixHighlight& grid =
        BuildGrid(Row("r0", 0, "mask=\"0xFF\"") + Row("r1", 30, "mask=\"0xFF\"") + Row("r2", 60, "mask=\"0xFF\""));
    mRoot.addToDesktop(0);
    mRoot.setVisible(true);
    ASSERT_NE(mRoot.getPeer(), nullptr);

    // y 90 is below the last row, which ends at 80, so the pointer starts over the highlight
    // itself. The next moves land in r1 and r2, and the last one returns to the free strip.
    MoveThroughPeer(mRoot, {50, 90});
    EXPECT_TRUE(grid.IsMouseInside());
    MoveThroughPeer(mRoot, {50, 40});
    EXPECT_TRUE(grid.IsMouseInside());
    EXPECT_EQ(grid.GetHighlightColumn(), 2);
    EXPECT_EQ(grid.GetHighlightRowY(), 30);
    MoveThroughPeer(mRoot, {150, 70});
    EXPECT_TRUE(grid.IsMouseInside());
    EXPECT_EQ(grid.GetHighlightColumn(), 7);
    EXPECT_EQ(grid.GetHighlightRowY(), 60);
    MoveThroughPeer(mRoot, {150, 90});
    EXPECT_TRUE(grid.IsMouseInside());
    mRoot.removeFromDesktop();
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
