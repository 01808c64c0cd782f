/*
 * Runs presets through the manager's save, save-as, export and import, then reads the files back
 * to compare them with what went in. The fixture keeps the presets folder and the pack inside one
 * temporary tree, so a test can list the whole tree and notice a file written to the wrong place.
 * Refusals are checked three ways: by the answer, by the count of log lines and by the files on
 * disk. Log counts add up within a test, and listener calls arrive only after a dispatch, so the
 * order of steps matters in both cases.
 */
#include "PresetManagerTestSupport.h"

#include "TestSupport/FileBytes.h"
#include "TestSupport/FileSizeLimit.h"

#include "Preset/PresetArchive.h"
#include "Preset/PresetFiles.h"
#include "Preset/PresetPacks.h"
#include "Preset/PresetProducts.h"
#include "Zip/ZipFile.h"
#include "core/CException.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

using namespace Quindel;
using namespace Quindel::JuceQuindelLib;
using namespace Quindel::JuceQuindelLib::Testing;
using Quindel::Testing::LimitFileSizes;
using Quindel::Testing::ReadFile;
using Quindel::Testing::RunInChildProcess;

namespace
{
// Differs from its base only in this permission, which decides whether a preset's factory flag
// survives a save.
class FactorySavingManager : public RecordingManager
{
public:
    bool CanSaveFactoryPresets() override { return true; }
};

// Instrument 7 puts these presets under "Corrix V3". The factory flag is set so that each test can
// see whether a save cleared or kept it.
PresetData MakeStored(const std::string& pack, const std::string& name, float cutoff)
{
    PresetData preset;
    preset.mId = MakeId(name, 7);
    preset.mId.mPack = pack;
    preset.mId.mIsFactory = true;
    preset.mParamValues = {{"Cutoff", cutoff}, {"Res", 0.25f}};
    return preset;
}

std::string ArchiveText(const PresetData& preset)
{
    std::ostringstream text;
    WritePresetArchive(text, preset);
    return text.str();
}

// A pack made by hand: each entry name with the preset it holds.
void WritePack(const std::string& path, const std::vector<std::pair<std::string, PresetData>>& entries)
{
    zip::ZipFile archive;
    for (const auto& [name, preset] : entries)
    {
        std::istringstream stream(ArchiveText(preset));
        // ASSERT_TRUE leaves the function without a value, so WritePack has to keep returning
        // void.
        ASSERT_TRUE(archive.AddFile(name, stream)) << name;
    }
    // Truncating matters because one test writes its pack twice to the same path; binary mode
    // keeps the archive bytes free of newline translation.
    std::ofstream output(path, std::ios::binary | std::ios::trunc);
    zip::ZipFile::Save(output, archive);
}

// Cutoff and Res in the default model; the presets folder and the pack side
// by side in one folder.
class PresetSaving : public PresetManagerTest
{
protected:
    PresetSaving()
    {
        Declare(1, "Cutoff", 0, 0.5f);
        Declare(2, "Res", 0, 0.25f);
        // mRoot is declared further down, but member initialisers run before this body, so the
        // path is already set.
        mManager.SetPresetsFolder(mRoot);
    }

    // The preset file of a place below the presets folder, read back.
    PresetData Stored(const std::string& relative) const
    {
        PresetData preset;
        // The last argument is false so that the id is compared as the file holds it, not as
        // corrected from its path. On a failed load the test goes on with an empty preset, because
        // ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(LoadPresetFromFile(mRoot + "/" + relative, preset, false)) << relative;
        return preset;
    }

    // Every file of the temporary folder but the log thresholds, relative to it.
    std::vector<std::string> FilesOfTheTree() const
    {
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(mTemp.Path()))
            if (!entry.is_directory() && entry.path().filename() != "thresholds.conf")
                files.push_back(std::filesystem::relative(entry.path(), mTemp.Path()).string());
        // Directory iteration has no fixed order, and the tests compare whole lists.
        std::sort(files.begin(), files.end());
        return files;
    }

    // Both paths come from mTemp of the base fixture, which is built before these members. Two
    // levels below the temporary folder leave room for a climbing path to land where
    // FilesOfTheTree still sees it.
    const std::string mRoot = mTemp.Folder("tree/presets");
    const std::string mPack = mTemp / "tree/pack.zip";
};
} // namespace

