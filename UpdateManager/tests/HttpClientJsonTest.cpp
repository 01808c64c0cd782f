// One GET parsed as JSON: only a complete body is parsed, and malformed or
// deeply nested bodies give one line and false.
#include "WebTestFixture.h"

#include "UpdateManager/JsonReader.h"

#include <boost/property_tree/json_parser.hpp>
#include <gtest/gtest.h>

#include <future>

namespace Quindel::UpdateManager::Testing
{
namespace
{
const std::string kSku = "presmith-updater";
const std::string kAnswer =
    R"({"total":1,"resources":[{"product_sku":"presmith-updater","name":"Presmith","version":"1.0.0.30"}]})";

class GetJsonTest : public WebTest
{
protected:
    // The path contains kSku, so a test has to register its answer under the same key with
    // SetResources before asking.
    std::string ResourcesAddress() const
    {
        return Server().Address() + "/api/resources/soft/" + kSku + "/windows/latest";
    }

    boost::property_tree::ptree mTree;
};

TEST_F(GetJsonTest, CompleteAnswerIsParsed)
{
    Server().SetResources(kSku, kAnswer);
    ASSERT_TRUE(mClient.GetJson(ResourcesAddress(), mTree));
    EXPECT_EQ(mTree.get<int>("total"), 1);
    // A property tree keeps array elements as children with empty keys, so the first resource is
    // reached through front().second and not by name.
    EXPECT_EQ(mTree.get_child("resources").front().second.get<std::string>("version"), "1.0.0.30");
    EXPECT_TRUE(WebEntries().empty());
}

TEST_F(GetJsonTest, AnswerThatChangesIsReadAgainOnTheSameConnection)
{
    Server().SetResources(kSku, kAnswer);
    Behaviour later;
    later.body = R"({"total":0,"resources":[]})";
    // The first request still gets kAnswer; those after it get the body with total 0. A client
    // that kept the earlier answer would report 1 again.
    Server().SetBehaviourAfter(Route::Resources, 1, later);
    ASSERT_TRUE(mClient.GetJson(ResourcesAddress(), mTree));
    EXPECT_EQ(mTree.get<int>("total"), 1);
    boost::property_tree::ptree second;
    ASSERT_TRUE(mClient.GetJson(ResourcesAddress(), second));
    EXPECT_EQ(second.get<int>("total"), 0);
    // The first body was read to its end, so the second request can go over the same connection.
    EXPECT_EQ(Server().ConnectionCount(), 1);
}

struct FailureCase
{
    const char* name;
    Behaviour behaviour;
    const char* line; // the beginning of the one "web" line, or none
};

void PrintTo(const FailureCase& c, std::ostream* out)
{
    *out << c.name;
}

Behaviour WithStatus(int status)
{
    Behaviour behaviour;
    behaviour.status = status;
    return behaviour;
}

Behaviour WithBody(const std::string& body)
{
    Behaviour behaviour;
    behaviour.body = body;
    return behaviour;
}

// The count refers to body bytes, so the header still arrives whole.
Behaviour CutAfter(std::size_t count, BodyEnd end)
{
    Behaviour behaviour;
    behaviour.cutAfter = count;
    behaviour.end = end;
    return behaviour;
}

class GetJsonFailureTest : public GetJsonTest, public ::testing::WithParamInterface<FailureCase>
{
};

TEST_P(GetJsonFailureTest, GivesFalseWithAtMostOneLine)
{
    Server().SetResources(kSku, kAnswer);
    Server().SetBehaviour(Route::Resources, GetParam().behaviour);
    EXPECT_FALSE(mClient.GetJson(ResourcesAddress(), mTree));

    const auto entries = WebEntries();
    // A body that arrived whole but does not parse gets a line. A refused status or a cut body
    // gets none, and false is then the only sign of failure.
    if (GetParam().line == nullptr)
    {
        EXPECT_TRUE(entries.empty());
        return;
    }
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].mLevel, "error");
    EXPECT_EQ(entries[0].mMessage.rfind(GetParam().line, 0), 0u) << entries[0].mMessage;
}

