// The playlists list over a real controller: its items and labels, the
// limits of 128 playlists and places, drops of presets and playlists, the
// confirmed deletion on the next tick, renaming and the studio view. After
// each change the playlists file is read back by Python's XML parser.
#include "BrowserComponentTest.h"
#include "FilterListSupport.h"
#include "ModalAnswers.h"
#include "MouseEvents.h"
#include "SqliteCli.h"
#include "ThreadLogCapture.h"
#include "Timers.h"
#include "WidgetEnvironment.h"

#include "PresetBrowser/Components/EditableButton.h"
#include "PresetBrowser/Components/IResultRowsDragSource.h"
#include "PresetBrowser/IResultsPanel.h"
#include "PresetBrowser/PlaylistComponent.h"
#include "dialogs/OkCancelDialog.h"

#include <cstdio>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using DeclarativeUI::Testing::Description;
using SourceDetails = juce::DragAndDropTarget::SourceDetails;

// The title is also the name under which BuildList looks the component up, so the two must stay
// the same.
constexpr const char* kList = R"(<playlistcomponent title="Playlists Filter" x="0" y="0" w="200" h="10" item-h="30")"
                              R"( elem-by-row="1" edit-width="60"/>)";

// The panel as the controller knows it, holding the delete dialog.
class FakeBrowser : public DeclarativeUI::SmartComponent, public IResultsPanel
{
public:
    FakeBrowser() : SmartComponent("PresetBrowser")
    {
        // The plain pointer has to be taken before release() empties the unique_ptr; the tests use
        // it to reach the dialog afterwards.
        auto dialog = std::make_unique<OkCancelDialog>(PlaylistComponent::kDeleteDialogName, "", nullptr, "", "");
        mDialog = dialog.get();
        AddSmartChild(dialog.release());
    }
    void UpdateResults(bool) override {}
    void SelectResult(std::int32_t) override {}
    OkCancelDialog* mDialog = nullptr;
};

// Plays the result list from which presets are dragged. A test sets the rows, and the playlists
// list reads them through the interface when something is dropped.
class FakeResultList : public DeclarativeUI::SmartComponent, public IResultRowsDragSource
{
public:
    FakeResultList() : SmartComponent("PRL Body") {}
    const std::vector<std::int32_t>& GetDraggedRows() const override { return mRows; }
    std::vector<std::int32_t> mRows;
};

// The output of a Python script given the playlists file as its argument.
std::string RunPython(const std::string& script, const std::string& file)
{
    // The shell sees the script in double quotes and the path in single ones. A script must
    // therefore hold no double quote, dollar sign or backquote, and the path no single quote.
    // Python's error messages join the output, so a failed parse shows up in the comparison.
    std::string command = "python3 -c \"" + script + "\" '" + file + "' 2>&1";
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r"))
    {
        char buffer[512];
        // A line longer than the buffer arrives in pieces of at most 511 characters, which the
        // appending puts together again. If the pipe cannot be opened the output is empty.
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
            output += buffer;
        pclose(pipe);
    }
    return output;
}

// Every playlist as "idx name factory: place=path ...", one a line.
constexpr const char* kReadPlaylists = "import sys, xml.etree.ElementTree as E\n"
                                       "r = E.parse(sys.argv[1]).getroot()\n"
                                       "assert r.tag == 'rootnode'\n"
                                       "for p in r:\n"
                                       "    print(p.get('idx'), p.get('name'), p.get('factory') + ':', "
                                       "' '.join(i.get('idx') + '=' + i.get('path') for i in p))";

class PlaylistList : public BrowserComponentTest
{
protected:
    PlaylistList()
    {
        // The browser must be attached before a list is built, because the build fails when the
        // delete dialog cannot be found through it.
        Controller().AttachBrowser(&mBrowser);
        mLog = std::make_unique<Quindel::Testing::ThreadLogCapture>();
    }
    // The browser is a member of this class and is destroyed before the base class, so the
    // controller must let go of it first or it would keep a dangling pointer.
    ~PlaylistList() override { Controller().AttachBrowser(nullptr); }

