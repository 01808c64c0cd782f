// Packing and unpacking 1,000 preset files through ZipFile, against Info-ZIP's
// "zip -0 -q" and "unzip -q" of the same files in the same run: MB/s of the
// preset bytes, the ratio of our time to theirs, and the process's peak
// resident memory (ZipFile holds every file whole, twice while adding).
#include "Preset/PresetArchive.h"
#include "TestSupport/FileBytes.h"
#include "TestSupport/ShellCommand.h"
#include "TestSupport/TempFolder.h"
#include "Zip/ZipFile.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using namespace Quindel;
using Quindel::Testing::RunShellCommand;
using Quindel::Testing::ShellQuoted;

constexpr int kPresets = 1000;
constexpr int kParameters = 200;

// The preset files, written once for every benchmark of the run, as
// bank + "/" + name below one folder.
class PresetFiles
{
public:
    // The files are written on the first call. Both benchmarks call this ahead of their timed
    // loops, so that cost stays out of the figures.
    static const PresetFiles& Get()
    {
        static const PresetFiles files;
        return files;
    }

    std::string Root() const { return mFolder / "presets"; }
    std::string Scratch(const std::string& name) const { return mFolder / name; }
    const std::vector<std::string>& Names() const { return mNames; }
    double Megabytes() const { return static_cast<double>(mBytes) / (1024.0 * 1024.0); }

private:
    // Presets go into banks of 100, so preset 250 becomes "Bank2/Preset 250". Each name serves
    // both as the path below Root() and as the entry name in our archive.
    PresetFiles()
    {
        for (int i = 0; i < kPresets; ++i)
        {
            JuceQuindelLib::PresetData preset;
            preset.mId.mName = "Preset " + std::to_string(i);
            preset.mId.mPack = "Bank" + std::to_string(i / 100);
            preset.mId.mInstrumentId = 7;
            // Values lie in [0, 1) and shift from preset to preset: preset 1 starts at 31/997,
            // about 0.031. They are the same in every run, so runs stay comparable.
            for (int p = 0; p < kParameters; ++p)
                preset.mParamValues["PROG1_Param" + std::to_string(p)] =
                    static_cast<float>((i * 31 + p) % 997) / 997.0f;
            std::ostringstream text;
            JuceQuindelLib::WritePresetArchive(text, preset);
            const std::string name = preset.mId.mPack + "/" + preset.mId.mName;
            Testing::WriteFile(Root() + "/" + name, text.str());
            mNames.push_back(name);
            // Counts the unpacked text, so MB/s refers to preset bytes and not to archive size.
            mBytes += text.str().size();
        }
    }

    Testing::TempFolder mFolder;
    std::vector<std::string> mNames;
    std::size_t mBytes = 0;
};