TEST_F(PresetSaving, AFactoryPresetIsStoredAsAUserPresetUnlessTheManagerMaySaveFactoryPresets)
{
    const PresetData preset = MakeStored("Pads", "Warm", 0.2f);
    ASSERT_TRUE(mManager.SavePreset(preset, 0));
    PresetData expected = preset;
    // The flag is the only difference between the given and the stored preset, and it also selects
    // the User or Factory folder.
    expected.mId.mIsFactory = false;
    EXPECT_EQ(Stored("Corrix V3/User/Pads/Warm"), expected);
    EXPECT_FALSE(std::filesystem::exists(mRoot + "/Corrix V3/Factory"));
    // Slot 0 is the preset itself: the extraction only says so.
    EXPECT_EQ(PresetLines("Cannot convert slot 0 (Not supported) - " + preset.ToString(), "info"), 1u);

    FactorySavingManager factoryManager;
    factoryManager.SetPresetsFolder(mRoot);
    ASSERT_TRUE(factoryManager.SavePreset(preset, 0));
    EXPECT_EQ(Stored("Corrix V3/Factory/Pads/Warm"), preset);
}

TEST_F(PresetSaving, ASlotOfAMultiIsStoredAsItsSingle)
{
    PresetData multi;
    multi.mId = MakeId("Duo", 1, 1);
    multi.mSlotPresets = {MakeId("Brass", 13), MakeId("Reed", 13)};
    // The flag sits on the slot's own id, so this shows that it is cleared after the extraction,
    // when the slot has become the preset to save.
    multi.mSlotPresets[1].mIsFactory = true;
    multi.mSlotPresetLists = {{}, {MakeId("Part", 13)}};
    multi.mParamValues = {{"_Slot1_Cutoff", 0.1f}, {"_Slot2_Cutoff", 0.7f}};
    // Slots count from 1, so slot 2 takes mSlotPresets[1] for its id, the second child list for
    // its children and the _Slot2_ values without their prefix. The value of slot 1 is dropped.
    ASSERT_TRUE(mManager.SavePreset(multi, 2));

    PresetData expected;
    expected.mId = MakeId("Reed", 13);
    expected.mSlotPresets = {MakeId("Part", 13)};
    // The child lists are cut from the back to the new number of children: {{}, {Part}} with one
    // child left becomes {{}}.
    expected.mSlotPresetLists = {{}};
    expected.mParamValues = {{"Cutoff", 0.7f}};
    EXPECT_EQ(Stored(GetProductFolderName(13) + "/User/Pads/Reed"), expected);
}

TEST_F(PresetSaving, ARefusedSaveIsLoggedAndAnswersFalse)
{
    const PresetData unnamed = MakeStored("Pads", "", 0.2f);
    EXPECT_FALSE(mManager.SavePreset(unnamed, 0));
    // The logged text already shows a user preset, so the flag is cleared before the write is
    // tried.
    PresetData logged = unnamed;
    logged.mId.mIsFactory = false;
    EXPECT_EQ(PresetLines("could not save to file " + logged.ToString(), "error"), 1u);
    EXPECT_TRUE(std::filesystem::is_empty(mRoot));
}

// A save cut short, as by a full disk (here a file-size limit in a child
// process), answers false with its log lines and leaves the old preset byte
// for byte, with no temporary file beside it.
TEST_F(PresetSaving, AnInterruptedSaveKeepsTheOldPreset)
{
    constexpr std::uint64_t kLimit = 2705;
    PresetData old = MakeStored("Pads", "Warm", 0.2f);
    old.mId.mIsFactory = false;
    // The long comment makes the file larger than the limit. The size check below guards this
    // premise, since a file that fits would be saved whole and prove nothing.
    old.mId.mComment = std::string(10000, 'c');
    ASSERT_TRUE(mManager.SavePreset(old, 0));
    const std::string path = mRoot + "/Corrix V3/User/Pads/Warm";
    const std::string before = ReadFile(path);
    ASSERT_GT(before.size(), kLimit);
    const std::vector<std::string> files = FilesOfTheTree();

    PresetData changed = old;
    changed.mParamValues["Cutoff"] = 0.9f;
    const struct
    {
        const char* mWhat;
        std::function<bool()> mSave;
    } callers[] = {
        {"SavePreset", [&] { return mManager.SavePreset(changed, 0); }},
        {"SavePresetAs", [&] { return mManager.SavePresetAs(changed, 0); }},
    };
    for (const auto& caller : callers)
    {
        // The limit stays in the child, so the parent can go on writing files. Each caller gets a
        // child of its own, which keeps its log counts at one and its manager untouched by the
        // other save.
        const int answer = RunInChildProcess(
            [&]
            {
                if (!LimitFileSizes(kLimit))
                    return 3;
                if (caller.mSave())
                    return 1;
                // Two lines are expected: one about the file that could not be written, one about
                // the preset that was not saved.
                const bool logged = PresetLines("Failed to write data to " + path, "error") == 1 &&
                                    PresetLines("could not save to file ", "error") == 1;
                return logged ? 0 : 2;
            });
        EXPECT_EQ(answer, 0) << caller.mWhat << ": 1 saved, 2 not logged, 3 no limit";
        EXPECT_EQ(ReadFile(path), before) << caller.mWhat;
        // The list was taken before the saves, so a leftover temporary file would show as an extra
        // entry.
        EXPECT_EQ(FilesOfTheTree(), files) << caller.mWhat;
    }
}

