/*
 * Fetches one resource at a time over a kept Poco session. Open has Request send the GET and read
 * the header; the caller then alternates HasMoreData and ReadChunk until HasMoreData returns
 * false. GetJson runs the same loop itself, under one deadline for the whole exchange. The
 * connection is kept only for the same host and port after a body that was read whole, and is
 * reset otherwise. The start offset plus the content length gives the total on which the progress
 * rests.
 */
#include "UpdateManager/HttpClient.h"

#include "Log/CLog.h"
#include "UpdateManager/AddressText.h"
#include "UpdateManager/ConnectionDeadline.h"
#include "UpdateManager/DecimalText.h"
#include "UpdateManager/JsonReader.h"
#include "UpdateManager/UpdateManagerLog.h"

#include <Poco/Net/HTTPBasicCredentials.h>
#include <Poco/Net/HTTPClientSession.h>
#include <Poco/Net/HTTPRequest.h>
#include <Poco/Net/HTTPResponse.h>
#include <Poco/URI.h>
#include <boost/property_tree/json_parser.hpp>

#include <limits>
#include <sstream>

namespace Quindel::UpdateManager
{
namespace
{
constexpr const char* kHttpClientCategory = "web";

bool IsAccepted(int status)
{
    return status == 200 || status == 201 || status == 202 || status == 206 || status == 302;
}

// The bytes that have arrived, up to size; waits for the first one only, so
// that a slow peer never holds the reader until a whole chunk has come. 0 when
// the stream ends or fails (a time-out, a reset) before a byte arrives.
std::streamsize ReadArrived(std::istream& in, char* buffer, std::streamsize size)
{
    // peek blocks until the stream's buffer holds a byte or the stream ends; readsome then takes
    // only what is buffered and does not wait again.
    if (in.peek() == std::char_traits<char>::eof())
        return 0;
    return in.readsome(buffer, size);
}
} // namespace

HttpClient::HttpClient(std::chrono::milliseconds timeout)
    : mTimeout(timeout), mSession(std::make_unique<Poco::Net::HTTPClientSession>())
{
    // Poco's Timespan counts microseconds: 10000 ms becomes 10000000.
    mSession->setTimeout(Poco::Timespan(static_cast<Poco::Timespan::TimeDiff>(timeout.count()) * 1000));
    mSession->setKeepAlive(true);
}

HttpClient::~HttpClient()
{
    // The deadline's thread ends before the session it may cut.
    mDeadline.reset();
}

void HttpClient::SetStartOffset(std::int64_t offset)
{
    mStartOffset = offset;
}

void HttpClient::Open(const std::string& address)
{
    mState = HttpClientState::Receiving;
    mProgress = 0.0;
    mReadTotal = 0;
    mAnswer = nullptr;
    try
    {
        Request(WithHttpScheme(address));
    }
    catch (const std::exception& error)
    {
        ManagerLog().LogError(kHttpClientCategory, "Error connecting to ", WithoutUserInfo(address), ": ",
                              error.what());
        FailConnection();
    }
}

void HttpClient::Request(const std::string& address)
{
    const Poco::URI uri(address);
    ManagerLog().LogDebug(kHttpClientCategory, "Request URI: ", WithoutUserInfo(uri.toString()));

    // Cleared before anything is sent, so a request that throws or a body that is abandoned leaves
    // the connection unusable. Only EndBody can set it again.
    const bool reusable = mConnectionReusable;
    mConnectionReusable = false;
    // Poco refuses a new host or port while the session is connected, so the reset has to come
    // first.
    if (mSession->getHost() != uri.getHost() || mSession->getPort() != uri.getPort())
    {
        ResetSession();
        mSession->setHost(uri.getHost());
        mSession->setPort(uri.getPort());
    }
    else if (!reusable)
    {
        ResetSession();
    }

    std::string target = uri.getPathAndQuery();
    if (target.empty())
        target = "/";
    Poco::Net::HTTPRequest request(Poco::Net::HTTPRequest::HTTP_GET, target, Poco::Net::HTTPMessage::HTTP_1_1);
    if (const std::string& userInfo = uri.getUserInfo(); !userInfo.empty())
    {
        // Only the first colon separates: "user:a:b" gives the password "a:b". Without a colon the
        // whole text is the user name and the password is empty.
        const std::size_t colon = userInfo.find(':');
        const std::string user = userInfo.substr(0, colon);
        Poco::Net::HTTPBasicCredentials(user, colon == std::string::npos ? std::string() : userInfo.substr(colon + 1))
            .authenticate(request);
        ManagerLog().LogDebug(kHttpClientCategory, "Authenticate with ", user);
    }
    if (const std::int64_t offset = mStartOffset; offset > 0)
        request.set("Range", "bytes=" + std::to_string(offset) + "-");

    mSession->sendRequest(request);
    // Connecting is bounded by the time-out; from here on the peer could
    // trickle the header and the body.
    if (mDeadline)
        mDeadline->Watch(mSession->socket());
    Poco::Net::HTTPResponse response;
    std::istream& answer = mSession->receiveResponse(response);
    if (answer.fail())
    {
        FailConnection();
        return;
    }
    mAnswer = &answer;
    LogHeader(response);
    // Kept apart from mContentLength, which ReadRangeTotal replaces for a 416 answer; EndBody
    // still needs the length of the body that was really sent.
    mAnswerLength = response.getContentLength64();
    mContentLength = mAnswerLength;
    mOk = IsAccepted(response.getStatus());
    if (response.getStatus() == Poco::Net::HTTPResponse::HTTP_REQUESTED_RANGE_NOT_SATISFIABLE)
        ReadRangeTotal(response);
    UpdateProgress();
}

void HttpClient::ReadRangeTotal(const Poco::Net::HTTPResponse& response)
{
    // Throws for a missing field, which ends like a failed connection.
    const std::string& range = response.get("Content-Range");
    const std::size_t slash = range.rfind('/');
    if (slash == std::string::npos)
        return;
    const std::optional<std::uint64_t> total = ReadUnsignedDecimal(range.substr(slash + 1));
    if (!total || *total > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
    {
        ManagerLog().LogError(kHttpClientCategory, "Bad response header: Content-Range: ", range);
        mState = HttpClientState::Failed;
        return;
    }
    mContentLength = static_cast<std::int64_t>(*total) - mStartOffset;
    mOk = mContentLength == 0;
}

void HttpClient::LogHeader(const Poco::Net::HTTPResponse& response) const
{
    if (!ManagerLog().IsEnabled(kHttpClientCategory, CLog::kDebug))
        return;
    std::ostringstream header;
    response.write(header);
    ManagerLog().LogDebug(kHttpClientCategory, "Response Header: ", header.str());
}

void HttpClient::FailConnection()
{
    mOk = false;
    mAnswer = nullptr;
    mConnectionReusable = false;
    ResetSession();
    mState = HttpClientState::ConnectionError;
}

bool HttpClient::IsOk() const
{
    return mOk;
}

int HttpClient::GetState() const
{
    return mState;
}

bool HttpClient::HasMoreData()
{
    if (mAnswer == nullptr)
        return false;
    const bool atEnd = mAnswer->eof();
    // The length is tested before the stream's failure, so a body that has reached its length is
    // complete even if the stream failed afterwards. An end after 6000 of 10000 bytes counts as
    // interrupted.
    if (atEnd || mReadTotal >= mContentLength)
    {
        // A peer that closes cleanly before the length it announced ends the
        // stream without an error: that body is cut, not complete.
        const bool cut = atEnd && mReadTotal < mContentLength;
        EndBody(cut ? HttpClientState::Interrupted : HttpClientState::Complete);
        return false;
    }
    if (!mAnswer->fail())
        return true;
    EndBody(mReceived < GetTotalSize() ? HttpClientState::Interrupted : HttpClientState::Failed);
    return false;
}

void HttpClient::EndBody(int state)
{
    mAnswer = nullptr;
    mState = state;
    // Unread body bytes would be taken for the start of the next answer. A 416 can be Complete
    // with a remaining length of 0 while its own body, say 120 bytes, is unread; the connection is
    // then dropped.
    mConnectionReusable = state == HttpClientState::Complete && mAnswerLength >= 0 && mReadTotal >= mAnswerLength;
    if (!mConnectionReusable)
        ResetSession();
}

void HttpClient::ResetSession()
{
    if (mDeadline)
        mDeadline->Release();
    mSession->reset();
}

std::int64_t HttpClient::ReadChunk(std::ostream& out)
{
    if (mAnswer == nullptr)
        return 0;
    const std::streamsize count = ReadArrived(*mAnswer, mBuffer.data(), static_cast<std::streamsize>(mBuffer.size()));
    if (count > 0)
    {
        out.write(mBuffer.data(), count);
        // The output's position, not this body's count: in a file continued at its end it includes
        // the earlier bytes, as the total does. With offset 4000 and length 6000, 2000 new bytes
        // give 6000 of 10000, or 0.6.
        mReceived = static_cast<std::int64_t>(out.tellp());
        UpdateProgress();
        mReadTotal += count;
    }
    // mAnswer stays set, so that the next HasMoreData sees the failure and chooses the final
    // state.
    if (mAnswer->bad())
        ResetSession();
    return count;
}

void HttpClient::UpdateProgress()
{
    const std::int64_t total = GetTotalSize();
    // Without a Content-Length and without an offset the total is -1, so the progress stays at 0.
    mProgress = total > 0 ? static_cast<double>(mReceived) / static_cast<double>(total) : 0.0;
}

double HttpClient::GetProgress() const
{
    return mProgress;
}

std::int64_t HttpClient::GetReceived() const
{
    return mReceived;
}

std::int64_t HttpClient::GetTotalSize() const
{
    return mStartOffset + mContentLength;
}

bool HttpClient::GetJson(const std::string& address, boost::property_tree::ptree& tree)
{
    if (!mDeadline)
        mDeadline = std::make_unique<ConnectionDeadline>();
    // Started before Open so that it covers the header and the body together; the session's own
    // time-out bounds only each single wait, which a trickling peer can keep renewing.
    mDeadline->Begin(std::chrono::steady_clock::now() + mTimeout);
    Open(address);
    std::ostringstream body;
    const bool read = IsOk() && ReadJsonBody(address, body);
    if (mDeadline->End())
    {
        // The connection was cut under the reader: it carries nothing more.
        mConnectionReusable = false;
        ResetSession();
        ManagerLog().LogError(kHttpClientCategory, "No whole answer from ", WithoutUserInfo(address), " within ",
                              mTimeout.count(), " ms");
        return false;
    }
    if (!read)
        return false;
    try
    {
        ReadJson(body.str(), tree);
        return true;
    }
    catch (const boost::property_tree::json_parser_error& error)
    {
        ManagerLog().LogError(kHttpClientCategory, "Invalid json format Response: ", error.what());
    }
    catch (...)
    {
        ManagerLog().LogError(kHttpClientCategory, "Fatal error reading json response.");
    }
    return false;
}

bool HttpClient::ReadJsonBody(const std::string& address, std::ostream& body)
{
    // The announced length is checked before any body byte is read, and HasMoreData ends the loop
    // below once that many have come. Ending the refused body as Interrupted also drops the
    // connection with its unread bytes.
    if (mContentLength > kMaxJsonAnswer)
    {
        ManagerLog().LogError(kHttpClientCategory, "Answer from ", WithoutUserInfo(address),
                              " refused: ", mContentLength.load(), " bytes, more than ", kMaxJsonAnswer);
        EndBody(HttpClientState::Interrupted);
        return false;
    }
    while (HasMoreData())
        ReadChunk(body);
    return GetState() == HttpClientState::Complete;
}
} // namespace Quindel::UpdateManager
