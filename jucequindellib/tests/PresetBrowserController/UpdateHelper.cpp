// A process that opens a browser controller on a database (update checked at
// start, synchronously) for the tests of the cross-process update lock.
// Arguments: database path, resources folder, log file, start file, mode.
// It waits for the start file to appear, logs "database" and "timing" lines
// to its log file, and ends with a line telling whether timer 0 runs. Modes:
// "plain"; "hold": waits 2 s in its update before the first batch;
// "kill": kills itself once its first batch of presets is committed.
#include "DatabaseFolder.h"

#include "Log/CLog.h"
#include "PresetBrowser/PresetBrowserController.h"
#include "core/CSingleton.h"

#include <juce_events/juce_events.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>

namespace
{
class FileLog : public Quindel::CLog::Output
{
public:
    FileLog(const std::string& path, std::string mode) : mFile(path, std::ios::app), mMode(std::move(mode)) {}

    void Write(const std::string& line) override
    {
        mFile << line << std::flush;
        const bool presetWrite = line.find("[execute] INSERT OR REPLACE INTO Preset_Id") != std::string::npos;
        // Inside the update, before its first batch takes the file's write
        // lock: the peers' own writes and lock exchanges go through meanwhile.
        if (mMode == "hold" && line.find("[execute] SELECT file_path, time_last_save, key_id") != std::string::npos &&
            !mHeld)
        {
            mHeld = true;
            std::this_thread::sleep_for(std::chrono::seconds(2));
        }
        // A statement is logged before it runs: the batch's commit has run
        // once the next statement is logged.
        if (mMode == "kill" && mCommitted && line.find("[execute] ") != std::string::npos)
            std::raise(SIGKILL);
        mInBatch = mInBatch || presetWrite;
        mCommitted = mInBatch && line.find("[execute] COMMIT") != std::string::npos;
    }

private:
    std::ofstream mFile;
    std::string mMode;
    bool mHeld = false;
    bool mInBatch = false;
    bool mCommitted = false;
};
} // namespace

int main(int argc, char** argv)
{
    if (argc != 6)
    {
        std::cerr << "usage: UpdateHelper <database> <resources folder> <log file> <start file> <mode>\n";
        return 2;
    }
    const std::string logFile = argv[3];
    const std::string confFile = logFile + ".conf";
    std::ofstream(confFile) << "database notice\ntiming notice\nhelper notice\n";
    auto& log = *Quindel::CSingleton<Quindel::CLog>::GetInstance();
    log.Configure(confFile, "");
    FileLog fileLog(logFile, argv[5]);
    log.mOutput = &fileLog;
    Quindel::Testing::SetResourcesFolder(argv[2]);

    while (!std::filesystem::exists(argv[4]))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));

    const juce::ScopedJuceInitialiser_GUI juce;
    {
        Quindel::JuceQuindelLib::PresetBrowserController controller(argv[1], {"Corrix", "Varn"}, "Corrix", true, false);
        log.LogNotice("helper", "timer 0 running: ", controller.isTimerRunning(0) ? 1 : 0,
                      " interval: ", controller.getTimerInterval(0));
    }
    log.mOutput = nullptr;
    return 0;
}