    // Playlists added before this call appear as items. The returned reference belongs to the
    // built component tree, not to the caller.
    PlaylistComponent& BuildList()
    {
        EXPECT_TRUE(Build(Description(kList))) << ErrorMessage();
        PlaylistComponent* list = Built<PlaylistComponent>("Playlists Filter");
        EXPECT_NE(list, nullptr);
        list->setSize(200, 400);
        list->RebuildItems();
        return *list;
    }

    std::vector<std::string> Labels(const PlaylistComponent& list) const
    {
        std::vector<std::string> labels;
        // Hidden items are skipped, which matters for the add item: it stays in the list when no
        // idx is left and is only made invisible.
        for (std::size_t i = 0; i < list.GetItemCount(); ++i)
            if (list.GetItem(i)->isVisible())
                labels.push_back(list.GetItem(i)->GetText());
        return labels;
    }

    // A point in item index, at the fraction of its height.
    static juce::Point<int> In(const PlaylistComponent& list, std::size_t index, float fraction)
    {
        const EditableButton& item = *list.GetItem(index);
        // For an item at y 40 with a height of 30, the fraction 0.1 gives y 43 and 0.5 gives y 55.
        // Tests use 0.1 for the upper edge, where playlists drop, and 0.5 for the middle, where
        // presets drop.
        return {5, item.getY() + static_cast<int>(static_cast<float>(item.getHeight()) * fraction)};
    }

    SourceDetails PresetDrag(std::vector<std::int32_t> rows, juce::Point<int> at)
    {
        // The rows live in the shared result list and not in the returned details, so a second
        // call changes what an earlier drag would deliver. Use each drag before making the next.
        mResultList.mRows = std::move(rows);
        return SourceDetails(juce::var(PlaylistComponent::kPresetDrag), &mResultList, at);
    }

    std::string FileAsPython() const { return RunPython(kReadPlaylists, mTree.PlaylistFile()); }

    // The companions' icon font.
    WidgetEnvironment mEnvironment;
    FakeBrowser mBrowser;
    FakeResultList mResultList;
    std::unique_ptr<Quindel::Testing::ThreadLogCapture> mLog;
};

TEST_F(PlaylistList, WithoutTheDeleteDialogTheBuildFails)
{
    // Takes away the browser that the fixture attached, and with it the only way to the dialog.
    // The build must fail and log the reason once.
    Controller().AttachBrowser(nullptr);
    EXPECT_FALSE(Build(Description(kList)));
    EXPECT_EQ(mLog->Matching({"| gui ", PlaylistComponent::kMissingDeleteDialog}).size(), 1u);
}

TEST_F(PlaylistList, ItemsAreLabelledByIdxPlusOneAndEndWithTheAddItem)
{
    Controller().AddOrRenamePlaylist("Live", 0, false);
    Controller().AddOrRenamePlaylist("Studio", 4, true);
    PlaylistComponent& list = BuildList();
    EXPECT_EQ(list.GetDeleteDialog(), mBrowser.mDialog);
    // The number shown is the stored idx plus one, not the position in the list: idx 4 is the
    // second item and reads 5.
    EXPECT_EQ(Labels(list), (std::vector<std::string>{"1 - Live", "5 - Studio", " + "}));
    // A user playlist can be dragged and carries its companions; a factory one does not.
    EXPECT_TRUE(list.GetItem(0)->IsDraggable());
    EXPECT_EQ(list.GetItem(0)->GetDragDescription(), PlaylistComponent::kPlaylistDrag);
    EXPECT_NE(list.GetItem(0)->GetDeleteButton(), nullptr);
    EXPECT_FALSE(list.GetItem(1)->IsDraggable());
    EXPECT_EQ(list.GetItem(1)->GetDeleteButton(), nullptr);
    // 7 is neither an item's position nor a playlist's idx here; the answer is a record with idx
    // -1 instead of a failure.
    EXPECT_EQ(list.GetPlaylistInfo(7).mIdx, -1);
}

// The idx values already taken, and the one expected for a new playlist; -1 means that none is
// left.
struct NextIdxCase
{
    std::vector<std::int32_t> mIdx;
    std::int32_t mNext;
};

class NextPlaylistIdx : public PlaylistList, public ::testing::WithParamInterface<NextIdxCase>
{
};

