#include "DatabaseBenchSupport.h"

#include "TestSupport/FileBytes.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/TempFolder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <iostream>

namespace Quindel::Bench
{
int PresetCount()
{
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
    if (std::system(command.c_str()) != 0)
        std::cerr << "sqlite3 reported errors in the replayed statements\n";
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

int RunQuietBenchmarks(int argc, char** argv)
{
    const Testing::TempFolder conf;
    Testing::SetLogThresholds(conf, "database notice\n");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
} // namespace Quindel::Bench
