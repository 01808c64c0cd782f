// The browser panel over a real controller: attaching its children, the sort
// state against the sqlite3 program's ORDER BY, the selection kept by key,
// the rows' second texts and the favourite writes.
#include "BrowserComponentTest.h"
#include "BrowserPanelDescription.h"
#include "KitFontsFirst.h"
#include "SqliteCli.h"

#include "Preset/PresetFiles.h"
#include "PresetBrowser/Components/EditableButton.h"
#include "PresetBrowser/Components/PresetBrowser.h"
#include "PresetBrowser/Components/PresetBrowserResultListFooter.h"
#include "PresetBrowser/Components/PresetBrowserResultListHeader.h"
#include "PresetBrowser/Components/SmartSearchBar.h"
#include "PresetBrowser/PlaylistComponent.h"
#include "PresetBrowser/SqlText.h"
#include "TestSupport/CoutCapture.h"
#include "TestSupport/FileBytes.h"
#include "TestSupport/LogCapture.h"

#include <algorithm>
#include <filesystem>
#include <optional>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using DeclarativeUI::Testing::Description;

constexpr std::int32_t kCorrix = 7;
// Inner joins turn the four keys of a preset into names, so a preset whose key matches no row
// would be missing from the expected rows. The text starts and ends with a space, so that a select
// list can stand before it and a WHERE or ORDER BY straight after it.
constexpr const char* kJoins =
    " FROM Preset_Id pi INNER JOIN Instruments i ON i.key_id = pi.instrument_key INNER JOIN Types t ON t.key_id = "
    "pi.type INNER JOIN Sound_Designers sd ON sd.key_id = pi.sound_designer INNER JOIN Packs p ON p.key_id = pi.pack ";

// The sqlite3 program's text of the column-2 value of each column code.
std::string ColumnTwoExpression(std::int32_t code)
{
    // The codes are the ones the panel takes for its columns. Code 1 is the name itself and has no
    // expression here; it would fall through to the type name like code 2.
    switch (code)
    {
    case 3: return "sd.name";
    // The ELSE matters: without it the value of a preset that is no favourite would be NULL, and
    // in SQLite a NULL makes the whole name || '|' || value line NULL.
    case 4: return "CASE pi.favorite WHEN 1 THEN 'Yes' ELSE '' END";
    case 5: return "i.name";
    case 6: return "p.name";
    default: return "t.name";
    }
}

// Beside the fixture's four presets, two of one name whose sound designers
// differ only by case and position ("bob" sorts before "Zed" only by
// LOWER), in two banks, and one lower-case name.
class PresetBrowserPanel : public BrowserComponentTest
{
protected:
    // The presets are written to the tree first and indexed afterwards, so a panel built by a test
    // finds them in the database. The capture is declared before the update so that it holds what
    // the update prints to standard output.
    PresetBrowserPanel()
    {
        mTree.WritePreset(kCorrix, "Alpha", "Pad", false, "Zed");
        mTree.WritePreset(kCorrix, "beta", "Pad", false, "bob");
        mTree.WritePreset(kCorrix, "Alpha", "apple", false, "Carl");
        Quindel::Testing::CoutCapture out;
        Controller().UpdateDatabase(true);
    }

    // Builds the panel description, leaving out the child titled by the argument, and returns
    // nullptr if the build fails. Callers assert on the result first, because List() and the
    // lookups by title need a built panel.
    PresetBrowser* BuildPanel(const std::string& omitted = "")
    {
        if (!Build(Description(BrowserPanelBody(omitted), BrowserLookConstants())))
            return nullptr;
        return Built<PresetBrowser>("browser");
    }

    // Looks the list up by title on each call instead of keeping a pointer, so it also finds the
    // new list after a test has torn the panel down and built it again. It dereferences the
    // result, so the list must exist.
    PresetBrowserResultList& List() { return *Built<PresetBrowserResultList>("PRL Body"); }

    // "name|column-2 text" of every row of the list.
    std::vector<std::string> Rows()
    {
        // The "|" form matches the lines CliRows selects, so the two vectors compare directly, in
        // content and in order.
        std::vector<std::string> rows;
        for (const PresetBrowserResultList::Row& row : List().GetRows())
            rows.push_back(row.mName + "|" + row.mSecondText);
        return rows;
    }

    // The same for every preset, in the program's order.
    std::vector<std::string> CliRows(std::int32_t columnTwo, const std::string& orderBy) const
    {
        // The code picks just the text shown; the order comes from orderBy alone. The callers sort
        // by the name and by the column they show, so rows that tie on both print the same text
        // apart from case, and their order among themselves cannot upset the comparison.
        return CliLines("SELECT pi.name || '|' || " + ColumnTwoExpression(columnTwo) + kJoins + " ORDER BY " + orderBy);
    }

    // Gives the first row of that name in the current order. "Pad" exists twice, so a test that
    // needs one particular row has to use a name that is unique in the list.
    std::int32_t RowOf(const std::string& name)
    {
        const std::vector<PresetBrowserResultList::Row>& rows = List().GetRows();
        for (std::size_t row = 0; row < rows.size(); ++row)
            if (rows[row].mName == name)
                return static_cast<std::int32_t>(row);
        // Serves as the "is gone" answer in several tests. Where a test casts the result to an
        // index for at(), -1 becomes a huge number and at() throws instead of reading a wrong row.
        return -1;
    }