TEST_P(NextPlaylistIdx, FollowsTheLargestAndHidesTheAddItemAtTheEnd)
{
    for (const std::int32_t idx : GetParam().mIdx)
        Controller().AddOrRenamePlaylist("P" + std::to_string(idx), idx, false);
    PlaylistComponent& list = BuildList();
    EXPECT_EQ(list.GetNextPlaylistIdx(), GetParam().mNext);
    // The add item is the last one even when it is hidden, so it can be asked for its visibility
    // in both cases.
    EXPECT_EQ(list.GetItem(list.GetItemCount() - 1)->isVisible(), GetParam().mNext != -1);
}

// Gaps are not reused: 0 and 3 give 4, and with 127 taken the answer is -1 although 2 to 126 are
// free. The case of 126 checks that 127 itself can still be given out.
INSTANTIATE_TEST_SUITE_P(Cases, NextPlaylistIdx,
                         ::testing::Values(NextIdxCase{{}, 0}, NextIdxCase{{0, 3}, 4}, NextIdxCase{{0, 1, 127}, -1},
                                           NextIdxCase{{126}, 127}));

TEST_F(PlaylistList, APlaylistDropsOnlyIntoTheFreeIdxAboveAnItem)
{
    Controller().AddOrRenamePlaylist("A", 2, false);
    Controller().AddOrRenamePlaylist("B", 5, false);
    Controller().AddOrRenamePlaylist("C", 6, false);
    PlaylistComponent& list = BuildList();
    // Above B the answer is A's idx 2 plus 1, which is free. The middle of B gives -1. So does the
    // edge of A, which has no item above it, and the edge of C, because B's 5 plus 1 is C's own 6.
    EXPECT_EQ(list.GetDropIdx(In(list, 1, 0.1f)), 3);
    EXPECT_EQ(list.GetDropIdx(In(list, 1, 0.5f)), -1);
    EXPECT_EQ(list.GetDropIdx(In(list, 0, 0.1f)), -1);
    EXPECT_EQ(list.GetDropIdx(In(list, 2, 0.1f)), -1);
    EXPECT_EQ(list.GetDropIdx(In(list, 3, 0.1f)), -1) << "the add item";
    EXPECT_EQ(list.GetDropIdx({5, 10000}), -1);

    // Dragging C over B shows the line; dropping moves C to 3, still selected.
    list.SelectPlaylist(6);
    const SourceDetails drag(juce::var(PlaylistComponent::kPlaylistDrag), list.GetItem(2), In(list, 1, 0.1f));
    ASSERT_TRUE(list.isInterestedInDragSource(drag));
    list.itemDragMove(drag);
    EXPECT_TRUE(list.GetDropLine().isVisible());
    // The line is 5 high and starts 2 above B, so it lies across B's upper edge.
    EXPECT_EQ(list.GetDropLine().getBounds(), juce::Rectangle<int>(0, list.GetItem(1)->getY() - 2, 200, 5));
    list.itemDropped(drag);
    EXPECT_FALSE(list.GetDropLine().isVisible());
    // Only C gets a new idx, from 6 to 3; A and B keep theirs. The selection holds an idx, not a
    // position, so it has to change from 6 to 3 along with C.
    EXPECT_EQ(Labels(list), (std::vector<std::string>{"3 - A", "4 - C", "6 - B", " + "}));
    EXPECT_EQ(list.GetSelectedPlaylist(), 3);
    EXPECT_EQ(FileAsPython(), "2 A 0: \n3 C 0: \n5 B 0: \n");
}

