// The result list: its factory, rows, selection, clicks, keys, drags of its
// rows, the reordering of an editable playlist and its painting.
#include "ManualClock.h"
#include "MouseEvents.h"
#include "Painting.h"
#include "ResultListSupport.h"
#include "WidgetEnvironment.h"

#include "Ground/TruncatedInt.h"
#include "LookAndFeel/AFont.h"
#include "PresetBrowser/Components/PresetBrowserResultList.h"
#include "PresetBrowser/Components/PresetBrowserResultListFooter.h"
#include "PresetBrowser/Components/PresetBrowserResultListHeader.h"
#include "core/CException.h"
#include "core/CSingleton.h"
#include "widgets/windows/ZoomableComponent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using Row = PresetBrowserResultList::Row;
using Rows = std::vector<std::int32_t>;

// The message of a factory's failure, without the place CException appends.
template <typename Factory>
std::string FactoryError(Factory factory, const DeclarativeUI::UIBuildContext& context)
{
    const Ground::XmlNode node(rapidxml::node_element);
    try
    {
        factory(node, "c", context);
    }
    catch (const CException& error)
    {
        const std::string text = error.what();
        return text.substr(0, text.find('('));
    }
    catch (const std::exception& error)
    {
        return error.what();
    }
    return "built";
}

class ResultListTest : public ::testing::Test
{
protected:
    WidgetEnvironment mWidgets;
    ManualClock mClock;
};

// The list reads its look in this order; each missing one is named.
TEST_F(ResultListTest, TheFactoryReadsItsConstantsInOrderAndNamesTheMissingOne)
{
    const std::vector<std::string> order = {"BROWSER_FONT",         "BROWSER_GLOB_COLOR_2", "BROWSER_SPEC_COLOR_3",
                                            "BROWSER_SPEC_COLOR_4", "BROWSER_GLOB_COLOR_3", "BROWSER_GLOB_COLOR_6",
                                            "BROWSER_SPEC_COLOR_2", "BROWSER_GLOB_COLOR_1", "BROWSER_LINE_HEIGHT",
                                            "BROWSER_FONTSIZE_TEXT"};
    const DeclarativeUI::UIBuildContext full = BrowserLookContext();
    for (std::size_t present = 0; present < order.size(); ++present)
    {
        DeclarativeUI::UIBuildContext context;
        for (std::size_t i = 0; i < present; ++i)
        {
            if (full.mTextConstants.count(order[i]) != 0)
                context.mTextConstants[order[i]] = full.mTextConstants.at(order[i]);
            else
                context.mNumericConstants[order[i]] = full.mNumericConstants.at(order[i]);
        }
        const std::string kind = full.mTextConstants.count(order[present]) != 0 ? "Color constant is missing : "
                                                                                : "Font size constant is missing : ";
        EXPECT_EQ(FactoryError(PresetBrowserResultList::Create, context), kind + order[present]);
    }
    EXPECT_EQ(FactoryError(PresetBrowserResultList::Create, full), "built");
    DeclarativeUI::UIBuildContext badColour = full;
    badColour.mTextConstants["BROWSER_SPEC_COLOR_4"] = "green";
    EXPECT_EQ(FactoryError(PresetBrowserResultList::Create, badColour),
              "invalid stoul argument in color constant BROWSER_SPEC_COLOR_4 = green");
}

using Factory = std::function<void(const Ground::XmlNode&, const std::string&, const DeclarativeUI::UIBuildContext&)>;

