/*
 * Writes a folder of generated preset files and times work on a database against the sqlite3
 * program given the same statements. TimeAgainstCli runs the work once with the log captured,
 * turns the lines into a script through LoggedStatements, times the benchmark's own rounds, then
 * passes the script to ReplaySeconds. Both sides act on the same database, one after the other, so
 * the work has to bear being repeated. The log thresholds follow that order: the statements must
 * be logged in the first run and stay quiet in the timed rounds.
 */
#include "DatabaseBenchSupport.h"

#include "Preset/PresetData.h"
#include "Preset/PresetProducts.h"
#include "Resources/Resources.h"
#include "TestSupport/FileBytes.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/TempFolder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace Quindel::Bench
{
namespace
{
// Taken in turn by n % 4, so 10,000 presets give each instrument 2,500.
constexpr std::int32_t kInstruments[] = {7, 8, 13, 4};
constexpr int kCliRounds = 20;
} // namespace

PresetFileTree::PresetFileTree()
{
    std::filesystem::create_directories(mFolder / "Shared");
    std::filesystem::create_symlink(QUINDEL_SYSTEM_SQLITE, mFolder / "Shared/sqlite.dll");
    CSingleton<Resources>::GetInstance()->SetResourcesFolder(mFolder.Folder("res") + "/");
    mFolder.Folder("preset");
    for (int n = 0; n < PresetCount(); ++n)
    {
        JuceQuindelLib::PresetData data;
        const std::int32_t instrument = kInstruments[n % 4];
        data.mId.mInstrumentId = instrument;
        data.mId.mName = "Preset " + std::to_string(n);
        // The divisors 4, 7, 3, 11, 5 and 13 share no factor, so the fields vary independently: an
        // instrument and pack pair, for one, comes back only after 28 presets.
        data.mId.mPack = "Pack " + std::to_string(n % 7);
        data.mId.mIsFactory = n % 3 == 0;
        data.mId.mSoundDesigner = "Designer " + std::to_string(n % 11);
        data.mId.mType = "Type " + std::to_string(n % 5);
        data.mId.mCharacteristics = {"Dark", "Char " + std::to_string(n % 13)};
        data.mParamValues["Volume"] = 0.5f;
        const std::string root = mFolder / ("preset/" + JuceQuindelLib::GetProductFolderName(instrument));
        data.Save(root);
        // Pushed in the order of n, so mFiles[n] is the path of "Preset n".
        mFiles.push_back(data.mId.GetFilePath(root));
    }
}

std::unique_ptr<JuceQuindelLib::PresetBrowserController> PresetFileTree::Controller(bool checkForUpdate) const
{
    return std::make_unique<JuceQuindelLib::PresetBrowserController>(
        Database(), std::vector<std::string>{"Corrix", "Varn", "Sollex", JuceQuindelLib::GetInstrumentDisplayName(4)},
        "Corrix", checkForUpdate, false);
}

int PresetCount()
{
    // Text that does not start with a number becomes 0 in atoi, and the tree then holds no
    // presets.
    const char* count = std::getenv("QUINDEL_BENCH_PRESETS");
    return count != nullptr ? std::atoi(count) : 10000;
}

std::string LoggedStatements(const std::vector<std::string>& lines)
{
    std::string script;
    for (const std::string& line : lines)
    {
        const auto at = line.find("| [execute] ");
        if (at == std::string::npos || line.find("PREVIOUS CMD THROW") != std::string::npos)
            continue;
        // The marker is 12 characters long; subtracting 13 also drops the line's last character.
        // With the marker at 0, a line of 21 characters yields the 8 from position 12 on.
        script += line.substr(at + 12, line.size() - at - 13) + ";\n";
    }
    return script;
}

double ReplaySeconds(const std::string& database, const std::string& scriptPath, const std::string& script)
{
    Testing::WriteFile(scriptPath, script);
    const std::string command =
        std::string(QUINDEL_SQLITE_CLI) + " -batch '" + database + "' < '" + scriptPath + "' > /dev/null 2>&1";
    const auto start = std::chrono::steady_clock::now();
    // A failure is only reported: the time is still returned, and it includes starting the shell
    // and the program.
    if (std::system(command.c_str()) != 0)
        std::cerr << "sqlite3 reported errors in the replayed statements\n";
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

RunAgainstCli TimeAgainstCli(benchmark::State& state, const std::string& database, const std::string& folder,
                             const std::function<void()>& run)
{
    std::string script;
    {
        // The capture ends with this block, before the thresholds change and the timed rounds
        // begin.
        Testing::LogCapture log;
        run();
        script = LoggedStatements(log.mLines);
    }
    const Testing::TempFolder quiet;
    Testing::SetLogThresholds(quiet, "database error\ntiming error\n");
    RunAgainstCli times;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        run();
        times.mOurs += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    times.mOurs /= static_cast<double>(state.iterations());
    Testing::SetLogThresholds(quiet, "database notice\ntiming notice\n");
    std::string rounds;
    for (int round = 0; round < kCliRounds; ++round)
        rounds += script;
    const double start = ReplaySeconds(database, folder + "/empty.sql", "");
    // If the 20 rounds take 0.25 s and the empty script 0.05 s, one run costs 0.2 / 20 = 0.01 s.
    // The floor keeps the result above zero when noise makes the empty script the slower of the
    // two.
    times.mCli = std::max(ReplaySeconds(database, folder + "/cli.sql", rounds) - start, 1e-9) / kCliRounds;
    return times;
}

int RunQuietBenchmarks(int argc, char** argv)
{
    const Testing::TempFolder conf;
    Testing::SetLogThresholds(conf, "database notice\n");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

JuceQuindelLib::SmartFilledComponentAttribute ListAttribute(const std::string& table, const std::string& column,
                                                            const std::string& filterColumn,
                                                            const std::string& filterValue)
{
    JuceQuindelLib::SmartFilledComponentAttribute attribute;
    attribute.mTable = table;
    attribute.mColumn = column;
    attribute.mDisplayName = table;
    attribute.mFilterColumn = filterColumn;
    attribute.mFilterValue = filterValue;
    attribute.mItemHeight = 20;
    return attribute;
}
} // namespace Quindel::Bench