    // Names come out in the order of the selection, not in row order, which lets a test see
    // whether the order of selecting was kept.
    std::vector<std::string> SelectedNames()
    {
        std::vector<std::string> names;
        for (const std::int32_t row : List().GetSelection())
            names.push_back(List().GetRows().at(static_cast<std::size_t>(row)).mName);
        return names;
    }

    // Uses find, so asking does not create an entry. An empty optional means the preference was
    // not stored, which differs from a stored value.
    std::optional<float> ColumnTwoPreference() const
    {
        const auto found = mPresetManager.mPreferences.find(PresetBrowser::kColumnTwoPreference);
        return found == mPresetManager.mPreferences.end() ? std::nullopt : std::optional<float>(found->second);
    }
};

// One step of the header: a sort button (column, ascending) or a chosen
// column-2 type (column only); then the order the rows follow.
struct SortStep
{
    // True sends mColumn to OnColumnTypeChosen, false sends mColumn and mAscending to
    // OnSortClicked.
    bool mChoice;
    std::int32_t mColumn;
    // Read for sort clicks alone; a chosen column type takes over the direction of the column it
    // replaces.
    bool mAscending;
    // The code column two must have after the step, used both for the expected texts and for the
    // check of the sort state.
    std::int32_t mColumnTwo;
    const char* mOrderBy;
    // The stored preference expected after the step; nullopt while no choice has been stored yet.
    std::optional<float> mPreference;
};

// The steps run on one panel and each starts from the sort state the step before left, so neither
// their order nor a single step can be changed without working out the later expectations again.
TEST_F(PresetBrowserPanel, EverySortTransitionOrdersTheRowsAsTheProgramsOrderBy)
{
    PresetBrowser* browser = BuildPanel();
    ASSERT_NE(browser, nullptr) << ErrorMessage();
    // With no preference stored, the panel opens with the type in column two, sorted by name and
    // then by type, both ascending.
    ASSERT_EQ(Rows(), CliRows(2, "LOWER(pi.name) ASC, LOWER(t.name) ASC"));
    // A click makes its column primary and the former primary secondary with its direction kept:
    // after type DESC, the click on name DESC gives name DESC, type DESC. A choice swaps column
    // two in place: choosing 3 then gives name DESC, designer DESC, and choosing 6 while the
    // designer is primary ASC gives bank ASC first. Favourites sort by their number, so that term
    // has no LOWER. Choosing 6 leaves the preference at 3, while 3, 4 and 5 are stored.
    const SortStep steps[] = {
        {false, 2, true, 2, "LOWER(t.name) ASC, LOWER(pi.name) ASC", std::nullopt},
        {false, 2, false, 2, "LOWER(t.name) DESC, LOWER(pi.name) ASC", std::nullopt},
        {false, 1, false, 2, "LOWER(pi.name) DESC, LOWER(t.name) DESC", std::nullopt},
        {true, 3, true, 3, "LOWER(pi.name) DESC, LOWER(sd.name) DESC", 3.0f},
        {false, 3, true, 3, "LOWER(sd.name) ASC, LOWER(pi.name) DESC", 3.0f},
        {true, 6, true, 6, "LOWER(p.name) ASC, LOWER(pi.name) DESC", 3.0f},
        {false, 1, true, 6, "LOWER(pi.name) ASC, LOWER(p.name) ASC", 3.0f},
        {true, 4, true, 4, "LOWER(pi.name) ASC, pi.favorite ASC", 4.0f},
        {true, 5, true, 5, "LOWER(pi.name) ASC, LOWER(i.name) ASC", 5.0f},
    };
    for (const SortStep& step : steps)
    {
        if (step.mChoice)
            browser->OnColumnTypeChosen(step.mColumn);
        else
            browser->OnSortClicked(step.mColumn, step.mAscending);
        EXPECT_EQ(Rows(), CliRows(step.mColumnTwo, step.mOrderBy)) << step.mOrderBy;
        // Checked after clicks as well as choices, since a sort click must leave the stored
        // preference as it was.
        EXPECT_EQ(ColumnTwoPreference(), step.mPreference) << step.mOrderBy;
        EXPECT_EQ(browser->GetSortState().ColumnTwoType(), step.mColumnTwo) << step.mOrderBy;
    }
}