// Each number a factory reads is a size its drawing can use, or the factory
// fails naming the constant and its value: the browser's constants have no
// default. A line height takes at least a pixel, else the list has no height.
TEST_F(ResultListTest, ANumberOutsideWhatItsDrawingCanUseFailsTheFactoryByName)
{
    const Factory list = [](auto& node, auto& name, auto& context)
    { PresetBrowserResultList::Create(node, name, context); };
    const Factory header = [](auto& node, auto& name, auto& context)
    { PresetBrowserResultListHeader::Create(node, name, context); };
    const Factory footer = [](auto& node, auto& name, auto& context)
    { PresetBrowserResultListFooter::Create(node, name, context); };
    const std::vector<std::pair<Factory, std::vector<std::string>>> factories = {
        {list, {"BROWSER_LINE_HEIGHT", "BROWSER_FONTSIZE_TEXT"}},
        {header, {"BROWSER_SCROLLBAR_WIDTH", "BROWSER_FONTSIZE_TITLE_1", "BROWSER_FONTSIZE_TITLE_2"}},
        {footer, {"BROWSER_SCROLLBAR_WIDTH", "BROWSER_FONTSIZE_TEXT"}},
    };
    const std::pair<double, const char*> refused[] = {
        {std::nan(""), "nan"},        {HUGE_VAL, "inf"}, {-HUGE_VAL, "-inf"},  {1e30, "1e+30"}, {-1e30, "-1e+30"},
        {2147483648.0, "2147483648"}, {-1.0, "-1"},      {10000.5, "10000.5"},
    };
    for (const auto& [factory, names] : factories)
        for (const std::string& name : names)
        {
            const bool line = name == "BROWSER_LINE_HEIGHT";
            const std::string range = line ? " is outside 1 ... 10000" : " is outside 0 ... 10000";
            DeclarativeUI::UIBuildContext context = BrowserLookContext();
            for (const auto& [value, text] : refused)
            {
                context.mNumericConstants[name] = value;
                EXPECT_EQ(FactoryError(factory, context), "Look constant " + name + " = " + text + range);
            }
            for (const auto& [value, text] : {std::pair<double, std::string>{0.0, "0"}, {0.5, "0.5"}})
            {
                context.mNumericConstants[name] = value;
                EXPECT_EQ(FactoryError(factory, context),
                          line ? "Look constant " + name + " = " + text + range : "built");
            }
            for (const double value : {1.0, 10000.0})
            {
                context.mNumericConstants[name] = value;
                EXPECT_EQ(FactoryError(factory, context), "built") << name << " " << value;
            }
        }
}

// However wide a list grows past its width at loading, its rows stay a size
// the look draws, and the list's height a number int holds.
TEST_F(ResultListTest, RowsStayDrawableAtAnyWidth)
{
    auto list = MakeLoadedList(3, 1, 10000.0);
    EXPECT_EQ(list->GetRowHeight(), 10000);
    list->setSize(1 << 30, 10);
    list->ResizeChildren();
    EXPECT_EQ(list->GetRowHeight(), 10000);
    EXPECT_EQ(list->getHeight(), 30000);
}

TEST_F(ResultListTest, SizesFollowTheWidthFromLoadingAndNothingIsDrawnBefore)
{
    const Ground::XmlNode node(rapidxml::node_element);
    auto list = PresetBrowserResultList::Create(node, "PRL Body", BrowserLookContext());
    list->setSize(200, 100);
    EXPECT_EQ(ArgbAt(PaintContent(*list), 100, 5), 0u);
    list->UpdateAfterChildrenLoading();
    list->SetRows(NamedRows(3));
    EXPECT_EQ(list->GetRowHeight(), 20);
    EXPECT_EQ(list->getHeight(), 60);
    EXPECT_EQ(ArgbAt(PaintContent(*list), 1, 5), 0xFF303030u);
    list->setSize(400, 10);
    list->ResizeChildren();
    EXPECT_EQ(list->GetRowHeight(), 40);
    EXPECT_EQ(list->getHeight(), 120);
}

struct RowHeightCase
{
    int mLoadWidth;
    double mLineHeight;
    // The integer part of the scaled line height at the load width, at
    // twice and at half of it.
    int mAtLoad;
    int mAtTwice;
    int mAtHalf;
};

// At the width it is loaded at the row is the description's line height
// exactly, however the ratio of the two rounds; other widths take the
// integer part of the scaled height.
TEST_F(ResultListTest, RowsAreTheLineHeightAtTheLoadWidthAndScaleWithIt)
{
    const RowHeightCase cases[] = {
        {1180, 30.0, 30, 60, 15}, {590, 30.0, 30, 60, 15}, {103, 1.0, 1, 2, 0},     {400, 20.0, 20, 40, 10},
        {400, 25.0, 25, 50, 12},  {333, 25.0, 25, 50, 12}, {400, 20.5, 20, 41, 10}, {200, 20.0, 20, 40, 10},
    };
    for (const RowHeightCase& c : cases)
    {
        const std::string name = std::to_string(c.mLineHeight) + " at " + std::to_string(c.mLoadWidth);
        auto list = MakeLoadedList(3, c.mLoadWidth, c.mLineHeight);
        EXPECT_EQ(list->GetRowHeight(), c.mAtLoad) << name;
        EXPECT_EQ(list->getHeight(), 3 * c.mAtLoad) << name;
        EXPECT_EQ(list->RowAt(c.mAtLoad), c.mAtLoad > 0 ? 1 : -1) << name;
        list->setSize(2 * c.mLoadWidth, 10);
        list->ResizeChildren();
        EXPECT_EQ(list->GetRowHeight(), c.mAtTwice) << name;
        EXPECT_EQ(list->getHeight(), 3 * c.mAtTwice) << name;
        list->setSize(c.mLoadWidth / 2, 10);
        EXPECT_EQ(list->GetRowHeight(), c.mAtHalf) << name;
    }
}

