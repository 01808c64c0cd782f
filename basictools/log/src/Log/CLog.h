#pragma once

#include "Log/CLogBuffers.h"
#include "Log/LogArgument.h"
#include "core/CSingleton.h"

#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>

namespace Quindel
{
// The program's one logger: per-category thresholds read from "log.conf",
// lines with a fixed prefix written to standard output (redirected into the
// log file once configured) and handed to an optional listener.
class CLog : public CLogBuffers, public CSingleton<CLog>
{
public:
    using LogLevel = int;
    static constexpr LogLevel kDebug = 0;
    static constexpr LogLevel kInfo = 1;
    static constexpr LogLevel kNotice = 2;
    static constexpr LogLevel kWarning = 3;
    static constexpr LogLevel kError = 4;
    static constexpr LogLevel kExcept = 5;
    static constexpr LogLevel kAssert = 6;
    static constexpr int kLevelCount = 7;

    // Receives every written line, line end included, under the logger's
    // lock: Write must never wait for another thread. Not owned: whoever sets
    // mOutput clears it again before the listener goes away.
    class Output
    {
    public:
        virtual void Write(const std::string& line) = 0;

    protected:
        ~Output() = default;
    };

    ~CLog() override;

    // Whether a line of this level passes the category's threshold; an unseen
    // category is added with threshold kWarning.
    bool IsEnabled(const std::string& category, int level);

    // "[LOG] " and the padded elapsed milliseconds, thread id, category and
    // level name, each after " | ", then the message and a line break.
    std::string FormatLine(const char* category, int level, const std::ostringstream& message) const;

    // Formats the line, writes it to standard output, then to the listener.
    void WriteLine(const char* category, int level, const std::ostringstream& message);

    // The level named exactly so; an unknown name is reported and gives kError.
    int GetLevelFromName(const std::string& name);
    // "debug" ... "assert"; empty outside the levels.
    static const char* GetLevelName(int level);

    // The listener, replacing any earlier one, under the lock that every
    // written line takes: use these while other threads may be logging.
    void SetOutput(Output* output);
    // Clears the listener only while it is this one, so a listener going away
    // never removes a later one; once it returns no Write of it is running.
    void ReleaseOutput(const Output* output);

    // Reads the thresholds from the configuration file, decides the log file's
    // name, opens it and redirects standard output into it.
    void Configure(const std::string& confFile, const std::string& outputFile);

    // Reads "log.conf" lines: thresholds, "OutputFile", "ExtendedFilename" and
    // "DebugAllFlag".
    void ParseConfFile(const std::string& confFile);

    template <typename... Args>
    void Log(const char* category, int level, const Args&... args)
    {
        if (!IsEnabled(std::string(category), level))
            return;
        std::ostringstream message(std::ios_base::out);
        StreamArgs(message, args...);
        WriteLine(category, level, message);
    }

    template <typename... Args>
    void LogDebug(const char* category, const Args&... args)
    {
        Log(category, kDebug, args...);
    }

    template <typename... Args>
    void LogInfo(const char* category, const Args&... args)
    {
        Log(category, kInfo, args...);
    }

    template <typename... Args>
    void LogNotice(const char* category, const Args&... args)
    {
        Log(category, kNotice, args...);
    }

    template <typename... Args>
    void LogWarning(const char* category, const Args&... args)
    {
        Log(category, kWarning, args...);
    }

    template <typename... Args>
    void LogError(const char* category, const Args&... args)
    {
        Log(category, kError, args...);
    }

    // Inserts the arguments in order, with no separator between them.
    template <typename... Args>
    static std::ostream& StreamArgs(std::ostream& stream, const Args&... args)
    {
        (InsertLogArgument(stream, args), ...);
        return stream;
    }

    // When the condition is false, logs a three-line assertion entry at kError.
    template <typename... Args>
    void Assert(bool condition, const char* expression, int line, const char* file, const char* category,
                const Args&... args)
    {
        if (condition)
            return;
        Log(category, kError, "assert fail  => ", expression, "\n", "at file : ", file, " +", line, "\n", args...);
    }

    // As Assert, then stops the flush task and throws std::logic_error with
    // the expression unless the category's threshold is above kExcept.
    template <typename... Args>
    void AssertOrThrow(bool condition, const char* expression, int line, const char* file, const char* category,
                       const Args&... args)
    {
        if (condition)
            return;
        Assert(false, expression, line, file, category, args...);
        StopThread();
        if (IsEnabled(std::string(category), kExcept))
            throw std::logic_error(expression);
    }

    Output* mOutput = nullptr;

private:
    friend class CSingleton<CLog>;
    CLog();

    // Applies one "log.conf" line of a key and a value.
    void ApplyConfEntry(const std::string& key, const std::string& value, int& debugAll);
    // Year, month, day and time of the logger's start, for the file name.
    std::string GetStartTimeStamp() const;
    // Opens mOutputFile and redirects standard output into it.
    void OpenOutputFile();
    // Gives standard output back the buffer it had before redirection.
    void RestoreStandardOutput();

    std::map<std::string, int> mLevels;
    std::string mOutputFile;
    bool mExtendedFilename = true;
    std::fstream mFile;
    std::int64_t mStartTime = 0;
    std::streambuf* mStandardOutputBuffer = nullptr;
};
} // namespace Quindel

// Call-site assertions: QUINDEL_ASSERT(condition, category[, message arguments...])
// logs the condition's text, the source line and file name when it fails;
// QUINDEL_ASSERT_OR_THROW also throws std::logic_error (see CLog::AssertOrThrow).
#define QUINDEL_ASSERT(condition, ...)                                                                                 \
    ::Quindel::CSingleton<::Quindel::CLog>::GetInstance()->Assert(static_cast<bool>(condition), #condition, __LINE__,  \
                                                                  ::Quindel::GetSourceFileName(__FILE__), __VA_ARGS__)
#define QUINDEL_ASSERT_OR_THROW(condition, ...)                                                                        \
    ::Quindel::CSingleton<::Quindel::CLog>::GetInstance()->AssertOrThrow(                                              \
        static_cast<bool>(condition), #condition, __LINE__, ::Quindel::GetSourceFileName(__FILE__), __VA_ARGS__)
