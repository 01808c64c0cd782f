// Addresses as the log shows them: the user part goes, wherever the address
// puts its "@" and "://" otherwise, and the scheme that decides a download.
#include "UpdateManager/AddressText.h"
#include "WebTestFixture.h"

#include <gtest/gtest.h>

namespace Quindel::UpdateManager::Testing
{
namespace
{
TEST(WithoutUserInfo, TheUserPartIsLookedForInTheAuthorityOnly)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"http://127.0.0.1:8080/files/setup@2.exe", "http://127.0.0.1:8080/files/setup@2.exe"},
        {"user:secret@127.0.0.1:8080/files/Setup.exe?from=http://mirror",
         "127.0.0.1:8080/files/Setup.exe?from=http://mirror"},
        {"http://user:secret@127.0.0.1:8080/files/setup@2.exe?from=ftp://a@b#c@d",
         "http://127.0.0.1:8080/files/setup@2.exe?from=ftp://a@b#c@d"},
        {"HTTP://user:pa:ss@host", "HTTP://host"},
        {"http://user:p@ss@host:80/a", "http://host:80/a"},
        {"user@host?x=@y", "host?x=@y"},
        {"host/files/a?mail=a@b", "host/files/a?mail=a@b"},
        {"http://[::1]:8080/a@b", "http://[::1]:8080/a@b"},
        {"http://user:secret@[::1]:8080/a", "http://[::1]:8080/a"},
        // A password with a "/" leaves no host and port before it: it goes
        // all the same.
        {"user:pa/ss@127.0.0.1:8080/files/a", "127.0.0.1:8080/files/a"},
        {"http://user:pa/ss@host/files/a", "http://host/files/a"},
        // An empty port is no port: "user:" before the "/" is a user part.
        {"http://user:/secret@host/files/a", "http://host/files/a"},
        {"user:/secret@127.0.0.1:8080/a", "127.0.0.1:8080/a"},
        {"http://user:@host:80/a", "http://host:80/a"},
        {"http://user:pass@host:/a", "http://host:/a"},
        {"http://user:/pass@[::1]:8080/a", "http://[::1]:8080/a"},
        {"http://user:pass@[::1]:/a", "http://[::1]:/a"},
        {"http://[::1]:/a", "http://[::1]:/a"},
        {"http://host:/a", "http://host:/a"},
        {"http://user:@[::1]/a", "http://[::1]/a"},
        {"", ""},
        {"@", ""},
        {"host", "host"}};
    for (const auto& [address, shown] : cases)
        EXPECT_EQ(WithoutUserInfo(address), shown) << address;
}

// Forms whose user part cannot be told from the host by the authority alone:
// one "/" after the scheme, no "//", an empty authority; the password may hold
// "/" and "@". Each with its password's pieces, of which none may show.
struct OddAddress
{
    std::string mAddress;
    std::string mShown;
    std::vector<std::string> mPasswordPieces;
};

const std::vector<OddAddress> kOddAddresses = {
    {"http:/a:b@c@d/x", "d/x", {"b", "c"}},
    {"http:a:b@c", "c", {"b"}},
    {"//a:b@c", "c", {"b"}},
    {"http:/user:se/cr@et@host/x", "host/x", {"se", "cr", "et"}},
    {"http:////a:b@c/x", "http://c/x", {"b"}},
    {"http:/u:/p@q@host?x=a@b", "host?x=a@b", {"p", "q"}},
};

TEST(WithoutUserInfo, AnAuthorityThatCannotBeAHostLosesEverythingToTheLastAtBeforeTheHost)
{
    for (const OddAddress& odd : kOddAddresses)
    {
        const std::string shown = WithoutUserInfo(odd.mAddress);
        EXPECT_EQ(shown, odd.mShown) << odd.mAddress;
        for (const std::string& piece : odd.mPasswordPieces)
            EXPECT_EQ(shown.find(piece), std::string::npos) << odd.mAddress << " shows " << piece;
    }
}

