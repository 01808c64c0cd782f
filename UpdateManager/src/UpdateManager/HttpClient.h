#pragma once

#include <boost/property_tree/ptree.hpp>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>
#include <string>

namespace Poco::Net
{
class HTTPClientSession;
class HTTPResponse;
} // namespace Poco::Net

namespace Quindel::UpdateManager
{
class ConnectionDeadline;

// The client's verdict on its current request.
struct HttpClientState
{
    enum Value : int
    {
        Receiving = 0,       // the request started; body bytes remain
        Complete = 1,        // the body ended where its length said
        Failed = 3,          // the body failed after the expected total, or a 416 total was unreadable
        Interrupted = 4,     // the body ended or failed before the expected total
        ConnectionError = 5, // no usable answer: connecting, sending or reading the header failed
    };
};

// HTTP GET over one kept session: one request at a time, the body pulled by
// the caller in chunks of 8192 bytes into any output stream. Resumes with a
// "Range" header, sends Basic credentials from the address's user part, and
// follows no redirect. Only plain HTTP is spoken. Driven by one thread; the
// progress counters may be read from another.
class HttpClient
{
public:
    static constexpr std::size_t kChunkSize = 8192;
    // The largest JSON answer GetJson reads; the server's answers are a few
    // kilobytes.
    static constexpr std::int64_t kMaxJsonAnswer = std::int64_t{1} << 20;

    explicit HttpClient(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The resume offset of the next request; 0 asks for the whole body.
    void SetStartOffset(std::int64_t offset);
    // Sends a GET for the address and reads the answer's header. Never throws:
    // an address that cannot be parsed ends like a failed connection.
    void Open(const std::string& address);
    // The answer's status was accepted (200, 201, 202, 206, 302, or a 416 for
    // a resource that is already complete).
    bool IsOk() const;
    int GetState() const;
    // Whether another ReadChunk should be made; when not, the state is final.
    bool HasMoreData();
    // Reads the body bytes that have arrived, up to kChunkSize, into out,
    // waiting only while none has; the count read (0 when the body ended or
    // failed first).
    std::int64_t ReadChunk(std::ostream& out);
    double GetProgress() const;
    std::int64_t GetReceived() const;
    // Start offset + content length.
    std::int64_t GetTotalSize() const;

    // One GET whose whole body is parsed as JSON into tree, only when the
    // transfer completed; false (with a "web" line for a bad body) otherwise.
    // The whole request must end within the client's time-out, and an answer
    // longer than kMaxJsonAnswer is not read: either ends it like a time-out,
    // with a line naming the address.
    bool GetJson(const std::string& address, boost::property_tree::ptree& tree);

private:
    // Sends the request and reads the header; throws what the session throws.
    void Request(const std::string& address);
    // Reads the full size of a 416 answer from its "Content-Range".
    void ReadRangeTotal(const Poco::Net::HTTPResponse& response);
    void LogHeader(const Poco::Net::HTTPResponse& response) const;
    void FailConnection();
    // Drops the stream; a failed or cut body makes the connection unusable.
    void EndBody(int state);
    void UpdateProgress();
    // Closes the connection; a deadline lets go of it first.
    void ResetSession();
    // Reads the JSON answer's body once Open accepted it.
    bool ReadJsonBody(const std::string& address, std::ostream& body);

    std::chrono::milliseconds mTimeout;
    std::unique_ptr<Poco::Net::HTTPClientSession> mSession;
    std::istream* mAnswer = nullptr;
    std::array<char, kChunkSize> mBuffer{};
    std::int64_t mReadTotal = 0;
    std::atomic<double> mProgress{0.0};
    std::atomic<std::int64_t> mReceived{0};
    int mState = HttpClientState::Receiving;
    bool mOk = false;
    std::atomic<std::int64_t> mContentLength{0};
    std::atomic<std::int64_t> mStartOffset{0};
    // The answer's own Content-Length (-1 without one), and whether the kept
    // connection may carry the next request: only once that body was read whole.
    std::int64_t mAnswerLength = -1;
    bool mConnectionReusable = false;
    // Bounds the JSON requests as a whole; made by the first one.
    std::unique_ptr<ConnectionDeadline> mDeadline;
};
} // namespace Quindel::UpdateManager
