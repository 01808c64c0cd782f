// The result list's header and footer, and the list inside its zoomable
// viewport, built from descriptions by the real builder.
#include "ModalAnswers.h"
#include "MouseEvents.h"
#include "ResultListSupport.h"
#include "WidgetBuild.h"

#include "PresetBrowser/Components/PresetBrowserResultListFooter.h"
#include "PresetBrowser/Components/PresetBrowserResultListHeader.h"
#include "widgets/buttons/Button.h"
#include "widgets/windows/ZoomableComponent.h"

#include <gtest/gtest.h>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using Header = PresetBrowserResultListHeader;

// The index into this table is also the test parameter and the index HeaderDescription leaves out,
// so the name in the expected error is that of the button really omitted.
const char* const kButtonNames[] = {Header::kNameSortButton, Header::kSecondSortButton, Header::kSelectButton};

// Describes a header with its three buttons, leaving out the one at index missingButton. The
// default of -1 matches no index, so all three are written, at x 100, 130 and 160; each is 20
// wide, so they don't overlap and stay within the header's width of 200.
std::string HeaderDescription(int missingButton = -1)
{
    std::string buttons;
    for (int i = 0; i < 3; ++i)
        if (i != missingButton)
            buttons += std::string("<button title=\"") + kButtonNames[i] + "\" x=\"" + std::to_string(100 + 30 * i) +
                       "\" y=\"0\" w=\"20\" h=\"20\"/>";
    return "<presetbrowserresultlistheader title=\"PRL Header\" x=\"0\" y=\"0\" w=\"200\" h=\"40\">" + buttons +
           "</presetbrowserresultlistheader>";
}

// Both callbacks write into one list of strings, so a single comparison checks the arguments, the
// number of calls and their order across the two kinds.
class RecordingHeaderListener : public Header::IListener
{
public:
    void OnColumnTypeChosen(int type) override { mCalls.push_back("type " + std::to_string(type)); }
    void OnSortClicked(int column, bool ascending) override
    {
        mCalls.push_back("sort " + std::to_string(column) + (ascending ? " up" : " down"));
    }
    std::vector<std::string> mCalls;
};

class ResultHeaderTest : public WidgetBuildTest
{
protected:
    Header& BuildHeader()
    {
        // EXPECT rather than ASSERT, because a fatal gtest assertion can only be used in a
        // function returning void.
        EXPECT_TRUE(Build(HeaderDescription(), "", BrowserLookSection())) << ErrorMessage();
        Header& header = Get<Header>("PRL Header");
        // The listener joins after the build, so mCalls holds only what the test itself sets off.
        header.AddListener(&mListener);
        return header;
    }
    void Click(const char* buttonName) { ClickAt(Get<Button>(buttonName), 5, 5); }

    RecordingHeaderListener mListener;
};

class MissingHeaderButtonTest : public ResultHeaderTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(MissingHeaderButtonTest, NamesTheMissingButton)
{
    EXPECT_FALSE(Build(HeaderDescription(GetParam()), "", BrowserLookSection()));
    EXPECT_EQ(ErrorMessage(), std::string("PRL component is missing : ") + kButtonNames[GetParam()]);
}

INSTANTIATE_TEST_SUITE_P(EachButton, MissingHeaderButtonTest, ::testing::Values(0, 1, 2));

// The name column starts ascending, so its first click reports "down" and its second "up" again.
// The second column is clicked once and stays descending.
TEST_F(ResultHeaderTest, SortButtonsFlipTheirOrderAndGlyph)
{
    Header& header = BuildHeader();
    // The second button reports the type its column currently shows, hence "sort 3". Setting the
    // type from code leaves no "type" entry in mCalls, unlike a choice from the menu.
    header.SetSecondColumnType(Header::kSoundDesignerColumn);
    Click(Header::kNameSortButton);
    EXPECT_EQ(Get<Button>(Header::kNameSortButton).GetIcon().mIconText, Header::kDescendingGlyph);
    Click(Header::kNameSortButton);
    EXPECT_EQ(Get<Button>(Header::kNameSortButton).GetIcon().mIconText, Header::kAscendingGlyph);
    Click(Header::kSecondSortButton);
    EXPECT_EQ(mListener.mCalls, (std::vector<std::string>{"sort 1 down", "sort 1 up", "sort 3 down"}));
    EXPECT_TRUE(header.IsNameAscending());
    EXPECT_FALSE(header.IsSecondAscending());
}

TEST_F(ResultHeaderTest, TheSecondColumnMenuOffersInstrumentOnlyToInstrumentOne)
{
    Header& header = BuildHeader();
    {
        // The answer has to exist before the click that opens the menu, and the block ends its
        // life before the next one is made.
        ScopedMenuAnswer answer(4);
        Click(Header::kSelectButton);
        // Fatal, since the lines below index mShown[0].
        ASSERT_EQ(answer.mShown.size(), 1u);
        EXPECT_EQ(DescribeMenu(answer.mShown[0].mEntries), "1:Type*, 2:Sound Designer, 3:Favorite, 4:Bank");
        EXPECT_EQ(answer.mShown[0].mTarget, &Get<Button>(Header::kSelectButton));
        // The cast drops the fraction: a font height of 15 would give 22.5 and so 22.
        EXPECT_EQ(answer.mShown[0].mStandardItemHeight,
                  static_cast<int>(1.5f * Get<Button>(Header::kSelectButton).GetFont().getHeight()));
    }
    EXPECT_EQ(header.GetSecondColumnType(), Header::kBankColumn);
    EXPECT_EQ(header.GetSecondColumnCaption(), "BANK");
    // Instrument id 1 adds the fifth entry; the column chosen before stays Bank, as the star in
    // the next menu shows.
    header.SetRunningInstrumentId(1);
    {
        ScopedMenuAnswer answer(5);
        Click(Header::kSelectButton);
        EXPECT_EQ(DescribeMenu(answer.mShown[0].mEntries),
                  "1:Type, 2:Sound Designer, 3:Favorite, 4:Bank*, 5:Instrument");
    }
    EXPECT_EQ(header.GetSecondColumnCaption(), "INSTRUMENT");
    {
        // Zero stands for a menu closed without a choice: the type stays Instrument and the
        // listener hears nothing.
        ScopedMenuAnswer dismissed(0);
        Click(Header::kSelectButton);
    }
    EXPECT_EQ(header.GetSecondColumnType(), Header::kInstrumentColumn);
    // Menu ids and column types are different numbers: item 4 reports type 6, while item 5 happens
    // to report type 5.
    EXPECT_EQ(mListener.mCalls, (std::vector<std::string>{"type 6", "type 5"}));
}

