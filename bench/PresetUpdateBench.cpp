// The complete database update of a preset tree (several instruments and
// packs), from an empty database and again after touching 1 % of the files,
// against the sqlite3 program running the same logged statements on a copy
// of the database as it was before the update. Counters: presets per second,
// the ratio to the program, peak memory.
#include "DatabaseBenchSupport.h"
#include "PeakMemory.h"

#include "Log/CLog.h"
#include "Preset/PresetData.h"
#include "Preset/PresetProducts.h"
#include "PresetBrowser/PresetBrowserController.h"
#include "Resources/Resources.h"
#include "TestSupport/FileBytes.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/TempFolder.h"

#include <benchmark/benchmark.h>
#include <boost/filesystem.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>

using namespace Quindel;
using namespace Quindel::JuceQuindelLib;
using namespace Quindel::Testing;
using namespace Quindel::Bench;

namespace
{
constexpr std::int32_t kInstruments[] = {7, 8, 13, 4};

// A presets root with the database beside the instrument folders and the
// system's SQLite where the connection looks first.
struct Tree
{
    Tree()
    {
        std::filesystem::create_directories(mFolder / "Shared");
        std::filesystem::create_symlink(QUINDEL_SYSTEM_SQLITE, mFolder / "Shared/sqlite.dll");
        CSingleton<Resources>::GetInstance()->SetResourcesFolder(mFolder.Folder("res") + "/");
        mFolder.Folder("preset");
        for (int n = 0; n < PresetCount(); ++n)
        {
            PresetData data;
            const std::int32_t instrument = kInstruments[n % 4];
            data.mId.mInstrumentId = instrument;
            data.mId.mName = "Preset " + std::to_string(n);
            data.mId.mPack = "Pack " + std::to_string(n % 7);
            data.mId.mIsFactory = n % 3 == 0;
            data.mId.mSoundDesigner = "Designer " + std::to_string(n % 11);
            data.mId.mType = "Type " + std::to_string(n % 5);
            data.mId.mCharacteristics = {"Dark", "Char " + std::to_string(n % 13)};
            data.mParamValues["Volume"] = 0.5f;
            const std::string root = mFolder / ("preset/" + GetProductFolderName(instrument));
            data.Save(root);
            mFiles.push_back(data.mId.GetFilePath(root));
        }
    }

    std::string Database() const { return mFolder / "preset/presets.db"; }

    std::unique_ptr<PresetBrowserController> Controller(bool checkForUpdate) const
    {
        return std::make_unique<PresetBrowserController>(
            Database(), std::vector<std::string>{"Corrix", "Varn", "Sollex", GetInstrumentDisplayName(4)}, "Corrix",
            checkForUpdate, false);
    }

    TempFolder mFolder;
    std::vector<std::string> mFiles;
};

// The copy the program replays on: the database before the update.
void CopyDatabase(const Tree& tree)
{
    std::filesystem::copy_file(tree.Database(), tree.mFolder / "cli.db",
                               std::filesystem::copy_options::overwrite_existing);
}

void RunUpdate(benchmark::State& state, bool touched)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        std::ostringstream sink;
        std::streambuf* const previous = std::cout.rdbuf(sink.rdbuf());
        Tree tree;
        tree.Controller(false).reset();
        int changed = static_cast<int>(tree.mFiles.size());
        if (touched)
        {
            tree.Controller(true).reset();
            changed = 0;
            for (std::size_t n = 0; n < tree.mFiles.size(); n += 100, ++changed)
                boost::filesystem::last_write_time(tree.mFiles[n],
                                                   boost::filesystem::last_write_time(tree.mFiles[n]) + 10);
        }
        CopyDatabase(tree);
        LogCapture log;
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        auto controller = tree.Controller(true);
        const double ours = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

        state.PauseTiming();
        controller.reset();
        std::cout.rdbuf(previous);
        const double cli =
            ReplaySeconds(tree.mFolder / "cli.db", tree.mFolder / "cli.sql", LoggedStatements(log.mLines));
        const double presets = static_cast<double>(tree.mFiles.size());
        state.counters["presets_per_s"] = presets / ours;
        state.counters["changed"] = changed;
        state.counters["cli_presets_per_s"] = presets / cli;
        state.counters["ratio_to_cli"] = cli / ours;
        state.counters["peak_MB"] = PeakResidentMegabytes();
        state.ResumeTiming();
    }
}

void BM_CompleteUpdateFromEmpty(benchmark::State& state)
{
    RunUpdate(state, false);
}

void BM_CompleteUpdateAfterTouchingOnePercent(benchmark::State& state)
{
    RunUpdate(state, true);
}
} // namespace

BENCHMARK(BM_CompleteUpdateFromEmpty)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompleteUpdateAfterTouchingOnePercent)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return RunQuietBenchmarks(argc, argv);
}