// Text before the scheme that makes it no scheme, and user parts behind
// each other: the result holds no user part, and no piece of a password.
TEST(WithoutUserInfo, NoUserPartSurvivesWhateverStandsBeforeTheScheme)
{
    const std::vector<OddAddress> cases = {
        {"x@http://user:secret@host/file", "host/file", {"secret", "user"}},
        {"ht@tp://u:p@host/a.exe", "host/a.exe", {"u:p"}},
        {"x:y@http://user:secret@127.0.0.1:8080/a?b=c@d", "127.0.0.1:8080/a?b=c@d", {"secret", "y@"}},
        {"a@b://c@d://u:secret@host/x", "host/x", {"secret", "c@"}},
        {"x@http://u:p@ftp://host/x", "ftp://host/x", {"u:p"}},
        {"x@http://user:pa/ss@host/file", "host/file", {"pa", "ss@"}},
        {"http://x@http://user:secret@host/file", "http://host/file", {"secret"}},
        {"http://a@b@http://u:secret@host:80/f", "http://host:80/f", {"secret"}},
        // The first of them as a URI parser writes it out.
        {"http://http//user:secret@host/file", "http://host/file", {"secret"}},
        {"http://tp//u:p@host/a.exe", "http://host/a.exe", {"u:p"}},
        {"x@http://http//u:p@host/a", "host/a", {"u:p"}},
        {"http://http://http//u:p@host/a", "http://host/a", {"u:p"}},
        // Nothing after "://" to drop: only the text before it loses its
        // user part, as before.
        {"x@http://host/file@2.exe", "http://host/file@2.exe", {"x@"}},
        {"ab:cd://host/file", "ab:cd://host/file", {}},
    };
    for (const OddAddress& c : cases)
    {
        const std::string shown = WithoutUserInfo(c.mAddress);
        EXPECT_EQ(shown, c.mShown) << c.mAddress;
        const std::size_t start = AuthorityStart(shown);
        const std::string authority = shown.substr(start, shown.find_first_of("/?#", start) - start);
        EXPECT_EQ(authority.find('@'), std::string::npos) << c.mAddress << " keeps a user part: " << shown;
        for (const std::string& piece : c.mPasswordPieces)
            EXPECT_EQ(shown.find(piece), std::string::npos) << c.mAddress << " shows " << piece;
        // Nothing is left to drop.
        EXPECT_EQ(WithoutUserInfo(shown), shown) << c.mAddress;
    }
}

TEST(SchemeOf, OnlyAStartFollowedByColonAndTwoSlashesIsAScheme)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"http://host/a", "http"},  {"HTTP://host/a", "HTTP"},
        {"ftp://host/a", "ftp"},    {"svn+ssh://host", "svn+ssh"},
        {"ftp.example.com/a", ""},  {"ftphost:21/a", ""},
        {"user:secret@host/a", ""}, {"host:8080/a?from=http://mirror", ""},
        {"1http://host", ""},       {"://host", ""},
        {"http:/host", ""},         {"", ""}};
    for (const auto& [address, scheme] : cases)
        EXPECT_EQ(SchemeOf(address), scheme) << address;
}

class AddressLogTest : public WebTest
{
protected:
    std::string Thresholds() const override { return "web debug\n"; }
};

// An address without a scheme whose query holds one: neither the client's
// request line nor its error line shows the password.
TEST_F(AddressLogTest, AQueryWithASchemeKeepsThePasswordOutOfTheClientsLines)
{
    const std::string down = "127.0.0.1:" + std::to_string(UnusedPort());
    mClient.Open("user:secret@" + down + "/files/Setup.exe?from=http://mirror");
    EXPECT_EQ(mClient.GetState(), HttpClientState::ConnectionError);
    EXPECT_EQ(mCapture.Matching({"Error connecting to " + down + "/files/Setup.exe?from=http://mirror: "}).size(), 1u);
    EXPECT_EQ(mCapture.Matching({"Request URI: http://" + down + "/files/Setup.exe?from=http://mirror"}).size(), 1u);
    EXPECT_TRUE(mCapture.Matching({"secret"}).empty());
}

// The odd forms through the client to a port where nobody listens, with
// passwords of their own: neither the request line nor the error line shows
// any piece of them.
TEST_F(AddressLogTest, OddFormsKeepEveryPieceOfThePasswordOutOfTheClientsLines)
{
    const std::string down = "127.0.0.1:" + std::to_string(UnusedPort());
    const std::vector<std::string> addresses = {
        "http:/user:Pw1@Pw2@" + down + "/x", "http:user:Pw1@" + down,
        "//user:Pw1@" + down + "/x",         "http:/user:Pw1/Pw2@Pw3@" + down + "/x",
        "http:////user:Pw1@" + down + "/x",  "x@http://user:Pw1@" + down + "/file",
        "ht@tp://u:Pw1@" + down + "/a.exe",  "http://x@http://user:Pw1@" + down + "/file"};
    for (const std::string& address : addresses)
    {
        mCapture.Clear();
        mClient.Open(address);
        const std::vector<std::string> lines = mCapture.Lines();
        EXPECT_FALSE(lines.empty()) << address;
        for (const std::string& line : lines)
            for (const char* piece : {"Pw1", "Pw2", "Pw3"})
                EXPECT_EQ(line.find(piece), std::string::npos) << address << " shows " << piece << ": " << line;
    }
}
} // namespace
} // namespace Quindel::UpdateManager::Testing