TEST_F(PresetBrowserPanel, NameSortWhileColumnTwoIsTheSoundDesignerThenASecondClickFlipsOnlyTheName)
{
    // Stored before the panel is built, so the panel opens with the sound designer in column two
    // and no choice has to be made through the header.
    mPresetManager.SetPreference(PresetBrowser::kColumnTwoPreference, 3.0f);
    PresetBrowser* browser = BuildPanel();
    ASSERT_NE(browser, nullptr) << ErrorMessage();
    // The designer becomes primary descending here; the click on the name then pushes it to second
    // place, and its descending order has to survive that move.
    browser->OnSortClicked(3, false);
    browser->OnSortClicked(1, true);
    EXPECT_EQ(Rows(), CliRows(3, "LOWER(pi.name) ASC, LOWER(sd.name) DESC"));
    // The name is already primary, so this click changes its direction and leaves the secondary
    // column and its direction alone.
    browser->OnSortClicked(1, false);
    EXPECT_EQ(Rows(), CliRows(3, "LOWER(pi.name) DESC, LOWER(sd.name) DESC"));
    // LOWER, not the bytes: "bob" before "Zed".
    const std::vector<std::string> rows = Rows();
    // Both rows are named "Pad", so the name cannot order them and the secondary column, the
    // designer in descending order, decides.
    const auto bob = std::find(rows.begin(), rows.end(), "Pad|bob");
    const auto zed = std::find(rows.begin(), rows.end(), "Pad|Zed");
    // Descending by LOWER puts "zed" before "bob". By bytes it would be the other way round,
    // because the capital Z (90) is smaller than b (98) and would come last.
    EXPECT_LT(zed, bob);
    const BrowserSortState& sort = browser->GetSortState();
    EXPECT_EQ(sort.mPrimaryColumn, 1);
    EXPECT_TRUE(sort.mPrimaryDescending);
    EXPECT_EQ(sort.mSecondaryColumn, 3);
    EXPECT_TRUE(sort.mSecondaryDescending);
}

TEST_F(PresetBrowserPanel, BankChosenWhileTheNameIsSecondaryBecomesPrimaryAndKeepsThePreference)
{
    mPresetManager.SetPreference(PresetBrowser::kColumnTwoPreference, 3.0f);
    PresetBrowser* browser = BuildPanel();
    ASSERT_NE(browser, nullptr) << ErrorMessage();
    // Makes the designer primary and moves the name to second place, so the bank chosen next has
    // to replace a primary column.
    browser->OnSortClicked(3, true);
    browser->OnColumnTypeChosen(6);
    EXPECT_EQ(Rows(), CliRows(6, "LOWER(p.name) ASC, LOWER(pi.name) ASC"));
    // The bank is shown and sorted by but not stored, so the preference still names the sound
    // designer.
    EXPECT_EQ(ColumnTwoPreference(), 3.0f);
    EXPECT_EQ(browser->GetSortState().mPrimaryColumn, 6);
    EXPECT_EQ(browser->GetSortState().mSecondaryColumn, 1);
}

TEST_F(PresetBrowserPanel, TheSelectionFollowsItsKeysAcrossAReSortAndDropsVanishedOnes)
{
    PresetBrowser* browser = BuildPanel();
    ASSERT_NE(browser, nullptr) << ErrorMessage();
    // Given in an order that is neither ascending nor descending by name, so a selection that had
    // been sorted on the way would show in the checks below.
    List().SetSelection({RowOf("Warm Lead"), RowOf("apple"), RowOf("Deep Bass")}, false);
    browser->OnSortClicked(1, false);
    // Name descending puts "Deep Bass" above "apple", yet "apple" is still second here: the row
    // numbers are found anew for the same presets and the order of selecting stays.
    EXPECT_EQ(SelectedNames(), (std::vector<std::string>{"Warm Lead", "apple", "Deep Bass"}));
    EXPECT_EQ(List().GetSelection(),
              (std::vector<std::int32_t>{RowOf("Warm Lead"), RowOf("apple"), RowOf("Deep Bass")}));
    EXPECT_EQ(Built<PresetBrowserResultListFooter>("PRL Footer")->GetSelectedCount(), 3);

    // The row is removed by the sqlite3 program, outside the controller, so the list still shows
    // it until the refresh below searches again.
    mTree.Cli("DELETE FROM Preset_Id WHERE name = 'apple';");
    browser->Refresh(true);
    EXPECT_EQ(SelectedNames(), (std::vector<std::string>{"Warm Lead", "Deep Bass"}));
    EXPECT_EQ(Built<PresetBrowserResultListFooter>("PRL Footer")->GetSelectedCount(), 2);
    EXPECT_EQ(Built<PresetBrowserResultListFooter>("PRL Footer")->GetTotalCount(),
              static_cast<std::int32_t>(Controller().GetResults().size()));
}

TEST_F(PresetBrowserPanel, AMissingChildFailsTheBuildWithItsText)
{
    // Pairs of the child left out and the text to be found in the error. The text is compared
    // letter for letter, so its spelling here has to follow the panel's message exactly; both pack
    // filters share one message.
    const std::pair<const char*, const char*> cases[] = {
        {"User Packs Filter", "Failed to load mandatory banks filters"},
        {"Factory Packs Filter", "Failed to load mandatory banks filters"},
        {"Types Filter", "Failed to load mandatory types filters"},
        {"Characteristics Filter", "Failed to load mandatory characteristcs filter"},
        {"Playlists Filter", "Failed to load mandatory playlists filter"},
        {"clear_filter_button", "Failed to load mandatory component clear_filter_button to clear filters"},
        {"PRL Body", "Failed to load mandatory component PRL Body"},
        {"PRL Header", "Failed to load mandatory component PRL Header"},
        {"PRL Footer", "Failed to load mandatory component PRL Footer"},
        {"searchbar", "Failed to load mandatory component searchbar"},
        {"Filter Viewport", "Failed to load mandatory component filter viewport"},
    };
    for (const auto& [omitted, text] : cases)
    {
        // Each build is a panel of its own controller's first attach.
        Controller().SetComponentsAttached(false);
        EXPECT_EQ(BuildPanel(omitted), nullptr) << omitted;
        const std::vector<std::string> errors = Messages("gui", "error");
        // Stops before back() is called on an empty vector, which would be undefined behaviour.
        ASSERT_FALSE(errors.empty()) << omitted;
        // Looks at the last message only and for a part of it, so earlier messages and text around
        // the expected words do not matter.
        EXPECT_NE(errors.back().find(text), std::string::npos) << omitted << ": " << errors.back();
        // A new builder and an emptied root, so that the titles of one case are not mixed with
        // those of the next.
        mBuilder = std::make_unique<DeclarativeUI::Testing::TestBuilder>(mMidi, mRoot, &mPresetManager);
        mRoot.ClearSmartChildren();
    }
}

