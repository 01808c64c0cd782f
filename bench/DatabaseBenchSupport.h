#pragma once

#include <string>
#include <vector>

namespace Quindel::Bench
{
// The number of presets of a run: QUINDEL_BENCH_PRESETS, else 10,000.
int PresetCount();

// The statements the connection ran, from its "[execute] " log lines, as a
// script for the sqlite3 program.
std::string LoggedStatements(const std::vector<std::string>& lines);

// Seconds the sqlite3 program takes to run the script (kept at scriptPath)
// on the database.
double ReplaySeconds(const std::string& database, const std::string& scriptPath, const std::string& script);

// Runs the registered benchmarks with the database's log at "notice", so its
// "[execute] " lines of the timed rounds cost nothing.
int RunQuietBenchmarks(int argc, char** argv);
} // namespace Quindel::Bench
