// What the client writes to the log at the lowest threshold: the request,
// the user name alone, the header dump, and never the password.
#include "WebTestFixture.h"

#include <gtest/gtest.h>

namespace Quindel::UpdateManager::Testing
{
namespace
{
class WebLogTest : public WebTest
{
protected:
    // Lowers the threshold for "web" so that the debug lines are captured; at the default one a
    // good request leaves no line, as the last test here shows.
    std::string Thresholds() const override { return "web debug\n"; }

    // Every captured line that holds the text.
    std::vector<std::string> LinesWith(const std::string& text) const { return mCapture.Matching({text}); }
};

TEST_F(WebLogTest, AuthenticatedRequestShowsTheUserNameOnceAndNeverThePassword)
{
    Server().SetFile("a", "abc");
    Server().RequireAuthorization("user", "pa:ss");
    mClient.Open("user:pa:ss@" + Server().Address() + "/files/a");
    ASSERT_TRUE(mClient.IsOk());
    ReadBody(mClient);

    const auto entries = WebEntries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0], (LogEntry{"web", "debug", "Request URI: http://" + Server().Address() + "/files/a"}));
    EXPECT_EQ(entries[1], (LogEntry{"web", "debug", "Authenticate with user"}));
    EXPECT_EQ(entries[2].mMessage.rfind("Response Header: HTTP/1.1 200 OK\r\n", 0), 0u) << entries[2].mMessage;
    // The name may appear in the "Authenticate with" line alone, so the request line has to drop
    // the whole user part.
    EXPECT_EQ(LinesWith("user").size(), 1u);
    EXPECT_TRUE(LinesWith("pa:ss").empty());
    // Catches a user part that was cut at the wrong place and left its tail in the address.
    EXPECT_TRUE(LinesWith("ss@").empty());
    // This is user:pa:ss in Base64 without the padding, the form in which the credentials travel
    // in the request.
    EXPECT_TRUE(LinesWith("dXNlcjpwYTpzcw").empty());
}

TEST_F(WebLogTest, FailedAuthenticatedRequestKeepsThePasswordOutOfTheErrorLine)
{
    const std::string address = "127.0.0.1:" + std::to_string(UnusedPort());
    mClient.Open("http://user:pa:ss@" + address + "/files/a");
    // The slash inside the password could be taken for the start of the path; the part before the
    // @ must be removed all the same.
    mClient.Open("user:pa/ss@" + address + "/files/a");

    const auto errors = mCapture.Matching({"Error connecting to "});
    ASSERT_EQ(errors.size(), 2u);
    // The address keeps the form it was given in: with the scheme here, without it in the second
    // line.
    EXPECT_NE(errors[0].find("Error connecting to http://" + address + "/files/a: "), std::string::npos);
    EXPECT_NE(errors[1].find("Error connecting to " + address + "/files/a: "), std::string::npos);
    EXPECT_TRUE(LinesWith("pa:ss").empty());
    EXPECT_TRUE(LinesWith("ss@").empty());
    EXPECT_TRUE(LinesWith("pa/ss").empty());
}

TEST_F(WebTest, NothingIsLoggedForAGoodRequestAtTheDefaultThreshold)
{
    Server().SetFile("a", "abc");
    mClient.Open(Server().FileUrl("a"));
    ReadBody(mClient);
    EXPECT_TRUE(WebEntries().empty());
}
} // namespace
} // namespace Quindel::UpdateManager::Testing