TEST_F(PresetBrowserPanel, ASecondPanelOfTheControllerAttachesNothing)
{
    // The build as a whole succeeds with two panels: the second is created but gets no result
    // list, while the first keeps its own.
    ASSERT_TRUE(Build(Description(BrowserPanelBody() + R"(<presetbrowser title="second" x="0" y="0" w="100" h="100"/>)",
                                  BrowserLookConstants())))
        << ErrorMessage();
    auto* second = Built<PresetBrowser>("second");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetResultList(), nullptr);
    EXPECT_EQ(Built<PresetBrowser>("browser")->GetResultList(), &List());
    // The controller still refreshes the first panel.
    mTree.Cli("DELETE FROM Preset_Id WHERE name = 'apple';");
    // Called for the refresh it sets off in the controller's panel. The deleted row going from the
    // list shows that the first panel was the one refreshed.
    Controller().SetPlaylistMode(false);
    EXPECT_EQ(RowOf("apple"), -1);
}

// An editor closed and opened again: the first panel leaves no pointer in
// the controller, and the second attaches, searches and is refreshed as the
// first was.
TEST_F(PresetBrowserPanel, APanelBuiltAgainAfterTheFirstWentWorksAsTheFirst)
{
    ASSERT_NE(BuildPanel(), nullptr) << ErrorMessage();
    // Replacing the builder and clearing the root takes the first panel down while the controller
    // lives on, as it does when an editor closes.
    mBuilder = std::make_unique<DeclarativeUI::Testing::TestBuilder>(mMidi, mRoot, &mPresetManager);
    mRoot.ClearSmartChildren();
    EXPECT_EQ(Controller().GetBrowser(), nullptr);
    EXPECT_FALSE(Controller().AreComponentsAttached());
    const PresetBrowserController::AttachedLists lists = Controller().GetAttachedLists();
    // The lists have different types, so the casts to const void* are needed to put them in one
    // loop.
    for (const void* list : {static_cast<const void*>(lists.mFactoryPacks), static_cast<const void*>(lists.mUserPacks),
                             static_cast<const void*>(lists.mTypes), static_cast<const void*>(lists.mCharacteristics),
                             static_cast<const void*>(lists.mInstruments), static_cast<const void*>(lists.mStudioView)})
        EXPECT_EQ(list, nullptr);

    PresetBrowser* again = BuildPanel();
    ASSERT_NE(again, nullptr) << ErrorMessage();
    EXPECT_EQ(Controller().GetBrowser(), again);
    EXPECT_EQ(again->GetResultList(), &List());
    // The text is set before the log capture starts, so the count below covers the slot's own
    // search and nothing earlier.
    Built<SmartSearchBar>("searchbar")->SetTextValue("pad");
    {
        // A keystroke searches once.
        const Quindel::Testing::LogCapture log;
        CallSlot<void()>(*again, "UpdateResult");
        EXPECT_EQ(log.Matching({"Time to filterPresetList : "}).size(), 1u);
    }
    // The pattern finds both presets named "Pad" and also "Joe's Pad", since LOWER is applied to
    // the name first. WHERE follows directly on the space that ends kJoins.
    EXPECT_EQ(Rows(), CliLines("SELECT pi.name || '|' || t.name" + std::string(kJoins) +
                               "WHERE LOWER(pi.name) LIKE '%pad%' ORDER BY LOWER(pi.name) ASC, LOWER(t.name) ASC"));
    mTree.Cli("DELETE FROM Preset_Id WHERE name = 'Pad';");
    Controller().SetPlaylistMode(false);
    EXPECT_EQ(RowOf("Pad"), -1);
    // The delete matched the exact name, so "Joe's Pad" has to stay; this tells a real refresh
    // from a list that was merely emptied.
    EXPECT_NE(RowOf("Joe's Pad"), -1);
}

