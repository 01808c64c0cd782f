// The names a conversion gives its files, and what it leaves beside them:
// names ending like temporary files are presets like any other, a name never
// begins with ".", and the twins killed saves left in the folders a run
// writes into go, all but those a live save holds.
#include "TestConverter.h"

#include "Ground/FileReplacement.h"
#include "Ground/FileSyncBatch.h"
#include "Preset/PresetFiles.h"
#include "PresetBrowser/PresetPath.h"
#include "TestSupport/HeldFile.h"

#include <set>
#include <string>
#include <vector>

using namespace Quindel;
using Quindel::Testing::ConverterTest;
using Quindel::Testing::CoutCapture;

namespace
{
namespace fs = boost::filesystem;
using Names = std::set<std::string>;

Names EntriesOf(const std::string& folder)
{
    Names names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// The entries of a folder that the preset listings take for presets.
Names ListedIn(const std::string& folder)
{
    Names listed;
    for (const std::string& name : EntriesOf(folder))
    {
        if (JuceQuindelLib::IsPresetFileName(name))
            listed.insert(name);
    }
    return listed;
}
} // namespace

// Converted in one run, as the driver runs it: the save of "Lead" finds
// "Lead.saving0" a preset, not a leftover of its own; every file is kept,
// named by the history and listed.
TEST_F(ConverterTest, NamesEndingLikeTemporaryFilesAreConvertedKeptAndListed)
{
    const std::vector<std::string> names{"Lead.saving0", "Lead",          "Bass.tmp",    "Bell.saving",
                                         "Pad.saving0",  "Pluck.saving3", "Arp.saving12"};
    {
        JuceQuindelLib::Ground::FileSyncBatch batch;
        for (const std::string& name : names)
        {
            Build(name, "Bank");
            EXPECT_EQ(kStatusConverted, mConverter.SaveConvertedPreset(ProductFolder(), false)) << name;
            EXPECT_EQ(name, mConverter.Preset().mId.mName);
        }
        EXPECT_TRUE(batch.Sync());
    }
    const std::string bank = mFolder / "New V3/User/Bank";
    EXPECT_EQ(EntriesOf(bank), Names(names.begin(), names.end()));
    EXPECT_EQ(ListedIn(bank), Names(names.begin(), names.end()));
    for (const std::string& name : names)
    {
        JuceQuindelLib::PresetData saved;
        ASSERT_TRUE(JuceQuindelLib::LoadPresetFromFile(bank + "/" + name, saved, false)) << name;
        EXPECT_EQ(name, saved.mId.mName);
        EXPECT_EQ(std::optional<std::uint64_t>(100), ConversionHistory::GetInstance()->Find(bank + "/" + name));
    }
}

// A name beginning with "." would make a file no listing shows (or one named
// as a companion, ".info"): its leading dots go, the change is logged and
// counted, and the next scan finds the result under the same name.
TEST_F(ConverterTest, AHiddenNameIsConvertedToAListedOne)
{
    const struct
    {
        const char* mOld;
        const char* mSaved;
    } cases[] = {{".Hidden Pad", "Hidden Pad"}, {".info", "info"}, {"..Deep", "Deep"}};
    for (const auto& c : cases)
    {
        Build(c.mOld, "Bank");
        CoutCapture log;
        EXPECT_EQ(kStatusModified, mConverter.SaveConvertedPreset(ProductFolder(), false)) << c.mOld;
        EXPECT_EQ(c.mSaved, mConverter.Preset().mId.mName);
        EXPECT_NE(std::string::npos,
                  log.Text().find("The preset name " + std::string(c.mOld) + " is saved as " + c.mSaved))
            << log.Text();

        ConvertedPreset found;
        found.mName = c.mOld;
        found.mBank = "Bank";
        mConverter.AddPreset(found);
        EXPECT_FALSE(mConverter.GetPresets().back().mSelected) << c.mOld;
        EXPECT_TRUE(mConverter.GetPresets().back().mAlreadyConverted) << c.mOld;
    }
    const Names saved{"Deep", "Hidden Pad", "info"};
    EXPECT_EQ(EntriesOf(mFolder / "New V3/User/Bank"), saved);
    EXPECT_EQ(ListedIn(mFolder / "New V3/User/Bank"), saved);
}

// Twins that killed saves left: of a preset that exists, of one found only
// under a later attempt, of one no run writes. A run removes them from the
// folders it writes into; a twin that a live save holds, a folder the run
// does not write into and names of other forms stay.
TEST_F(ConverterTest, ARunRemovesTheStaleTwinsOfTheFoldersItWritesInto)
{
    Build("Lead", "Bank");
    ASSERT_EQ(kStatusConverted, mConverter.SaveConvertedPreset(ProductFolder(), false));
    const std::string bank = mFolder / "New V3/User/Bank";
    const std::string other = mFolder / "New V3/User/Other";
    fs::create_directories(other);
    const std::vector<std::string> stale{bank + "/.Lead.4242-0.saving",
                                         JuceQuindelLib::Ground::ReplacementTwinPath(bank + "/Pad", 4),
                                         bank + "/.Gone.4243-0.saving"};
    const std::vector<std::string> kept{bank + "/.Held.4244-0.saving", bank + "/.notes", bank + "/Lead.saving1",
                                        other + "/.Left.4245-0.saving"};
    for (const std::string& path : stale)
        Testing::WriteFile(path, "half a preset");
    for (const std::string& path : kept)
        Testing::WriteFile(path, "someone's");
    const Testing::HeldFile live(kept.front());

    {
        JuceQuindelLib::Ground::FileSyncBatch batch;
        Build("Lead", "Bank", 200);
        EXPECT_EQ(kStatusConverted, mConverter.SaveConvertedPreset(ProductFolder(), true));
        Build("Pad", "Bank");
        EXPECT_EQ(kStatusConverted, mConverter.SaveConvertedPreset(ProductFolder(), false));
        EXPECT_TRUE(batch.Sync());
    }
    EXPECT_EQ(EntriesOf(bank), (Names{".Held.4244-0.saving", ".notes", "Lead", "Lead.saving1", "Pad"}));
    for (const std::string& path : kept)
        EXPECT_EQ("someone's", Testing::ReadFile(path)) << path;
}
