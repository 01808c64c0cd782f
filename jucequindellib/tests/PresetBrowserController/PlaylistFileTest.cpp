/*
 * Compares the playlist XML file with the playlists in the database, in both directions: what the
 * parser reads, what an update takes over from the file, and what the file holds once a controller
 * has been released. The fixture writes the presets Glass, Stone and Wood, so an item naming
 * another one has no file behind it. Describe turns the database's side into text and ItemsOf the
 * parsed side, which lets a test compare whole playlists at once. Later tests feed the reader
 * malformed and very large files, where the playlists must survive and the memory used must stay
 * in proportion to the file.
 */
#include "PresetTree.h"
#include "ThreadLogCapture.h"

#include "PresetBrowser/PlaylistComponent.h"
#include "TestSupport/FileBytes.h"
#include "TestSupport/LargestAllocation.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Quindel;
using namespace Quindel::JuceQuindelLib;
using namespace Quindel::Testing;

namespace
{
// Holds three irregular spots the tests rely on: Live's items stand in the order 0, 4, 2, Studio
// has no factory attribute, and Studio's item Gone names a preset that doesn't exist.
const std::string kTwoPlaylists = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<rootnode>\n"
                                  "\t<playlist idx=\"0\" name=\"Live\" factory=\"0\">\n"
                                  "\t\t<item idx=\"0\" path=\"Corrix V3/User/Basics/Glass\"/>\n"
                                  "\t\t<item idx=\"4\" path=\"Corrix V3/User/Basics/Stone\"/>\n"
                                  "\t\t<item idx=\"2\" path=\"Corrix V3/User/Basics/Wood\"/>\n"
                                  "\t</playlist>\n"
                                  "\t<playlist idx=\"3\" name=\"Studio\">\n"
                                  "\t\t<item idx=\"1\" path=\"Corrix V3/User/Basics/Wood\"/>\n"
                                  "\t\t<item idx=\"2\" path=\"Corrix V3/User/Basics/Glass\"/>\n"
                                  "\t\t<item idx=\"3\" path=\"Corrix V3/User/Basics/Gone\"/>\n"
                                  "\t</playlist>\n</rootnode>\n";

class PlaylistFile : public testing::Test
{
protected:
    PlaylistFile()
    {
        for (const char* name : {"Glass", "Stone", "Wood"})
            mTree.WritePreset(7, "Basics", name);
    }

    // Every playlist with its filled places, as the database lists them.
    static std::string Describe(PresetBrowserController& controller)
    {
        // Gives a line such as "0 Live: 0=Glass 2=Wood 4=Stone" for each playlist. Empty places
        // are left out, and a path is cut down to its file name.
        std::string text;
        for (const PlaylistInfo& info : controller.GetPlaylists())
        {
            text += std::to_string(info.mIdx) + " " + info.mName + (info.mFactory ? " factory" : "") + ":";
            for (const NumberedText& entry : controller.GetPlaylistPresets(info.mIdx))
                if (!entry.mText.empty())
                    text +=
                        " " + std::to_string(entry.mIdx) + "=" + std::filesystem::path(entry.mText).filename().string();
            text += "\n";
        }
        return text;
    }

    PresetTree mTree;
};

// Keeps the file's order and the full paths, unlike Describe, so a changed order or a rewritten
// path shows.
std::string ItemsOf(const Playlist& playlist)
{
    std::string text = std::to_string(playlist.mIdx) + " " + playlist.mName + (playlist.mFactory ? " factory" : "");
    for (const PlaylistItem& item : playlist.mItems)
        text += " " + std::to_string(item.mIdx) + "=" + item.mPath;
    return text;
}
} // namespace