TEST_F(PlaylistList, PresetsAreAppendedAfterTheLastFilledPlaceUpTo127)
{
    FillResults({"Warm Lead", "Deep Bass", "Joe's Pad"});
    Controller().AddOrRenamePlaylist("Full soon", 0, false);
    Controller().AddOrRenamePlaylist("Empty", 1, false);
    const std::string lead = StoredPath("Warm Lead");
    // Fills the even places from 0 to 126 and leaves the odd ones empty. The next place is then
    // 127, counted from the last filled one, and not the hole at 1.
    for (std::int32_t place = 0; place < 127; place += 2)
        Controller().SetPlaylistEntry(lead, 0, place);
    Controller().SetPlaylistEntry(lead, 0, 126);
    PlaylistComponent& list = BuildList();
    EXPECT_EQ(list.GetNextEntryIndex(0), 127);
    EXPECT_EQ(list.GetNextEntryIndex(1), 0);
    EXPECT_EQ(list.GetNextEntryIndex(9), -1);

    list.StartDraggingPresets(3);
    // Three presets do not fit into the one place left in playlist 0, so only the empty playlist
    // is marked as a target; the add item is none either.
    EXPECT_EQ(list.GetDropTargets(), (std::vector<bool>{false, true, false}));
    // A drop on the unmarked playlist is still carried out as far as it goes: the first preset
    // takes 127, and the other two find no place and are each refused with a log line.
    list.itemDropped(PresetDrag({0, 1, 2}, In(list, 0, 0.5f)));
    EXPECT_EQ(CliLines("SELECT pp.idx FROM Preset_Playlists pp JOIN Playlists p ON p.key_id = pp.playlist_key"
                       " WHERE p.idx = 0 AND pp.preset_key <> -1 AND pp.idx > 125"),
              (std::vector<std::string>{"126", "127"}));
    EXPECT_EQ(list.GetNextEntryIndex(0), -1);
    EXPECT_EQ(mLog->Matching({"| preset ", "Cannot add preset idx -1 on playlist 0"}).size(), 2u);

    // Into the empty one: places 0, 1, 2 in the rows' order, written relative.
    list.itemDropped(PresetDrag({2, 0, 1}, In(list, 1, 0.5f)));
    const std::string file = FileAsPython();
    EXPECT_NE(file.find("1 Empty 0: 0=Corrix V3/User/Joe's Pads/Joe's Pad 1=Corrix V3/Factory/Basics/Warm Lead "
                        "2=Corrix V3/Factory/Basics/Deep Bass\n"),
              std::string::npos)
        << file;
    // Empty places are not written: every second place of playlist 0 is empty.
    EXPECT_NE(file.find("0 Full soon 0: 0=Corrix V3/Factory/Basics/Warm Lead 2="), std::string::npos) << file;
    // The search for place 1 has to stop at the first line, because the second playlist does have
    // a place 1. The leading blank in the pattern keeps it from matching the end of a longer
    // number.
    const std::string first = file.substr(0, file.find('\n'));
    EXPECT_EQ(first.find(" 1="), std::string::npos) << first;
    EXPECT_NE(first.find(" 124=Corrix V3/Factory/Basics/Warm Lead 126=Corrix V3/Factory/Basics/Warm Lead "
                         "127=Corrix V3/Factory/Basics/Warm Lead"),
              std::string::npos)
        << first;
}

TEST_F(PlaylistList, FactoryPlaylistsAndOtherSourcesTakeNothing)
{
    FillResults({"Warm Lead"});
    Controller().AddOrRenamePlaylist("Factory", 0, true);
    Controller().AddOrRenamePlaylist("Mine", 1, false);
    PlaylistComponent& list = BuildList();
    list.itemDropped(PresetDrag({0}, In(list, 0, 0.5f)));
    EXPECT_EQ(mLog->Matching({"| preset ", "Cannot add preset on factory playlist Factory"}).size(), 1u);
    // The description is right but the source is the browser, which does not offer dragged rows,
    // so nothing can be read from it.
    const SourceDetails other(juce::var(PlaylistComponent::kPresetDrag), &mBrowser, In(list, 1, 0.5f));
    list.itemDropped(other);
    // There is a single result, so row 7 names no preset and adds nothing.
    list.itemDropped(PresetDrag({7}, In(list, 1, 0.5f)));
    EXPECT_FALSE(list.isInterestedInDragSource(SourceDetails(juce::var("OTHER"), &mResultList, {0, 0})));
    // One count covers all the refused drops above. Rows with the key -1 are left out, as they
    // hold no preset.
    EXPECT_EQ(CliLines("SELECT COUNT(*) FROM Preset_Playlists WHERE preset_key <> -1"),
              (std::vector<std::string>{"0"}));
}

