#pragma once

#include "TestSupport/LogCapture.h"
#include "TestSupport/TempFolder.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace Quindel::Testing
{
// Thresholds under which a failed index check throws (the logger's defaults).
inline const std::string kDefaultThresholds;
// Thresholds under which a failed index check neither throws nor logs.
inline const std::string kInternalNeverThrows = "internal assert\n";

// The text of the std::logic_error that the call throws; empty when it throws none.
template <class Call>
std::string LogicErrorText(Call call)
{
    try
    {
        call();
    }
    catch (const std::logic_error& error)
    {
        return error.what();
    }
    return std::string();
}

// How a failed check's log entry begins.
inline std::string AssertionEntry(const std::string& expression)
{
    return "assert fail  => " + expression + "\nat file : ";
}

// Starts every test with the given thresholds and captures the log lines.
class MidiLogTest : public ::testing::Test
{
protected:
    void SetUp() override { UseThresholds(kDefaultThresholds); }
    void UseThresholds(const std::string& confText)
    {
        SetLogThresholds(mTemp, confText);
        mLog.mLines.clear();
    }

    TempFolder mTemp;
    LogCapture mLog;
};
} // namespace Quindel::Testing