TEST_F(ResultListTest, RowsAtPositionsAndAnEmptyList)
{
    auto list = MakeLoadedList(3);
    EXPECT_EQ(list->RowAt(0), 0);
    EXPECT_EQ(list->RowAt(59), 2);
    EXPECT_EQ(list->RowAt(60), -1);
    EXPECT_EQ(list->RowAt(-1), -1);
    EXPECT_EQ(list->RowY(2), 40);
    EXPECT_EQ(list->RowY(3), 0);
    list->SetRows({});
    list->ResizeChildren();
    EXPECT_EQ(list->getHeight(), 0);
    EXPECT_EQ(list->RowAt(0), -1);
}

struct FarRowCase
{
    const char* mName;
    int mRowCount;
    bool mInViewport;
};

constexpr juce::uint32 kSelectionFill = 0xFF0000C0u;

// However many rows of the highest line there are, they fit together within
// the pixels a component can have (rows are held lower), and the last one
// is where RowAt finds it, reached by scrolling and painted there: alone, or
// in a viewport 1,200 high whose view the selection moves to the end.
TEST_F(ResultListTest, EveryRowIsFoundAndPaintedAtItsPlaceHoweverManyRows)
{
    const FarRowCase cases[] = {
        {"250,000 rows of 10,000 alone", 250000, false},
        {"250,000 rows of 10,000 in a viewport", 250000, true},
        {"1,000 rows of 10,000 alone", 1000, false},
        {"1,000 rows of 10,000 in a viewport", 1000, true},
    };
    constexpr int kViewHeight = 1200;
    for (const FarRowCase& c : cases)
    {
        ZoomableComponent zoom("zoom", "PRL Body", "", false, false, false, false);
        std::unique_ptr<PresetBrowserResultList> owned = MakeLoadedList(0, 400, 10000.0);
        PresetBrowserResultList& list = *owned;
        if (c.mInViewport)
        {
            zoom.setSize(400, kViewHeight);
            zoom.addAndMakeVisible(list);
            zoom.AddSmartChild(owned.release());
            zoom.UpdateAfterChildrenLoading();
            zoom.ResizeChildren();
            ASSERT_EQ(list.GetViewport(), &zoom) << c.mName;
        }
        list.SetRows(NamedRows(c.mRowCount));
        const int last = c.mRowCount - 1;
        list.SetSelection({last}, true);
        const int rowHeight = list.GetRowHeight();
        ASSERT_GT(rowHeight, 0) << c.mName;
        EXPECT_EQ(std::int64_t{list.getHeight()}, std::int64_t{c.mRowCount} * rowHeight) << c.mName;
        EXPECT_LE(list.getHeight(), Ground::kPixelRange.mHighest) << c.mName;
        const int top = list.RowY(last);
        EXPECT_EQ(std::int64_t{top}, std::int64_t{last} * rowHeight) << c.mName;
        EXPECT_EQ(list.RowAt(top), last) << c.mName;
        EXPECT_EQ(list.RowAt(top - 1), last - 1) << c.mName;
        EXPECT_EQ(list.RowAt(top + rowHeight - 1), last) << c.mName;
        EXPECT_EQ(list.RowAt(top + rowHeight), -1) << c.mName;
        int rowTop = 100;
        juce::Image painted;
        if (c.mInViewport)
        {
            EXPECT_EQ(zoom.GetViewArea().getBottom(), list.getHeight()) << c.mName;
            rowTop = top - zoom.GetViewArea().getY();
            painted = zoom.createComponentSnapshot(zoom.getLocalBounds());
        }
        else
        {
            painted = PaintInto(400, kViewHeight,
                                [&list, top](juce::Graphics& g)
                                {
                                    g.setOrigin(0, 100 - top);
                                    list.PaintContent(g);
                                });
        }
        ASSERT_GE(rowTop, 1) << c.mName;
        ASSERT_LE(rowTop + rowHeight, kViewHeight) << c.mName;
        // Between the two texts: the selection fill exactly over the row.
        EXPECT_NE(ArgbAt(painted, 150, rowTop - 1), kSelectionFill) << c.mName;
        for (const int y : {rowTop, rowTop + rowHeight / 2, rowTop + rowHeight - 1})
            EXPECT_EQ(ArgbAt(painted, 150, y), kSelectionFill) << c.mName << " at " << y;
    }
}

