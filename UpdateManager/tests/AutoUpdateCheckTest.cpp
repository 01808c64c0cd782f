// The start-up check: one synchronous request with a manager of its own, and
// what the answer means for the running program.
#include "UpdateManager/AutoUpdate.h"
#include "UpdateTestSupport/ManagerTestFixture.h"

#include <gtest/gtest.h>

#include <future>

namespace Quindel::UpdateManager::Testing
{
namespace
{
const std::string kInstaller = "#!/bin/sh\nexit 0\n";

struct CheckCase
{
    const char* name;
    const char* version;
    const char* extra;
    bool available;
};

void PrintTo(const CheckCase& c, std::ostream* out)
{
    *out << c.name;
}

class AutoUpdateCheckTest : public ManagerTest, public ::testing::WithParamInterface<CheckCase>
{
protected:
    AutoUpdate Check(const std::string& server, const std::string& installFolder = "/opt/Quindel/Presmith/",
                     std::chrono::milliseconds timeout = std::chrono::seconds(10))
    {
        return AutoUpdate("Presmith", kPresmith.first, installFolder, "1.0.0.29", server, timeout);
    }
};

TEST_P(AutoUpdateCheckTest, AnUpdateIsAvailableOnlyForANewerSupportedVersion)
{
    const CheckCase& c = GetParam();
    Publish(c.version, "Presmith-Setup.sh", kInstaller, c.extra);
    const AutoUpdate update = Check(Server().Address());
    EXPECT_EQ(update.IsUpdateAvailable(), c.available);
    EXPECT_EQ(update.GetLatestVersion(), c.version);
    EXPECT_EQ(Server().RequestCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AutoUpdateCheckTest,
    ::testing::Values(CheckCase{"NextBuild", "1.0.0.30", "", true}, CheckCase{"ThirdPart", "1.0.1", "", true},
                      CheckCase{"FifthPartIgnored", "1.0.0.30.7", "", true},
                      CheckCase{"SameVersion", "1.0.0.29", "", false}, CheckCase{"Older", "1.0.0.28", "", false},
                      CheckCase{"SinglePart", "2", "", false}, CheckCase{"NotANumber", "1.0.x", "", false},
                      CheckCase{"LaterSystemsOnly", "1.0.0.30", R"(,"platform_min_version":"11.0")", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AutoUpdateCheckTest, ServerProblemsLeaveNoUpdate)
{
    for (const std::string& server : {"127.0.0.1:" + std::to_string(UnusedPort()), std::string("::::"),
                                      std::string("127.0.0.1:99999"), std::string("")})
    {
        SCOPED_TRACE(server);
        EXPECT_FALSE(Check(server).IsUpdateAvailable());
    }
    Server().SetResources(kPresmith.first, "{not json");
    EXPECT_FALSE(Check(Server().Address()).IsUpdateAvailable());
}

// A server that trickles a newer release, or pads it beyond any real answer:
// the check ends, announces nothing, and says which address failed.
TEST_F(AutoUpdateCheckTest, ASlowOrHugeAnswerEndsTheCheckWithoutAnUpdate)
{
    Publish("1.0.0.30", "Presmith-Setup.sh", kInstaller);
    Behaviour huge;
    huge.padTo = std::size_t{3} << 20;
    const std::string address = Server().Address();
    const std::string request = address + "/api/resources/soft/presmith-updater/windows/latest";
    for (const auto& [behaviour, line] :
         {std::make_pair(Trickle(std::chrono::milliseconds(50)), "No whole answer from " + request + " within 1000 ms"),
          std::make_pair(huge, "Answer from " + request + " refused: 3145728 bytes, more than 1048576")})
    {
        SCOPED_TRACE(line);
        mCapture.Clear();
        Server().SetBehaviour(Route::Resources, behaviour);
        auto check =
            std::async(std::launch::async,
                       [&] { return Check(address, "/opt/", std::chrono::milliseconds(1000)).IsUpdateAvailable(); });
        // Only a guard against hanging: the trickle goes on for minutes.
        const bool ended = check.wait_for(std::chrono::minutes(2)) == std::future_status::ready;
        if (!ended)
            StopServer();
        EXPECT_TRUE(ended);
        EXPECT_FALSE(check.get());
        const std::vector<std::string> errors = MessagesAt(Entries("web"), "error");
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors.back(), line);
        if (!ended)
            return;
    }
}

TEST_F(AutoUpdateCheckTest, TheInstallFolderEndsWithOneSeparator)
{
    const std::string down = "127.0.0.1:" + std::to_string(UnusedPort());
    EXPECT_EQ(Check(down, "/opt/Quindel/Presmith").GetInstallFolder(), "/opt/Quindel/Presmith/");
    EXPECT_EQ(Check(down, "/opt/Quindel/Presmith/").GetInstallFolder(), "/opt/Quindel/Presmith/");
    EXPECT_EQ(Check(down, "").GetInstallFolder(), "/");
}

TEST(QuoteArgument, EachEndGetsAQuoteUnlessItHasOne)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/opt/Quindel/My Program", "\"/opt/Quindel/My Program\""},
        {"\"/already quoted\"", "\"/already quoted\""},
        {"\"only opened", "\"only opened\""},
        {"", "\""},
        {"in\"side", "\"in\"side\""}};
    for (const auto& [text, quoted] : cases)
        EXPECT_EQ(QuoteArgument(text), quoted) << text;
}
} // namespace
} // namespace Quindel::UpdateManager::Testing