TEST_F(PresetSaving, SavePresetAsAppliesOnlyASavedCapture)
{
    ASSERT_TRUE(mManager.LoadPreset(MakeStored("Pads", "Warm", 0.2f), 0));
    Table().SetValue(1, 0.8f, false);
    mManager.SetModified(true);
    // Delivers the notifications of the load and the edit before the count is taken; otherwise
    // they would be mistaken for one caused by the save.
    DispatchPending();
    const int changesBefore = mListener.mPresetChanges;

    // The target carries an id but no values, so the values read back can only come from the live
    // parameters: 0.8 from the edit of Cutoff and 0.25 from the loaded Res.
    PresetData target;
    target.mId = MakeId("Bright", 7);
    ASSERT_TRUE(mManager.SavePresetAs(target, 0));
    const PresetData stored = Stored("Corrix V3/User/Pads/Bright");
    EXPECT_EQ(stored.mId, target.mId);
    EXPECT_FLOAT_EQ(stored.mParamValues.at("Cutoff"), 0.8f);
    EXPECT_FLOAT_EQ(stored.mParamValues.at("Res"), 0.25f);
    EXPECT_EQ(mManager.GetCurrentPresetData().mId, target.mId);
    EXPECT_FALSE(mManager.IsModified());
    // The listener is told later, through the dispatch, so the test waits for the count instead of
    // reading it at once.
    EXPECT_TRUE(DispatchUntil([&] { return mListener.mPresetChanges == changesBefore + 1; }));

    PresetData refused;
    // The empty name makes the save fail. The current id and the modified flag must then stay, or
    // the user's unsaved edits would look saved.
    refused.mId = MakeId("", 7);
    mManager.SetModified(true);
    EXPECT_FALSE(mManager.SavePresetAs(refused, 0));
    EXPECT_EQ(mManager.GetCurrentPresetData().mId, target.mId);
    EXPECT_TRUE(mManager.IsModified());
    // Without this dispatch a notification queued by mistake would go unseen and the count below
    // would pass anyway.
    DispatchPending();
    EXPECT_EQ(mListener.mPresetChanges, changesBefore + 1);
}

TEST_F(PresetSaving, SavePresetAsNeedsTheParameterWrapper)
{
    ManagerWithoutWrapper manager;
    // The values to save are captured through the wrapper, so its absence is an exception and not
    // the plain false of a refused save.
    EXPECT_THROW(manager.SavePresetAs(MakeStored("Pads", "Warm", 0.2f), 0), CException);
}

// The current preset goes into the pack with its values as they sound now;
// without a parameter wrapper the list is written as given.
TEST_F(PresetSaving, ExportTakesTheCurrentPresetWithItsEdits)
{
    const PresetData warm = MakeStored("Pads", "Warm", 0.2f);
    const PresetData cold = MakeStored("Pads", "Cold", 0.3f);
    ASSERT_TRUE(mManager.LoadPreset(warm, 0));
    // Changes only the live value; warm itself keeps 0.2, so 0.8 in the pack proves that the live
    // value was taken.
    Table().SetValue(1, 0.8f, false);

    ASSERT_TRUE(mManager.ExportPresets(mPack, {cold, warm}));
    // The namespace picks the free function, which gives back the pack's presets without saving
    // them as the manager's method of the same name does.
    std::vector<PresetData> read = JuceQuindelLib::ImportPresets(mPack);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0], cold);
    EXPECT_EQ(read[1].mId, warm.mId);
    EXPECT_FLOAT_EQ(read[1].mParamValues.at("Cutoff"), 0.8f);

    ManagerWithoutWrapper manager;
    // Makes warm the current preset through the returned reference, without a load, so that only
    // the lack of a wrapper keeps its value at 0.2.
    manager.GetCurrentPresetData() = warm;
    ASSERT_TRUE(manager.ExportPresets(mPack, {cold, warm}));
    read = JuceQuindelLib::ImportPresets(mPack);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[1], warm);
}

