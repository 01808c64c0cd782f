/*
 * Tests how MidiConfigManager writes its configurations to an XML file and reads them back: exact
 * output, round trips, attribute rules, cut names, faulty and damaged input, and memory on large
 * files. The fixture's Load writes a text to mPath and loads it into mManager; Saved exports to
 * the same path and returns the bytes. Entry condenses one table entry to a short text for
 * comparison. Round trips read into a second, empty manager, so what it holds must come from the
 * file. A load keeps the configurations it finished before a fault.
 */
#include "Midi/MidiConfigManager.h"

#include "../Ground/XmlTestSupport.h"
#include "Ground/FileReplacement.h"
#include "MidiManagerFixture.h"
#include "Preferences/MidiValueConversions.h"
#include "TestSupport/FileBytes.h"
#include "TestSupport/LargestAllocation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

using namespace Quindel::JuceQuindelLib;
using namespace Quindel::Testing;

namespace
{
using Names = std::vector<std::string>;

// The method field of a log line; matching it proves that the line comes from the load or the save
// and not from another layer.
constexpr const char* kLoad = " [ Quindel::JuceQuindelLib::MidiConfigManager::LoadMIDIConfigs ] ";
constexpr const char* kSave = " [ Quindel::JuceQuindelLib::MidiConfigManager::SaveMIDIConfigs ] ";

const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";

// A configuration file around the elements inside its root.
std::string FileWith(const std::string& inside)
{
    return kDeclaration + "<rootnode>" + inside + "</rootnode>";
}

// One configuration "A" holding the assignment attributes, selected.
std::string OneAssignment(const std::string& attributes)
{
    // The selection comes before the configuration it names, as in written files, so the name is
    // met before its configuration has been read.
    return FileWith("<defaultmidiconfig name=\"A\"/><midiconfig name=\"A\"><assignment " + attributes +
                    "/></midiconfig>");
}

std::string Dashes(std::size_t count)
{
    return std::string(count, '-');
}

// The stored entry as "param min..max rel takeover", range ends as 7-bit values.
std::string Entry(const MidiAssignmentConfig& config, int controller, int channel)
{
    // Assignment is asked first: an entry assigned to no parameter prints as "-1 0..127 abs 0" and
    // stays distinct from an unassigned one.
    if (!config.IsAssigned(controller, channel))
        return "unassigned";
    return std::to_string(config.GetParamId(controller, channel)) + " " +
           std::to_string(NormalizedToMidiValue(config.GetMin(controller, channel))) + ".." +
           std::to_string(NormalizedToMidiValue(config.GetMax(controller, channel))) +
           (config.IsRelative(controller, channel) ? " rel " : " abs ") +
           std::to_string(config.GetTakeover(controller, channel));
}

class MidiConfigFileTest : public MidiManagerTest
{
protected:
    // Loads add to what mManager already holds, so several calls in one test build on each other;
    // a configuration of the same name is replaced. With the default empty resolver, param names
    // are refused.
    bool Load(const std::string& text, MidiConfigManager::ParamIdFromName resolver = {}, bool toBase = false)
    {
        WriteFile(mPath, text);
        return mManager.LoadMIDIConfigs(mPath, toBase, std::move(resolver));
    }
    std::string Saved(const std::string& configName)
    {
        // EXPECT and not ASSERT, which can't be used in a function that returns a value.
        EXPECT_TRUE(mManager.SaveMIDIConfigs(mPath, configName));
        return ReadFile(mPath);
    }

    // Initialised from mTemp of the base class, which is built before this member.
    const std::string mPath = mTemp.File("midi.xml");
};
} // namespace

// Writing

