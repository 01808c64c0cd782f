#pragma once

#include "Log/CLog.h"

#include <functional>
#include <initializer_list>
#include <mutex>
#include <string>
#include <vector>

namespace Quindel::Testing
{
// Collects the logger's lines from every thread, and lets a test act on a
// line in the thread that wrote it (before the line is kept).
class ThreadLogCapture : public CLog::Output
{
public:
    using Hook = std::function<void(const std::string& line)>;

    explicit ThreadLogCapture(Hook hook = nullptr);
    ~ThreadLogCapture();
    ThreadLogCapture(const ThreadLogCapture&) = delete;
    ThreadLogCapture& operator=(const ThreadLogCapture&) = delete;

    void Write(const std::string& line) override;

    std::vector<std::string> Lines() const;
    // The lines holding every one of the texts.
    std::vector<std::string> Matching(std::initializer_list<std::string> texts) const;
    // The lines of "[execute] " statements, the statement only.
    std::vector<std::string> Statements() const;

private:
    Hook mHook;
    mutable std::mutex mMutex;
    std::vector<std::string> mLines;
    CLog::Output* mPrevious;
};
} // namespace Quindel::Testing
