/*
 * Runs the converter over a small preset tree with some malformed headers and checks the records,
 * the log and the saved files. The files are written first, then the scan lists the multis and the
 * conversion works through them. A multi draws in the programs its header names, so a bad program
 * fails the multi that uses it.
 */
#include "Converters/Corrin/CorrinConverter.h"

#include "CorrinFixtures.h"
#include "Resources/Resources.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

using namespace CorrinFixtures;
using Quindel::CorrinConverter;

namespace
{
namespace fs = std::filesystem;

constexpr const char* kDefaultProgram = "U_1173462144337";

// Program2 is "Default", which no program file here has as its id or file name; the good multi
// converts all the same.
std::string MultiHeader(const std::string& name, const std::string& program1)
{
    return PresetXml("CorrinMulti", "ids=\"M_" + name + "\" name=\"" + name + "\"",
                     {{"Program1", program1}, {"Program2", "Default"}});
}
} // namespace

// Crafted headers in a scanned tree: each file ends as its own record with
// status 3 and a log line naming it; the good multi beside them converts.
TEST(CorrinHostileFiles, HostileHeadersFailOnlyTheirOwnRecords)
{
    const Quindel::Testing::TempFolder folder;
    const fs::path root(folder.Path());
    const fs::path user = root / "src/Corrin V2/Save/User";
    fs::create_directories(root / "dst/Corrix V3");
    fs::create_directories(root / "res/a/b");
    Quindel::CSingleton<Quindel::Resources>::GetInstance()->SetResourcesFolder((root / "res/a/b").string() + "/");

    WriteFile(user / "Leads" / (std::string(kDefaultProgram) + ".kpr"),
              PresetFile(PresetXml("CorrinProgram", std::string("ids=\"") + kDefaultProgram + "\" name=\"Init\"", {}),
                         0, ProgramChunks({})));
    // This header holds no id, so part.kmu reaches the program by its file name.
    WriteFile(user / "Leads/P_loop.kpr", PresetFile("<a><?x?>b", 0, ProgramChunks({})));
    WriteFile(user / "Multis/good.kmu", PresetFile(MultiHeader("Good", kDefaultProgram), 1, MultiChunks({})));
    WriteFile(user / "Multis/loop.kmu", PresetFile("<a><?x?>b", 1, MultiChunks({})));
    WriteFile(user / "Multis/entity.kmu", PresetFile("<a>&#x", 1, MultiChunks({})));
    WriteFile(user / "Multis/part.kmu", PresetFile(MultiHeader("Part", "P_loop"), 1, MultiChunks({})));

    CorrinConverter converter(root.wstring() + L"/src", root.wstring() + L"/dst", FAKE_ENGINE);
    const Quindel::Testing::LogCapture log;
    converter.Scan();
    converter.Convert();

    // Programs get no records of their own: the whole map is compared, so an entry for a .kpr file
    // would fail the test.
    std::map<std::string, int> statuses;
    for (const auto& record : converter.GetPresets())
        statuses[fs::path(record.mSourcePath).filename().string()] = record.mStatus;
    const std::map<std::string, int> expected = {{"good.kmu", 1}, {"loop.kmu", 3}, {"entity.kmu", 3}, {"part.kmu", 3}};
    EXPECT_EQ(statuses, expected);
    for (const char* file : {"loop.kmu", "entity.kmu"})
    {
        const std::string path = (user / "Multis" / file).string();
        // Exactly one match: a failure that is logged twice fails here as well.
        EXPECT_EQ(log.Matching({"Failed to convert " + path, "Invalid XML header in " + path}).size(), 1u) << file;
    }
    EXPECT_EQ(log.Matching({"Failed to convert " + (user / "Multis/part.kmu").string(),
                            "Invalid XML header in " + (user / "Leads/P_loop.kpr").string()})
                  .size(),
              1u);
    // The output is named after the preset, not after its source file, and a failed multi must
    // leave no file behind.
    std::vector<std::string> saved;
    for (const auto& entry : fs::recursive_directory_iterator(root / "dst/Corrix V3"))
        if (entry.is_regular_file())
            saved.push_back(entry.path().filename().string());
    EXPECT_EQ(saved, std::vector<std::string>{"Good"});
}
