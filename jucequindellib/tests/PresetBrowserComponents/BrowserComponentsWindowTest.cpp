// The browser's small components and the whole panel on the display: real
// keys into the search field and real drags, through the window's peer as the
// windowing system sends them.
#include "BrowserComponentTest.h"
#include "BrowserPanelDescription.h"
#include "KitFontsFirst.h"
#include "ManualClock.h"
#include "ResultListSupport.h"
#include "TextEntryHarness.h"
#include "Timers.h"

#include "PresetBrowser/Components/DropPresetComponent.h"
#include "PresetBrowser/Components/EditableButton.h"
#include "PresetBrowser/Components/IResultRowsDragSource.h"
#include "PresetBrowser/Components/PresetBrowserResultList.h"
#include "PresetBrowser/Components/PresetDataIdComponent.h"
#include "PresetBrowser/Components/SmartSearchBar.h"
#include "PresetBrowser/PlaylistComponent.h"
#include "dialogs/OkCancelDialog.h"

#include <filesystem>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
// Press at from, moves through the points with the button held, release at
// the last one, all through the peer.
void DragThroughPeer(juce::Component& host, juce::Point<int> from, const std::vector<juce::Point<int>>& points)
{
    // A component has a peer only while it is in a window on the desktop, so the caller creates
    // its TestWindow first. The list of points must not be empty, because its last one is also the
    // place of the release.
    juce::ComponentPeer* peer = host.getPeer();
    ASSERT_NE(peer, nullptr);
    const auto mouse = juce::MouseInputSource::InputSourceType::mouse;
    // The lambda moves this time on by 20 ms per event, so the events carry increasing times
    // however fast they are sent.
    auto time = juce::Time::currentTimeMillis();
    const auto send = [&](juce::Point<int> local, juce::ModifierKeys::Flags buttons)
    {
        // Callers give points in the host's coordinates, while the peer expects its own; the way
        // between them leads through the screen.
        const auto onPeer = peer->globalToLocal(host.localPointToGlobal(local.toFloat()));
        peer->handleMouseEvent(mouse, onPeer, buttons, juce::MouseInputSource::defaultPressure,
                               juce::MouseInputSource::defaultOrientation, time += 20);
        // Lets the message loop handle this event before the next one is sent, as a drag is
        // started and followed by messages.
        Pump(20);
    };
    send(from, juce::ModifierKeys::leftButtonModifier);
    for (const juce::Point<int> point : points)
        send(point, juce::ModifierKeys::leftButtonModifier);
    // The release is an event at the last position with no button held.
    send(points.back(), juce::ModifierKeys::noModifiers);
    // A longer wait, so that the drop and whatever it triggers are done when the function returns.
    Pump(100);
}

// A drop target that records what is dropped on it.
class RecordingTarget : public juce::Component, public juce::DragAndDropTarget
{
public:
    // Accepts any source, so a missing drop in a test is due to the source and not to a refusal
    // here.
    bool isInterestedInDragSource(const SourceDetails&) override { return true; }
    void itemDropped(const SourceDetails& details) override
    {
        mDropped.push_back(details.description.toString().toStdString());
        // A plain pointer for comparing with the expected source; it doesn't keep that component
        // alive.
        mSource = details.sourceComponent.get();
    }
    std::vector<std::string> mDropped;
    juce::Component* mSource = nullptr;
};

// The result list as the source of a real drag of its rows.
class DraggingResultList : public DeclarativeUI::SmartComponent, public IResultRowsDragSource
{
public:
    // The name is the one the panel's real result list has.
    DraggingResultList() : SmartComponent("PRL Body") {}
    const std::vector<std::int32_t>& GetDraggedRows() const override { return mRows; }
    void mouseDrag(const juce::MouseEvent&) override
    {
        // JUCE looks for the container among the parents, so the list has to sit inside a
        // DragHost; otherwise no drag starts.
        juce::DragAndDropContainer* container = juce::DragAndDropContainer::findParentDragContainerFor(this);
        // This runs for each move with the button held, so a drag already under way must not be
        // started again.
        if (container != nullptr && !container->isDragAndDropActive())
            container->startDragging(kResultRowsDragDescription, this);
    }
    // Row 0 by default, the first result.
    std::vector<std::int32_t> mRows{0};
};