TEST_F(PlaylistList, TheDropHighlightFadesOverTenTicks)
{
    Controller().AddOrRenamePlaylist("Mine", 0, false);
    PlaylistComponent& list = BuildList();
    list.StartDraggingPresets(1);
    EXPECT_TRUE(list.isTimerRunning());
    EXPECT_EQ(list.getTimerInterval(), 10);
    // The first tick comes after 10 ms, takes the countdown from 10 to 9 and slows the timer to
    // 100 ms. Nine more ticks end the fade, so it lasts about 10 + 9 * 100 = 910 ms.
    FireTimer(list);
    EXPECT_EQ(list.GetFadeCountdown(), 9);
    EXPECT_EQ(list.getTimerInterval(), 100);
    EXPECT_EQ(FireTimerUntilStopped(list), 9);
    EXPECT_EQ(list.GetItem(0)->GetBackgroundColour(), list.GetItem(0)->GetNormalItemColour());
}

TEST_F(PlaylistList, DeletionRunsOnlyOnTheTickAfterTheConfirmation)
{
    Controller().AddOrRenamePlaylist("Keep", 0, false);
    Controller().AddOrRenamePlaylist("Gone", 1, false);
    PlaylistComponent& list = BuildList();
    list.SelectPlaylist(1);
    {
        const ScopedDialogAnswer cancel(OkCancelDialog::kCancelButton);
        Button& remove = *list.GetItem(1)->GetDeleteButton();
        list.onSmartComponentClicked(&remove, MouseAt(remove, 2.0f, 2.0f));
        EXPECT_EQ(cancel.mTitles, (std::vector<std::string>{"Delete Playlist"}));
    }
    // A cancelled dialog leaves no deletion pending, so a later tick has nothing to delete.
    EXPECT_EQ(list.GetPendingDeletion(), -1);

    const ScopedDialogAnswer ok(1);
    list.AskDeletePlaylist(1);
    EXPECT_EQ(mBrowser.mDialog->GetTitle(), "Delete Playlist");
    // The confirmation only notes the idx and starts the timer; the row is still in the database.
    // The tick removes it, logs it, clears the note and rebuilds the items and the file.
    EXPECT_EQ(list.GetPendingDeletion(), 1);
    EXPECT_EQ(CliLines("SELECT name FROM Playlists ORDER BY idx"), (std::vector<std::string>{"Keep", "Gone"}));
    EXPECT_TRUE(list.isTimerRunning());
    EXPECT_EQ(list.getTimerInterval(), 100);
    FireTimer(list);
    EXPECT_EQ(CliLines("SELECT name FROM Playlists ORDER BY idx"), (std::vector<std::string>{"Keep"}));
    EXPECT_EQ(mLog->Matching({"| gui ", "Delete Playlist 1"}).size(), 1u);
    EXPECT_EQ(list.GetPendingDeletion(), -1);
    EXPECT_EQ(Labels(list), (std::vector<std::string>{"1 - Keep", " + "}));
    EXPECT_EQ(FileAsPython(), "0 Keep 0: \n");
}

TEST_F(PlaylistList, RenamingAndAddingGoThroughTheController)
{
    Controller().AddOrRenamePlaylist("Old", 3, false);
    PlaylistComponent& list = BuildList();
    list.GetItem(0)->SetText("New name");
    // Setting the text does not rename anything by itself; the rename runs when the list hears
    // that the edit has finished.
    list.onSmartComponentTextEditFinished(list.GetItem(0));
    EXPECT_EQ(mLog->Matching({"| gui ", "Update Playlist New name in index 3"}).size(), 1u);
    EXPECT_EQ(Labels(list), (std::vector<std::string>{"4 - New name", " + "}));

    // An edit of the name after the label's number renames without the number;
    // the label left as it was renames nothing.
    list.GetItem(0)->SetText("4 - Newer");
    list.onSmartComponentTextEditFinished(list.GetItem(0));
    EXPECT_EQ(Labels(list), (std::vector<std::string>{"4 - Newer", " + "}));
    list.GetItem(0)->SetText("4 - Newer");
    list.onSmartComponentTextEditFinished(list.GetItem(0));
    // Three edits have finished but only two renames are logged, since the last text was equal to
    // the label.
    EXPECT_EQ(mLog->Matching({"| gui ", "Update Playlist "}).size(), 2u);

    // The add item stands after the one playlist. A text typed into it creates a playlist at the
    // next idx, 3 + 1 = 4, labelled 5. The quote and the semicolons must arrive as part of the
    // name, in the table and in the file.
    EditableButton& add = *list.GetItem(1);
    add.SetText("x'); DROP TABLE Playlists; --");
    list.onSmartComponentTextEditFinished(&add);
    EXPECT_EQ(Labels(list), (std::vector<std::string>{"4 - Newer", "5 - x'); DROP TABLE Playlists; --", " + "}));
    EXPECT_EQ(CliLines("SELECT idx || ' ' || name FROM Playlists ORDER BY idx"),
              (std::vector<std::string>{"3 Newer", "4 x'); DROP TABLE Playlists; --"}));
    EXPECT_EQ(FileAsPython(), "3 Newer 0: \n4 x'); DROP TABLE Playlists; -- 0: \n");
}

