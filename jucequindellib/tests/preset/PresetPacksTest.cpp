#include "TestSupport/FileBytes.h"
#include "TestSupport/FileSizeLimit.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/ShellCommand.h"
#include "TestSupport/TempFolder.h"

#include "Ground/FileReplacement.h"
#include "Preset/PresetArchive.h"
#include "Preset/PresetNames.h"
#include "Preset/PresetPacks.h"
#include "Zip/ZipFile.h"
#include "ZipTestSupport.h"
#include "core/CException.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace Quindel;
using namespace Quindel::JuceQuindelLib;
using Quindel::Testing::CommandResult;
using Quindel::Testing::LimitFileSizes;
using Quindel::Testing::LogCapture;
using Quindel::Testing::ReadFile;
using Quindel::Testing::RunInChildProcess;
using Quindel::Testing::RunShellCommand;
using Quindel::Testing::ShellQuoted;
using Quindel::Testing::TempFolder;
using Quindel::Testing::WriteFile;

namespace
{
PresetData MakePreset(const std::string& pack, const std::string& name, float cutoff)
{
    PresetData preset;
    preset.mId.mName = name;
    preset.mId.mPack = pack;
    preset.mId.mInstrumentId = 7;
    preset.mId.mType = "Lead";
    preset.mId.mIsFactory = true;
    preset.mParamValues = {{"Cutoff", cutoff}, {"Res", 0.25f}};
    preset.mTextValues = {{"Wave", "Saw"}};
    return preset;
}

// The text archive of a preset, as a preset file holds it.
std::string ArchiveText(const PresetData& preset)
{
    std::ostringstream text;
    WritePresetArchive(text, preset);
    return text.str();
}

zip::ZipFile ReadPack(const std::string& path)
{
    std::ifstream stream(path, std::ios::binary);
    return zip::ZipFile(stream);
}

// A pack made by hand: each entry name with its bytes.
void WritePack(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries)
{
    zip::ZipFile archive;
    for (const auto& [name, data] : entries)
    {
        std::istringstream stream(data);
        ASSERT_TRUE(archive.AddFile(name, stream)) << name;
    }
    std::ofstream output(path, std::ios::binary | std::ios::trunc);
    zip::ZipFile::Save(output, archive);
}

std::size_t PresetErrors(const LogCapture& log, const std::string& text)
{
    return log.Matching({"| preset ", "| error ", text}).size();
}

class PresetPacks : public testing::Test
{
protected:
    std::vector<std::string> SortedEntryNames() const
    {
        std::vector<std::string> names = mTemp.EntryNames();
        std::sort(names.begin(), names.end());
        return names;
    }

    TempFolder mTemp;
    LogCapture mLog;
    const std::string mPack = mTemp / "pack.zip";
};
} // namespace

// Files in list order, a second preset of the same pack and name left out,
// each file the preset's text archive byte for byte; reading takes name order.
TEST_F(PresetPacks, ExportThenImportRoundTrip)
{
    const std::vector<PresetData> presets = {MakePreset("Bass", "Sub", 0.1f), MakePreset("Arp", "Run", 0.2f),
                                             MakePreset("Bass", "Sub", 0.9f), MakePreset("Arp", "Glide", 0.3f)};
    ASSERT_TRUE(ExportPresets(mPack, presets));

    const zip::ZipFile archive = ReadPack(mPack);
    std::vector<std::string> order;
    for (const zip::ZipFile::DirectoryEntry& entry : archive.GetEntries())
        order.push_back(entry.mFileName);
    EXPECT_EQ(order, (std::vector<std::string>{"Bass/Sub", "Arp/Run", "Arp/Glide"}));
    EXPECT_EQ(archive.GetFiles().at("Bass/Sub"), ArchiveText(presets[0]));
    EXPECT_EQ(archive.GetFiles().at("Arp/Run"), ArchiveText(presets[1]));
    EXPECT_EQ(archive.GetFiles().at("Arp/Glide"), ArchiveText(presets[3]));

    const std::vector<PresetData> imported = ImportPresets(mPack);
    ASSERT_EQ(imported.size(), 3u);
    EXPECT_EQ(imported[0], presets[3]);
    EXPECT_EQ(imported[1], presets[1]);
    EXPECT_EQ(imported[2], presets[0]);
    EXPECT_EQ(mTemp.EntryNames(), std::vector<std::string>{"pack.zip"});
}

TEST_F(PresetPacks, ExportReplacesAFileAndSaysSo)
{
    WriteFile(mPack, "an older pack");
    ASSERT_TRUE(ExportPresets(mPack, {MakePreset("Bass", "Sub", 0.1f)}));
    EXPECT_EQ(ReadPack(mPack).GetFiles().size(), 1u);
    EXPECT_EQ(PresetErrors(mLog, "This file is already existing, delete it before exporting: " + mPack), 1u);
    EXPECT_EQ(mTemp.EntryNames(), std::vector<std::string>{"pack.zip"});
}