struct SelectionCase
{
    const char* mName;
    Rows mBefore;
    std::function<void(PresetBrowserResultList&)> mChange;
    Rows mAfter;
};

TEST_F(ResultListTest, SelectionOperations)
{
    const std::vector<SelectionCase> cases = {
        {"range from a later anchor ascends", {1, 4}, [](auto& l) { l.SelectRange(2); }, {2, 3, 4}},
        {"range from an earlier anchor", {3}, [](auto& l) { l.SelectRange(5); }, {3, 4, 5}},
        {"range without a selection", {}, [](auto& l) { l.SelectRange(3); }, {}},
        {"range beyond the rows", {4}, [](auto& l) { l.SelectRange(9); }, {4, 5}},
        {"toggle adds", {1}, [](auto& l) { l.ToggleRowSelection(3); }, {1, 3}},
        {"toggle removes", {1, 3}, [](auto& l) { l.ToggleRowSelection(1); }, {3}},
        {"toggle ignores an invalid row", {1}, [](auto& l) { l.ToggleRowSelection(6); }, {1}},
        {"add ignores duplicates", {1}, [](auto& l) { l.AddToSelection(1); }, {1}},
        {"set keeps valid rows once",
         {},
         [](auto& l) {
             l.SetSelection({2, 7, 2, -1, 0}, false);
         },
         {2, 0}},
        {"fewer rows drop the selected beyond", {1, 5}, [](auto& l) { l.SetRows(NamedRows(3)); }, {1}},
    };
    for (const SelectionCase& each : cases)
    {
        auto list = MakeLoadedList(6);
        list->SetSelection(each.mBefore, false);
        each.mChange(*list);
        EXPECT_EQ(list->GetSelection(), each.mAfter) << each.mName;
    }
    // The new anchor of a range is its highest row.
    auto list = MakeLoadedList(6);
    list->SetSelection({4}, false);
    list->SelectRange(1);
    list->SelectRange(5);
    EXPECT_EQ(list->GetSelection(), (Rows{4, 5}));
}

TEST_F(ResultListTest, AClickSoonerThanTheDoubleClickTimeIsIgnored)
{
    auto list = MakeLoadedList(4);
    RecordingResultListener listener;
    list->AddListener(&listener);
    mClock.Advance(500);
    ClickAt(*list, 50, 25);
    EXPECT_EQ(list->GetSelection(), Rows{1});
    mClock.Advance(300);
    ClickAt(*list, 50, 45);
    EXPECT_EQ(list->GetSelection(), Rows{1});
    mClock.Advance(200);
    ClickAt(*list, 50, 45);
    EXPECT_EQ(list->GetSelection(), Rows{2});
    EXPECT_EQ(listener.mCalls, (std::vector<std::string>{"selection 1", "selection 2"}));
}

struct ClickCase
{
    const char* mName;
    bool mPlaylist;
    bool mReadOnly;
    Rows mBefore;
    float mX;
    int mKeys;
    Rows mAfter;
    std::vector<std::string> mCalls;
    // The name row 1 shows afterwards.
    const char* mRowName;
};

TEST_F(ResultListTest, ClicksByZoneAndModifier)
{
    // 200 wide, rows of 20: the favourite zone is 150..170, the removal zone beyond 180.
    const auto command = juce::ModifierKeys::commandModifier;
    const auto shift = juce::ModifierKeys::shiftModifier;
    const std::vector<ClickCase> cases = {
        {"plain click selects only the row", false, false, {0, 3}, 50, 0, {1}, {"selection 1"}, "r1"},
        {"command toggles in", false, false, {3}, 50, command, {3, 1}, {"selection 3 1"}, "r1"},
        {"command toggles out", false, false, {3, 1}, 50, command, {3}, {"selection 3"}, "r1"},
        {"shift extends from the anchor", false, false, {3}, 50, shift, {1, 2, 3}, {"selection 1 2 3"}, "r1"},
        {"favourite zone flips the mark", false, false, {}, 160, 0, {}, {"favourite 1 r1 on", "selection"}, "r1"},
        {"removal zone outside a playlist selects", false, false, {}, 190, 0, {1}, {"selection 1"}, "r1"},
        {"removal zone empties a playlist place", true, false, {}, 190, 0, {}, {"entry 1 -1", "selection"}, ""},
        {"a factory playlist only selects", true, true, {}, 190, 0, {1}, {"selection 1"}, "r1"},
    };
    for (const ClickCase& each : cases)
    {
        auto list = MakeLoadedList(4);
        list->SetPlaylistMode(each.mPlaylist, each.mReadOnly);
        list->SetSelection(each.mBefore, false);
        RecordingResultListener listener;
        list->AddListener(&listener);
        mClock.Advance(1000);
        ClickAt(*list, each.mX, 25, juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier | each.mKeys));
        EXPECT_EQ(list->GetSelection(), each.mAfter) << each.mName;
        EXPECT_EQ(listener.mCalls, each.mCalls) << each.mName;
        EXPECT_EQ(list->GetRows()[1].mName, each.mRowName) << each.mName;
    }
}

