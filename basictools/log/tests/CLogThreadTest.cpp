// Many threads logging at once into the log file.
#include "LogTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <thread>

namespace Quindel::LogTest
{
namespace
{
constexpr int kThreads = 8;
constexpr int kLinesPerThread = 10000;

// The counters are plain numbers without a lock, so the totals hold only if the logger calls Write
// for one line at a time. The exact count at the end relies on that.
class CountingOutput : public CLog::Output
{
public:
    void Write(const std::string& line) override
    {
        ++mLines;
        mBytes += line.size();
    }
    int mLines = 0;
    std::size_t mBytes = 0;
};

TEST(LogThreads, EightThreadsWriteEveryLineWhole)
{
    TempFolder folder;
    WriteFile(folder.File("log.conf"), "ExtendedFilename 0\nstress info\n");
    const std::string file = folder.File("threads.log");
    CountingOutput listener;
    {
        CoutCapture cout;
        Logger().Configure(folder.File("log.conf"), file);
        Logger().mOutput = &listener;
        std::vector<std::thread> workers;
        // The lambda takes worker by value because the loop goes on changing it while threads
        // already run.
        for (int worker = 0; worker < kThreads; ++worker)
            workers.emplace_back(
                [worker]
                {
                    for (int line = 0; line < kLinesPerThread; ++line)
                        Logger().LogInfo("stress", "worker ", worker, " line ", line);
                });
        for (std::thread& worker : workers)
            worker.join();
        // The workers have joined by now, so no thread uses the pointer while it is cleared, and
        // the file is read only after the logger is gone.
        Logger().mOutput = nullptr;
        CSingleton<CLog>::Kill();
    }

    std::vector<int> next(kThreads, 0);
    int logLines = 0;
    for (const std::string& line : SplitLines(ReadFile(file)))
    {
        if (line.rfind("[LOG]", 0) != 0)
            continue;
        int elapsed = 0;
        unsigned threadId = 0;
        int worker = -1;
        int number = -1;
        int consumed = 0;
        // %n stores the characters read and is not counted in the result, so four fields are a
        // full match. Comparing consumed with the line length rules out trailing text, such as a
        // second line run into this one.
        const int fields = std::sscanf(line.c_str(), "[LOG] %d | %u | stress          | info   | worker %d line %d%n",
                                       &elapsed, &threadId, &worker, &number, &consumed);
        ASSERT_EQ(fields, 4) << line;
        ASSERT_EQ(consumed, static_cast<int>(line.size())) << line;
        ASSERT_GE(worker, 0);
        ASSERT_LT(worker, kThreads);
        ASSERT_EQ(number, next[worker]) << "lines of one thread out of order: " << line;
        ++next[worker];
        ++logLines;
    }
    // 8 * 10000 = 80000. Lines missing from the end of a worker's run pass the order check and
    // show only here.
    EXPECT_EQ(logLines, kThreads * kLinesPerThread);
    EXPECT_EQ(listener.mLines, kThreads * kLinesPerThread);
}
} // namespace
} // namespace Quindel::LogTest
