#pragma once

#include "Log/CLog.h"
#include "TestSupport/CoutCapture.h"
#include "TestSupport/FileBytes.h"
#include "TestSupport/TempFolder.h"

#include <cstdint>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace Quindel::LogTest
{
using Testing::CoutCapture;
using Testing::ReadFile;
using Testing::TempFolder;
using Testing::WriteFile;

// A fixed wall clock and thread id for the logger, in place for the lifetime.
class FixedSources
{
public:
    FixedSources(std::int64_t ticks, std::uint32_t threadId);
    ~FixedSources();
    static void SetTicks(std::int64_t ticks);
    static void Set(std::int64_t ticks, std::uint32_t threadId);
};

// Keeps every line the logger hands to its listener.
class RecordingOutput : public CLog::Output
{
public:
    void Write(const std::string& line) override { mLines.push_back(line); }
    std::vector<std::string> mLines;
};

std::vector<std::string> SplitLines(const std::string& text);

CLog& Logger();

// Ticks of a local date and time (the tests run with TZ=UTC).
std::int64_t TicksOf(int year, int month, int day, int hour, int minute, int second);
void UseUtc();
} // namespace Quindel::LogTest
