#pragma once

#include "TestSupport/CoutCapture.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/TempFolder.h"
#include "UpdateManager/HttpClient.h"
#include "UpdateTestSupport/LogEntries.h"
#include "UpdateTestSupport/LoopbackServerTest.h"

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

namespace Quindel::UpdateManager::Testing
{
// A loopback server, the logger's lines and a client with a short time-out.
class WebTest : public LoopbackServerTest
{
protected:
    static constexpr std::chrono::milliseconds kTimeout{1000};

    void SetUp() override
    {
        LoopbackServerTest::SetUp();
        Quindel::Testing::SetLogThresholds(mFolder, Thresholds());
    }

    virtual std::string Thresholds() const { return ""; }

    // Reads the body to its end, the way both callers do.
    static std::string ReadBody(HttpClient& client)
    {
        std::ostringstream out;
        while (client.HasMoreData())
            client.ReadChunk(out);
        return out.str();
    }

    std::vector<LogEntry> WebEntries() const { return EntriesOf(mCapture, "web"); }

    Quindel::Testing::TempFolder mFolder;
    Quindel::Testing::CoutCapture mCout;
    Quindel::Testing::LogCapture mCapture;
    HttpClient mClient{kTimeout};
};
} // namespace Quindel::UpdateManager::Testing