TEST_F(ResultListTest, UpAndDownWrapAroundAndOtherKeysPassOn)
{
    auto list = MakeLoadedList(4);
    RecordingResultListener listener;
    list->AddListener(&listener);
    EXPECT_FALSE(list->keyPressed(juce::KeyPress(juce::KeyPress::downKey)));
    list->SetSelection({3}, false);
    EXPECT_TRUE(list->keyPressed(juce::KeyPress(juce::KeyPress::downKey)));
    EXPECT_EQ(list->GetSelection(), Rows{0});
    EXPECT_TRUE(list->keyPressed(juce::KeyPress(juce::KeyPress::upKey)));
    EXPECT_EQ(list->GetSelection(), Rows{3});
    EXPECT_TRUE(list->keyPressed(juce::KeyPress(juce::KeyPress::upKey)));
    EXPECT_EQ(list->GetSelection(), Rows{2});
    EXPECT_EQ(listener.mCalls, (std::vector<std::string>{"selection 0", "selection 3", "selection 2"}));
    EXPECT_FALSE(list->keyPressed(juce::KeyPress('a')));
    EXPECT_FALSE(list->keyPressed(juce::KeyPress(juce::KeyPress::deleteKey)));
    list->SetPlaylistMode(true, true);
    EXPECT_FALSE(list->keyPressed(juce::KeyPress(juce::KeyPress::deleteKey)));
    list->SetPlaylistMode(true, false);
    EXPECT_TRUE(list->keyPressed(juce::KeyPress(juce::KeyPress::deleteKey)));
}

// Pixels of the area in none of the fill colours: something is drawn there.
int InkPixels(const juce::Image& image, juce::Rectangle<int> area, const std::vector<juce::uint32>& fills)
{
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            count += std::find(fills.begin(), fills.end(), ArgbAt(image, x, y)) == fills.end() ? 1 : 0;
    return count;
}

// A drag container around the list; JUCE starts no real drag from synthetic
// events, but the list prepares its dragged rows and signals.
class DragHost : public juce::Component, public juce::DragAndDropContainer
{
};

struct DragRecord
{
    std::vector<int> mPresetSignals;
    std::vector<int> mListSignals;
};

DragRecord DragFrom(PresetBrowserResultList& list, float y, juce::ModifierKeys modifiers)
{
    DragRecord record;
    DeclarativeUI::SignalSlotEntry entry;
    list.GetSignal("StartDraggingPreset", entry);
    const auto one = boost::any_cast<DeclarativeUI::Signal<void(int)>*>(entry.mHandle)
                         ->connect([&record](int multi) { record.mPresetSignals.push_back(multi); });
    list.GetSignal("StartDraggingPresetList", entry);
    const auto many = boost::any_cast<DeclarativeUI::Signal<void(int)>*>(entry.mHandle)
                          ->connect([&record](int count) { record.mListSignals.push_back(count); });
    list.mouseDown(MouseEventMaker(list, 50, y).Modifiers(modifiers));
    list.mouseDrag(MouseEventMaker(list, 60, y + 6).DownAt(50, y).Modifiers(modifiers).Dragged());
    list.mouseUp(MouseEventMaker(list, 60, y + 6).DownAt(50, y).Modifiers(modifiers).Dragged());
    one.disconnect();
    many.disconnect();
    return record;
}

