/*
 * Writes forty preset files from a small plan table, notes the identity and resolved path of each,
 * and only then makes the controller that works on them. A preset's running number decides its
 * type, designer, characteristics, mode and favourite flag, so tests can work out expected lists
 * by arithmetic. The query helpers go through the command-line program and not the controller,
 * which gives tests an independent view of what is stored.
 */
#include "PresetLibrary.h"

#include "Preset/PresetData.h"
#include "Preset/PresetProducts.h"
#include "PresetBrowser/SqlText.h"
#include "TestSupport/FileBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

namespace Quindel::Testing
{
namespace
{
// One run of consecutive presets. The seven rows of kPlan cover the numbers 0-9, 10-14, 15-19,
// 20-24, 25-29, 30-34 and 35-39, and tests pick presets by these numbers.
struct PackPlan
{
    std::int32_t mInstrument;
    const char* mPack;
    bool mFactory;
    int mCount;
};

// 40 presets; "Basics" is a factory pack of both instruments and a user pack
// of Corrix.
constexpr PackPlan kPlan[] = {
    {7, "Basics", true, 10}, {7, "Basics", false, 5}, {7, "Joe's Pads", false, 5}, {7, "Keys", true, 5},
    {8, "Basics", true, 5},  {8, "Drums", false, 5},  {8, "O'Brien", true, 5},
};
const char* const kTypes[] = {"Lead", "Pad", "Bass", "Kid's Keys"};
const char* const kDesigners[] = {"Ana", "Bo'b"};
const char* const kCharacteristics[] = {"Dark", "Soft", "Glassy", "Acid"};
} // namespace

PresetLibrary::PresetLibrary()
{
    int number = 0;
    for (const PackPlan& plan : kPlan)
        for (int i = 0; i < plan.mCount; ++i, ++number)
        {
            JuceQuindelLib::PresetData data;
            JuceQuindelLib::PresetDataId& id = data.mId;
            // The user pack "Basics" repeats the names of the factory one.
            const int nameNumber = &plan == &kPlan[1] ? i : number;
            id.mName = (nameNumber % 7 == 3 ? "Mo's Lead " : "Preset ") + std::to_string(nameNumber);
            id.mPack = plan.mPack;
            id.mInstrumentId = plan.mInstrument;
            id.mIsFactory = plan.mFactory;
            id.mType = kTypes[number % 4];
            id.mSoundDesigner = kDesigners[number % 2];
            id.mCharacteristics = {kCharacteristics[number % 4], kCharacteristics[(number + 1) % 4]};
            id.mIsFavourite = number % 3 == 0;
            id.mMode = number % 5 == 4 ? 1 : 0;
            id.mComment = "comment " + std::to_string(number);
            id.mVersion = std::to_string(JuceQuindelLib::GetProductMajorVersion(plan.mInstrument));
            data.mParamValues["Volume"] = 0.5f;
            const std::string root = mTree.PresetsRoot() + "/" + JuceQuindelLib::GetProductFolderName(plan.mInstrument);
            EXPECT_TRUE(data.Save(root)) << id.mName;
            // canonical throws for a missing file, so it has to follow Save.
            mPresets.push_back({id, std::filesystem::canonical(id.GetFilePath(root)).string()});
        }
    mController = mTree.MakeController(true, false);
}

std::string PresetLibrary::Key(const std::string& path) const
{
    std::string key =
        mTree.Cli("SELECT key_id FROM Preset_Id WHERE file_path = '" + JuceQuindelLib::EscapeSqlQuotes(path) + "';");
    // Drops the line feed that ends the answer; a path without a row gives an empty key.
    key.erase(std::remove(key.begin(), key.end(), '\n'), key.end());
    return key;
}

std::size_t PresetLibrary::CliCount(const std::string& sql) const
{
    return std::stoul(mTree.Cli(sql + ";"));
}

void PresetLibrary::FillResults()
{
    // Result positions equal the indices of mPresets.
    std::vector<JuceQuindelLib::PresetResult>& results = mController->GetPresetDatabase().mResults;
    results.clear();
    for (const Entry& entry : mPresets)
    {
        JuceQuindelLib::PresetResult result;
        result.mPreset = entry.mId;
        // stoi throws on an empty key, so a preset that was not indexed ends the test here.
        result.mKey = std::stoi(Key(entry.mPath));
        result.mFilePath = entry.mPath;
        results.push_back(result);
    }
}

std::string PresetLibrary::TreeHash() const
{
    std::vector<std::string> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(mTree.mRoot.Path()))
    {
        const std::string path = entry.path().string();
        // The database changes with every statement; the files are what count.
        if (path.find("presets.db") != std::string::npos)
            continue;
        // Directories get a slash, so an empty one that appears or vanishes also changes the hash.
        entries.push_back(path + (entry.is_regular_file() ? "=" + ReadFile(path) : "/"));
    }
    // Directory iteration has no specified order; sorting makes equal trees hash alike.
    std::sort(entries.begin(), entries.end());
    std::string all;
    for (const std::string& entry : entries)
        all += entry + "\n";
    return std::to_string(std::hash<std::string>{}(all));
}
} // namespace Quindel::Testing