TEST_F(MidiConfigFileTest, OneConfigurationIsWrittenAsTheSevenGoldenLines)
{
    MidiAssignmentConfig config;
    config.SetName("Cfg");
    config.Assign(74, 0, 7);
    mManager.StoreConfig("Cfg", config);
    mManager.SetCurrentConfig("Cfg");

    // The export carries no takeover attribute, which is why the round trips below expect mode 0.
    const std::string golden = kDeclaration +
                               "<rootnode>\n"
                               "\t<defaultmidiconfig name=\"Cfg\"/>\n"
                               "\t<midiconfig name=\"Cfg\">\n"
                               "\t\t<assignment controller=\"74\" channel=\"0\" paramid=\"7\" min=\"0.000000\" "
                               "max=\"1.000000\" isrelative=\"0\"/>\n"
                               "\t</midiconfig>\n"
                               "</rootnode>\n"
                               // The printer ends the document with a line feed of its own.
                               "\n";
    EXPECT_EQ(golden, Saved(""));
    // A second parser outside the C++ code reads the file, so an error shared by its reader and
    // writer would show here.
    EXPECT_EQ("rootnode\n"
              "  defaultmidiconfig name=[Cfg]\n"
              "  midiconfig name=[Cfg]\n"
              "    assignment controller=[74] channel=[0] paramid=[7] min=[0.000000] max=[1.000000] isrelative=[0]\n",
              DeclarativeUI::Testing::DumpWithPython(mPath));
}

TEST_F(MidiConfigFileTest, OnlyTheNamedConfigurationsAndAssignedEntriesAreWritten)
{
    MidiAssignmentConfig config;
    config.SetName("B");
    config.Assign(3, 15, 9);
    config.SetRelative(3, 15, true);
    // Stored in steps of 1/127: 0.5 * 127 = 63.5 becomes 64 and is written as 64/127 = 0.503937;
    // 0.25 * 127 = 31.75 becomes 32 and is written as 0.251969.
    config.SetMinMax(3, 15, 0.5f, 0.25f);
    config.SetTakeover(3, 15, kTakeoverScale);
    // Entries that were unassigned again, or that point to parameter -1, must leave no trace in
    // the file.
    config.Assign(5, 0, 8);
    config.Unassign(5, 0);
    config.Assign(6, 0, 4);
    config.Assign(6, 0, -1); // assigned to no parameter
    mManager.StoreConfig("A", MakeConfig("A", 1));
    mManager.StoreConfig("B", config);
    mManager.SetCurrentConfig("A");

    const std::string a = "\t<midiconfig name=\"A\">\n\t\t<assignment controller=\"1\" channel=\"0\" paramid=\"1\" "
                          "min=\"0.000000\" max=\"1.000000\" isrelative=\"0\"/>\n\t</midiconfig>\n";
    const std::string b = "\t<midiconfig name=\"B\">\n\t\t<assignment controller=\"3\" channel=\"15\" paramid=\"9\" "
                          "min=\"0.503937\" max=\"0.251969\" isrelative=\"1\"/>\n\t</midiconfig>\n";
    const std::string head = kDeclaration + "<rootnode>\n\t<defaultmidiconfig name=\"A\"/>\n";
    const std::string tail = "</rootnode>\n\n";
    // The selection is written even when its configuration is not part of the export, and a name
    // that nothing carries still gives a successful save, with no configurations in it.
    const struct
    {
        std::string mConfigName;
        std::string mExpected;
    } cases[] = {{"", head + a + b + tail}, {"B", head + b + tail}, {"Nothing", head + tail}};
    for (const auto& c : cases)
        EXPECT_EQ(c.mExpected, Saved(c.mConfigName)) << c.mConfigName;

    // The file gets the configuration's own name, not the key it was stored under: the key is
    // Empty, but the name itself was not set.
    mManager.StoreConfig("Empty", MidiAssignmentConfig());
    EXPECT_EQ(head + a + b + "\t<midiconfig name=\"\"/>\n" + tail, Saved(""));
}

TEST_F(MidiConfigFileTest, AFailedWriteLeavesTheOldFileAsItWas)
{
    // A folder can't be opened as a file, so the writer finds none of its temporary names usable
    // and must give up before it touches mPath.
    WriteFile(mPath, "old bytes");
    // Every temporary twin the writer could use is taken by a folder.
    for (int attempt = 0; attempt < 100; ++attempt)
        std::filesystem::create_directory(Ground::ReplacementTwinPath(mPath, attempt));
    mManager.StoreConfig("A", MakeConfig("A", 1));

    EXPECT_FALSE(mManager.SaveMIDIConfigs(mPath, ""));
    EXPECT_EQ("old bytes", ReadFile(mPath));
    EXPECT_EQ(1u,
              mLog.Matching({"| midi", "| error", kSave, " Failed to save midi config pref on file " + mPath}).size());
}