TEST_F(PlaylistFile, ReadsPlaylistsAndItemsInFileOrder)
{
    mTree.MakeController(false, false).reset();
    WriteFile(mTree.PlaylistFile(), kTwoPlaylists);
    ThreadLogCapture log;
    std::vector<Playlist> playlists;
    ASSERT_TRUE(PlaylistComponent::ParseFromFile(playlists, false));
    ASSERT_EQ(2u, playlists.size());
    EXPECT_EQ("0 Live 0=Corrix V3/User/Basics/Glass 4=Corrix V3/User/Basics/Stone 2=Corrix V3/User/Basics/Wood",
              ItemsOf(playlists[0]));
    EXPECT_EQ("3 Studio 1=Corrix V3/User/Basics/Wood 2=Corrix V3/User/Basics/Glass 3=Corrix V3/User/Basics/Gone",
              ItemsOf(playlists[1]));
    // Studio is the playlist without the attribute; it is reported once and read as not factory.
    EXPECT_EQ(1u, log.Matching({"| gui ", "you should define a factory attribute for each playlist"}).size());

    // With true the reader stops after the first item of the first playlist. The vector still
    // holds two playlists from the call above, so a size of 1 also shows that old content is
    // replaced.
    ASSERT_TRUE(PlaylistComponent::ParseFromFile(playlists, true));
    ASSERT_EQ(1u, playlists.size());
    EXPECT_EQ("0 Live 0=Corrix V3/User/Basics/Glass", ItemsOf(playlists[0]));
    EXPECT_EQ("Corrix V3/User/Basics/Glass", PlaylistComponent::GetFirstPlaylistPresetPath());
}

TEST_F(PlaylistFile, TheUpdateBringsTheDatabaseInLineWithTheFile)
{
    {
        auto controller = mTree.MakeController(false, false);
        // One playlist that the file lacks and one that it has too, but still without items.
        controller->AddOrRenamePlaylist("Not on file", 1, false);
        controller->AddOrRenamePlaylist("Live", 0, false);
    }
    WriteFile(mTree.PlaylistFile(), kTwoPlaylists);
    ThreadLogCapture log;
    auto controller = mTree.MakeController(true, false);
    // The items come back ordered by place, and place 3 of Studio stays empty because Gone has no
    // file.
    EXPECT_EQ("0 Live: 0=Glass 2=Wood 4=Stone\n3 Studio: 1=Wood 2=Glass\n", Describe(*controller));
    EXPECT_EQ(
        1u, log.Matching({"[Playlist Cleaning] Playlist Not on file [idx:1] on db not found on file : Delete"}).size());
    EXPECT_EQ(1u,
              log.Matching({"[Playlist] Preset ", "Basics/Gone not found on filesystem for playlist Studio"}).size());
}

TEST_F(PlaylistFile, BackAfterTheDatabaseFileIsDeleted)
{
    std::string before;
    {
        auto controller = mTree.MakeController(true, false);
        controller->AddOrRenamePlaylist("Live", 0, false);
        controller->AddOrRenamePlaylist("Studio", 5, false);
        const std::string folder = mTree.PresetsRoot() + "/Corrix V3/User/Basics/";
        controller->SetPlaylistEntry(folder + "Wood", 0, 0);
        controller->SetPlaylistEntry(folder + "Glass", 0, 3);
        // Place 127 shows that a high place with nothing before it survives the way through the
        // file.
        controller->SetPlaylistEntry(folder + "Stone", 5, 127);
        before = Describe(*controller);
    }
    // SQLite can keep committed data in the -wal file beside the database, so the side files have
    // to go as well. The playlist file is then the one source left.
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(mTree.DatabasePath() + suffix);
    auto controller = mTree.MakeController(true, false);
    EXPECT_EQ("0 Live: 0=Wood 3=Glass\n5 Studio: 127=Stone\n", before);
    EXPECT_EQ(before, Describe(*controller));
}

TEST_F(PlaylistFile, AFileNotReadWholeKeepsTheDatabasesPlaylists)
{
    // The cut leaves elements open, although whole items stand before it.
    const std::string truncated = kTwoPlaylists.substr(0, kTwoPlaylists.size() / 2);
    // The first playlist here is valid. Taking over what was read up to the error would add A and
    // delete Mine, so one bad element must stop the whole file from being used.
    const std::string missingIdx = "<rootnode><playlist idx=\"0\" name=\"A\" factory=\"0\"/>"
                                   "<playlist name=\"B\" factory=\"0\"/></rootnode>";
    const std::string badFactory = "<rootnode><playlist idx=\"0\" name=\"A\" factory=\"yes\"/></rootnode>";
    // The rounds share one tree, so each starts with the database and the playlist file the round
    // before left behind.
    for (const std::string& bytes : {truncated, missingIdx, badFactory, std::string()})
    {
        std::string before;
        {
            auto controller = mTree.MakeController(true, false);
            controller->AddOrRenamePlaylist("Mine", 2, false);
            controller->SetPlaylistEntry(mTree.PresetsRoot() + "/Corrix V3/User/Basics/Wood", 2, 1);
            before = Describe(*controller);
        }
        WriteFile(mTree.PlaylistFile(), bytes);
        ThreadLogCapture log;
        auto controller = mTree.MakeController(true, false);
        EXPECT_EQ(before, Describe(*controller)) << bytes;
        // The line appears once for the update, whatever is wrong with the file.
        EXPECT_EQ(1u, log.Matching({"not read whole: the database's playlists are kept"}).size()) << bytes;
        // The next save writes the file from the database again.
        controller.reset();
        // The bad bytes are gone after the controller's release: the file parses whole again,
        // which also gives the next round a good file to start from.
        std::vector<Playlist> playlists;
        EXPECT_TRUE(PlaylistComponent::ParseFromFile(playlists, false)) << bytes;
    }
}

