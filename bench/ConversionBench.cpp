// Over a generated old tree of 10,002 presets spread over the preset-file,
// folder and chunk-file families: scan and convert, as presets per second and
// as a ratio to copying the same tree with "cp -r", with the twin of a killed
// save left in each output folder beforehand (the run lists each folder it
// writes into once, and removes it); the scan alone, as a ratio to listing
// the same tree with "find"; peak memory of the process. A "select all" over
// the earlier results, as it is and with a tenth of them rewritten since (as a
// re-run killed before its history leaves them): the bytes the run reads and
// the copies it writes.
#include "Conversion/ConversionHistory.h"
#include "Driver/Converters.h"
#include "GeneratedTree.h"
#include "Preset/PresetFiles.h"
#include "Resources/Resources.h"
#include "TestSupport/TempFolder.h"

#include <benchmark/benchmark.h>
#include <boost/filesystem/operations.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace
{
namespace fs = boost::filesystem;
using namespace Quindel;

constexpr int kPresetsPerFamily = 3334;
// About 100 presets per bank.
constexpr int kBanks = 34;

// The generated tree, written once for every benchmark of the run.
class GeneratedTree
{
public:
    static GeneratedTree& Get()
    {
        static GeneratedTree tree;
        return tree;
    }

    const fs::path& Maker() const { return mMaker; }

    // An empty history and new product folders holding only what killed
    // saves of another process left: one twin in each output folder.
    void ClearResults() const
    {
        for (const char* product : Fixtures::kGeneratedProducts)
        {
            fs::remove_all(mMaker / "Presets" / product);
            for (int bank = 0; bank < kBanks; ++bank)
            {
                const fs::path folder = mMaker / "Presets" / product / "User" / ("Bank" + std::to_string(bank));
                fs::create_directories(folder);
                std::ofstream((folder / ".P0.1-0.saving").string()) << "half a preset";
            }
        }
        fs::remove(mResources / "converted.csv");
        CSingleton<ConversionHistory>::Kill();
    }

    // The files left in the new product folders whose names begin with ".".
    int HiddenResults() const
    {
        int hidden = 0;
        for (const char* product : Fixtures::kGeneratedProducts)
        {
            for (fs::recursive_directory_iterator it(mMaker / "Presets" / product), end; it != end; ++it)
                hidden += it->path().filename().string().front() == '.' ? 1 : 0;
        }
        return hidden;
    }

    // Seconds a shell command takes over the old tree; "{}" stands for it.
    double TimeCommand(benchmark::State& state, const std::string& command) const
    {
        std::string line = command;
        line.replace(line.find("{}"), 2, "'" + mMaker.string() + "'");
        const auto start = std::chrono::steady_clock::now();
        if (std::system(line.c_str()) != 0)
            state.SkipWithError((command + " failed").c_str());
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    const fs::path& Copies() const { return mCopies; }

private:
    GeneratedTree()
        : mRoot(mFolder.Path()), mMaker(mRoot / "Quindel"), mResources(mRoot / "resources"), mCopies(mRoot / "copies")
    {
        fs::create_directories(mResources);
        fs::create_directories(mCopies);
        CSingleton<Resources>::GetInstance()->SetResourcesFolder(mResources.string());
        Fixtures::WriteGeneratedTree(mMaker, kPresetsPerFamily, kBanks);
    }

    Testing::TempFolder mFolder;
    fs::path mRoot;
    fs::path mMaker;
    fs::path mResources;
    fs::path mCopies;
};

void ReportPeakMemory(benchmark::State& state)
{
    rusage usage{};
    // The process's peak: the tree's generation and every run included.
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_mib"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Per iteration, from an empty history: the shell command (its seconds are
// the baseline), then job on a fresh driver, timed. Reports the presets job
// counts, presets per second and job's time over the baseline's as ratioName.
template <typename Job>
void RunAgainstCommand(benchmark::State& state, const std::string& command, const char* ratioName, Job&& job)
{
    const GeneratedTree& tree = GeneratedTree::Get();
    double commandSeconds = 0;
    double jobSeconds = 0;
    int presets = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        tree.ClearResults();
        commandSeconds += tree.TimeCommand(state, command);
        fs::remove_all(tree.Copies() / "x");
        Converters driver(tree.Maker().string(), (tree.Maker() / "Presets").string());
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        presets = job(driver);
        jobSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["presets"] = presets;
    state.counters["hidden_left"] = tree.HiddenResults();
    state.counters["presets_per_second"] =
        jobSeconds > 0 ? static_cast<double>(presets) * static_cast<double>(state.iterations()) / jobSeconds : 0;
    state.counters[ratioName] = commandSeconds > 0 ? jobSeconds / commandSeconds : 0;
    ReportPeakMemory(state);
}

// Scan and convert, against copying the old tree alone.
void BM_ScanAndConvertTree(benchmark::State& state)
{
    const std::string copy = (GeneratedTree::Get().Copies() / "x").string();
    RunAgainstCommand(state, "cp -r {} '" + copy + "'", "ratio_to_cp",
                      [](Converters& driver)
                      {
                          driver.ScanAll();
                          driver.ConvertAll();
                          return driver.GetConvertedCount() + driver.GetModifiedCount();
                      });
}

// The scan alone, against listing every entry of the same tree.
void BM_ScanTree(benchmark::State& state)
{
    RunAgainstCommand(state, "find {} > /dev/null", "ratio_to_find",
                      [](Converters& driver)
                      {
                          driver.ScanAll();
                          return driver.GetSelectedCount();
                      });
}
// Bytes this process has read so far through read calls (/proc/self/io).
double BytesRead()
{
    std::ifstream io("/proc/self/io");
    std::string key;
    double value = 0;
    while (io >> key >> value)
    {
        if (key == "rchar:")
            return value;
    }
    return 0;
}

std::vector<fs::path> ResultFiles(const fs::path& folder)
{
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
    {
        if (fs::is_regular_file(entry.status()))
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Every n-th file saved again a thousand seconds later, all else as it was.
void RewriteEvery(const std::vector<fs::path>& files, std::size_t n)
{
    for (std::size_t index = 0; n > 0 && index < files.size(); index += n)
    {
        JuceQuindelLib::PresetData data;
        if (!JuceQuindelLib::LoadPresetFromFile(files[index].string(), data, false))
            continue;
        data.mId.mSaveTime += 1000;
        for (JuceQuindelLib::PresetDataId& part : data.mSlotPresets)
            part.mSaveTime += 1000;
        for (std::vector<JuceQuindelLib::PresetDataId>& parts : data.mSlotPresetLists)
            for (JuceQuindelLib::PresetDataId& part : parts)
                part.mSaveTime += 1000;
        JuceQuindelLib::SavePresetToFile(files[index].string(), data);
    }
}

// Per iteration: a first run, then every n-th result rewritten (n = the
// argument, 0 for none), then "select all" by a fresh driver, timed. Reports
// the KiB the timed run reads and the copies it writes.
void BM_SelectAllOverEarlierResults(benchmark::State& state)
{
    const GeneratedTree& tree = GeneratedTree::Get();
    const fs::path destination = tree.Maker() / "Presets";
    double readBytes = 0;
    std::size_t copies = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        tree.ClearResults();
        {
            Converters first(tree.Maker().string(), destination.string());
            first.ScanAll();
            first.ConvertAll();
        }
        const std::vector<fs::path> results = ResultFiles(destination);
        RewriteEvery(results, static_cast<std::size_t>(state.range(0)));
        CSingleton<ConversionHistory>::Kill();
        Converters driver(tree.Maker().string(), destination.string());
        driver.ScanAll();
        driver.ForEachConverter(
            [](auto&... converters)
            {
                const auto all = [](IConverter& converter)
                {
                    for (ConvertedPreset& record : converter.GetPresets())
                        record.mSelected = true;
                };
                (all(converters), ...);
            });
        state.ResumeTiming();

        const double before = BytesRead();
        driver.ConvertAll();
        readBytes += BytesRead() - before;
        state.PauseTiming();
        copies += ResultFiles(destination).size() - results.size();
        state.ResumeTiming();
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["read_kib"] = readBytes / 1024.0 / iterations;
    state.counters["copies"] = static_cast<double>(copies) / iterations;
}

// Three repetitions each: the medians are the figures to read on a busy machine.
BENCHMARK(BM_ScanAndConvertTree)->Unit(benchmark::kSecond)->Iterations(2)->Repetitions(3)->UseRealTime();
BENCHMARK(BM_ScanTree)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->UseRealTime();
BENCHMARK(BM_SelectAllOverEarlierResults)
    ->Arg(0)
    ->Arg(10)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseRealTime();
} // namespace

BENCHMARK_MAIN();
