// How answers end: resumed totals, the 416 table, bodies without length,
// redirects, cut and broken bodies, refused statuses and bad peers.
#include "WebTestFixture.h"

#include <gtest/gtest.h>

namespace Quindel::UpdateManager::Testing
{
namespace
{
// The letters a to z repeat over 1500 bytes. Since 1000 % 26 is 12, the part from offset 1000
// begins with 'm', so a body resent from the start could not pass for the resumed tail.
const std::string kBody1500 = []
{
    std::string body;
    for (int i = 0; i < 1500; ++i)
        body += static_cast<char>('a' + i % 26);
    return body;
}();

TEST_F(WebTest, ResumedAnswerCountsTheOffsetInItsTotal)
{
    Server().SetFile("setup.exe", kBody1500);
    mClient.SetStartOffset(1000);
    mClient.Open(Server().FileUrl("setup.exe"));

    EXPECT_TRUE(mClient.IsOk());
    // The total is the offset plus the length of the partial body, 1000 + 500, while GetReceived
    // below counts just the 500 bytes of this answer.
    EXPECT_EQ(mClient.GetTotalSize(), 1500);
    EXPECT_EQ(ReadBody(mClient), kBody1500.substr(1000));
    EXPECT_EQ(mClient.GetState(), HttpClientState::Complete);
    EXPECT_EQ(mClient.GetReceived(), 500);
}

TEST_F(WebTest, WholeBodyIsReadInChunksWithProgress)
{
    // Three full chunks and 17 bytes more need at least four reads, which is what the count check
    // below relies on.
    const std::string body(3 * HttpClient::kChunkSize + 17, 'z');
    Server().SetFile("big", body);
    mClient.Open(Server().FileUrl("big"));
    std::ostringstream out;
    std::vector<std::int64_t> counts;
    while (mClient.HasMoreData())
        counts.push_back(mClient.ReadChunk(out));

    // Each read hands over what has arrived, never more than one chunk.
    EXPECT_GT(counts.size(), 3u);
    for (const std::int64_t count : counts)
    {
        // HasMoreData was true before each of these reads, so a body that arrives whole may not
        // produce an empty one.
        EXPECT_GT(count, 0);
        EXPECT_LE(count, static_cast<std::int64_t>(HttpClient::kChunkSize));
    }
    EXPECT_EQ(out.str(), body);
    EXPECT_DOUBLE_EQ(mClient.GetProgress(), 1.0);
    EXPECT_EQ(mClient.GetState(), HttpClientState::Complete);
}

struct RangeCase
{
    const char* name;
    // std::nullopt stands for an answer without the field, which ends differently from a field
    // whose text holds no usable total.
    std::optional<std::string> contentRange;
    std::int64_t offset;
    bool ok;
    int state;
    const char* line; // the one "web" line, or none
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RangeCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const RangeCase& c, std::ostream* out)
{
    *out << c.name;
}

class RangeNotSatisfiableTest : public WebTest, public ::testing::WithParamInterface<RangeCase>
{
};

// Status 416 counts as success when the total shows that nothing is left: offset 1500 of 1500 is
// Complete. Offset 1000 of 1500 leaves 500 bytes, so the answer is not ok and the state stays at
// Receiving, without an error line.
TEST_P(RangeNotSatisfiableTest, TotalIsReadAfterTheLastSlash)
{
    const RangeCase& c = GetParam();
    Server().SetFile("setup.exe", kBody1500);
    Behaviour behaviour;
    behaviour.status = 416;
    behaviour.contentRange = c.contentRange;
    Server().SetBehaviour(Route::Files, behaviour);
    mClient.SetStartOffset(c.offset);
    mClient.Open(Server().FileUrl("setup.exe"));
    // Just the AlreadyComplete row gets in here. Its read must give nothing and must leave the
    // state at Complete, which is checked afterwards.
    if (mClient.IsOk())
    {
        EXPECT_EQ(ReadBody(mClient), "");
    }

    EXPECT_EQ(mClient.IsOk(), c.ok);
    EXPECT_EQ(mClient.GetState(), c.state);
    const auto entries = WebEntries();
    if (c.line == nullptr)
    {
        EXPECT_TRUE(entries.empty());
    }
    else
    {
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].mLevel, "error");
        // rfind with position 0 can match only at the start, so this is a prefix test, and a row
        // may give just the beginning of the line.
        EXPECT_EQ(entries[0].mMessage.rfind(c.line, 0), 0u) << entries[0].mMessage;
    }
}