// The parent that JUCE needs for drag and drop: it carries the drag picture and finds the target
// below the mouse.
class DragHost : public juce::Component, public juce::DragAndDropContainer
{
};

using BrowserWindowTest = BrowserComponentTest;

TEST_F(BrowserWindowTest, RealKeysRestartTheDelayAndTheFieldRefusesForeignCharacters)
{
    // Declared before the search bar, so it outlives the bar whose delay it controls.
    ManualClock clock;
    TextBoxAttribute attribute;
    attribute.mEditable = true;
    attribute.mImmediateTextUpdate = false;
    SmartSearchBar bar("searchbar", attribute, SmartSearchBar::kDefaultRefreshDelayMs);
    int searches = 0;
    // The connection is scoped and declared after the counter and the bar, so it ends before
    // either of them is destroyed.
    const auto connection = ConnectSignal<void()>(bar, "SearchChanged", [&searches] { ++searches; });
    juce::Component content;
    content.setSize(300, 100);
    content.addAndMakeVisible(bar);
    bar.setBounds(10, 10, 200, 30);
    bar.UpdateAfterChildrenLoading();
    TestWindow window(content);
    // A component can't take the keyboard focus before it is showing, so the order is: showing,
    // window focus, then the click into the field.
    ASSERT_TRUE(PumpUntil([&bar] { return bar.isShowing(); }));
    ASSERT_TRUE(window.WaitForFocus());
    ASSERT_TRUE(ClickUntilFocused(bar, bar.GetEditor()));
    // Six keys, of which the semicolon and the equals sign are refused: "pad;=1" leaves "pad1".
    ASSERT_TRUE(TypeTextIn(bar.GetEditor(), "pad;=1"));
    Pump(100);
    EXPECT_EQ(bar.GetText(), "pad1");
    // Typing has started the delay, and it is still pending.
    EXPECT_TRUE(bar.isTimerRunning());
    // The real timer's ticks wait for the clock. A late focus event of the
    // display may enter the text meanwhile, which searches at once.
    const int beforeTheDelay = searches;
    EXPECT_LE(beforeTheDelay, 1);
    // The clock is moved by hand and the tick fired directly, so the result doesn't depend on how
    // fast the test runs.
    clock.Advance(250);
    FireTimer(bar);
    // Counted from the value taken before, so an early search by a focus event does no harm. The
    // four accepted characters lead to one delayed search, and the timer then stops.
    EXPECT_EQ(searches, beforeTheDelay + 1);
    EXPECT_FALSE(bar.isTimerRunning());
}