// Round trips

TEST_F(MidiConfigFileTest, WrittenConfigurationsReadBackEqualWithoutTakeover)
{
    // The name holds all five characters that XML has predefined escapes for, so both directions
    // of the escaping are tested.
    MidiAssignmentConfig first;
    first.SetName("Lead & <Pad> \"x\" 'y'");
    first.Assign(0, 0, 1);
    first.Assign(129, 15, 2000);
    first.SetRelative(129, 15, true);
    first.SetMinMax(129, 15, 1.0f, 0.0f);
    first.SetTakeover(129, 15, kTakeoverHook);
    first.Assign(128, 7, 3);
    first.SetMinMax(128, 7, 0.5f, 0.75f);
    MidiAssignmentConfig second;
    second.SetName("Second");
    second.Assign(74, 2, 12);
    mManager.StoreConfig(first.GetName(), first);
    mManager.StoreConfig(second.GetName(), second);
    mManager.SetCurrentConfig(first.GetName());
    ASSERT_TRUE(mManager.SaveMIDIConfigs(mPath, ""));

    MidiConfigManager reader;
    ASSERT_TRUE(reader.LoadMIDIConfigs(mPath));
    EXPECT_EQ((Names{first.GetName(), "Second"}), reader.GetConfigNames());
    EXPECT_EQ(first.GetName(), reader.GetCurrentConfigName());
    const MidiAssignmentConfig& read = reader.GetConfig(first.GetName());
    EXPECT_EQ("1 0..127 abs 0", Entry(read, 0, 0));
    EXPECT_EQ("2000 127..0 rel 0", Entry(read, 129, 15));
    EXPECT_EQ("3 64..95 abs 0", Entry(read, 128, 7));
    EXPECT_EQ("12 0..127 abs 0", Entry(reader.GetConfig("Second"), 74, 2));
    // Counts over the whole table of 2080 entries, so a stray assignment anywhere would show, not
    // just at the three places read above.
    int assigned = 0;
    for (int channel = 0; channel < MidiAssignmentConfig::kNbChannels; ++channel)
        for (int controller = 0; controller < MidiAssignmentConfig::kNbControllersPerChannel; ++controller)
            assigned += read.IsAssigned(controller, channel) ? 1 : 0;
    EXPECT_EQ(3, assigned);
}

TEST_F(MidiConfigFileTest, EverySevenBitValueSurvivesAsMinAndMax)
{
    MidiAssignmentConfig config;
    config.SetName("Range");
    for (int value = 0; value < 128; ++value)
    {
        // Controller, parameter and minimum carry the same number, so a swapped entry shows.
        // Neighbouring steps are about 0.0079 apart, far more than the six written decimals lose.
        config.Assign(value, 0, value);
        config.SetMinMax(value, 0, MidiValueToNormalized(value), MidiValueToNormalized(127 - value));
    }
    mManager.StoreConfig("Range", config);
    ASSERT_TRUE(mManager.SaveMIDIConfigs(mPath, "Range"));

    MidiConfigManager reader;
    ASSERT_TRUE(reader.LoadMIDIConfigs(mPath));
    for (int value = 0; value < 128; ++value)
        EXPECT_EQ(std::to_string(value) + " " + std::to_string(value) + ".." + std::to_string(127 - value) + " abs 0",
                  Entry(reader.GetConfig("Range"), value, 0));
}

// Reading