// A slash followed by letters, by nothing or by a number beyond 64 bits (twenty nines are about
// 10^20, the signed limit is about 9.2 * 10^18) ends in Failed with a line. Without a slash the
// state stays at Receiving and nothing is logged; without the field it is a ConnectionError. The
// names become test name suffixes, so they must be unique and free of blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(
    ContentRanges, RangeNotSatisfiableTest,
    ::testing::Values(RangeCase{"AlreadyComplete", "bytes */1500", 1500, true, HttpClientState::Complete, nullptr},
                      RangeCase{"BytesLeft", "bytes */1500", 1000, false, HttpClientState::Receiving, nullptr},
                      RangeCase{"Letters", "bytes */abc", 1500, false, HttpClientState::Failed,
                                "Bad response header: Content-Range: bytes */abc"},
                      RangeCase{"Empty", "bytes 0-1/", 1500, false, HttpClientState::Failed,
                                "Bad response header: Content-Range: bytes 0-1/"},
                      RangeCase{"BeyondSixtyFourBits", "bytes */99999999999999999999", 1500, false,
                                HttpClientState::Failed, "Bad response header: Content-Range: "},
                      RangeCase{"NoSlash", "bytes 0-10", 1500, false, HttpClientState::Receiving, nullptr},
                      RangeCase{"NoField", std::nullopt, 1500, false, HttpClientState::ConnectionError,
                                "Error connecting to "}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike the table above, no Behaviour is set here, so the test server answers an offset equal to
// the file size in its own way.
TEST_F(WebTest, ResumeOfACompleteFileSucceedsWithAnEmptyBody)
{
    Server().SetFile("setup.exe", kBody1500);
    mClient.SetStartOffset(1500);
    mClient.Open(Server().FileUrl("setup.exe"));

    EXPECT_TRUE(mClient.IsOk());
    EXPECT_EQ(mClient.GetTotalSize(), 1500);
    EXPECT_FALSE(mClient.HasMoreData());
    // Complete is reached without a single ReadChunk call, as no byte is left to fetch.
    EXPECT_EQ(mClient.GetState(), HttpClientState::Complete);
}

TEST_F(WebTest, AnswerWithoutContentLengthHasNoReadableBody)
{
    Server().SetFile("a", "abc");
    Behaviour behaviour;
    behaviour.contentLength = false;
    Server().SetBehaviour(Route::Files, behaviour);
    mClient.Open(Server().FileUrl("a"));

    // The status alone makes the answer ok. With no length to count against, the three bytes of
    // the file are not offered for reading, so the state is Complete while nothing has been
    // received.
    EXPECT_TRUE(mClient.IsOk());
    EXPECT_FALSE(mClient.HasMoreData());
    EXPECT_EQ(mClient.GetState(), HttpClientState::Complete);
    EXPECT_EQ(mClient.GetReceived(), 0);
}

TEST_F(WebTest, RedirectIsAcceptedWithItsOwnBodyAndNotFollowed)
{
    Server().SetFile("a", "moved body");
    Behaviour behaviour;
    behaviour.status = 302;
    Server().SetBehaviour(Route::Files, behaviour);
    mClient.Open(Server().FileUrl("a"));

    EXPECT_TRUE(mClient.IsOk());
    EXPECT_EQ(ReadBody(mClient), "moved body");
    EXPECT_EQ(mClient.GetState(), HttpClientState::Complete);
    // A client that followed the redirect would have asked a second time.
    EXPECT_EQ(Server().RequestCount(), 1);
}

struct CutCase
{
    const char* name;
    BodyEnd end;
};

class CutBodyTest : public WebTest, public ::testing::WithParamInterface<CutCase>
{
};

TEST_P(CutBodyTest, BodyEndingBeforeItsLengthIsInterrupted)
{
    Server().SetFile("a", std::string(1000, 'q'));
    Behaviour behaviour;
    behaviour.cutAfter = 500;
    behaviour.end = GetParam().end;
    Server().SetBehaviour(Route::Files, behaviour);
    mClient.Open(Server().FileUrl("a"));
    // The header arrives whole, so Open succeeds and the cut shows only while the body is read.
    ASSERT_TRUE(mClient.IsOk());
    const std::string body = ReadBody(mClient);

    EXPECT_EQ(mClient.GetState(), HttpClientState::Interrupted);
    // This is an upper bound because a reset can discard bytes that were sent but not yet read, so
    // fewer than 500 may arrive.
    EXPECT_LE(body.size(), 500u);
    EXPECT_TRUE(WebEntries().empty());

    // The broken connection is not used again.
    Server().SetBehaviour(Route::Files, Behaviour{});
    mClient.Open(Server().FileUrl("a"));
    EXPECT_EQ(ReadBody(mClient), std::string(1000, 'q'));
    EXPECT_EQ(mClient.GetState(), HttpClientState::Complete);
}

INSTANTIATE_TEST_SUITE_P(Ends, CutBodyTest,
                         ::testing::Values(CutCase{"CleanClose", BodyEnd::CleanClose}, CutCase{"Reset", BodyEnd::Reset},
                                           CutCase{"HeldOpenPastTheTimeOut", BodyEnd::Hold}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WebTest, CleanCloseAfterHalfIsNotComplete)
{
    Server().SetFile("a", std::string(1000, 'q'));
    Behaviour behaviour;
    // The end member keeps its default, and the test relies on that being a clean close. Bytes
    // sent before such a close are still delivered, so exactly 500 can be expected here instead of
    // an upper bound.
    behaviour.cutAfter = 500;
    Server().SetBehaviour(Route::Files, behaviour);
    mClient.Open(Server().FileUrl("a"));
    // The close shows at the read after the last bytes.
    EXPECT_EQ(ReadBody(mClient), std::string(500, 'q'));
    EXPECT_EQ(mClient.GetState(), HttpClientState::Interrupted);
    EXPECT_EQ(mClient.GetReceived(), 500);
}

class RefusedStatusTest : public WebTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(RefusedStatusTest, IsNotOkWithoutALine)
{
    Server().SetFile("a", "abc");
    Behaviour behaviour;
    behaviour.status = GetParam();
    Server().SetBehaviour(Route::Files, behaviour);
    mClient.Open(Server().FileUrl("a"));

    EXPECT_FALSE(mClient.IsOk());
    // The state is Receiving for a refused status, so a caller has to ask IsOk to learn of the
    // refusal. The server did answer, hence no error line.
    EXPECT_EQ(mClient.GetState(), HttpClientState::Receiving);
    EXPECT_TRUE(WebEntries().empty());
}

// 204 is refused as well, although it belongs to the success group: a 2xx status is not enough to
// be ok.
INSTANTIATE_TEST_SUITE_P(Statuses, RefusedStatusTest, ::testing::Values(404, 500, 401, 204));

// The refusal comes from the server itself here, for a file it was not given, and must look the
// same as a forced status.
TEST_F(WebTest, UnknownFileIsNotOk)
{
    mClient.Open(Server().FileUrl("missing"));
    EXPECT_FALSE(mClient.IsOk());
    EXPECT_EQ(mClient.GetState(), HttpClientState::Receiving);
}

TEST_F(WebTest, RefusedPortIsAConnectionErrorWithOneLine)
{
    const std::string address = "127.0.0.1:" + std::to_string(UnusedPort());
    mClient.Open(address + "/files/a");

    EXPECT_FALSE(mClient.IsOk());
    EXPECT_EQ(mClient.GetState(), HttpClientState::ConnectionError);
    EXPECT_FALSE(mClient.HasMoreData());
    const auto entries = WebEntries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].mLevel, "error");
    // The address appears as it was passed in, with no scheme added. The reason after the last
    // colon is left out of the comparison.
    EXPECT_EQ(entries[0].mMessage.rfind("Error connecting to " + address + "/files/a: ", 0), 0u) << entries[0].mMessage;
}