// Without a browser nothing is known: the pack and names stay, files of the
// same place are overwritten, and every preset becomes a user preset.
TEST_F(PresetSaving, ImportWithoutABrowserSavesEveryPresetInPlace)
{
    // Pack and name end in a number on purpose: both must come through unchanged, not be
    // renumbered.
    const PresetData sub = MakeStored("Bass_3", "Sub", 0.1f);
    const PresetData low = MakeStored("Bass_3", "Low_2", 0.2f);
    WritePack(mPack, {{"Bass_3/Sub", sub}, {"Bass_3/Low_2", low}});
    Quindel::Testing::WriteFile(mRoot + "/Corrix V3/User/Bass_3/Sub", "an older preset");

    const std::vector<PresetData> imported = mManager.ImportPresets(mPack);
    ASSERT_EQ(imported.size(), 2u);
    PresetData expectedLow = low;
    expectedLow.mId.mIsFactory = false;
    PresetData expectedSub = sub;
    expectedSub.mId.mIsFactory = false;
    // Presets come back sorted by entry name, not in the order written: Bass_3/Low_2 precedes
    // Bass_3/Sub.
    EXPECT_EQ(imported[0], expectedLow);
    EXPECT_EQ(imported[1], expectedSub);
    EXPECT_EQ(Stored("Corrix V3/User/Bass_3/Low_2"), expectedLow);
    EXPECT_EQ(Stored("Corrix V3/User/Bass_3/Sub"), expectedSub);
}

// Entry names never become paths, and packs or names that would leave their
// folder are refused by the save: the whole temporary tree shows it.
TEST_F(PresetSaving, AHostilePackWritesNothingOutsideThePresetsFolder)
{
    // Counted from "tree/presets/Corrix V3/User", four steps up end in the temporary folder
    // itself, so even this pack would leave a trace in FilesOfTheTree.
    PresetData deep = MakeStored("../../../../evil", "Lead", 0.1f);
    PresetData climbing = MakeStored("../x", "Lead", 0.1f);
    PresetData absolute = MakeStored("/abs", "..", 0.1f);
    PresetData dots = MakeStored("Good", "..", 0.1f);
    WritePack(mPack, {{"../../../../deep", deep}, {"../../evil", climbing}, {"/abs/x", absolute}, {"Good/Dots", dots}});
    std::vector<PresetData> imported = mManager.ImportPresets(mPack);
    // Refused presets stay in the returned list, so its size tells how many were read, not how
    // many were saved. All four fail here because they take over the pack of the first entry,
    // which climbs.
    ASSERT_EQ(imported.size(), 4u);
    EXPECT_EQ(PresetLines("Import : could not save to file ", "error"), 4u);
    EXPECT_EQ(FilesOfTheTree(), std::vector<std::string>{"tree/pack.zip"});

    // The pack is the first preset's: a climbing pack further on is replaced.
    WritePack(mPack, {{"A", MakeStored("Good", "Fine", 0.1f)}, {"B", dots}, {"C", climbing}});
    imported = mManager.ImportPresets(mPack);
    ASSERT_EQ(imported.size(), 3u);
    // The four lines of the first import still count. Only the name ".." is refused this time,
    // which makes five, while the preset from "../x" lands in Good as Lead.
    EXPECT_EQ(PresetLines("Import : could not save to file ", "error"), 5u);
    EXPECT_EQ(FilesOfTheTree(), (std::vector<std::string>{"tree/pack.zip", "tree/presets/Corrix V3/User/Good/Fine",
                                                          "tree/presets/Corrix V3/User/Good/Lead"}));
}

// A pack read only in part saves nothing: the caller gets the exception.
TEST_F(PresetSaving, AnUnreadablePackSavesNothing)
{
    zip::ZipFile archive;
    std::istringstream good(ArchiveText(MakeStored("Bass", "Sub", 0.1f)));
    std::istringstream text("not a preset archive");
    // The readable entry comes first, so a reader that saved as it went would already have written
    // it before reaching B.
    ASSERT_TRUE(archive.AddFile("A", good));
    ASSERT_TRUE(archive.AddFile("B", text));
    {
        std::ofstream output(mPack, std::ios::binary | std::ios::trunc);
        zip::ZipFile::Save(output, archive);
    }
    EXPECT_THROW(mManager.ImportPresets(mPack), std::exception);
    EXPECT_EQ(FilesOfTheTree(), std::vector<std::string>{"tree/pack.zip"});
}

TEST_F(PresetSaving, ImportingAFolderGivesAnEmptyList)
{
    const std::string folder = mTemp.Folder("folder");
    // Unlike a pack with a broken entry, a folder is no exception: the caller gets an empty list
    // and one error line.
    EXPECT_TRUE(mManager.ImportPresets(folder).empty());
    EXPECT_EQ(PresetLines("can only import regular files : " + folder, "error"), 1u);
    EXPECT_TRUE(std::filesystem::is_empty(mRoot));
}