// What is at the path stays when the new pack cannot be made or written.
TEST_F(PresetPacks, AFailedExportKeepsWhatWasThere)
{
    const std::string folder = mTemp.Folder("folder");
    WriteFile(folder + "/inside", "kept");
    EXPECT_FALSE(ExportPresets(folder, {MakePreset("Bass", "Sub", 0.1f)}));
    EXPECT_EQ(ReadFile(folder + "/inside"), "kept");
    EXPECT_EQ(PresetErrors(mLog, "can not export presets onto a folder : " + folder), 1u);

    // The new pack cannot be written whole (as on a full disk; here a file
    // size limit in a child process): no temporary file is left.
    WriteFile(mPack, "an older pack");
    const int answer = RunInChildProcess(
        [&]
        {
            if (!LimitFileSizes(100))
                return 3;
            if (ExportPresets(mPack, {MakePreset("Bass", "Sub", 0.1f)}))
                return 1;
            return PresetErrors(mLog, "could not write the preset pack " + mPack) == 1 ? 0 : 2;
        });
    EXPECT_EQ(answer, 0) << "1 written, 2 not logged, 3 no limit";
    EXPECT_EQ(ReadFile(mPack), "an older pack");
    EXPECT_EQ(SortedEntryNames(), (std::vector<std::string>{"folder", "pack.zip"}));

    // A file the archive refuses (a name beyond the format's 65,535 bytes).
    EXPECT_FALSE(
        ExportPresets(mPack, {MakePreset("Bass", "Sub", 0.1f), MakePreset("Bass", std::string(70000, 'n'), 0.1f)}));
    EXPECT_EQ(ReadFile(mPack), "an older pack");
    EXPECT_EQ(PresetErrors(mLog, "This file is already existing"), 0u);
    EXPECT_EQ(mTemp.EntryNames().size(), 2u);
}

// Links planted under the names a twin of the pack has been given are never
// written through: their targets keep their bytes or stay absent.
TEST_F(PresetPacks, ExportWritesThroughNoLinkBesideThePack)
{
    const std::string kept = mTemp / "kept";
    const std::string absent = mTemp / "absent";
    WriteFile(kept, "precious");
    std::filesystem::create_symlink(kept, mPack + ".part");
    std::filesystem::create_symlink(absent, Ground::ReplacementTwinPath(mPack, 0));
    WriteFile(mPack, "an older pack");
    ASSERT_TRUE(ExportPresets(mPack, {MakePreset("Bass", "Sub", 0.1f)}));

    EXPECT_EQ(ReadFile(kept), "precious");
    EXPECT_FALSE(std::filesystem::exists(absent));
    EXPECT_TRUE(std::filesystem::is_symlink(mPack + ".part"));
    EXPECT_TRUE(std::filesystem::is_symlink(Ground::ReplacementTwinPath(mPack, 0)));
    EXPECT_EQ(ReadPack(mPack).GetFiles().at("Bass/Sub"), ArchiveText(MakePreset("Bass", "Sub", 0.1f)));
    EXPECT_EQ(SortedEntryNames(), (std::vector<std::string>{Ground::ReplacementTwinPath("pack.zip", 0), "kept",
                                                            "pack.zip", "pack.zip.part"}));
}

// No pack of ours holds an entry that would leave its folder: Python's
// zipfile lists only the plain one.
TEST_F(PresetPacks, ExportLeavesOutPacksAndNamesThatAreNotPlainFileNames)
{
    const std::vector<PresetData> presets = {MakePreset("../x", "Lead", 0.1f), MakePreset("/abs", "Lead", 0.1f),
                                             MakePreset("Bass", "..", 0.1f),   MakePreset("Bass", "a/b", 0.1f),
                                             MakePreset("", "Lead", 0.1f),     MakePreset("Bass", "Sub", 0.1f)};
    ASSERT_TRUE(ExportPresets(mPack, presets));
    EXPECT_EQ(PresetErrors(mLog, "not exported, its pack or name is not a plain file name : "), 5u);

    const std::string script = mTemp / "list.py";
    WriteFile(script, "import sys, zipfile\nprint(zipfile.ZipFile(sys.argv[1]).namelist())\n");
    const CommandResult listed =
        RunShellCommand(std::string(QUINDEL_PYTHON_PROGRAM) + " " + ShellQuoted(script) + " " + ShellQuoted(mPack));
    ASSERT_EQ(listed.mExitCode, 0) << listed.mOutput;
    EXPECT_EQ(listed.mOutput, "['Bass/Sub']\n");
}

