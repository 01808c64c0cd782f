#pragma once

#include "Log/CLog.h"

#include <initializer_list>
#include <mutex>
#include <string>
#include <vector>

namespace Quindel::Testing
{
// Collects the lines the logger writes while it is attached as its output.
class LogCapture : public CLog::Output
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(const std::string& line) override;

    // The lines whose text holds every one of the texts.
    std::vector<std::string> Matching(std::initializer_list<std::string> texts) const;

    // A copy of the lines so far, and forgetting them: safe while other
    // threads log.
    std::vector<std::string> Lines() const;
    void Clear();

    // Read directly only while no other thread logs.
    std::vector<std::string> mLines;

private:
    CLog::Output* mPrevious;
    mutable std::mutex mMutex;
};

// The lines holding every one of the texts.
std::vector<std::string> LinesMatching(const std::vector<std::string>& lines, std::initializer_list<std::string> texts);

class TempFolder;

// Gives the logger the thresholds of a "log.conf" text, without a log file.
void SetLogThresholds(const TempFolder& folder, const std::string& confText);
} // namespace Quindel::Testing
