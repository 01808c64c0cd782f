/*
 * Sets up the world the browser component tests run in and reads it back from outside. The
 * constructor writes preset files into a temporary tree, then creates the controller that indexes
 * them and hands it to the preset manager, and last makes the builder that refers to that manager.
 * The helpers question the database through the sqlite3 program instead of the library, so a test
 * compares what was really stored. The folder dump and the table counts serve as before-and-after
 * snapshots.
 */
#include "BrowserComponentTest.h"

#include "Preset/PresetData.h"
#include "Preset/PresetProducts.h"
#include "PresetBrowser/SqlText.h"
#include "TestSupport/CoutCapture.h"
#include "TestSupport/ShellCommand.h"

#include <gtest/gtest.h>

#include <sstream>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
constexpr std::int32_t kCorrix = 7;
constexpr std::int32_t kTonarium = 1;

// Two presets share the type "Lead", and several names hold an apostrophe, so lookups by name
// depend on correct quoting.
const std::vector<PlannedPreset> kPresets = {
    {kCorrix, "Basics", true, "Warm Lead", "Lead"},
    {kCorrix, "Basics", true, "Deep Bass", "Bass"},
    {kCorrix, "Joe's Pads", false, "Joe's Pad", "Kid's Pad"},
    {kTonarium, "Multis", false, "Duo", "Lead"},
};

const char* const kTables[] = {"Characteristics", "Instruments",     "Packs", "Preset_Characteristics",
                               "Preset_Id",       "Sound_Designers", "Types", "Status",
                               "Playlists",       "Preset_Playlists"};
} // namespace

std::string FolderDump(const std::string& folder, const std::vector<std::string>& skipped)
{
    // Changing into the folder first makes the listed paths relative to it.
    std::string command = "cd " + Quindel::Testing::ShellQuoted(folder) + " && find . -type f";
    for (const std::string& pattern : {std::string("*-shm"), std::string("*.cli-ready")})
        command += " ! -name " + Quindel::Testing::ShellQuoted(pattern);
    for (const std::string& pattern : skipped)
        command += " ! -name " + Quindel::Testing::ShellQuoted(pattern);
    // Names are passed NUL-separated so that spaces and quotes survive, and sorted bytewise so
    // that the order doesn't depend on the locale. With -r an empty list runs nothing, where
    // sha256sum would otherwise read its standard input.
    const Quindel::Testing::CommandResult result =
        Quindel::Testing::RunShellCommand(command + " -print0 | LC_ALL=C sort -z | xargs -0 -r sha256sum");
    EXPECT_EQ(result.mExitCode, 0) << result.mOutput;
    return result.mOutput;
}

BrowserComponentTest::BrowserComponentTest() : BrowserComponentTest(kPresets, {"Corrix", "Tonarium"}) {}

BrowserComponentTest::BrowserComponentTest(const std::vector<PlannedPreset>& presets,
                                           const std::vector<std::string>& instruments)
{
    for (const PlannedPreset& planned : presets)
    {
        PresetData data;
        data.mId = Quindel::Testing::PresetTree::MakeId(planned.mInstrument, planned.mPack, planned.mName,
                                                        planned.mFactory, "Ana");
        data.mId.mType = planned.mType;
        data.mId.mMode = planned.mInstrument == kTonarium ? 1 : 0;
        data.mParamValues["Volume"] = 0.5f;
        // The files have to be on disk before the controller below is created, since its update
        // indexes what it finds there.
        EXPECT_TRUE(data.Save(mTree.PresetsRoot() + "/" + GetProductFolderName(planned.mInstrument))) << planned.mName;
    }
    Quindel::Testing::CoutCapture out;
    mPresetManager.SetPresetBrowserController(
        std::make_unique<PresetBrowserController>(mTree.DatabasePath(), instruments, "Corrix", true, false));
    mBuilder = std::make_unique<DeclarativeUI::Testing::TestBuilder>(mMidi, mRoot, &mPresetManager);
}

BrowserComponentTest::~BrowserComponentTest()
{
    // The components go before the controller they refer to.
    mBuilder.reset();
    mRoot.ClearSmartChildren();
}

std::vector<std::string> BrowserComponentTest::CliLines(const std::string& sql) const
{
    // The semicolon is added here, so callers pass a single statement without one. No output gives
    // no lines.
    std::istringstream answer(mTree.Cli(sql + ";"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(answer, line);)
        lines.push_back(line);
    return lines;
}

// Empty when no preset or more than one has the name.
std::string BrowserComponentTest::StoredPath(const std::string& name) const
{
    const std::vector<std::string> lines =
        CliLines("SELECT file_path FROM Preset_Id WHERE name = '" + EscapeSqlQuotes(name) + "'");
    return lines.size() == 1 ? lines[0] : std::string();
}

void BrowserComponentTest::FillResults(const std::vector<std::string>& names)
{
    std::vector<PresetResult>& results = Controller().GetPresetDatabase().mResults;
    results.clear();
    for (const std::string& name : names)
    {
        const std::vector<std::string> keys =
            CliLines("SELECT key_id FROM Preset_Id WHERE name = '" + EscapeSqlQuotes(name) + "'");
        // On failure this leaves just this function, with the rows added so far still in the
        // results.
        ASSERT_EQ(keys.size(), 1u) << name;
        PresetResult result;
        result.mKey = std::stoi(keys[0]);
        result.mPreset = Controller().GetPresetById(static_cast<std::uint32_t>(result.mKey));
        result.mFilePath = StoredPath(name);
        results.push_back(result);
    }
}

// A line such as "Packs 3" for each table, in the order of the table list; the line break comes
// from the program's output.
std::string BrowserComponentTest::TableCounts() const
{
    std::string counts;
    for (const char* table : kTables)
        counts += std::string(table) + " " + mTree.Cli(std::string("SELECT COUNT(*) FROM ") + table + ";");
    return counts;
}
} // namespace Quindel::JuceQuindelLib::Testing