// The column-2 text and the multi mark of "Duo" (a Tonarium multi) and of
// "Warm Lead" for each column code.
TEST_F(PresetBrowserPanel, RowsShowTheColumnTwoValueAndMarkMultisForFavouriteAndInstrument)
{
    PresetBrowser* browser = BuildPanel();
    ASSERT_NE(browser, nullptr) << ErrorMessage();
    struct Case
    {
        std::int32_t mCode;
        const char* mDuo;
        const char* mWarmLead;
        // Whether "Duo" carries the multi mark for this code. "Warm Lead" is no multi and is
        // checked to be unmarked for each code.
        bool mMulti;
    };
    // Code 4 gives an empty text for both because neither preset is a favourite; the mark on "Duo"
    // is then all that tells the two rows apart besides their names.
    const Case cases[] = {
        {2, "Lead", "Lead", false},      {3, "Ana", "Ana", false},       {4, "", "", true},
        {5, "Tonarium", "Corrix", true}, {6, "Multis", "Basics", false},
    };
    for (const Case& test : cases)
    {
        browser->OnColumnTypeChosen(test.mCode);
        const std::vector<PresetBrowserResultList::Row> rows = browser->BuildRows();
        ASSERT_EQ(rows.size(), Controller().GetResults().size());
        // RowOf looks in the list's rows while the index is used on the rows just built. That
        // works because both follow the controller's results in the same order.
        const PresetBrowserResultList::Row& duo = rows.at(static_cast<std::size_t>(RowOf("Duo")));
        const PresetBrowserResultList::Row& lead = rows.at(static_cast<std::size_t>(RowOf("Warm Lead")));
        EXPECT_EQ(duo.mSecondText, test.mDuo) << test.mCode;
        EXPECT_EQ(lead.mSecondText, test.mWarmLead) << test.mCode;
        EXPECT_EQ(duo.mMulti, test.mMulti) << test.mCode;
        EXPECT_FALSE(lead.mMulti) << test.mCode;
    }
}

// A favourite toggled on a row: the column, then the preset's file (the
// ".info" file beside a factory preset).
TEST_F(PresetBrowserPanel, AFavouriteToggleWritesTheColumnAndTheFile)
{
    PresetBrowser* browser = BuildPanel();
    ASSERT_NE(browser, nullptr) << ErrorMessage();
    // A preset that is not a factory one keeps the favourite in its own file, a factory preset in
    // the ".info" file, so the two are read back in different ways.
    for (const bool factory : {false, true})
    {
        const std::string name = factory ? "Warm Lead" : "Joe's Pad";
        const std::string path = StoredPath(name);
        const std::string shipped = Quindel::Testing::ReadFile(path);
        // A changed copy of the row is handed over, so the list's own row can show the mark
        // afterwards only if the panel updated it.
        PresetBrowserResultList::Row row = List().GetRows().at(static_cast<std::size_t>(RowOf(name)));
        ASSERT_FALSE(row.mFavourite) << name;
        row.mFavourite = true;
        browser->OnFavouriteToggled(RowOf(name), row);
        // The path goes into a quoted SQL text, so an apostrophe as in "Joe's Pad" has to be
        // doubled to keep the statement whole.
        EXPECT_EQ(CliLines("SELECT favorite FROM Preset_Id WHERE file_path = '" + EscapeSqlQuotes(path) + "'"),
                  std::vector<std::string>{"1"})
            << name;
        PresetDataId stored;
        if (factory)
        {
            ASSERT_TRUE(LoadPresetInfoFile(path, stored)) << name;
            EXPECT_EQ(Quindel::Testing::ReadFile(path), shipped) << "the factory file stays as shipped";
        }
        else
            ASSERT_TRUE(ReadPresetDataId(path, stored)) << name;
        EXPECT_TRUE(stored.mIsFavourite) << name;
        EXPECT_TRUE(List().GetRows().at(static_cast<std::size_t>(RowOf(name))).mFavourite) << name;
    }
}

// The column is written first and the file only after that succeeded, so a locked database must
// leave both unchanged and in agreement.
TEST_F(PresetBrowserPanel, AFavouriteWriteWhileAPeerHoldsTheWriteLockFailsWithTheConnectionsLines)
{
    PresetBrowser* browser = BuildPanel();
    ASSERT_NE(browser, nullptr) << ErrorMessage();
    const std::string path = StoredPath("Joe's Pad");
    const std::string file = Quindel::Testing::ReadFile(path);
    PresetBrowserResultList::Row row = List().GetRows().at(static_cast<std::size_t>(RowOf("Joe's Pad")));
    row.mFavourite = true;
    // Opened before the block and outliving it, so the lines of the failed write can still be read
    // once the peer is gone.
    Quindel::Testing::LogCapture log;
    {
        // A second process holds an exclusive transaction for the length of this block. The block
        // has to end before the checks, since the sqlite3 program could not read the database past
        // that lock.
        Quindel::Testing::SqliteCliSession peer(mTree.DatabasePath(),
                                                "BEGIN EXCLUSIVE; INSERT INTO Types (name) VALUES ('Peer');");
        browser->OnFavouriteToggled(RowOf("Joe's Pad"), row);
    }
    // Code 5 is SQLITE_BUSY, what SQLite returns when another connection's lock stands in the way.
    // The log has to hold the code and the statement that failed.
    EXPECT_FALSE(log.Matching({"query failed with error code 5", "UPDATE Preset_Id SET favorite = 1"}).empty());
    EXPECT_EQ(CliLines("SELECT favorite FROM Preset_Id WHERE name = 'Joe''s Pad'"), std::vector<std::string>{"0"});
    EXPECT_EQ(Quindel::Testing::ReadFile(path), file);
    EXPECT_FALSE(List().GetRows().at(static_cast<std::size_t>(RowOf("Joe's Pad"))).mFavourite);
}