TEST_F(MidiConfigFileTest, AttributesAreReadWithTheirDefaultsAndRules)
{
    // A missing paramid gives -1 and a missing range the full one. Ends outside 0 to 1 are limited
    // before they are stored, so min -0.5 becomes 0 and max 2 becomes 127, where SetMinMax on its
    // own would keep the low eight bits. Ends of nan fall back to 0 and 127, isrelative 2 does not
    // count as true, and the takeover names map to 0 to 3.
    const struct
    {
        const char* mAttributes;
        std::string mExpected;
    } cases[] = {
        {"controller=\"4\" channel=\"1\"", "-1 0..127 abs 0"},
        {"controller=\"4\" channel=\"1\" paramid=\"6\" min=\"0.5\" max=\"0.5\"", "6 64..64 abs 0"},
        {"controller=\"4\" channel=\"1\" paramid=\"6\" min=\"-0.5\" max=\"2\"", "6 0..127 abs 0"},
        {"controller=\"4\" channel=\"1\" paramid=\"6\" min=\"2\" max=\"-1\"", "6 127..0 abs 0"},
        {"controller=\"4\" channel=\"1\" paramid=\"6\" min=\"nan\" max=\"nan\"", "6 0..127 abs 0"},
        {"controller=\"4\" channel=\"1\" paramid=\"6\" isrelative=\"1\"", "6 0..127 rel 0"},
        {"controller=\"4\" channel=\"1\" paramid=\"6\" isrelative=\"2\"", "6 0..127 abs 0"},
        {"controller=\"4\" channel=\"1\" paramid=\"6\" takeover=\"none\"", "6 0..127 abs 0"},
        {"controller=\"4\" channel=\"1\" paramid=\"6\" takeover=\"hook\"", "6 0..127 abs 1"},
        {"controller=\"4\" channel=\"1\" paramid=\"6\" takeover=\"scale\"", "6 0..127 abs 2"},
        {"controller=\"4\" channel=\"1\" paramid=\"6\" takeover=\"legacy_relative\"", "6 0..127 abs 3"},
    };
    for (const auto& c : cases)
    {
        ASSERT_TRUE(Load(OneAssignment(c.mAttributes))) << c.mAttributes;
        EXPECT_EQ(c.mExpected, Entry(mManager.GetCurrentConfig(), 4, 1)) << c.mAttributes;
    }
    // An entry for no parameter is read but not written back.
    ASSERT_TRUE(Load(OneAssignment("controller=\"4\" channel=\"1\"")));
    EXPECT_EQ(std::string::npos, Saved("").find("<assignment"));
}

TEST_F(MidiConfigFileTest, ParameterNamesNeedAResolver)
{
    const std::string file = OneAssignment("controller=\"9\" channel=\"0\" param=\"Cutoff\"");
    std::vector<std::string> asked;
    // Notes each name it is asked for, so the test can tell that Cutoff is resolved exactly once,
    // and answers parameter 42.
    const auto resolver = [&asked](const std::string& name)
    {
        asked.push_back(name);
        return 42;
    };
    // With toBase set the configuration goes to the base side: GetMidiConfigNb doesn't count it
    // and it doesn't become the current one.
    ASSERT_TRUE(Load(file, resolver, true));
    EXPECT_EQ(Names{"Cutoff"}, asked);
    EXPECT_EQ("A", mManager.GetCurrentBaseConfigName());
    EXPECT_EQ("42 0..127 abs 0", Entry(mManager.GetCurrentBaseConfig(), 9, 0));
    EXPECT_EQ(0, mManager.GetMidiConfigNb());
    EXPECT_EQ("", mManager.GetCurrentConfigName());

    mLog.mLines.clear();
    WriteFile(mPath, file);
    // The same file without a resolver: the load fails at the assignment and stores nothing.
    EXPECT_FALSE(mManager.LoadMIDIConfigs(mPath));
    EXPECT_EQ(1u, mLog.Matching({"| midi", "| error", "MidiConfigFile.cpp:", kLoad,
                                 "Can't use a param name in that context. Please use paramid instead."})
                      .size());
    EXPECT_EQ(0, mManager.GetMidiConfigNb());
}

TEST_F(MidiConfigFileTest, ALongNameIsKeptCutAndReloadingReplacesIt)
{
    const std::string name = Dashes(200);
    const std::string file = FileWith("<defaultmidiconfig name=\"" + name + "\"/><midiconfig name=\"" + name +
                                      "\"><assignment controller=\"1\" channel=\"0\" paramid=\"5\"/></midiconfig>");
    ASSERT_TRUE(Load(file));
    // The second load must find the cut name again; a search by the 200-character name would add a
    // duplicate.
    ASSERT_TRUE(Load(file));
    EXPECT_EQ(Names{Dashes(127)}, mManager.GetConfigNames());
    // The selection names the full text, which no configuration carries.
    EXPECT_EQ("", mManager.GetCurrentConfigName());
}