TEST_F(ResultListTest, ADragTakesTheSelectionSortedAndSignalsIt)
{
    DragHost host;
    auto list = MakeLoadedList(6);
    host.addAndMakeVisible(*list);
    std::vector<Row> rows = NamedRows(6);
    rows[2].mMulti = true;
    list->SetRows(rows);
    list->SetSelection({4, 1}, false);
    const juce::ModifierKeys left(juce::ModifierKeys::leftButtonModifier);
    // A selected row drags the whole selection; it stays selected.
    DragRecord record = DragFrom(*list, 25, left);
    EXPECT_EQ(list->GetDraggedRows(), (Rows{1, 4}));
    EXPECT_EQ(list->GetSelection(), (Rows{4, 1}));
    EXPECT_EQ(record.mListSignals, std::vector<int>{2});
    EXPECT_TRUE(record.mPresetSignals.empty());
    const juce::Image image = list->CreateDragImage();
    EXPECT_EQ(image.getWidth(), 180);
    EXPECT_EQ(image.getHeight(), 40);
    // An unselected row drags alone, and says whether it is a multi.
    record = DragFrom(*list, 45, left);
    EXPECT_EQ(list->GetDraggedRows(), Rows{2});
    EXPECT_EQ(list->GetSelection(), (Rows{4, 1}));
    EXPECT_EQ(record.mPresetSignals, std::vector<int>{1});
    // With command the row joins the selection for the drag.
    record = DragFrom(*list, 65,
                      juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::commandModifier));
    EXPECT_EQ(list->GetDraggedRows(), (Rows{1, 3, 4}));
    EXPECT_EQ(record.mListSignals, std::vector<int>{3});
    // The release after a drag is no click.
    EXPECT_EQ(list->GetSelection(), (Rows{4, 1}));
    // An empty place drags nothing.
    list->SetRows({Row{}, Row{}});
    record = DragFrom(*list, 5, left);
    EXPECT_TRUE(record.mListSignals.empty());
}

struct DragImageCase
{
    const char* mName;
    int mRowCount;
    double mLineHeight;
    // The first rows are selected and dragged.
    int mDragged;
    int mImageWidth;
    int mImageHeight;
    // Whether the last line counts the rows not drawn.
    bool mCounted;
};

// A drag image shows five lines at most: up to five rows, or four and a line
// counting the rest; and it is scaled down as a whole so that no side passes
// 2048 pixels, however high the rows (the list is 400 wide: 360 before).
TEST_F(ResultListTest, ADragImageShowsAFewRowsAndStaysWithinItsBound)
{
    const DragImageCase cases[] = {
        {"two rows of 20", 6, 20.0, 2, 360, 40, false},
        {"five rows of 20 all drawn", 10, 20.0, 5, 360, 100, false},
        {"six rows of 20: four and a count", 10, 20.0, 6, 360, 100, true},
        {"300 rows of 20", 300, 20.0, 300, 360, 100, true},
        // Rows of 3,495 (300 of them fit the list): five lines, 17,475 high.
        {"300 rows of 10,000", 300, 10000.0, 300, 42, 2048, true},
        // Rows of 1,048: three lines, 3,144 high.
        {"3 of 1,000 rows of 10,000", 1000, 10000.0, 3, 235, 2048, false},
    };
    const juce::ModifierKeys left(juce::ModifierKeys::leftButtonModifier);
    for (const DragImageCase& c : cases)
    {
        DragHost host;
        auto list = MakeLoadedList(c.mRowCount, 400, c.mLineHeight);
        host.addAndMakeVisible(*list);
        Rows selected;
        for (int row = 0; row < c.mDragged; ++row)
            selected.push_back(row);
        list->SetSelection(selected, false);
        const DragRecord record = DragFrom(*list, 5, left);
        EXPECT_EQ(record.mListSignals, std::vector<int>{c.mDragged}) << c.mName;
        EXPECT_EQ(list->GetDraggedRows().size(), static_cast<std::size_t>(c.mDragged)) << c.mName;
        const juce::Image image = list->CreateDragImage();
        EXPECT_EQ(image.getWidth(), c.mImageWidth) << c.mName;
        EXPECT_EQ(image.getHeight(), c.mImageHeight) << c.mName;
        if (image.getHeight() != 100)
            continue;
        // The name column of the fifth line: the fifth row's name, as short
        // as the fourth's, or "and N more".
        const int fourth = InkPixels(image, {30, 60, 150, 20}, {kSelectionFill});
        const int fifth = InkPixels(image, {30, 80, 150, 20}, {kSelectionFill});
        EXPECT_GT(fourth, 0) << c.mName;
        EXPECT_EQ(fifth > 2 * fourth, c.mCounted) << c.mName;
    }
}