template <typename Work>
double Seconds(Work&& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A failing command marks the benchmark as an error with the command's output. The loop then ends
// before its next iteration, but the current one finishes.
void RunCommand(benchmark::State& state, const std::string& command)
{
    const Testing::CommandResult result = RunShellCommand(command);
    if (result.mExitCode != 0)
        state.SkipWithError((command + " failed: " + result.mOutput).c_str());
}

// Both times are sums over all iterations, so the bytes are multiplied by the iteration count too:
// 2 MB of presets, 10 iterations and 0.5 s make 40 MB/s. A ratio below 1 means ZipFile was faster.
void Report(benchmark::State& state, double oursSeconds, double theirsSeconds, const char* ratioName)
{
    const double megabytes = PresetFiles::Get().Megabytes() * static_cast<double>(state.iterations());
    state.counters["MB_per_s"] = oursSeconds > 0 ? megabytes / oursSeconds : 0;
    state.counters["infozip_MB_per_s"] = theirsSeconds > 0 ? megabytes / theirsSeconds : 0;
    state.counters[ratioName] = theirsSeconds > 0 ? oursSeconds / theirsSeconds : 0;
    // RUSAGE_SELF leaves out the zip and unzip child processes. The peak covers the process's life
    // so far, so a later benchmark also reports the peak of an earlier one. Linux gives ru_maxrss
    // in KiB, hence the division by 1024.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_mib"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Every preset file read into one archive, written to a file.
void PackThroughZipFile(const std::string& archivePath)
{
    const PresetFiles& files = PresetFiles::Get();
    zip::ZipFile archive;
    for (const std::string& name : files.Names())
    {
        std::ifstream input(files.Root() + "/" + name, std::ios::binary);
        archive.AddFile(name, input);
    }
    std::ofstream output(archivePath, std::ios::binary | std::ios::trunc);
    zip::ZipFile::Save(output, archive);
}

// Every file of the archive written below folder.
void UnpackThroughZipFile(const std::string& archivePath, const std::string& folder)
{
    std::ifstream input(archivePath, std::ios::binary);
    const zip::ZipFile archive(input);
    for (const auto& [name, data] : archive.GetFiles())
    {
        const fs::path path = fs::path(folder) / name;
        // Entry names contain the bank, and an ofstream creates no folders, so the bank's folder
        // must exist before the file is opened.
        fs::create_directories(path.parent_path());
        std::ofstream output(path, std::ios::binary | std::ios::trunc);
        output.write(data.data(), static_cast<std::streamsize>(data.size()));
    }
}

void BM_PackPresetFiles(benchmark::State& state)
{
    const PresetFiles& files = PresetFiles::Get();
    const std::string ours = files.Scratch("ours.zip");
    const std::string theirs = files.Scratch("theirs.zip");
    // Changing into the root first makes zip store names relative to it, as PackThroughZipFile
    // does. The archive path must therefore not depend on the current folder.
    const std::string zip =
        "cd " + ShellQuoted(files.Root()) + " && " + QUINDEL_ZIP_PROGRAM + " -0 -q -r " + ShellQuoted(theirs) + " .";
    double oursSeconds = 0;
    double theirsSeconds = 0;
    for (auto _ : state)
    {
        // zip updates an archive that already exists, so a leftover file would turn a fresh pack
        // into an update. The removal stays outside both Seconds calls.
        fs::remove(ours);
        fs::remove(theirs);
        oursSeconds += Seconds([&] { PackThroughZipFile(ours); });
        theirsSeconds += Seconds([&] { RunCommand(state, zip); });
    }
    Report(state, oursSeconds, theirsSeconds, "ratio_to_zip");
}

void BM_UnpackPresetFiles(benchmark::State& state)
{
    const PresetFiles& files = PresetFiles::Get();
    const std::string archive = files.Scratch("pack.zip");
    // Both sides unpack this same archive, packed once before the loop and not timed.
    PackThroughZipFile(archive);
    const std::string ours = files.Scratch("ours");
    const std::string theirs = files.Scratch("theirs");
    // With -o unzip overwrites without asking, so it cannot stop to wait for an answer.
    const std::string unzip =
        std::string(QUINDEL_UNZIP_PROGRAM) + " -q -o " + ShellQuoted(archive) + " -d " + ShellQuoted(theirs);
    double oursSeconds = 0;
    double theirsSeconds = 0;
    for (auto _ : state)
    {
        fs::remove_all(ours);
        fs::remove_all(theirs);
        // The benchmark's own time per iteration covers both unpackers and the removal; the
        // separate figures are those summed here and passed to Report. The time for unzip includes
        // starting the command.
        oursSeconds += Seconds([&] { UnpackThroughZipFile(archive, ours); });
        theirsSeconds += Seconds([&] { RunCommand(state, unzip); });
    }
    Report(state, oursSeconds, theirsSeconds, "ratio_to_unzip");
}
// Wall time is used because the commands work in other processes, whose CPU time the benchmark
// does not see by default.
BENCHMARK(BM_PackPresetFiles)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_UnpackPresetFiles)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace

BENCHMARK_MAIN();