TEST_F(PlaylistList, TheStudioViewFollowsOneInstrument)
{
    PlaylistComponent& list = BuildList();
    int voids = 0;
    std::vector<int> ids;
    const auto down = ConnectSignal<void()>(list, "MouseDownVoid", [&voids] { ++voids; });
    const auto switched =
        ConnectSignal<void(int)>(list, "StudioViewSwitchInstrument_Id", [&ids](int id) { ids.push_back(id); });
    CallSlot<void(int)>(list, "SetStudioView", 1);
    EXPECT_TRUE(list.IsStudioView());
    EXPECT_EQ(list.GetSelectedPlaylist(), 0);
    // Switching the view on selects 0 but no entry yet; the entry becomes 0 only when an
    // instrument has been chosen.
    EXPECT_EQ(list.GetCurrentEntry(), -1);
    CallSlot<void(int)>(list, "StudioViewSwitchInstrument", 9);
    EXPECT_EQ(list.GetStudioViewInstrumentId(), 9);
    EXPECT_EQ(list.GetCurrentEntry(), 0);
    list.NextStudioInstrument();
    list.NextStudioInstrument();
    // Starting from 9, the first step passes over 10 to 11 and the second goes on to 12. The
    // switch to 9 by the slot is not among the signalled ids.
    EXPECT_EQ(ids, (std::vector<int>{11, 12})) << "10 is no product";
    CallSlot<void(int)>(list, "SetStudioView", 0);
    EXPECT_FALSE(list.IsStudioView());
    EXPECT_EQ(list.GetSelectedPlaylist(), -1);
    // The total is for the five calls above together, so not each of them sends the signal.
    EXPECT_EQ(voids, 3);
}

TEST_F(PlaylistList, APeerHoldingTheWriteLockRefusesTheWritesAndTheFileFollowsTheRows)
{
    Controller().AddOrRenamePlaylist("Mine", 0, false);
    PlaylistComponent& list = BuildList();
    // Keeps the refused write from waiting long for the lock: SQLite gives up after about 10 ms
    // and returns its busy code, 5.
    Controller().GetPresetDatabase().GetDatabase().SetBusyTimeout(10);
    {
        // BEGIN IMMEDIATE takes the write lock at once, and SQLite allows one writer at a time.
        // The transaction is not committed, so the lock is held until the session ends with the
        // block.
        Quindel::Testing::SqliteCliSession peer(mTree.DatabasePath(),
                                                "BEGIN IMMEDIATE; INSERT INTO Types (name) VALUES ('Peer');");
        EditableButton& add = *list.GetItem(1);
        add.SetText("Blocked");
        list.onSmartComponentTextEditFinished(&add);
        EXPECT_FALSE(mLog->Matching({"| error ", "error code 5"}).empty());
    }
    // The reads come after the peer has gone. Table, labels and file must all still show the
    // single playlist, so the refused name has left no trace in any of them.
    EXPECT_EQ(CliLines("SELECT name FROM Playlists ORDER BY idx"), (std::vector<std::string>{"Mine"}));
    EXPECT_EQ(Labels(list), (std::vector<std::string>{"1 - Mine", " + "}));
    EXPECT_EQ(FileAsPython(), "0 Mine 0: \n");
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