juce::DragAndDropTarget::SourceDetails RowDrag(PresetBrowserResultList& source, int y)
{
    return {juce::String(kResultRowsDragDescription), &source, juce::Point<int>(50, y)};
}

struct ReorderCase
{
    const char* mName;
    bool mPlaylist;
    bool mReadOnly;
    int mDropY;
    std::vector<std::string> mCalls;
    std::vector<std::string> mNames;
};

TEST_F(ResultListTest, AnEditablePlaylistTakesItsOwnRowOnAnotherPlace)
{
    const std::vector<ReorderCase> cases = {
        {"onto place 2", true, false, 45, {"entry 2 0", "entry 0 -1"}, {"", "r1", "r0", "r3"}},
        {"onto itself", true, false, 5, {}, {"r0", "r1", "r2", "r3"}},
        {"below the places", true, false, 95, {}, {"r0", "r1", "r2", "r3"}},
        {"a factory playlist", true, true, 45, {}, {"r0", "r1", "r2", "r3"}},
        {"search results", false, false, 45, {}, {"r0", "r1", "r2", "r3"}},
    };
    for (const ReorderCase& each : cases)
    {
        DragHost host;
        auto list = MakeLoadedList(4);
        host.addAndMakeVisible(*list);
        list->SetPlaylistMode(each.mPlaylist, each.mReadOnly);
        DragFrom(*list, 5, juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier));
        RecordingResultListener listener;
        list->AddListener(&listener);
        EXPECT_EQ(list->isInterestedInDragSource(RowDrag(*list, each.mDropY)), each.mPlaylist && !each.mReadOnly)
            << each.mName;
        list->itemDragMove(RowDrag(*list, each.mDropY));
        list->itemDropped(RowDrag(*list, each.mDropY));
        EXPECT_EQ(listener.mCalls, each.mCalls) << each.mName;
        std::vector<std::string> names;
        for (const Row& row : list->GetRows())
            names.push_back(row.mName);
        EXPECT_EQ(names, each.mNames) << each.mName;
        EXPECT_EQ(list->GetDropTargetRow(), -1) << each.mName;
    }
}

TEST_F(ResultListTest, LeavingTheListPutsTheDraggedPlaceBack)
{
    DragHost host;
    auto list = MakeLoadedList(3);
    host.addAndMakeVisible(*list);
    list->SetPlaylistMode(true, false);
    DragFrom(*list, 25, juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier));
    list->itemDragMove(RowDrag(*list, 45));
    EXPECT_EQ(list->GetRows()[1].mName, "");
    EXPECT_EQ(list->GetDropTargetRow(), 2);
    list->itemDragExit(RowDrag(*list, 45));
    EXPECT_EQ(list->GetRows()[1].mName, "r1");
    EXPECT_EQ(list->GetDropTargetRow(), -1);
}

constexpr juce::uint32 kBackground = 0xFF303030u;
constexpr juce::uint32 kHoverFill = 0xFFC00000u;

TEST_F(ResultListTest, OnlyAnEditablePlaylistShowsTheRemovalMarkOnTheHoveredRow)
{
    for (const bool readOnly : {false, true})
    {
        auto list = MakeLoadedList(3);
        list->SetPlaylistMode(true, readOnly);
        list->mouseMove(MouseAt(*list, 50, 25));
        ASSERT_EQ(list->GetHoveredRow(), 1);
        const juce::Image image = PaintContent(*list);
        // The "X" goes in the last row-height square.
        EXPECT_EQ(InkPixels(image, {180, 20, 20, 20}, {kBackground, kHoverFill}) > 0, !readOnly) << readOnly;
        EXPECT_EQ(ArgbAt(image, 95, 22), kHoverFill);
    }
}

struct GlyphCase
{
    const char* mName;
    bool mFavourite;
    // U+E961 for a favourite row, U+E970 on the hovered row of another.
    juce::juce_wchar mGlyph;
    juce::Colour mColour;
};

struct IconGeometry
{
    const char* mName;
    // Of a list 400 wide whose text is 12 pixels high: the icons are 24.
    double mLineHeight;
};

// The glyph's outline as the font holds it, at the font's height, with its
// advance box's left edge at x and its line centred on the row. The
// renderer puts glyph baselines on whole pixels.
juce::Path IconOutline(const juce::Font& font, juce::juce_wchar glyph, float x, float rowTop, float rowHeight)
{
    juce::Typeface& typeface = *font.getTypefacePtr();
    juce::Path outline = GlyphOutline(typeface, glyph);
    const float height = font.getHeight();
    const float baseline = std::round(rowTop + (rowHeight - height) / 2.0f + typeface.getAscent() * height);
    outline.applyTransform(
        juce::AffineTransform::scale(height * font.getHorizontalScale(), height).translated(x, baseline));
    return outline;
}

