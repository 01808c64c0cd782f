/*
 * Filters log lines by category, formats them and sends them to standard output and an optional
 * listener. A line passes IsEnabled first, then WriteLine, which calls FormatLine and writes the
 * result under mOutputMutex. Configure fills the thresholds from the configuration file, settles
 * the output name and swaps std::cout's buffer for that of mFile, so everything written to
 * std::cout afterwards lands in the file. The same recursive lock guards thresholds, listener and
 * redirection, which lets these methods call each other and WriteMessage while holding it.
 */
#include "Log/CLog.h"

#include "Log/GetTimeString.h"
#include "Log/LogSources.h"
#include "core/PathHelpers.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Quindel
{
namespace
{
constexpr const char* kLevelNames[CLog::kLevelCount] = {"debug", "info",   "notice", "warning",
                                                        "error", "except", "assert"};
constexpr std::size_t kMaxConfLineLength = 255;
constexpr std::int64_t kTicksPerSecond = 10000000;

// A regular file that opens for reading; a folder of that name does not count.
bool OpenForReading(const std::string& name, std::ifstream& in)
{
    std::error_code error;
    if (std::filesystem::is_directory(name, error))
        return false;
    in.open(name, std::ios_base::in);
    return in.is_open();
}

// The leading decimal integer of a text, 0 without digits, held to 32 bits.
int ReadClampedInt(const std::string& text)
{
    const char* const begin = text.c_str();
    char* end = nullptr;
    // strtoll itself saturates on overflow, so the clamp below also holds for numbers beyond 64
    // bits: "99999999999" gives 2147483647, where ReadIntOrZero gives 0.
    const long long value = std::strtoll(begin, &end, 10);
    if (end == begin)
        return 0;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// The leading decimal integer of a text; 0 without digits or beyond 32 bits.
int ReadIntOrZero(const std::string& text)
{
    const char* const begin = text.c_str();
    char* end = nullptr;
    // strtoll sets errno on overflow but never resets it, so an older ERANGE would otherwise
    // reject a good number.
    errno = 0;
    const long long value = std::strtoll(begin, &end, 10);
    if (end == begin || errno == ERANGE || value < INT_MIN || value > INT_MAX)
        return 0;
    return static_cast<int>(value);
}
} // namespace

CLog::CLog()
{
    // Resets std::cout's error flags, since a stream in a failed state would drop every line that
    // follows.
    std::cout.clear();
    WriteMessage("#### Log engine initialization.");
    mStartTime = GetLogSources().mWallClockTicks();
    StartThread();
}

CLog::~CLog()
{
    // Must come before the lock: the flush task takes mOutputMutex in Flush, so waiting for its
    // end while holding that lock could block forever.
    StopThread();
    const std::lock_guard<std::recursive_mutex> lock(mOutputMutex);
    WriteMessage("#### Log engine destruction.");
    // std::cout outlives this object and must not keep pointing at the buffer inside mFile.
    RestoreStandardOutput();
    mFile.close();
}

bool CLog::IsEnabled(const std::string& category, int level)
{
    const std::lock_guard<std::recursive_mutex> lock(mOutputMutex);
    // try_emplace inserts only when the category is missing, so one lookup serves both cases. An
    // unseen category drops kInfo (1 < 3) and passes kWarning (3 >= 3).
    return level >= mLevels.try_emplace(category, kWarning).first->second;
}

std::string CLog::FormatLine(const char* category, int level, const std::ostringstream& message) const
{
    const LogSources sources = GetLogSources();
    const std::int64_t elapsed = (sources.mWallClockTicks() - mStartTime) / LogSources::kTicksPerMillisecond;
    std::ostringstream line;
    // std::setw pads but never cuts, and holds for the next item only: a category longer than 15
    // characters pushes the later columns to the right.
    line << std::left << "[LOG] " << std::setw(6) << static_cast<std::int32_t>(elapsed) << " | " << std::setw(5)
         << sources.mThreadId() << " | " << std::setw(15) << category << " | " << std::setw(6) << GetLevelName(level)
         << " | " << message.str() << "\n";
    return line.str();
}

void CLog::WriteLine(const char* category, int level, const std::ostringstream& message)
{
    // Formatted before the lock is taken, so that other threads wait only for the writing itself.
    const std::string line = FormatLine(category, level, message);
    const std::lock_guard<std::recursive_mutex> lock(mOutputMutex);
    std::cout << line;
    if (mOutput != nullptr)
        mOutput->Write(line);
}

const char* CLog::GetLevelName(int level)
{
    return level >= 0 && level < kLevelCount ? kLevelNames[level] : "";
}

void CLog::SetOutput(Output* output)
{
    const std::lock_guard<std::recursive_mutex> lock(mOutputMutex);
    mOutput = output;
}

void CLog::ReleaseOutput(const Output* output)
{
    const std::lock_guard<std::recursive_mutex> lock(mOutputMutex);
    if (mOutput == output)
        mOutput = nullptr;
}

int CLog::GetLevelFromName(const std::string& name)
{
    for (int level = 0; level < kLevelCount; ++level)
        if (name == kLevelNames[level])
            return level;
    const std::lock_guard<std::recursive_mutex> lock(mOutputMutex);
    std::cout << "Log level " << name << " not existing."
              << "\n";
    // A misspelt level in the configuration file thus raises the category's threshold to 4, and
    // its warnings (3) are no longer logged.
    return kError;
}

void CLog::Configure(const std::string& confFile, const std::string& outputFile)
{
    // Held to the end, so no other thread logs against half-read thresholds or while the output is
    // being switched.
    const std::lock_guard<std::recursive_mutex> lock(mOutputMutex);
    // ApplyConfEntry never overwrites an entry, so categories that IsEnabled has already added at
    // kWarning would otherwise ignore the file.
    mLevels.clear();
    if (confFile.empty())
    {
        WriteMessage("#### Log conf file empty.");
    }
    else
    {
        std::cout << std::left;
        WriteMessage("## Config File : " + confFile);
        std::ifstream probe;
        if (OpenForReading(confFile, probe))
        {
            probe.close();
            WriteMessage("###################### ");
            WriteMessage("## Log Conf parsing ## ");
            WriteMessage("###################### ");
            ParseConfFile(confFile);
            WriteMessage("###################### ");
        }
        else
        {
            WriteMessage("Conf file " + confFile + " not found.");
        }
    }

    // Comes after the parsing, so that a name passed by the caller wins over the file's OutputFile
    // entry.
    if (!outputFile.empty())
        mOutputFile = outputFile;
    if (!mOutputFile.empty())
    {
        // A bare name goes to the desktop folder; a name with either kind of slash is used as
        // given.
        if (mOutputFile.find_first_of("/\\") == std::string::npos)
        {
            std::string desktop;
            GetKnownFolderPath(KnownFolder::Desktop, desktop);
            mOutputFile = desktop + GetPathSeparator() + mOutputFile;
        }
        // The stamp follows the whole name, extension included: "/tmp/a.log" becomes
        // "/tmp/a.log_2017_Mar_05_14-07-09".
        if (mExtendedFilename)
            mOutputFile += "_" + GetStartTimeStamp();
    }
    WriteMessage("## Final Output File : " + mOutputFile);
    OpenOutputFile();
}

void CLog::ParseConfFile(const std::string& confFile)
{
    std::ifstream in;
    if (!OpenForReading(confFile, in))
        return;
    const std::lock_guard<std::recursive_mutex> lock(mOutputMutex);
    // Lives for one parse and is handed to each entry in turn, so DebugAllFlag affects only the
    // categories on lines below it.
    int debugAll = 0;
    std::string line;
    // Whole lines are read, so a long one cannot stall the reading; only its
    // first characters count.
    while (std::getline(in, line))
    {
        if (line.size() > kMaxConfLineLength)
            line.resize(kMaxConfLineLength);
        line.erase(std::remove_if(line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r'; }), line.end());
        if (line.find_first_not_of(" \t") == std::string::npos || line.compare(0, 2, "//") == 0)
            continue;
        std::vector<std::string> words;
        Split(line, words, "\t ", false);
        if (words.size() != 2)
        {
            WriteMessage("## WARNING : this line is ignored as not well-formed " + line);
            continue;
        }
        ApplyConfEntry(words[0], words[1], debugAll);
    }
}

void CLog::ApplyConfEntry(const std::string& key, const std::string& value, int& debugAll)
{
    if (key == "OutputFile")
    {
        WriteMessage("## OutputFile : " + value);
        mOutputFile = value;
    }
    else if (key == "ExtendedFilename")
    {
        WriteMessage("## ExtendedFilename : " + value);
        // Any positive number turns the stamp on; zero, a negative number or a text without
        // leading digits turns it off.
        mExtendedFilename = ReadClampedInt(value) > 0;
    }
    else if (key == "DebugAllFlag")
    {
        WriteMessage("## DebugAllFlag : " + value);
        debugAll = ReadIntOrZero(value);
    }
    else
    {
        std::ostringstream message;
        message << "## Category : " << std::left << std::setw(12) << key << " level : " << value;
        WriteMessage(message.str());
        // With the flag set, the level's name is not looked up, so an unknown one is not reported
        // either.
        const int threshold = debugAll > 0 ? kDebug : GetLevelFromName(value);
        // For a category listed twice, the first line counts.
        mLevels.try_emplace(key, threshold);
    }
}

std::string CLog::GetStartTimeStamp() const
{
    const std::int64_t seconds = mStartTime / kTicksPerSecond;
    // Spaces and colons are replaced to suit a file name, and the line end that GetTimeString
    // appends is removed next.
    std::string text = ReplaceAll(ReplaceAll(GetTimeString(&seconds), " ", "_"), ":", "-");
    text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
    const auto yearStart = text.rfind('_');
    const auto weekdayEnd = text.find('_');
    // An empty time string has no underscore at all and gives an empty stamp. In the example below
    // the underscores are found at 3 and 19, so 16 characters from position 3 follow the year.
    if (yearStart == std::string::npos || yearStart == weekdayEnd)
        return {};
    // "Sun_Mar_05_14-07-09_2017" becomes "2017_Mar_05_14-07-09".
    return text.substr(yearStart + 1) + text.substr(weekdayEnd, yearStart - weekdayEnd);
}

void CLog::OpenOutputFile()
{
    if (mFile.is_open())
    {
        // Done before closing, or std::cout would go on writing into a closed file buffer.
        RestoreStandardOutput();
        mFile.close();
    }
    mFile.clear();
    // The log may lie in a folder the machine's users share: a link another
    // user put at its name is not followed, nor is a pipe or device written.
    // The stream opens the very file checked, through its descriptor.
    const int descriptor = ::open(mOutputFile.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    struct stat status
    {
    };
    const bool regular = descriptor >= 0 && ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
    if (regular)
    {
        // Truncation is left to this second opening, so nothing is emptied before it is known to
        // be a regular file.
        mFile.open("/proc/self/fd/" + std::to_string(descriptor), std::ios_base::out | std::ios_base::trunc);
        // Without /proc the name checked a moment ago is opened again.
        if (!mFile.is_open())
        {
            mFile.clear();
            mFile.open(mOutputFile, std::ios_base::out | std::ios_base::trunc);
        }
    }
    // After a failed ::open the fstat above is skipped, so errno is still the one ::open set:
    // ELOOP for a link at the name, ENXIO for a pipe that nobody reads.
    const bool refused = descriptor < 0 ? errno == ELOOP || errno == ENXIO : !regular;
    if (descriptor >= 0)
        ::close(descriptor);
    if (!mFile.is_open())
    {
        WriteMessage("#### Output file not open (" + mOutputFile + ")" +
                     (refused ? ": a link or not a regular file is there" : ""));
        return;
    }
    // rdbuf returns the buffer it replaces, which RestoreStandardOutput needs later.
    mStandardOutputBuffer = std::cout.rdbuf(mFile.rdbuf());
    WriteMessage("#### Stdout redirected to file " + mOutputFile);
}

void CLog::RestoreStandardOutput()
{
    // Only undo our own redirection: whatever replaced it since is left alone.
    if (mStandardOutputBuffer != nullptr && std::cout.rdbuf() == mFile.rdbuf())
        std::cout.rdbuf(mStandardOutputBuffer);
    mStandardOutputBuffer = nullptr;
}
} // namespace Quindel