// However large the button, its drag picture stays a bounded image: JUCE's
// own would be a snapshot of twice its size, 16 TiB for the larger one.
TEST_F(BrowserWindowTest, APresetButtonDragsItsPresetAndItsReleaseIsNoClick)
{
    // The larger size is 1048576 pixels a side. Doubled, that is 2^21 by 2^21 pixels, and at 4
    // bytes a pixel 2^44 bytes.
    for (const juce::Point<int> size : {juce::Point<int>(60, 20), juce::Point<int>(1 << 20, 1 << 20)})
    {
        SCOPED_TRACE(std::to_string(size.x) + " x " + std::to_string(size.y));
        DragHost host;
        host.setSize(300, 100);
        PresetDataIdComponent button("preset button");
        PresetDataId id = Controller().GetPresetById(1);
        button.SetPresetDataId(id);
        button.setBounds(10, 10, size.x, size.y);
        // A button without images takes the mouse where it has a colour.
        button.SetBackgroundColour(juce::Colours::grey);
        RecordingTarget target;
        // Covers x from 150 to 250 and y from 10 to 70, so the release at (190, 40) falls inside
        // it.
        target.setBounds(150, 10, 100, 60);
        // The order matters for the large button, which covers the whole host: the target is added
        // after it and therefore lies on top, where the drop can reach it.
        host.addAndMakeVisible(button);
        host.addAndMakeVisible(target);
        int clicks = 0;
        const auto connection = ConnectSignal<void()>(button, "MouseUpVoid", [&clicks] { ++clicks; });
        TestWindow window(host);
        Pump(100);
        // The press at (20, 20) is inside the button at both sizes, and the first move of 20
        // pixels is far enough to count as a drag.
        DragThroughPeer(host, {20, 20}, {{40, 22}, {120, 30}, {190, 40}});
        EXPECT_EQ(target.mDropped, std::vector<std::string>{kPresetIdDragDescription});
        EXPECT_EQ(target.mSource, &button);
        // The button gets the mouse release at the end of the drag too, but must not report it as
        // a click.
        EXPECT_EQ(clicks, 0);
        // The notices are searched for the two lines, not compared as a whole, as others may stand
        // between them.
        const std::vector<std::string> notices = Messages("gui", "notice");
        for (const std::string& expected :
             {"start dragging preset " + id.ToString(), "ignore mouse up " + id.ToString()})
            EXPECT_NE(std::find(notices.begin(), notices.end(), expected), notices.end()) << expected;
    }
}

TEST_F(BrowserWindowTest, AResultRowDraggedOntoTheZoneLoadsIntoItsSlot)
{
    // The drop is resolved through the controller's results, so row 0 has to be there before the
    // drag.
    FillResults({"Deep Bass"});
    DragHost host;
    host.setSize(300, 100);
    DraggingResultList list;
    list.setBounds(10, 10, 100, 60);
    DropPresetComponent zone("drop", 0, mPresetManager);
    zone.setBounds(150, 10, 100, 60);
    host.addAndMakeVisible(list);
    host.addAndMakeVisible(zone);
    std::vector<std::string> loads;
    const auto connection = ConnectSignal<void(const std::string&, int)>(
        zone, "SlotToLoad",
        [&loads](const std::string& path, int slot) { loads.push_back(path + " @" + std::to_string(slot)); });
    // Created after the children are in place and before the drag, which needs the host's peer.
    TestWindow window(host);
    Pump(100);
    DragThroughPeer(host, {20, 20}, {{40, 22}, {120, 30}, {190, 40}});
    // Dragged row 0 has become the path of the first result, and the signal came exactly once.
    EXPECT_EQ(loads, std::vector<std::string>{StoredPath("Deep Bass") + " @0"});
}

