// What the client asks: the target of each address form, the "Range" field,
// Basic credentials from the user part, and the kept session.
#include "WebTestFixture.h"

#include "UpdateManager/ResourcesPath.h"

#include <gtest/gtest.h>

namespace Quindel::UpdateManager::Testing
{
namespace
{
struct AddressCase
{
    const char* name;
    // A function instead of a string, because the table is built without a server and the address
    // is known only when the test runs. Lambdas without captures convert to this pointer type.
    std::string (*address)(const LoopbackServer& server);
    const char* target;
};

void PrintTo(const AddressCase& c, std::ostream* out)
{
    *out << c.name;
}

class AddressTest : public WebTest, public ::testing::WithParamInterface<AddressCase>
{
};

TEST_P(AddressTest, IsRequestedAsPlainHttpWithItsTarget)
{
    // Some rows ask for targets that have no file. That does not matter, as only the recorded
    // request is compared and not the answer.
    Server().SetFile("a", "abc");
    mClient.Open(GetParam().address(Server()));

    ASSERT_EQ(Server().RequestCount(), 1);
    EXPECT_EQ(Server().Requests()[0].mMethod, "GET");
    EXPECT_EQ(Server().Requests()[0].mTarget, GetParam().target);
}

// An address without a path must ask for "/", and the scheme is recognized in capitals too.
// ResourcesPath takes the product first, while the target has "soft" ahead of it.
INSTANTIATE_TEST_SUITE_P(
    Forms, AddressTest,
    ::testing::Values(
        AddressCase{"NoScheme", [](const LoopbackServer& s) { return s.Address() + "/files/a"; }, "/files/a"},
        AddressCase{"CapitalScheme", [](const LoopbackServer& s) { return "HTTP://" + s.Address() + "/x?y=1"; },
                    "/x?y=1"},
        AddressCase{"BareHost", [](const LoopbackServer& s) { return s.Address(); }, "/"},
        AddressCase{"BareHostWithScheme", [](const LoopbackServer& s) { return "http://" + s.Address(); }, "/"},
        AddressCase{"ResourcesPath",
                    [](const LoopbackServer& s)
                    { return s.Address() + ResourcesPath("presmith-updater", "soft", "windows", "latest"); },
                    "/api/resources/soft/presmith-updater/windows/latest"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WebTest, RangeIsSentOnlyAboveOffsetZero)
{
    Server().SetFile("a", std::string(1500, 'x'));
    mClient.Open(Server().FileUrl("a"));
    ReadBody(mClient);
    mClient.SetStartOffset(1000);
    mClient.Open(Server().FileUrl("a"));

    const auto requests = Server().Requests();
    ASSERT_EQ(requests.size(), 2u);
    // Offset zero sends no field at all, not "bytes=0-".
    EXPECT_FALSE(requests[0].HasHeader("Range"));
    // The range has no end, so it asks for everything from byte 1000 on.
    EXPECT_EQ(requests[1].Header("Range"), "bytes=1000-");
}

struct CredentialsCase
{
    const char* userPart;
    const char* authorization;
};

class CredentialsTest : public WebTest, public ::testing::WithParamInterface<CredentialsCase>
{
};

// Splitting user:pa:ss at the first colon gives the name user and the password pa:ss, so a
// password may contain colons. With no colon the password is empty, but the colon is still sent.
TEST_P(CredentialsTest, UserPartIsSplitAtTheFirstColon)
{
    Server().SetFile("a", "abc");
    mClient.Open("http://" + std::string(GetParam().userPart) + "@" + Server().Address() + "/files/a");

    ASSERT_EQ(Server().RequestCount(), 1);
    EXPECT_EQ(Server().Requests()[0].Header("Authorization"), GetParam().authorization);
}

// Base64 of "user:pa:ss", "user:" and "user:pass".
INSTANTIATE_TEST_SUITE_P(UserParts, CredentialsTest,
                         ::testing::Values(CredentialsCase{"user:pa:ss", "Basic dXNlcjpwYTpzcw=="},
                                           CredentialsCase{"user", "Basic dXNlcjo="},
                                           CredentialsCase{"user:pass", "Basic dXNlcjpwYXNz"}));

TEST_F(WebTest, RequiredCredentialsAreAccepted)
{
    Server().SetFile("a", "abc");
    Server().RequireAuthorization("user", "pa:ss");
    mClient.Open("user:pa:ss@" + Server().Address() + "/files/a");
    EXPECT_TRUE(mClient.IsOk());
    EXPECT_EQ(ReadBody(mClient), "abc");

    // Credentials belong to the address they came with: the same client without a user part is
    // refused again.
    mClient.Open(Server().FileUrl("a"));
    EXPECT_FALSE(mClient.IsOk());
}

TEST_F(WebTest, SameHostAndPortKeepTheConnectionAnotherPortResetsIt)
{
    Server().SetFile("a", "abc");
    mClient.Open(Server().FileUrl("a"));
    // The body has to be read to its end before the next Open, or the connection could not be
    // kept.
    EXPECT_EQ(ReadBody(mClient), "abc");
    mClient.Open(Server().FileUrl("a"));
    EXPECT_EQ(ReadBody(mClient), "abc");
    EXPECT_EQ(Server().RequestCount(), 2);
    EXPECT_EQ(Server().ConnectionCount(), 1);

    LoopbackServer other;
    other.SetFile("a", "abc");
    mClient.Open(other.FileUrl("a"));
    EXPECT_EQ(ReadBody(mClient), "abc");
    mClient.Open(Server().FileUrl("a"));
    EXPECT_EQ(ReadBody(mClient), "abc");
    EXPECT_EQ(other.ConnectionCount(), 1);
    // Going to the other port gave up the first connection, so coming back costs this server a
    // second one.
    EXPECT_EQ(Server().ConnectionCount(), 2);
}

TEST_F(WebTest, BodyLeftUnreadIsNotTakenForTheNextAnswer)
{
    Server().SetFile("a", std::string(100000, 'a'));
    Server().SetFile("b", "bcd");
    mClient.Open(Server().FileUrl("a"));
    std::ostringstream first;
    // One read is meant to leave part of the 100000 bytes behind in the connection.
    mClient.ReadChunk(first);
    mClient.Open(Server().FileUrl("b"));

    EXPECT_TRUE(mClient.IsOk());
    EXPECT_EQ(ReadBody(mClient), "bcd");
    EXPECT_EQ(mClient.GetState(), HttpClientState::Complete);
    // On the old connection the remaining bytes of the first body would come ahead of the next
    // header, so a new connection is expected.
    EXPECT_EQ(Server().ConnectionCount(), 2);
}
} // namespace
} // namespace Quindel::UpdateManager::Testing