TEST_F(PresetBrowserPanel, APlaylistShowsItsPlacesWithItsNameInTheHeader)
{
    PresetBrowser* browser = BuildPanel();
    ASSERT_NE(browser, nullptr) << ErrorMessage();
    Controller().AddOrRenamePlaylist("Mine", 0, false);
    // Playlist 0, place 1: the preset is expected in row 1, with row 0 left empty before it.
    Controller().SetPlaylistEntry(StoredPath("Deep Bass"), 0, 1);
    auto* playlists = Built<PlaylistComponent>("Playlists Filter");
    playlists->SelectPlaylist(0);
    // The test calls the slot itself to bring the list and header up to date with the playlist
    // selected above.
    CallSlot<void()>(*browser, "UpdateResultPlaylist");
    auto* header = Built<PresetBrowserResultListHeader>("PRL Header");
    EXPECT_TRUE(Controller().IsPlaylistMode());
    EXPECT_TRUE(header->IsPlaylistMode());
    EXPECT_EQ(header->GetTitle(), "Playlist : Mine");
    EXPECT_TRUE(List().IsPlaylistMode());
    // A playlist is shown with its 128 places whether they are filled or not; an empty place is a
    // row with an empty name.
    ASSERT_EQ(List().GetRows().size(), 128u);
    EXPECT_EQ(List().GetRows()[1].mName, "Deep Bass");
    EXPECT_EQ(List().GetRows()[0].mName, "");
    EXPECT_EQ(Built<PresetBrowserResultListFooter>("PRL Footer")->GetText(), "0 of 128 Selected");

    // Without a playlist the search is back.
    browser->ClearPlaylistSelection();
    browser->Refresh(true);
    EXPECT_FALSE(Controller().IsPlaylistMode());
    EXPECT_FALSE(header->IsPlaylistMode());
    EXPECT_EQ(List().GetRows().size(), Controller().GetResults().size());
    // No row with an empty name is left, so the empty places went along with the playlist.
    EXPECT_EQ(RowOf(""), -1);
}

TEST_F(PresetBrowserPanel, SelectingAResultMakesItCurrentAndTellsTheListeners)
{
    PresetBrowser* browser = BuildPanel();
    ASSERT_NE(browser, nullptr) << ErrorMessage();
    // Both signals write into one vector, so the checks see their order as well as their paths.
    std::vector<std::string> heard;
    const auto selected = ConnectSignal<void(const std::string&, int)>(
        *browser, "NewPresetSelected", [&](const std::string& path, int) { heard.push_back("selected " + path); });
    const auto shown = ConnectSignal<void(const std::string&, int)>(
        *browser, "NewPresetToDisplay", [&](const std::string& path, int) { heard.push_back("display " + path); });
    const std::int32_t row = RowOf("Deep Bass");
    const std::string path = StoredPath("Deep Bass");

    // The slot gets an empty path and a row. The "selected" signal carries the path of the result
    // in that row, while "display" passes on the empty path as it came.
    CallSlot<void(const std::string&, int)>(*browser, "SetSelectedPreset", std::string(), row);
    EXPECT_EQ(heard, (std::vector<std::string>{"selected " + path, "display "}));
    EXPECT_EQ(Controller().GetPresetDatabase().mCurrentPresetPath, path);
    EXPECT_EQ(List().GetSelection(), std::vector<std::int32_t>{row});

    // Out of range: the current preset stays, the selection is kept.
    heard.clear();
    // Far past the last result. Both signals are still sent, with the path of the preset that was
    // current before.
    browser->SelectResult(1000);
    EXPECT_EQ(heard, (std::vector<std::string>{"selected " + path, "display "}));
    EXPECT_EQ(List().GetSelection(), std::vector<std::int32_t>{row});

    heard.clear();
    const PresetDataId lead = Controller().GetResults().at(static_cast<std::size_t>(RowOf("Warm Lead"))).mPreset;
    // Here the caller supplies the path, so "display" carries it too, unlike in the selection by
    // row.
    browser->SelectPreset(lead, StoredPath("Warm Lead"));
    EXPECT_EQ(heard,
              (std::vector<std::string>{"selected " + StoredPath("Warm Lead"), "display " + StoredPath("Warm Lead")}));
    EXPECT_EQ(List().GetSelection(), std::vector<std::int32_t>{RowOf("Warm Lead")});
    EXPECT_EQ(Controller().GetPresetDatabase().mCurrentIndex, RowOf("Warm Lead"));

    // A negative row clears the selection and the footer's count with it.
    browser->SelectRow(-1);
    EXPECT_TRUE(List().GetSelection().empty());
    EXPECT_EQ(Built<PresetBrowserResultListFooter>("PRL Footer")->GetSelectedCount(), 0);

    heard.clear();
    const PresetDataId bass = Controller().GetResults().at(static_cast<std::size_t>(row)).mPreset;
    // Moves the current path and the selection but sends "display" alone, so listeners that react
    // to a newly selected preset are not called.
    browser->ShowCurrentPreset(bass);
    EXPECT_EQ(Controller().GetPresetDatabase().mCurrentPresetPath, path);
    EXPECT_EQ(List().GetSelection(), std::vector<std::int32_t>{row});
    EXPECT_EQ(heard, std::vector<std::string>{"display "});
}

