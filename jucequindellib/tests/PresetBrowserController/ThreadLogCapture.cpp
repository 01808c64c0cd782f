/*
 * Takes the place of the logger's output and keeps the written lines until the destructor puts the
 * earlier output back. Nested captures must therefore end in the reverse order of their start.
 */
#include "ThreadLogCapture.h"

#include "TestSupport/LogCapture.h"
#include "core/CSingleton.h"

namespace Quindel::Testing
{
ThreadLogCapture::ThreadLogCapture(Hook hook)
    : mHook(std::move(hook)), mPrevious(CSingleton<CLog>::GetInstance()->mOutput)
{
    CSingleton<CLog>::GetInstance()->mOutput = this;
}

ThreadLogCapture::~ThreadLogCapture()
{
    CSingleton<CLog>::GetInstance()->mOutput = mPrevious;
}

void ThreadLogCapture::Write(const std::string& line)
{
    // The hook runs before the mutex is taken, so it may call Lines() without a deadlock.
    if (mHook)
        mHook(line);
    const std::lock_guard<std::mutex> lock(mMutex);
    mLines.push_back(line);
}

std::vector<std::string> ThreadLogCapture::Lines() const
{
    const std::lock_guard<std::mutex> lock(mMutex);
    return mLines;
}

std::vector<std::string> ThreadLogCapture::Matching(std::initializer_list<std::string> texts) const
{
    return LinesMatching(Lines(), texts);
}

std::vector<std::string> ThreadLogCapture::Statements() const
{
    static const std::string marker = "[execute] ";
    std::vector<std::string> statements;
    for (const std::string& line : Lines())
    {
        const auto at = line.find(marker);
        // The last - 1 cuts the newline: "x[execute] COMMIT\n" has 18 characters and the marker at
        // 1, which leaves 18 - 1 - 10 - 1 = 6, "COMMIT".
        if (at != std::string::npos && line.find("| database ") != std::string::npos)
            statements.push_back(line.substr(at + marker.size(), line.size() - at - marker.size() - 1));
    }
    return statements;
}
} // namespace Quindel::Testing