struct BadPeerCase
{
    const char* name;
    // Sent in place of a regular answer; an empty text makes the peer end before any byte of the
    // header.
    const char* raw;
    BodyEnd end;
};

void PrintTo(const BadPeerCase& c, std::ostream* out)
{
    *out << c.name;
}

class BadHeaderTest : public WebTest, public ::testing::WithParamInterface<BadPeerCase>
{
};

TEST_P(BadHeaderTest, EndsAsAConnectionErrorWithinTheTimeOut)
{
    Server().SetFile("a", "abc");
    Behaviour behaviour;
    behaviour.raw = GetParam().raw;
    behaviour.end = GetParam().end;
    Server().SetBehaviour(Route::Files, behaviour);
    // In the HeaderThatNeverEnds row the peer neither completes the header nor closes, so this
    // call returns only through the client's own time-out.
    mClient.Open(Server().FileUrl("a"));

    EXPECT_FALSE(mClient.IsOk());
    EXPECT_EQ(mClient.GetState(), HttpClientState::ConnectionError);
    const auto entries = WebEntries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].mMessage.rfind("Error connecting to ", 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(Peers, BadHeaderTest,
                         ::testing::Values(BadPeerCase{"GarbageStatusLine", "garbage\r\n\r\n", BodyEnd::CleanClose},
                                           BadPeerCase{"HeaderThatNeverEnds",
                                                       "HTTP/1.1 200 OK\r\nX-Field: ", BodyEnd::Hold},
                                           BadPeerCase{"ClosedBeforeTheHeader", "", BodyEnd::CleanClose},
                                           BadPeerCase{"ResetBeforeTheHeader", "", BodyEnd::Reset}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WebTest, ContentLengthFarAboveTheBodyIsInterrupted)
{
    Server().SetFile("a", "abc");
    Behaviour behaviour;
    // One billion bytes are announced and ten follow. GetTotalSize repeats the announced number,
    // the ten bytes are still handed over, and the held connection ends as Interrupted.
    behaviour.raw = "HTTP/1.1 200 OK\r\nContent-Length: 1000000000\r\n\r\n0123456789";
    behaviour.end = BodyEnd::Hold;
    Server().SetBehaviour(Route::Files, behaviour);
    mClient.Open(Server().FileUrl("a"));

    EXPECT_TRUE(mClient.IsOk());
    EXPECT_EQ(mClient.GetTotalSize(), 1000000000);
    EXPECT_EQ(ReadBody(mClient), "0123456789");
    EXPECT_EQ(mClient.GetState(), HttpClientState::Interrupted);
}

TEST_F(WebTest, AddressTheParserRejectsEndsLikeAFailedConnection)
{
    // The port is not a number, so there is nothing to connect to. The failure must not leave Open
    // as an exception but end in the same state and the same kind of line as a refused port.
    EXPECT_NO_THROW(mClient.Open("127.0.0.1:notaport/files/a"));

    EXPECT_FALSE(mClient.IsOk());
    EXPECT_EQ(mClient.GetState(), HttpClientState::ConnectionError);
    EXPECT_FALSE(mClient.HasMoreData());
    const auto entries = WebEntries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].mMessage.rfind("Error connecting to 127.0.0.1:notaport/files/a: ", 0), 0u)
        << entries[0].mMessage;
}
} // namespace
} // namespace Quindel::UpdateManager::Testing