TEST_F(PlaylistFile, AnAbsentFileRemovesTheUserPlaylists)
{
    {
        auto controller = mTree.MakeController(true, false);
        controller->AddOrRenamePlaylist("Mine", 2, false);
    }
    // A missing file counts as one without playlists, so Mine goes from the database; a file that
    // can't be read whole keeps it.
    std::filesystem::remove(mTree.PlaylistFile());
    auto controller = mTree.MakeController(true, false);
    EXPECT_TRUE(controller->GetPlaylists().empty());
}

TEST_F(PlaylistFile, TheFactoryCopyOnFirstUseMarksEveryPlaylistFactory)
{
    // No controller has been made in this test yet, so the user has no playlist file and the copy
    // is due.
    WriteFile(mTree.ResourcesFolder() + "/plugin.playlist.xml", kTwoPlaylists);
    ThreadLogCapture log;
    auto controller = mTree.MakeController(true, false);
    const std::string copied = ReadFile(mTree.PlaylistFile());
    // The text searched for ends in ">", so it also proves that Live's old factory="0" was
    // replaced and not kept as a second attribute. Studio had none and gets one.
    EXPECT_NE(std::string::npos, copied.find("<playlist factory=\"1\" idx=\"0\" name=\"Live\">"));
    EXPECT_NE(std::string::npos, copied.find("<playlist factory=\"1\" idx=\"3\" name=\"Studio\">"));
    EXPECT_EQ(1u, log.Matching({"The Playlist has never been used, copy them from Factory on first use"}).size());
    EXPECT_EQ("0 Live factory: 0=Glass 2=Wood 4=Stone\n3 Studio factory: 1=Wood 2=Glass\n", Describe(*controller));

    // The user's file exists from now on: no second copy.
    controller.reset();
    // A second capture, so that the line of the first start is not counted again.
    ThreadLogCapture again;
    mTree.MakeController(false, false).reset();
    EXPECT_TRUE(again.Matching({"copy them from Factory"}).empty());
}

namespace
{
// The name becomes part of the test's name, for which GoogleTest wants letters and digits; mLine
// is the text the log has to contain.
struct HostileFile
{
    const char* mName;
    std::string mBytes;
    const char* mLine;
};

std::string Nested(std::size_t depth)
{
    // The elements are never closed: a depth of 2 gives "<rootnode><a><a>". A reader that calls
    // itself for each level would need stack in proportion to the depth.
    std::string text = "<rootnode>";
    for (std::size_t i = 0; i < depth; ++i)
        text += "<a>";
    return text;
}

class HostilePlaylistFile : public PlaylistFile, public testing::WithParamInterface<HostileFile>
{
};
} // namespace

// Each file ends in the reader's line, quickly (a hang fails by the test's
// time-out), and the database's playlists stay as they were.
TEST_P(HostilePlaylistFile, EndsInTheReadersLineAndKeepsTheDatabasesPlaylists)
{
    std::string before;
    {
        auto controller = mTree.MakeController(true, false);
        controller->AddOrRenamePlaylist("Mine", 2, false);
        controller->SetPlaylistEntry(mTree.PresetsRoot() + "/Corrix V3/User/Basics/Wood", 2, 1);
        before = Describe(*controller);
    }
    // Written after the controller is released, so the bytes are what the next update finds.
    WriteFile(mTree.PlaylistFile(), GetParam().mBytes);
    ThreadLogCapture log;
    std::vector<Playlist> playlists;
    // Parsing is tried alone first, which ties the logged line to the reader; the update below
    // then meets the same file.
    EXPECT_FALSE(PlaylistComponent::ParseFromFile(playlists, false));
    EXPECT_EQ(1u, log.Matching({"| gui ", GetParam().mLine}).size());
    auto controller = mTree.MakeController(true, false);
    EXPECT_EQ(before, Describe(*controller));
    EXPECT_EQ("10\n", mTree.Cli("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table';"));
}