// A refresh started from a listener while one runs does nothing.
TEST_F(PresetBrowserPanel, ARefreshFromAListenerDuringARefreshIsIgnored)
{
    PresetBrowser* browser = BuildPanel();
    ASSERT_NE(browser, nullptr) << ErrorMessage();
    Controller().AddOrRenamePlaylist("Mine", 0, false);
    Controller().SetPlaylistEntry(StoredPath("Deep Bass"), 0, 0);
    auto* playlists = Built<PlaylistComponent>("Playlists Filter");
    playlists->SelectPlaylist(0);
    // The selected place holds a preset, so the refresh below selects it and sends the signal from
    // inside its own run; that is how the nested call comes about.
    playlists->SetSelectedEntry(0);
    int nested = 0;
    const auto selected = ConnectSignal<void(const std::string&, int)>(*browser, "NewPresetSelected",
                                                                       [&](const std::string&, int)
                                                                       {
                                                                           ++nested;
                                                                           // Without the guard this sort would start a search
                                                                           // while the playlist is still being put in place.
                                                                           browser->OnSortClicked(1, false);
                                                                       });
    CallSlot<void()>(*browser, "UpdateResultPlaylist");
    // At least one call, or the checks below would pass without a nested refresh ever having been
    // tried.
    EXPECT_GE(nested, 1);
    // The nested sort changed the state but ran no search of its own.
    EXPECT_TRUE(Controller().IsPlaylistMode());
    // A search would have replaced the 128 places with the preset results, so the count shows that
    // the playlist stayed.
    EXPECT_EQ(List().GetRows().size(), 128u);
    EXPECT_EQ(Controller().GetPresetDatabase().mCurrentPresetPath, StoredPath("Deep Bass"));
}

// The panel over playlists that have items when it is built, with the fonts
// of their edit and delete buttons.
class PresetBrowserPanelWithPlaylists : public KitFontsFirst, public PresetBrowserPanel
{
protected:
    // Hidden items are left out. A label shows the playlist's index plus one, so index 3 reads "4
    // - Studio", and the add item " + " stands last.
    std::vector<std::string> PlaylistLabels() const
    {
        const auto& playlists = *Built<PlaylistComponent>("Playlists Filter");
        std::vector<std::string> labels;
        for (std::size_t item = 0; item < playlists.GetItemCount(); ++item)
            if (playlists.GetItem(item)->isVisible())
                labels.push_back(playlists.GetItem(item)->GetText());
        return labels;
    }

    // Each playlist's filled places as "idx name:place=preset", as the
    // program reads them.
    std::vector<std::string> CliPlaylistEntries() const
    {
        // The inner joins give a line to filled places alone, and the order by playlist and place
        // makes the result independent of the order of the items in the file.
        return CliLines("SELECT p.idx || ' ' || p.name || ':' || pp.idx || '=' || pi.name FROM Playlists p "
                        "JOIN Preset_Playlists pp ON pp.playlist_key = p.key_id JOIN Preset_Id pi ON "
                        "pi.key_id = pp.preset_key ORDER BY p.idx, pp.idx");
    }
};