TEST_F(BrowserWindowTest, AMultiDraggedOutOfTheResultListLoadsOnlyIntoSlotZero)
{
    // "Duo" is put second on purpose: a drop that ignored the dragged row and took the first
    // result would load "Deep Bass".
    FillResults({"Deep Bass", "Duo"});
    DragHost host;
    host.setSize(400, 100);
    auto list = MakeLoadedList(0, 100);
    std::vector<PresetBrowserResultList::Row> rows;
    // The rows are made in the order of the results, because a dragged row number is used as an
    // index into them. The third field marks multis, here the presets of instrument 1.
    for (const PresetResult& result : Controller().GetResults())
        rows.push_back({result.GetPresetDataId().mName, "", result.GetPresetDataId().mInstrumentId == 1, false});
    list->SetRows(rows);
    list->setTopLeftPosition(10, 10);
    DropPresetComponent firstSlot("drop 0", 0, mPresetManager);
    firstSlot.setBounds(150, 10, 100, 60);
    DropPresetComponent secondSlot("drop 1", 1, mPresetManager);
    secondSlot.setBounds(270, 10, 100, 60);
    host.addAndMakeVisible(*list);
    host.addAndMakeVisible(firstSlot);
    host.addAndMakeVisible(secondSlot);
    std::vector<std::string> loads;
    // One recorder for both zones; the slot in the text tells which of them asked for the load.
    const auto record = [&loads](const std::string& path, int slot)
    { loads.push_back(path + " @" + std::to_string(slot)); };
    const auto first = ConnectSignal<void(const std::string&, int)>(firstSlot, "SlotToLoad", record);
    const auto second = ConnectSignal<void(const std::string&, int)>(secondSlot, "SlotToLoad", record);
    int drags = 0;
    // Counts the started drags, so the missing load after the second one can't be mistaken for a
    // drag that didn't begin.
    const auto dragging = ConnectSignal<void(int)>(*list, "StartDraggingPresetList", [&drags](int) { ++drags; });
    TestWindow window(host);
    Pump(100);
    // The second row, "Duo", a multi of instrument 1.
    DragThroughPeer(host, {40, 40}, {{50, 42}, {120, 40}, {200, 40}});
    // The press at y 40 is y 30 within the list, which lies at y 10, and that is the second row.
    EXPECT_EQ(list->GetDraggedRows(), std::vector<std::int32_t>{1});
    EXPECT_EQ(loads, std::vector<std::string>{StoredPath("Duo") + " @0"});
    // The second drag really runs, and slot 1 refuses the multi.
    DragThroughPeer(host, {40, 40}, {{50, 42}, {200, 40}, {320, 40}});
    // The second path crosses the first zone at (200, 40) but is released at (320, 40) in the
    // second, so merely passing over a zone must not load either.
    EXPECT_EQ(drags, 2);
    EXPECT_EQ(loads, std::vector<std::string>{StoredPath("Duo") + " @0"});
}

// The whole panel, built from its description, in a window.
class BrowserPanelWindowTest : public KitFontsFirst, public BrowserComponentTest
{
protected:
    // The first row with that name, or -1, which callers rule out before they use it as an index.
    std::int32_t RowOf(const PresetBrowserResultList& list, const std::string& name) const
    {
        const std::vector<PresetBrowserResultList::Row>& rows = list.GetRows();
        for (std::size_t row = 0; row < rows.size(); ++row)
            if (rows[row].mName == name)
                return static_cast<std::int32_t>(row);
        return -1;
    }

    std::string RelativePath(const std::string& name) const
    {
        // The database holds full paths and the playlists file is expected to hold them relative
        // to the presets root, so the stored path is converted for that comparison.
        return std::filesystem::path(StoredPath(name)).lexically_relative(mTree.PresetsRoot()).string();
    }
};