// The first three are broken XML or too deep. AnotherRoot is well formed but refused for its
// root's name, with the same line. ItemWithoutPath gets past the opening and fails at a required
// attribute, so it expects another line.
INSTANTIATE_TEST_SUITE_P(
    Files, HostilePlaylistFile,
    testing::Values(HostileFile{"ProcessingInstructionThenText", "<a><?x?>b", " Error on opening playlist XML file : "},
                    HostileFile{"UnfinishedCharacterReference", "<a>&#x", " Error on opening playlist XML file : "},
                    HostileFile{"HundredThousandNestedElements", Nested(100000),
                                " Error on opening playlist XML file : "},
                    HostileFile{"AnotherRoot", "<other><playlist idx=\"0\" name=\"A\" factory=\"0\"/></other>",
                                " Error on opening playlist XML file : "},
                    HostileFile{"ItemWithoutPath",
                                "<rootnode><playlist idx=\"0\" name=\"A\" factory=\"0\"><item idx=\"0\"/>"
                                "</playlist></rootnode>",
                                "Attribute (path) required not defined"}),
    [](const testing::TestParamInfo<HostileFile>& info) { return std::string(info.param.mName); });

TEST_F(PlaylistFile, NamesAreStoredVerbatimAndPathsStayBelowThePresetsRoot)
{
    // This file exists, so an item that points to it is skipped for where it lies and not for
    // being absent.
    const std::string outside = std::string(mTree.mRoot / "outside/p");
    WriteFile(outside, "not a preset");
    const std::string glass = mTree.PresetsRoot() + "/Corrix V3/User/Basics/Glass";
    // Pasted into a statement unescaped, the quote would end the string and the rest would run as
    // SQL.
    const std::string name = "x'); DROP TABLE Playlists; --";
    // Item 0 leaves the root directly. Item 1 goes down one folder and up two, which ends outside
    // as well. Item 2 is an absolute path outside, and item 3 is absolute too and refused although
    // it names Glass. Item 4 contains ".." but stays below the root, so it is the one kept.
    WriteFile(mTree.PlaylistFile(),
              "<rootnode><playlist idx=\"0\" name=\"x'); DROP TABLE Playlists; --\" factory=\"0\">"
              "<item idx=\"0\" path=\"../outside/p\"/>"
              "<item idx=\"1\" path=\"Corrix V3/../../outside/p\"/>"
              "<item idx=\"2\" path=\"" +
                  outside +
                  "\"/>"
                  "<item idx=\"3\" path=\"" +
                  glass +
                  "\"/>"
                  "<item idx=\"4\" path=\"Corrix V3/User/../User/Basics/Glass\"/>"
                  "</playlist></rootnode>");
    ThreadLogCapture log;
    auto controller = mTree.MakeController(true, false);
    EXPECT_EQ("0 " + name + ": 4=Glass\n", Describe(*controller));
    EXPECT_EQ(name + "\n", mTree.Cli("SELECT name FROM Playlists;"));
    EXPECT_EQ("10\n", mTree.Cli("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table';"));
    // Items 0 to 3, one line for each.
    EXPECT_EQ(4u, log.Matching({"| preset ", "is not below the presets root: skipped"}).size());
    EXPECT_EQ("0\n",
              mTree.Cli("SELECT COUNT(*) FROM Preset_Id WHERE file_path NOT LIKE '" + mTree.PresetsRoot() + "/%';"));
    // The file is written back from the rows: the entry below the root only.
    controller.reset();
    std::vector<Playlist> playlists;
    ASSERT_TRUE(PlaylistComponent::ParseFromFile(playlists, false));
    ASSERT_EQ(1u, playlists.size());
    // The path is written back without its detour through "..", and the name comes through the
    // database and the file unchanged.
    EXPECT_EQ("0 " + name + " 4=Corrix V3/User/Basics/Glass", ItemsOf(playlists[0]));
}