// Cut after 20 bytes, kAnswer ends at {"total":1,"resource, which could not be parsed; as no
// format line is expected, a cut body must not reach the parser. In the nesting row the (1) is the
// line number, since the 100000 brackets stand on one line, and Boost writes <unspecified file>
// when no file name is given.
INSTANTIATE_TEST_SUITE_P(
    Answers, GetJsonFailureTest,
    ::testing::Values(FailureCase{"HtmlPageWithStatus200", WithBody("<html><body>Not here</body></html>"),
                                  "Invalid json format Response: "},
                      FailureCase{"TruncatedJson", WithBody(R"({"total":1,"resources":[)"),
                                  "Invalid json format Response: "},
                      FailureCase{"NestedTooDeeply", WithBody(std::string(100000, '[')),
                                  "Invalid json format Response: <unspecified file>(1): nesting deeper than 64 levels"},
                      FailureCase{"NotFound", WithStatus(404), nullptr},
                      FailureCase{"ServerError", WithStatus(500), nullptr},
                      FailureCase{"CleanCloseInTheBody", CutAfter(20, BodyEnd::CleanClose), nullptr},
                      FailureCase{"ResetInTheBody", CutAfter(20, BodyEnd::Reset), nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

struct SlowCase
{
    const char* name;
    Behaviour behaviour;
    const char* line; // the beginning of the last "web" line, after the address
};

void PrintTo(const SlowCase& c, std::ostream* out)
{
    *out << c.name;
}

// One byte per 50 ms makes the 99 bytes of kAnswer last about five seconds, well past the deadline
// of 1000 ms. Bytes keep coming at short intervals, so a limit on single reads would not end this
// request.
Behaviour BodyTrickle()
{
    Behaviour behaviour;
    behaviour.throttleBytes = 1;
    behaviour.throttlePause = std::chrono::milliseconds(50);
    return behaviour;
}

Behaviour Oversized()
{
    Behaviour behaviour;
    // Twice the limit gives 2 * 1048576 = 2097152 bytes, the two numbers in the expected refusal.
    behaviour.padTo = 2 * static_cast<std::size_t>(HttpClient::kMaxJsonAnswer);
    return behaviour;
}

class GetJsonBoundTest : public GetJsonTest, public ::testing::WithParamInterface<SlowCase>
{
};

// A valid answer that would take far longer than the client's time-out, or
// that is larger than any answer of the server: the request ends, false.
TEST_P(GetJsonBoundTest, EndsAtTheDeadlineOrTheSizeLimit)
{
    Server().SetResources(kSku, kAnswer);
    Server().SetBehaviour(Route::Resources, GetParam().behaviour);
    const std::string address = ResourcesAddress();
    // The request runs on its own thread so that this one can watch the time. Until request.get()
    // returns, mClient and mTree belong to that thread and must not be touched here.
    auto request = std::async(std::launch::async, [&] { return mClient.GetJson(address, mTree); });
    // Only a guard against hanging: the answer itself goes on for minutes.
    const bool ended = request.wait_for(std::chrono::minutes(2)) == std::future_status::ready;
    // Without a stopped server request.get() could block for good, and so could the destructor of
    // a future made by std::async.
    if (!ended)
        StopServer();
    EXPECT_TRUE(ended);
    EXPECT_FALSE(request.get());

    const auto entries = WebEntries();
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.back().mLevel, "error");
    // Only the last line is compared in full. A padTo above 0 marks the oversized row and selects
    // the size text; the two trickled rows end with the deadline text.
    EXPECT_EQ(entries.back().mMessage,
              std::string(GetParam().line) + address +
                  (GetParam().behaviour.padTo > 0 ? " refused: 2097152 bytes, more than 1048576" : " within 1000 ms"));
}

INSTANTIATE_TEST_SUITE_P(Answers, GetJsonBoundTest,
                         ::testing::Values(SlowCase{"TrickledHeader", Trickle(std::chrono::milliseconds(50)),
                                                    "No whole answer from "},
                                           SlowCase{"TrickledBody", BodyTrickle(), "No whole answer from "},
                                           SlowCase{"Oversized", Oversized(), "Answer from "}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GetJsonTest, TheRequestsAfterADeadlineEndOnTheirOwnTerms)
{
    Server().SetResources(kSku, kAnswer);
    Server().SetBehaviour(Route::Resources, BodyTrickle());
    // The trickle applies to the first request alone; later ones reach a server that answers at
    // normal speed.
    Server().SetBehaviourAfter(Route::Resources, 1, Behaviour{});
    EXPECT_FALSE(mClient.GetJson(ResourcesAddress(), mTree));
    // A request that never connects is no deadline's doing.
    mCapture.Clear();
    EXPECT_FALSE(mClient.GetJson("127.0.0.1:" + std::to_string(UnusedPort()), mTree));
    // One line of the connection kind means that nothing of the earlier deadline is reported
    // again.
    ASSERT_EQ(WebEntries().size(), 1u);
    EXPECT_EQ(WebEntries()[0].mMessage.rfind("Error connecting to ", 0), 0u);
    // The attempt at the unused port did not reach this server, so this is its second request and
    // gets the plain answer.
    ASSERT_TRUE(mClient.GetJson(ResourcesAddress(), mTree));
    EXPECT_EQ(mTree.get<int>("total"), 1);
}

TEST_F(GetJsonTest, RefusedPortGivesFalseWithTheConnectionLine)
{
    EXPECT_FALSE(mClient.GetJson("127.0.0.1:" + std::to_string(UnusedPort()), mTree));
    EXPECT_EQ(mClient.GetState(), HttpClientState::ConnectionError);
    ASSERT_EQ(WebEntries().size(), 1u);
}

// Nested(3) is [[[]]], valid JSON whose depth equals the argument, so a refusal can come only from
// the depth limit.
std::string Nested(int depth)
{
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST(ReadJsonTest, NestingIsReadUpToTheLimit)
{
    boost::property_tree::ptree tree;
    EXPECT_NO_THROW(ReadJson(Nested(kMaxJsonDepth), tree));
    EXPECT_THROW(ReadJson(Nested(kMaxJsonDepth + 1), tree), boost::property_tree::json_parser_error);
    // The object counts as a level too: one brace around 64 brackets makes 65.
    EXPECT_THROW(ReadJson("{\"a\":" + Nested(kMaxJsonDepth) + "}", tree), boost::property_tree::json_parser_error);
}

TEST(ReadJsonTest, BracketsInsideStringsDoNotCount)
{
    boost::property_tree::ptree tree;
    // The value holds 1000 brackets, an escaped quote and four braces. A scan that counted the
    // brackets would refuse the text, and one that took the escaped quote for the end of the
    // string would lose its place before "b".
    const std::string text = R"({"a":")" + std::string(1000, '[') + R"(\"{{{{", "b":"x"})";
    ASSERT_NO_THROW(ReadJson(text, tree));
    EXPECT_EQ(tree.get<std::string>("b"), "x");
    EXPECT_EQ(tree.get<std::string>("a"), std::string(1000, '[') + "\"{{{{");
}

TEST(ReadJsonTest, RefusalNamesTheLine)
{
    boost::property_tree::ptree tree;
    try
    {
        ReadJson("{\n\"a\":\n" + Nested(100000), tree);
        FAIL() << "no exception";
    }
    catch (const boost::property_tree::json_parser_error& error)
    {
        EXPECT_EQ(error.line(), 3u);
        // message() is the bare text; the file and line seen in the log line of the nesting row
        // are added by what().
        EXPECT_EQ(error.message(), "nesting deeper than 64 levels");
    }
}
} // namespace
} // namespace Quindel::UpdateManager::Testing