// The largest difference of a colour channel between the two pixels.
int ChannelDistance(juce::Colour a, juce::Colour b)
{
    return std::max({std::abs(a.getRed() - b.getRed()), std::abs(a.getGreen() - b.getGreen()),
                     std::abs(a.getBlue() - b.getBlue())});
}

// A glyph and its outline path are anti-aliased a few levels apart on thin
// strokes; a glyph half a pixel off its place differs by far more.
constexpr int kOutlineTolerance = 10;

// The favourite marks are the glyphs of the system's icon font at twice the
// text size, in a box one row high 2.5 rows from the right end: the row
// painted with its mark equals the row painted without it (a drop target has
// the hovered row's look) with the glyph's outline filled there, also when
// the glyph is taller, and so wider, than its box.
TEST_F(ResultListTest, TheFavouriteMarksAreTheIconFontsGlyphsWhateverTheRowHeight)
{
    const juce::Font icons = CSingleton<AFont>::GetInstance()->GetFont("Quindel.ttf").withHeight(24.0f);
    const GlyphCase cases[] = {{"favourite", true, 0xE961, juce::Colour(0xFF101010u)},
                               {"hovered", false, 0xE970, juce::Colour(0xFF00C000u).withAlpha(0.2f)}};
    const IconGeometry geometries[] = {{"rows of 40: the icon fits", 40.0}, {"rows of 20: the icon is taller", 20.0}};
    for (const IconGeometry& geometry : geometries)
        for (const GlyphCase& c : cases)
        {
            const std::string name = std::string(geometry.mName) + ", " + c.mName;
            const int row = c.mFavourite ? 0 : 1;
            const int rowHeight = static_cast<int>(geometry.mLineHeight);
            auto marked = MakeLoadedList(3, 400, geometry.mLineHeight);
            auto plain = MakeLoadedList(3, 400, geometry.mLineHeight);
            if (c.mFavourite)
            {
                std::vector<Row> rows = NamedRows(3);
                rows[0].mFavourite = true;
                marked->SetRows(rows);
            }
            else
            {
                marked->mouseMove(MouseAt(*marked, 50, static_cast<float>(row * rowHeight + rowHeight / 2)));
                plain->SetDropTargetRow(1);
            }
            const juce::Path outline = IconOutline(icons, c.mGlyph, 400.0f - 2.5f * static_cast<float>(rowHeight),
                                                   static_cast<float>(row * rowHeight), static_cast<float>(rowHeight));
            ASSERT_FALSE(outline.isEmpty()) << name;
            const juce::Image bare = PaintContent(*plain);
            juce::Image expected = bare.createCopy();
            {
                juce::Graphics g(expected);
                g.setColour(c.mColour);
                g.fillPath(outline);
            }
            const juce::Image painted = PaintContent(*marked);
            const juce::Rectangle<int> glyphBox = outline.getBounds().getSmallestIntegerContainer().expanded(1);
            int inked = 0;
            int inkOutside = 0;
            int misplaced = 0;
            for (int y = 0; y < painted.getHeight(); ++y)
                for (int x = 0; x < painted.getWidth(); ++x)
                {
                    const juce::Colour before = bare.getPixelAt(x, y);
                    const juce::Colour drawn = painted.getPixelAt(x, y);
                    inked += ChannelDistance(expected.getPixelAt(x, y), before) > kOutlineTolerance ? 1 : 0;
                    inkOutside += drawn != before && !glyphBox.contains(x, y) ? 1 : 0;
                    misplaced += ChannelDistance(expected.getPixelAt(x, y), drawn) > kOutlineTolerance ? 1 : 0;
                }
            EXPECT_GT(inked, 20) << name;
            EXPECT_EQ(inkOutside, 0) << name;
            EXPECT_EQ(misplaced, 0) << name;
        }
}

TEST_F(ResultListTest, WithoutRowsOnlyTheBackgroundAndTheSeparatorShow)
{
    auto list = MakeLoadedList(0);
    EXPECT_EQ(list->getHeight(), 0);
    const juce::Image image = PaintInto(200, 40, [&list](juce::Graphics& g) { list->PaintContent(g); });
    EXPECT_EQ(InkPixels(image, {0, 0, 200, 40}, {kBackground}), 0);
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