// Garbage over the database file before the controller starts: the store
// makes a new file, the complete update indexes the tree again and brings the
// playlists back from their file, and the panel shows them.
TEST_F(PresetBrowserPanelWithPlaylists, ACorruptDatabaseAtStartIsRecreatedWithThePlaylistsOfTheFile)
{
    const std::filesystem::path root = mTree.PresetsRoot();
    // The playlist file stores paths relative to the presets' root, so the stored absolute paths
    // are cut down before they are written into it.
    const std::string bass = std::filesystem::path(StoredPath("Deep Bass")).lexically_relative(root).string();
    const std::string pad = std::filesystem::path(StoredPath("Joe's Pad")).lexically_relative(root).string();
    ASSERT_EQ(bass.rfind("Corrix", 0), 0u) << bass;
    // Read before the database is overwritten; afterwards this is the record of what the new index
    // must contain.
    const std::vector<std::string> presets = CliLines("SELECT file_path FROM Preset_Id ORDER BY file_path");
    // The controller lets the file go before the bytes go over it.
    mPresetManager.SetPresetBrowserController(nullptr);
    // The path is put into the attribute as it is. The apostrophe in "Joe's Pad" is allowed there
    // because the attribute is enclosed in double quotes.
    const auto item = [](std::int32_t place, const std::string& path)
    { return "\t\t<item idx=\"" + std::to_string(place) + "\" path=\"" + path + "\"/>\n"; };
    // Place 2 is written before place 0 and the indexes jump from 0 to 3, so the test also shows
    // that places and indexes come from the attributes and not from the position in the file.
    Quindel::Testing::WriteFile(mTree.PlaylistFile(), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<rootnode>\n"
                                                      "\t<playlist idx=\"0\" name=\"Live\" factory=\"0\">\n" +
                                                          item(2, bass) + item(0, pad) +
                                                          "\t</playlist>\n"
                                                          "\t<playlist idx=\"3\" name=\"Studio\" factory=\"0\">\n" +
                                                          item(1, pad) + "\t</playlist>\n</rootnode>\n");
    // The write-ahead log and its shared memory file belong to the old database and must not be
    // left beside the new bytes. Removing a file that does not exist is no error.
    for (const char* suffix : {"-wal", "-shm"})
        std::filesystem::remove(mTree.DatabasePath() + suffix);
    // The file must not be empty, as SQLite takes an empty file for a new database and nothing
    // would be found corrupt.
    std::string garbage(8192, '\0');
    for (std::size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = static_cast<char>((i * 131 + 7) % 251);
    Quindel::Testing::WriteFile(mTree.DatabasePath(), garbage);
    {
        Quindel::Testing::CoutCapture out;
        // Making the controller is what opens the damaged file, so the new database, the index and
        // the playlists have to be there once this statement is done.
        mPresetManager.SetPresetBrowserController(std::make_unique<PresetBrowserController>(
            mTree.DatabasePath(), std::vector<std::string>{"Corrix", "Tonarium"}, "Corrix", true, false));
    }
    const std::vector<std::string> notices = Messages("database", "notice");
    // Shows that the recreation really ran; equal contents alone would not prove that the garbage
    // was noticed.
    EXPECT_NE(std::find(notices.begin(), notices.end(), "ReCreateDatabase"), notices.end());
    EXPECT_EQ(mTree.Cli("PRAGMA integrity_check;"), "ok\n");
    EXPECT_EQ(CliLines("SELECT file_path FROM Preset_Id ORDER BY file_path"), presets);
    EXPECT_EQ(CliPlaylistEntries(),
              (std::vector<std::string>{"0 Live:0=Joe's Pad", "0 Live:2=Deep Bass", "3 Studio:1=Joe's Pad"}));

    PresetBrowser* browser = BuildPanel();
    ASSERT_NE(browser, nullptr) << ErrorMessage();
    // The playlists were restored before the panel was built, so their items have to be there
    // without a rebuild.
    EXPECT_EQ(PlaylistLabels(), (std::vector<std::string>{"1 - Live", "4 - Studio", " + "}));
    Built<PlaylistComponent>("Playlists Filter")->SelectPlaylist(0);
    CallSlot<void()>(*browser, "UpdateResultPlaylist");
    ASSERT_EQ(List().GetRows().size(), 128u);
    EXPECT_EQ(List().GetRows()[0].mName, "Joe's Pad");
    EXPECT_EQ(List().GetRows()[1].mName, "");
    EXPECT_EQ(List().GetRows()[2].mName, "Deep Bass");
}

// The names' limit reaches the items the list makes after the panel attached
// it: one made through the add item, one by a rebuild after the controller
// added a playlist.
TEST_F(PresetBrowserPanelWithPlaylists, ItemsMadeAfterTheAttachKeepThePlaylistNameLimit)
{
    PresetBrowser* browser = BuildPanel();
    ASSERT_NE(browser, nullptr) << ErrorMessage();
    auto& playlists = *Built<PlaylistComponent>("Playlists Filter");
    // Counted before items are added, to show below that both ways of adding made a new one.
    const std::size_t atAttach = playlists.GetItemCount();
    // The add item is the last one. Setting its text and reporting the edit as finished stands for
    // a user typing a name into it.
    EditableButton& add = *playlists.GetItem(atAttach - 1);
    add.SetText("Live");
    playlists.onSmartComponentTextEditFinished(&add);
    Controller().AddOrRenamePlaylist("Studio", 5, false);
    // The controller added "Studio" without the list being told, so the list has to make its items
    // anew to show it.
    playlists.RebuildItems();
    ASSERT_EQ(playlists.GetItemCount(), atAttach + 2);
    ASSERT_EQ(PlaylistLabels(), (std::vector<std::string>{"1 - Live", "6 - Studio", " + "}));

    const std::pair<const char*, const char*> cases[] = {
        {"ABCDEFGHIJKLMNOPQRSTUV", "ABCDEFGHIJKLMNOPQRSTU"},
        {"Live (2) & [B]", "Live (2) & [B]"},
        {"a/b\\c:d\"e|f*g?h<i>j", "abcdefghij"},
    };
    // Goes over the hidden items and the add item too, since a name can be typed into those once
    // they are in use.
    for (std::size_t item = 0; item < playlists.GetItemCount(); ++item)
        for (const auto& [typed, kept] : cases)
        {
            EditableButton& button = *playlists.GetItem(item);
            button.OpenEditor();
            juce::TextEditor& editor = button.GetEditor().GetEditor();
            // Empties the editor without a change message, so the text inserted next is measured
            // against the limit on its own.
            editor.setText({}, false);
            // JUCE applies an editor's input filter to text inserted at the caret but not to
            // setText, so the text has to go in this way for the limit to act.
            editor.insertTextAtCaret(juce::String::fromUTF8(typed));
            EXPECT_EQ(editor.getText().toStdString(), kept) << "item " << item << ": " << typed;
            // Closed so that the next text starts with an editor opened afresh.
            button.CloseEditor();
        }
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