TEST_F(ResultHeaderTest, PlaylistModeNamesThePlaylistAndHidesTheSortButtons)
{
    Header& header = BuildHeader();
    EXPECT_EQ(header.GetTitle(), "Results");
    header.SetPlaylistMode(true, "Live Set");
    EXPECT_EQ(header.GetTitle(), "Playlist : Live Set");
    EXPECT_FALSE(Get<Button>(Header::kNameSortButton).isVisible());
    EXPECT_FALSE(Get<Button>(Header::kSecondSortButton).isVisible());
    EXPECT_TRUE(Get<Button>(Header::kSelectButton).isVisible());
    // With the mode off, the name passed along has no effect on the title.
    header.SetPlaylistMode(false, "Live Set");
    EXPECT_EQ(header.GetTitle(), "Results");
    EXPECT_TRUE(Get<Button>(Header::kNameSortButton).isVisible());
}

TEST_F(ResultHeaderTest, TheFooterCountsTheSelection)
{
    ASSERT_TRUE(Build("<presetbrowserresultlistfooter title=\"PRL Footer\" x=\"0\" y=\"0\" w=\"200\" h=\"20\"/>", "",
                      BrowserLookSection()))
        << ErrorMessage();
    auto& footer = Get<PresetBrowserResultListFooter>("PRL Footer");
    // Before SetCounts is called, both numbers read as zero.
    EXPECT_EQ(footer.GetText(), "0 of 0 Selected");
    footer.SetCounts(2, 17);
    EXPECT_EQ(footer.GetText(), "2 of 17 Selected");
}

// Only the font is defined here, so the build fails on the first colour the footer lacks.
TEST_F(ResultHeaderTest, FooterAndHeaderNameTheirFirstMissingConstant)
{
    EXPECT_FALSE(Build("<presetbrowserresultlistfooter title=\"PRL Footer\" x=\"0\" y=\"0\" w=\"200\" h=\"20\"/>", "",
                       "<constants><string name=\"BROWSER_FONT\" value=\"DejaVu Sans\"/></constants>"));
    EXPECT_EQ(ErrorMessage(), "Color constant is missing : BROWSER_GLOB_COLOR_2");
}

TEST_F(ResultHeaderTest, TheListScrollsInItsZoomableViewportAndWrapsAtOnce)
{
    // The attached_comp value must equal the title of the nested list, which is how the viewport
    // finds it.
    ASSERT_TRUE(Build("<zoomablecomponent title=\"zoom\" attached_comp=\"PRL Body\" x=\"0\" y=\"0\" w=\"200\" "
                      "h=\"100\"><presetbrowserresultlist title=\"PRL Body\" x=\"0\" y=\"0\" w=\"200\" h=\"100\"/>"
                      "</zoomablecomponent>",
                      "", BrowserLookSection()))
        << ErrorMessage();
    auto& list = Get<PresetBrowserResultList>("PRL Body");
    auto& zoom = Get<ZoomableComponent>("zoom");
    ASSERT_EQ(list.GetViewport(), &zoom);
    list.SetRows(NamedRows(50));
    // 50 rows of 20 pixels each.
    ASSERT_EQ(list.getHeight(), 1000);
    list.SetSelection({49}, true);
    // The lowest scroll position, taken from the real view height rather than an assumed 100. For
    // a view 100 high it is 900.
    const int bottomTop = 1000 - zoom.GetViewArea().getHeight();
    EXPECT_EQ(zoom.GetViewArea().getY(), bottomTop);
    // The visible range takes in one extra row above the view: with a top of 900, row 45 is the
    // first in sight and 44 is reported.
    EXPECT_EQ(list.FirstVisibleRow(), bottomTop / 20 - 1);
    // One past the last index, 49: the extra row below is not cut off at the end of the list.
    EXPECT_EQ(list.LastVisibleRow(), 50);
    // Down on the last row selects the first and scrolls there in one step.
    list.keyPressed(juce::KeyPress(juce::KeyPress::downKey));
    EXPECT_EQ(list.GetSelection(), std::vector<std::int32_t>{0});
    EXPECT_EQ(zoom.GetViewArea().getY(), 0);
    // The extra row above is cut off at 0 here, so the result is not -1.
    EXPECT_EQ(list.FirstVisibleRow(), 0);
    // With a view 100 high this is 80 / 20 + 1 = 5: rows 0 to 4 fill the view and 5 is the extra
    // one.
    EXPECT_EQ(list.LastVisibleRow(), (zoom.GetViewArea().getHeight() - 20) / 20 + 1);
    // The wrap works the other way too, from the first row back to the last, with the view
    // returning to the bottom.
    list.keyPressed(juce::KeyPress(juce::KeyPress::upKey));
    EXPECT_EQ(list.GetSelection(), std::vector<std::int32_t>{49});
    EXPECT_EQ(zoom.GetViewArea().getY(), bottomTop);
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