TEST_F(MidiConfigFileTest, ALongNameIsCutBetweenCharactersAndItsExportImportsWhole)
{
    // Single characters of two, three and four bytes in UTF-8; a cut inside one would leave
    // invalid text in the file.
    const std::string twoBytes = "\xC3\xA9";
    const std::string threeBytes = "\xE2\x82\xAC";
    const std::string fourBytes = "\xF0\x9F\x8E\xB9";
    // The limit is 127 bytes, lowered to the start of a character that would cross it: 126 dashes
    // and two bytes make 128, so the character goes and 126 bytes stay, while 125 and two make
    // exactly 127 and all is kept.
    const struct
    {
        const char* mWhat;
        std::string mName;
        std::string mKept;
    } cases[] = {
        {"two bytes across byte 127", Dashes(126) + twoBytes + "z", Dashes(126)},
        {"three bytes, two of them past 127", Dashes(125) + threeBytes, Dashes(125)},
        {"three bytes, one of them past 127", Dashes(126) + threeBytes, Dashes(126)},
        {"four bytes across byte 127", Dashes(124) + fourBytes + "z", Dashes(124)},
        {"exactly 127 bytes", Dashes(125) + twoBytes, Dashes(125) + twoBytes},
        {"a character ending at 127", Dashes(124) + threeBytes + "z", Dashes(124) + threeBytes},
        {"ASCII", Dashes(200), Dashes(127)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        MidiConfigManager manager;
        // Stored under the full name but selected by the kept one, since that is the name the
        // manager lists.
        manager.StoreConfig(c.mName, MakeConfig(c.mName, 5));
        manager.SetCurrentConfig(c.mKept);
        ASSERT_EQ(Names{c.mKept}, manager.GetConfigNames());
        ASSERT_TRUE(manager.SaveMIDIConfigs(mPath, ""));

        MidiConfigManager reader;
        ASSERT_TRUE(reader.LoadMIDIConfigs(mPath));
        EXPECT_EQ(Names{c.mKept}, reader.GetConfigNames());
        EXPECT_EQ(c.mKept, reader.GetCurrentConfigName());
        EXPECT_EQ("5 0..127 abs 0", Entry(reader.GetCurrentConfig(), 1, 0));
    }
}

TEST_F(MidiConfigFileTest, ALoadReplacesConfigurationsOfTheSameNameWhole)
{
    StoreConfigs({"A", "B"});
    mManager.SetCurrentConfig("B");
    // The file names A and C: A is swapped as a whole, so controller 1 must read as unassigned, B
    // stays in the list and C is added without entries.
    ASSERT_TRUE(Load(FileWith("<defaultmidiconfig name=\"A\"/><midiconfig name=\"A\"><assignment controller=\"2\" "
                              "channel=\"3\" paramid=\"8\"/></midiconfig><midiconfig name=\"C\"/>")));
    EXPECT_EQ((Names{"A", "B", "C"}), mManager.GetConfigNames());
    EXPECT_EQ("A", mManager.GetCurrentConfigName());
    EXPECT_EQ("unassigned", Entry(mManager.GetConfig("A"), 1, 0));
    EXPECT_EQ("8 0..127 abs 0", Entry(mManager.GetConfig("A"), 2, 3));
}

TEST_F(MidiConfigFileTest, AFaultyFileIsLoggedAndKeepsWhatWasReadBeforeIt)
{
    // Nesting this deep could exhaust the stack of a parser that recurses without a limit; the
    // load has to refuse it as a parse error.
    std::string nested;
    for (int depth = 0; depth < 100000; ++depth)
        nested += "<x>";
    for (int depth = 0; depth < 100000; ++depth)
        nested += "</x>";
    const std::string before = "<midiconfig name=\"First\"><assignment controller=\"1\" channel=\"0\" "
                               "paramid=\"1\"/></midiconfig>";
    // Content behind the fault: Last must not be stored, and the selection of First must not take
    // effect.
    const std::string after = "<midiconfig name=\"Last\"/><defaultmidiconfig name=\"First\"/>";
    // Bad holds the fault itself, so it isn't stored even in part.
    const auto faulty = [&](const std::string& attributes)
    { return FileWith(before + "<midiconfig name=\"Bad\"><assignment " + attributes + "/></midiconfig>" + after); };
    const std::string parse = "[XML] Error on parse midi config file ";
    const std::string opening = " Error on opening XML file : filename_plug_prefmidi = ";
    // mLine lists pieces that all have to appear in one log line; mStored is what the manager
    // holds afterwards. A missing default is noticed after the configurations, so Last is stored
    // in that case. A missing controller fails the same check as one out of range, and 4294967297
    // is 2 to the 32 plus 1, which would pass as 1 if it were cut to 32 bits.
    const struct
    {
        const char* mWhat;
        std::string mText; // empty: no file at all
        std::vector<std::string> mLine;
        Names mStored;
    } cases[] = {
        {"no file", "", {"| midi", kLoad, opening, mPath}, {"Old"}},
        {"empty file", "-", {"| description", parse, " : ", mPath}, {"Old"}},
        {"malformed", FileWith("<midiconfig name=\"A\">"), {"| description", parse, " : ", mPath}, {"Old"}},
        {"too deep", FileWith(nested), {"| description", parse, " : ", mPath}, {"Old"}},
        {"other root", "<playlists/>", {"| midi", kLoad, opening, mPath}, {"Old"}},
        {"no default",
         FileWith(before + "<midiconfig name=\"Last\"/>"),
         {"| description", parse, " : Node (defaultmidiconfig) required not defined ", mPath},
         {"Old", "First", "Last"}},
        {"default without name",
         FileWith(before + "<defaultmidiconfig/>"),
         {"| description", parse, " : Attribute (name) required not defined", mPath},
         {"Old", "First"}},
        {"param with paramid",
         faulty("controller=\"1\" channel=\"0\" paramid=\"1\" param=\"P\""),
         {"| midi", kLoad, " Can't have both 'param' and 'paramid' attributes."},
         {"Old", "First"}},
        {"capital takeover",
         faulty("controller=\"1\" channel=\"0\" paramid=\"1\" takeover=\"Hook\""),
         {"| midi", kLoad, " Unknown takeover mode : Hook"},
         {"Old", "First"}},
        {"controller 130",
         faulty("controller=\"130\" channel=\"0\" paramid=\"1\""),
         {"| description", parse, " : inMidiCC < kNbControllersPerChannel", mPath},
         {"Old", "First"}},
        {"channel without controller",
         faulty("channel=\"1\" paramid=\"5\""),
         {"| description", parse, " : inMidiCC < kNbControllersPerChannel", mPath},
         {"Old", "First"}},
        {"paramid beyond 32 bits",
         faulty("controller=\"1\" channel=\"0\" paramid=\"4294967297\""),
         {"| description", parse, " : the attribute paramid holds a number out of range: 4294967297", mPath},
         {"Old", "First"}},
        {"channel 16",
         faulty("controller=\"1\" channel=\"16\" paramid=\"5\""),
         {"| description", parse, " : channel < kNbChannels", mPath},
         {"Old", "First"}},
        {"configuration without name",
         FileWith(before + "<midiconfig/>" + after),
         {"| midi", kLoad, " A midiconfig without a name ends the load of ", mPath},
         {"Old", "First"}},
    };
    for (const auto& c : cases)
    {
        MidiConfigManager manager;
        manager.StoreConfig("Old", MakeConfig("Old", 1));
        manager.SetCurrentConfig("Old");
        // Removes the file of the previous case; an empty mText writes none, and "-" stands for a
        // file of zero bytes.
        std::filesystem::remove(mPath);
        if (!c.mText.empty())
            WriteFile(mPath, c.mText == "-" ? std::string() : c.mText);
        mLog.mLines.clear();

        EXPECT_FALSE(manager.LoadMIDIConfigs(mPath)) << c.mWhat;
        EXPECT_EQ(c.mStored, manager.GetConfigNames()) << c.mWhat;
        // A failed load leaves the selection alone, even when it has added configurations.
        EXPECT_EQ("Old", manager.GetCurrentConfigName()) << c.mWhat;
        // Beside the index check's own line, one line says what was wrong.
        const std::vector<std::string> lines = LinesMatching(mLog.mLines, {"| error"});
        std::vector<std::string> reported;
        for (const std::string& line : lines)
            if (line.find("| internal") == std::string::npos)
                reported.push_back(line);
        ASSERT_EQ(1u, reported.size()) << c.mWhat;
        for (const std::string& text : c.mLine)
            EXPECT_NE(std::string::npos, reported.front().find(text)) << c.mWhat << ": " << reported.front();
    }
}

TEST_F(MidiConfigFileTest, AnIndexCheckThatOnlyReportsStillEndsTheLoad)
{
    // Set before the load: the failed check no longer throws, so the reader itself has to notice
    // the rejected index and end the load, with a message of its own, before A is stored.
    UseThresholds(kInternalNeverThrows);
    EXPECT_FALSE(Load(OneAssignment("controller=\"130\" channel=\"0\" paramid=\"1\"")));
    EXPECT_EQ(Names{}, mManager.GetConfigNames());
    EXPECT_EQ(1u, mLog.Matching({"| description", "assignment outside the table: controller 130, channel 0"}).size());
}

// Damaged files: every load ends, answers, and leaves only well-formed
// configurations behind. Fixed seed, so that a failure repeats.
TEST_F(MidiConfigFileTest, DamagedFilesNeverBreakTheManager)
{
    const std::string valid =
        FileWith("<defaultmidiconfig name=\"B\"/><midiconfig name=\"A &amp; 'x'\"><assignment controller=\"74\" "
                 "channel=\"0\" paramid=\"7\" min=\"0.25\" max=\"1.000000\" isrelative=\"1\" takeover=\"scale\"/>"
                 "</midiconfig><midiconfig name=\"B\"><assignment controller=\"129\" channel=\"15\" paramid=\"3\"/>"
                 "<assignment controller=\"0\" channel=\"1\" paramid=\"-4\" takeover=\"legacy_relative\"/>"
                 "</midiconfig></rootnode>");
    // Markup characters, digits, sign and point, so that a change can hit the structure or a
    // number of the file and not just plain text.
    const std::string damage = "<>\"'&=/ 0123456789-.";
    std::mt19937 random(68);
    for (int round = 0; round < 600; ++round)
    {
        std::string text = valid;
        // The limit is drawn again on each pass, which gives one to three changes per round.
        for (int cut = 0; cut < 1 + static_cast<int>(random() % 3); ++cut)
        {
            // at may equal the size: a cut there keeps the whole text, and the bounds test below
            // skips the write. About one change in five cuts the text off.
            const std::size_t at = random() % (text.size() + 1);
            if (random() % 5 == 0)
                text.resize(at);
            else if (at < text.size())
                text[at] = damage[random() % damage.size()];
        }
        MidiConfigManager manager;
        WriteFile(mPath, text);
        const bool loaded = manager.LoadMIDIConfigs(mPath);
        const std::string current = manager.GetCurrentConfigName();
        EXPECT_TRUE(current.empty() || manager.HasConfig(current)) << text;
        // The manager starts empty, so after a failed load no selection may exist; a successful
        // one may still select nothing when the damaged default names no configuration.
        EXPECT_TRUE(loaded || current.empty()) << text;
        for (const std::string& name : manager.GetConfigNames())
            EXPECT_LE(name.size(), MidiAssignmentConfig::kMaxNameLength);
    }
}

// Size

namespace
{
// 30,000 configurations, every hundredth with one assignment; "C29999" selected.
std::string ThirtyThousandConfigurations()
{
    std::string inside = "\n\t<defaultmidiconfig name=\"C29999\"/>\n";
    for (int i = 0; i < 30000; ++i)
    {
        const std::string name = "C" + std::to_string(i);
        // C0, C100 and so on get an assignment, 300 in all. The parameter is the configuration's
        // own number: C29900 holds 29900 at controller 29900 % 130 = 0 and channel 29900 % 16 =
        // 12.
        if (i % 100 != 0)
        {
            inside += "\t<midiconfig name=\"" + name + "\"/>\n";
            continue;
        }
        inside += "\t<midiconfig name=\"" + name + "\">\n\t\t<assignment controller=\"" + std::to_string(i % 130) +
                  "\" channel=\"" + std::to_string(i % 16) + "\" paramid=\"" + std::to_string(i) +
                  "\" min=\"0.000000\" max=\"1.000000\" isrelative=\"0\"/>\n\t</midiconfig>\n";
    }
    return FileWith(inside);
}

// One configuration "All" of every controller of every channel, last first.
std::string EveryControllerLastFirst()
{
    std::string inside = "<defaultmidiconfig name=\"All\"/><midiconfig name=\"All\">";
    // Undoes the table index: 2079 % 130 = 129 and 2079 / 130 = 15 come first. Descending order
    // means that each entry belongs before all those already read.
    for (int index = MidiAssignmentConfig::kNbAssignableControllers - 1; index >= 0; --index)
        inside += "<assignment controller=\"" + std::to_string(index % 130) + "\" channel=\"" +
                  std::to_string(index / 130) + "\" paramid=\"" + std::to_string(index) + "\"/>";
    return FileWith(inside + "</midiconfig>");
}

// What a load may hold at its peak per byte of the file: the parsed tree and
// the configurations read from it.
constexpr std::size_t kHeldPerFileByte = 24;
} // namespace

TEST_F(MidiConfigFileTest, LargeFilesLoadWithMemoryInProportionToTheirSize)
{
    const struct
    {
        const char* mWhat;
        std::string mFile;
        int mCount;
        std::string mCurrent;
        // One entry read from the file.
        std::string mConfig;
        int mController, mChannel;
        std::string mEntry;
    } cases[] = {
        {"30,000 configurations", ThirtyThousandConfigurations(), 30000, "C29999", "C29900", 29900 % 130, 29900 % 16,
         "29900 0..127 abs 0"},
        {"every controller, last first", EveryControllerLastFirst(), 1, "All", "All", 74, 3, "464 0..127 abs 0"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        // Written before the probe starts, so that it measures the load alone.
        WriteFile(mPath, c.mFile);
        MidiConfigManager manager;
        std::size_t peak = 0;
        {
            // The peak is read while the probe still exists and kept in the outer variable, so the
            // checks that follow add nothing to it.
            const LargestAllocation probe;
            ASSERT_TRUE(manager.LoadMIDIConfigs(mPath));
            peak = probe.PeakHeldBytes();
        }
        // An empty configuration with a name such as C29999 takes 29 bytes of the file, which
        // allows 29 * 24 = 696 bytes for it in memory. A full table of 2080 entries per
        // configuration would break the limit even at one byte each.
        EXPECT_LE(peak, kHeldPerFileByte * c.mFile.size());
        ASSERT_EQ(c.mCount, manager.GetMidiConfigNb());
        EXPECT_EQ(c.mCurrent, manager.GetCurrentConfigName());
        EXPECT_EQ(c.mEntry, Entry(manager.GetConfig(c.mConfig), c.mController, c.mChannel));
    }
}

TEST_F(MidiConfigFileTest, ThirtyThousandConfigurationsExportAndImportAgainWhole)
{
    const std::string file = ThirtyThousandConfigurations();
    ASSERT_TRUE(Load(file));
    ASSERT_EQ("C29999", mManager.GetCurrentConfigName());
    // Overwrites the input at mPath, so the reader sees the exported text.
    ASSERT_TRUE(mManager.SaveMIDIConfigs(mPath, ""));
    MidiConfigManager reader;
    ASSERT_TRUE(reader.LoadMIDIConfigs(mPath));
    EXPECT_EQ(mManager.GetConfigNames(), reader.GetConfigNames());
    EXPECT_EQ("C29999", reader.GetCurrentConfigName());
    // 12300 is a multiple of 100 and has its entry at controller 80 and channel 12; 12301 is not
    // and stays empty.
    EXPECT_EQ("12300 0..127 abs 0", Entry(reader.GetConfig("C12300"), 12300 % 130, 12300 % 16));
    EXPECT_EQ("unassigned", Entry(reader.GetConfig("C12301"), 12301 % 130, 12301 % 16));
    // Loaded again, every configuration is found by name and replaced.
    ASSERT_TRUE(reader.LoadMIDIConfigs(mPath));
    EXPECT_EQ(30000, reader.GetMidiConfigNb());
}