// Two selected rows dragged by the mouse from the result list onto a playlist
// item go after the playlist's last filled place, in the database and in the
// playlists file; the other playlist takes nothing.
TEST_F(BrowserPanelWindowTest, RowsDraggedFromTheResultListOntoAPlaylistItemAreAppendedToIt)
{
    // The playlists get the indices 0 and 2 with a gap between them, so an item's position in the
    // list differs from its playlist's index.
    Controller().AddOrRenamePlaylist("Live", 0, false);
    Controller().AddOrRenamePlaylist("Studio", 2, false);
    // Fills the first place of "Studio", so the dropped rows have to start at place 1.
    Controller().SetPlaylistEntry(StoredPath("Joe's Pad"), 2, 0);
    ASSERT_TRUE(Build(DeclarativeUI::Testing::Description(BrowserPanelBody(), BrowserLookConstants())))
        << ErrorMessage();
    auto& list = *Built<PresetBrowserResultList>("PRL Body");
    auto& playlists = *Built<PlaylistComponent>("Playlists Filter");
    const std::int32_t bass = RowOf(list, "Deep Bass");
    const std::int32_t lead = RowOf(list, "Warm Lead");
    ASSERT_GE(bass, 0);
    ASSERT_GE(lead, 0);
    // Selected in the opposite order to the one expected later, so the result shows that the row
    // order decides.
    list.SetSelection({lead, bass}, false);

    DragHost host;
    host.setSize(mRoot.getWidth(), mRoot.getHeight());
    // The host shows the fixture's root but doesn't own it, and it is destroyed first.
    host.addAndMakeVisible(mRoot);
    TestWindow window(host);
    ASSERT_TRUE(PumpUntil([&list] { return list.isShowing(); }));
    const int rowHeight = list.GetRowHeight();
    // The vertical middle of the row: with a row height of 20, row 1 would give y 30. The press
    // lands on a row that is already selected, and both rows must stay selected for the drag.
    const juce::Point<int> from = host.getLocalPoint(&list, juce::Point<int>(10, bass * rowHeight + rowHeight / 2));
    // Item 1 is the second playlist shown, whose index is 2; its label counts from one and so
    // reads "3 - Studio".
    EditableButton& studio = *playlists.GetItem(1);
    ASSERT_EQ(studio.GetText(), "3 - Studio");
    const juce::Point<int> onto = host.getLocalPoint(&studio, juce::Point<int>(4, studio.getHeight() / 2));
    // The delete dialog waits hidden for its modal window.
    ASSERT_FALSE(playlists.GetDeleteDialog()->isVisible());
    // Makes sure that nothing lies over the row, or the press would go to another component and
    // the drag would fail without a clear reason.
    ASSERT_EQ(host.getComponentAt(from), &list);
    // The list takes the drop whether the item or the list itself is hit.
    juce::Component* const hit = host.getComponentAt(onto);
    ASSERT_TRUE(hit == &playlists || playlists.isParentOf(hit)) << onto.toString();

    // A small first step within the list, then the halfway point, then the item, so that the drag
    // is seen to begin on the rows and to arrive at its target.
    DragThroughPeer(host, from, {from + juce::Point<int>(0, 4), (from + onto) / 2, onto});

    // Ascending, whatever order the rows were selected in.
    EXPECT_EQ(list.GetDraggedRows(), (std::vector<std::int32_t>{std::min(bass, lead), std::max(bass, lead)}));
    // Written as playlist index, place and path. Empty places are skipped, so "Live" would show up
    // here only if something had been put into it.
    std::vector<std::string> entries;
    for (const PlaylistInfo& info : Controller().GetPlaylists())
        for (const NumberedText& entry : Controller().GetPlaylistPresets(info.mIdx))
            if (!entry.mText.empty())
                entries.push_back(std::to_string(info.mIdx) + ":" + std::to_string(entry.mIdx) + "=" + entry.mText);
    EXPECT_EQ(entries, (std::vector<std::string>{"2:0=" + StoredPath("Joe's Pad"), "2:1=" + StoredPath("Deep Bass"),
                                                 "2:2=" + StoredPath("Warm Lead")}));
    // The same content read by another process, which sees it once it is committed. The joins turn
    // the keys into names, so a link to the wrong preset would show.
    EXPECT_EQ(CliLines("SELECT p.idx || ':' || pp.idx || '=' || pi.name FROM Playlists p JOIN Preset_Playlists pp ON "
                       "pp.playlist_key = p.key_id JOIN Preset_Id pi ON pi.key_id = pp.preset_key ORDER BY p.idx, "
                       "pp.idx"),
              (std::vector<std::string>{"2:0=Joe's Pad", "2:1=Deep Bass", "2:2=Warm Lead"}));

    std::vector<Playlist> onFile;
    // Reads the playlists file back, as the third place that has to agree with the controller and
    // the database.
    ASSERT_TRUE(PlaylistComponent::ParseFromFile(onFile, false));
    std::vector<std::string> items;
    for (const Playlist& playlist : onFile)
        for (const PlaylistItem& item : playlist.mItems)
            items.push_back(playlist.mName + ":" + std::to_string(item.mIdx) + "=" + item.mPath);
    // "Live" gives no line here either, and the places match those in the database.
    EXPECT_EQ(items, (std::vector<std::string>{"Studio:0=" + RelativePath("Joe's Pad"),
                                               "Studio:1=" + RelativePath("Deep Bass"),
                                               "Studio:2=" + RelativePath("Warm Lead")}));
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