TEST_F(PresetPacks, OnlyRegularFilesAreImported)
{
    const std::string folder = mTemp.Folder("folder");
    const std::string missing = mTemp / "missing.zip";
    for (const std::string& path : {folder, missing})
    {
        EXPECT_TRUE(ImportPresets(path).empty()) << path;
        EXPECT_EQ(PresetErrors(mLog, "can only import regular files : " + path), 1u) << path;
    }
}

// Packs that are no zip, cut short, or hold files that are no preset archives
// reach the caller as exceptions: nothing half read is answered.
TEST_F(PresetPacks, MalformedPacksThrow)
{
    ASSERT_TRUE(ExportPresets(mPack, {MakePreset("Bass", "Sub", 0.1f), MakePreset("Bass", "Low", 0.2f)}));
    const std::string whole = ReadFile(mPack);
    WriteFile(mPack, whole.substr(0, whole.size() - 30));
    EXPECT_THROW(ImportPresets(mPack), CException);
    WriteFile(mPack, whole.substr(0, 40));
    EXPECT_THROW(ImportPresets(mPack), CException);

    WritePack(mPack, {{"Bass/Sub", ArchiveText(MakePreset("Bass", "Sub", 0.1f))}, {"Bass/Text", "not a preset"}});
    EXPECT_THROW(ImportPresets(mPack), std::exception);

    // Entries nested in one another's data: the zip's refusal, not an
    // exhausted memory.
    WriteFile(mPack, zip::Testing::OverlappingArchive(1000, 1000, 128 * 1024));
    EXPECT_THROW(ImportPresets(mPack), CException);
    EXPECT_EQ(mLog.Matching({"| common ", "| error ",
                             "incorrect file format, the entry n0001 at position 35 overlaps "
                             "the entry n0000 at position 0"})
                  .size(),
              1u);

    // A file without a local header is an empty pack, as the reader warns.
    WriteFile(mPack, "garbage that is no zip");
    EXPECT_TRUE(ImportPresets(mPack).empty());
    EXPECT_EQ(mLog.Matching({"| common ", "| warning ", "there is no data in this zip, or it is corrupted"}).size(),
              1u);
}

// Info-ZIP's stored pack of preset files reads like ours; its deflated pack
// gives the compressed bytes, which are no preset archive.
TEST_F(PresetPacks, PacksOfInfoZip)
{
    const PresetData sub = MakePreset("Bass", "Sub", 0.1f);
    const PresetData run = MakePreset("Arp", "Run", 0.2f);
    WriteFile(mTemp / "tree/Bass/Sub", ArchiveText(sub));
    WriteFile(mTemp / "tree/Arp/Run", ArchiveText(run));
    const std::string zip = std::string(QUINDEL_ZIP_PROGRAM) + " -X -q ";
    const std::string files = ShellQuoted(mPack) + " Bass/Sub Arp/Run";
    const CommandResult stored = RunShellCommand("cd " + ShellQuoted(mTemp / "tree") + " && " + zip + "-0 " + files);
    ASSERT_EQ(stored.mExitCode, 0) << stored.mOutput;
    const std::vector<PresetData> imported = ImportPresets(mPack);
    ASSERT_EQ(imported.size(), 2u);
    EXPECT_EQ(imported[0], run);
    EXPECT_EQ(imported[1], sub);

    std::filesystem::remove(mPack);
    PresetData large = sub;
    for (int i = 0; i < 300; ++i)
        large.mParamValues["Param" + std::to_string(i)] = 0.5f;
    WriteFile(mTemp / "tree/Bass/Sub", ArchiveText(large));
    const CommandResult deflated = RunShellCommand("cd " + ShellQuoted(mTemp / "tree") + " && " + zip + "-9 " + files);
    ASSERT_EQ(deflated.mExitCode, 0) << deflated.mOutput;
    EXPECT_EQ(ReadPack(mPack).GetEntries().at(0).mCompressionMethod, 8);
    EXPECT_THROW(ImportPresets(mPack), std::exception);
}

TEST(PresetNames, StripNumericSuffix)
{
    const std::pair<std::string, std::string> cases[] = {
        {"Pad_12", "Pad"},
        {"Pad_x", "Pad_x"},
        {"Pad_12b", "Pad"},
        {"Pad_99999999999", "Pad_99999999999"},
        {"Pad", "Pad"},
        {"Pad_2147483647", "Pad"},
        {"Pad_2147483648", "Pad_2147483648"},
        {"Pad_-3", "Pad"},
        {"Pad_ 7", "Pad"},
        {"Pad_", "Pad_"},
        {"Bass_3_1", "Bass_3"},
        {"12", "12"},
        {"", ""},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(StripNumericSuffix(text), expected) << text;
}
