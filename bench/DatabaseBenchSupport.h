#pragma once

#include "PresetBrowser/Components/SmartFilledComponentAttribute.h"
#include "PresetBrowser/PresetBrowserController.h"
#include "TestSupport/TempFolder.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace benchmark
{
class State;
}

namespace Quindel::Bench
{
// The number of presets of a run: QUINDEL_BENCH_PRESETS, else 10,000.
int PresetCount();

// A presets root of PresetCount() preset files (four instruments, seven
// packs, five types, two characteristics each) with the database beside the
// instrument folders and the system's SQLite where the connection looks first.
struct PresetFileTree
{
    PresetFileTree();

    std::string Database() const { return mFolder / "preset/presets.db"; }
    // A controller of the four instruments; with checkForUpdate it runs the
    // complete update at once.
    std::unique_ptr<JuceQuindelLib::PresetBrowserController> Controller(bool checkForUpdate) const;

    Testing::TempFolder mFolder;
    std::vector<std::string> mFiles;
};

// A filter list's record over the table's column, its items 20 high.
JuceQuindelLib::SmartFilledComponentAttribute ListAttribute(const std::string& table, const std::string& column,
                                                            const std::string& filterColumn = "",
                                                            const std::string& filterValue = "");

// The statements the connection ran, from its "[execute] " log lines, as a
// script for the sqlite3 program.
std::string LoggedStatements(const std::vector<std::string>& lines);

// Seconds the sqlite3 program takes to run the script (kept at scriptPath)
// on the database.
double ReplaySeconds(const std::string& database, const std::string& scriptPath, const std::string& script);

// One run against the sqlite3 program running its statements: the
// statements of a first run are taken from the "[execute] " lines, the
// benchmark's rounds are timed with the logs quiet, then the program runs the
// statements a number of rounds in one process, its start-up (timed on an
// empty script) taken off. Seconds per run of each.
struct RunAgainstCli
{
    double mOurs = 0;
    double mCli = 0;
};
RunAgainstCli TimeAgainstCli(benchmark::State& state, const std::string& database, const std::string& folder,
                             const std::function<void()>& run);

// Runs the registered benchmarks with the database's log at "notice", so its
// "[execute] " lines of the timed rounds cost nothing.
int RunQuietBenchmarks(int argc, char** argv);
} // namespace Quindel::Bench