namespace
{
struct LargeFactoryFile
{
    const char* mName;
    std::string mBytes;
};

std::string LongFactoryValue()
{
    // The attribute's 50,000 characters have to give way to a single "1" in the copy.
    return "<rootnode><playlist idx=\"0\" name=\"Long\" factory=\"" + std::string(50000, '0') +
           "\"><item idx=\"1\" path=\"Corrix V3/User/Basics/Wood\"/></playlist></rootnode>";
}

std::string BlanksInsideTheTag()
{
    // The blanks stand between the element's name and its first attribute, and there is no factory
    // attribute to replace.
    return "<rootnode><playlist" + std::string(10000, ' ') +
           "idx=\"0\" name=\"Long\"><item idx=\"1\" path=\"Corrix V3/User/Basics/Wood\"/></playlist></rootnode>";
}

class LargeFactoryPlaylists : public PlaylistFile, public testing::WithParamInterface<LargeFactoryFile>
{
};

// The copy is made on the read tree: memory follows the file's size, and the
// user's copy reads back with its one playlist marked factory.
constexpr std::size_t kBytesPerFileByte = 40;
} // namespace

TEST_P(LargeFactoryPlaylists, AreCopiedMarkedWithMemoryInProportion)
{
    WriteFile(mTree.ResourcesFolder() + "/plugin.playlist.xml", GetParam().mBytes);
    std::string first;
    std::size_t total = 0;
    {
        // The block keeps the measurement to the one call; the total has to be read before the
        // probe is destroyed.
        const LargestAllocation probe;
        // Asking for the first path makes the copy as a side effect, and the parse further down
        // reads that copy.
        first = PlaylistComponent::GetFirstPlaylistPresetPath();
        total = probe.TotalBytes();
    }
    EXPECT_EQ("Corrix V3/User/Basics/Wood", first);
    // For the 50,000 character value the limit is a little over 2,000,000 bytes. Building a new
    // string for each character would add up to about 50,000 x 25,000 = 1,250,000,000 bytes and
    // fail.
    EXPECT_LE(total, kBytesPerFileByte * GetParam().mBytes.size());
    std::vector<Playlist> playlists;
    ASSERT_TRUE(PlaylistComponent::ParseFromFile(playlists, false));
    ASSERT_EQ(1u, playlists.size());
    EXPECT_EQ("0 Long factory 1=Corrix V3/User/Basics/Wood", ItemsOf(playlists[0]));
}

INSTANTIATE_TEST_SUITE_P(Files, LargeFactoryPlaylists,
                         testing::Values(LargeFactoryFile{"FiftyThousandCharacterFactoryValue", LongFactoryValue()},
                                         LargeFactoryFile{"TenThousandBlanksInsideTheTag", BlanksInsideTheTag()}),
                         [](const testing::TestParamInfo<LargeFactoryFile>& info)
                         { return std::string(info.param.mName); });

TEST_F(PlaylistFile, AFactoryFileThatIsNoPlaylistsFileIsNotCopied)
{
    // The tag is never closed, so the file can't be read as playlists.
    WriteFile(mTree.ResourcesFolder() + "/plugin.playlist.xml", "<rootnode><playlist idx=\"0\"");
    ThreadLogCapture log;
    EXPECT_EQ("", PlaylistComponent::GetFirstPlaylistPresetPath());
    // The factory file is read before anything is written, so a bad one leaves no user file behind
    // and a later start can still copy a good one.
    EXPECT_FALSE(std::filesystem::exists(mTree.PlaylistFile()));
    EXPECT_EQ(1u, log.Matching({"| gui ", " Error on opening playlist XML file : "}).size());
}

TEST_F(PlaylistFile, FortyThousandEmptyPlaylistsAreReadWithMemoryInProportion)
{
    mTree.MakeController(false, false).reset();
    std::string bytes = "<rootnode>";
    // An element with a five-digit index is 44 bytes long, which allows 44 x 40 = 1,760 bytes for
    // each playlist.
    for (int i = 0; i < 40000; ++i)
        bytes += "<playlist idx=\"" + std::to_string(i) + "\" name=\"P\" factory=\"0\"/>";
    bytes += "</rootnode>";
    WriteFile(mTree.PlaylistFile(), bytes);
    std::vector<Playlist> playlists;
    std::size_t total = 0;
    {
        const LargestAllocation probe;
        ASSERT_TRUE(PlaylistComponent::ParseFromFile(playlists, false));
        total = probe.TotalBytes();
    }
    EXPECT_EQ(40000u, playlists.size());
    // The last playlist carries its own index and no items, so the reader neither stopped early
    // nor mixed up the elements.
    EXPECT_EQ("39999 P", ItemsOf(playlists.back()));
    EXPECT_LE(total, kBytesPerFileByte * bytes.size());
}
