/*
 * Collects log lines by putting itself in place of the logger's output and restoring the previous
 * one when destroyed. Nested captures must therefore end in reverse order. A mutex guards the
 * lines, as several threads may log at once.
 */
#include "TestSupport/LogCapture.h"

#include "TestSupport/FileBytes.h"
#include "TestSupport/TempFolder.h"
#include "core/CSingleton.h"

namespace Quindel::Testing
{
LogCapture::LogCapture() : mPrevious(CSingleton<CLog>::GetInstance()->mOutput)
{
    CSingleton<CLog>::GetInstance()->mOutput = this;
}

LogCapture::~LogCapture()
{
    CSingleton<CLog>::GetInstance()->mOutput = mPrevious;
}

void LogCapture::Write(const std::string& line)
{
    const std::lock_guard<std::mutex> lock(mMutex);
    mLines.push_back(line);
}

std::vector<std::string> LogCapture::Matching(std::initializer_list<std::string> texts) const
{
    // Searches a copy, so the lock is not held while matching and other threads can go on logging.
    return LinesMatching(Lines(), texts);
}

std::vector<std::string> LogCapture::Lines() const
{
    const std::lock_guard<std::mutex> lock(mMutex);
    return mLines;
}

void LogCapture::Clear()
{
    const std::lock_guard<std::mutex> lock(mMutex);
    mLines.clear();
}

std::vector<std::string> LinesMatching(const std::vector<std::string>& lines, std::initializer_list<std::string> texts)
{
    std::vector<std::string> found;
    for (const std::string& line : lines)
    {
        // A line must hold all texts, in any order; an empty list of texts matches every line.
        bool all = true;
        for (const std::string& text : texts)
            all = all && line.find(text) != std::string::npos;
        if (all)
            found.push_back(line);
    }
    return found;
}

void SetLogThresholds(const TempFolder& folder, const std::string& confText)
{
    const std::string conf = folder.File("thresholds.conf");
    WriteFile(conf, confText);
    CSingleton<CLog>::GetInstance()->Configure(conf, "");
}
} // namespace Quindel::Testing
