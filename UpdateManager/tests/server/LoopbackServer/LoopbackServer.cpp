#include "LoopbackServer/LoopbackServer.h"

#include <Poco/Net/HTTPBasicCredentials.h>
#include <Poco/Net/HTTPRequest.h>
#include <Poco/Net/HTTPRequestHandler.h>
#include <Poco/Net/HTTPRequestHandlerFactory.h>
#include <Poco/Net/HTTPServer.h>
#include <Poco/Net/HTTPServerParams.h>
#include <Poco/Net/HTTPServerRequest.h>
#include <Poco/Net/HTTPServerRequestImpl.h>
#include <Poco/Net/HTTPServerResponse.h>
#include <Poco/Net/ServerSocket.h>
#include <Poco/Net/StreamSocket.h>
#include <Poco/ThreadPool.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <map>
#include <mutex>
#include <thread>

namespace Quindel::UpdateManager::Testing
{
namespace
{
constexpr const char* kResourcesPrefix = "/api/resources/soft/";
constexpr const char* kResourcesSuffix = "/windows/latest";
constexpr const char* kFilesPrefix = "/files/";
// The longest single sleep of the waiting loops, and so about the longest time they take to notice
// mStopping.
constexpr std::chrono::milliseconds kPollStep{5};

bool EqualWithoutCase(const std::string& a, const std::string& b)
{
    // The sizes are compared first because std::equal reads as many characters of b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) {
                                                  // tolower is undefined for negative values, which a
                                                  // plain char above 127 can have, hence the casts.
                                                  return std::tolower(static_cast<unsigned char>(x)) ==
                                                         std::tolower(static_cast<unsigned char>(y));
                                              });
}

bool StartsWith(const std::string& text, const std::string& prefix)
{
    // A text shorter than the prefix compares unequal here; position 0 is valid even for an empty
    // text, so nothing is thrown.
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool EndsWith(const std::string& text, const std::string& suffix)
{
    // Without the size check the subtraction would wrap around and compare would throw for a short
    // text.
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The N of a "bytes=N-" field.
std::optional<std::size_t> RangeStart(const std::string& field)
{
    const std::string prefix = "bytes=";
    // The length test drops "bytes=-", so the digits below are not empty; "bytes=0-99" fails
    // because it does not end in a dash.
    if (!StartsWith(field, prefix) || !EndsWith(field, "-") || field.size() <= prefix.size() + 1)
        return std::nullopt;
    // For "bytes=500-" (10 characters) this takes 3 characters from position 6, "500".
    const std::string digits = field.substr(prefix.size(), field.size() - prefix.size() - 1);
    // Turns down lists such as "bytes=0-9,20-", which pass the prefix and dash tests.
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return static_cast<std::size_t>(std::stoull(digits));
}

// What one request is answered with.
struct Plan
{
    // A copy, because Send reads it after the lock is gone, when a setter may already have
    // replaced the route's behaviour.
    Behaviour mBehaviour;
    int mStatus = 200;
    std::string mBody;
    std::string mContentType = "text/plain";
    std::vector<std::pair<std::string, std::string>> mHeaders;
};

// The behaviour keeps its defaults, so an error page goes out whole and with its Content-Length
// even when the route is set to cut, throttle or send raw bytes.
Plan ErrorPlan(int status)
{
    Plan plan;
    plan.mStatus = status;
    plan.mBody = "<html><body>" + std::to_string(status) + "</body></html>";
    plan.mContentType = "text/html";
    return plan;
}
} // namespace

bool RecordedRequest::HasHeader(const std::string& name) const
{
    // Tells a field that is present but empty from one that is absent; Header returns "" for both.
    return std::any_of(mHeaders.begin(), mHeaders.end(),
                       [&](const auto& field) { return EqualWithoutCase(field.first, name); });
}

std::string RecordedRequest::Header(const std::string& name) const
{
    for (const auto& field : mHeaders)
        if (EqualWithoutCase(field.first, name))
            return field.second;
    return std::string();
}

struct LoopbackServer::State
{
    struct RouteState
    {
        // Used until mLater takes over, and for good when mLater is not set.
        Behaviour mNow;
        std::optional<std::pair<int, Behaviour>> mLater;
        // Counts from the server's start, including requests that end in 401 or in 404 for an
        // unknown name; no setter resets it.
        int mAnswered = 0;
    };

    // Records the request and decides its answer.
    Plan Decide(const Poco::Net::HTTPServerRequest& request)
    {
        // Held to the end, since the behaviour and content used below are references into maps
        // that the setters change.
        const std::lock_guard<std::mutex> lock(mMutex);
        RecordedRequest recorded{request.getMethod(), request.getURI(), {}};
        for (const auto& field : request)
            recorded.mHeaders.emplace_back(field.first, field.second);
        // Recorded before the path is looked at, so refused and unknown requests show up in
        // Requests() too.
        mRequests.push_back(recorded);

        // Drops the query; without a '?' find gives npos and substr keeps the whole target.
        const std::string path = request.getURI().substr(0, request.getURI().find('?'));
        Route route = Route::Files;
        std::string key;
        if (StartsWith(path, kResourcesPrefix) && EndsWith(path, kResourcesSuffix))
        {
            route = Route::Resources;
            // "/api/resources/soft/presmith-updater/windows/latest" has 51 characters; less 20 for
            // the prefix and 15 for the suffix, 16 remain from position 20: "presmith-updater".
            key = path.substr(std::string(kResourcesPrefix).size(), path.size() - std::string(kResourcesPrefix).size() -
                                                                        std::string(kResourcesSuffix).size());
        }
        else if (StartsWith(path, kFilesPrefix))
            key = path.substr(std::string(kFilesPrefix).size());
        else
            return ErrorPlan(404);

        RouteState& state = mRoutes[route];
        ++state.mAnswered;
        // The counter already includes this request: with a count of 2, requests 1 and 2 get mNow,
        // and the third (3 > 2) gets mLater.
        const Behaviour& behaviour =
            state.mLater && state.mAnswered > state.mLater->first ? state.mLater->second : state.mNow;
        // Checked before the content is looked up, so a request without the right credentials gets
        // 401 even for a name that does not exist. A missing field reads as "" and fails the
        // comparison.
        if (mAuthorization && request.get("Authorization", "") != *mAuthorization)
        {
            Plan plan = ErrorPlan(401);
            plan.mHeaders.emplace_back("WWW-Authenticate", "Basic realm=\"update\"");
            return plan;
        }
        const auto& contents = route == Route::Resources ? mResources : mFiles;
        const auto content = contents.find(key);
        // This also comes before a raw answer or a forced status: those need stored content or a
        // replacement body as well.
        if (!behaviour.body && content == contents.end())
            return ErrorPlan(404);

        Plan plan;
        plan.mBehaviour = behaviour;
        plan.mStatus = behaviour.status;
        // The check above guarantees that content points at an entry when no replacement body is
        // set.
        plan.mBody = behaviour.body ? *behaviour.body : content->second;
        plan.mContentType = route == Route::Resources ? "application/json" : "application/octet-stream";
        // A forced 416 has no body, and its Content-Range is whatever the test gave, or absent.
        if (plan.mStatus == 416)
        {
            if (behaviour.contentRange)
                plan.mHeaders.emplace_back("Content-Range", *behaviour.contentRange);
            plan.mBody.clear();
        }
        else if (plan.mStatus == 302)
            plan.mHeaders.emplace_back("Location", "/files/elsewhere");
        else if (plan.mStatus == 200 && route == Route::Files && behaviour.honourRange)
            ApplyRange(request.get("Range", ""), plan);
        return plan;
    }

    static void ApplyRange(const std::string& field, Plan& plan)
    {
        const std::optional<std::size_t> start = RangeStart(field);
        // A missing field or a form RangeStart does not take leaves the plan at 200 with the whole
        // body.
        if (!start)
            return;
        const std::size_t length = plan.mBody.size();
        // For an empty body every start lands here, so length - 1 below cannot wrap around.
        if (*start >= length)
        {
            plan.mStatus = 416;
            plan.mHeaders.emplace_back("Content-Range", "bytes */" + std::to_string(length));
            plan.mBody.clear();
            return;
        }
        plan.mStatus = 206;
        plan.mHeaders.emplace_back("Content-Range", "bytes " + std::to_string(*start) + "-" +
                                                        std::to_string(length - 1) + "/" + std::to_string(length));
        plan.mBody = plan.mBody.substr(*start);
    }

    // Sleeps for the pause, or less when the server stops.
    void Pause(std::chrono::milliseconds pause) const
    {
        const auto until = std::chrono::steady_clock::now() + pause;
        // Sleeps in short steps so that a long pause does not hold up Stop; a pause under 5 ms is
        // slept in one go.
        while (!mStopping && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::min(kPollStep, pause));
    }

    void EndConnection(Poco::Net::StreamSocket& socket, BodyEnd end) const
    {
        switch (end)
        {
        // The client receives the bytes already sent and then the end of the stream, short of an
        // announced Content-Length.
        case BodyEnd::CleanClose: socket.shutdownSend(); break;
        case BodyEnd::Reset:
            // Must come before close: with a linger time of 0, close discards unsent data and
            // sends a reset instead of a FIN.
            socket.setLinger(true, 0);
            socket.close();
            break;
        case BodyEnd::Hold:
            // Occupies this connection's pool thread until the server stops.
            while (!mStopping)
                std::this_thread::sleep_for(kPollStep);
            break;
        }
    }

    void Send(const Plan& plan, Poco::Net::HTTPServerRequest& request, Poco::Net::HTTPServerResponse& response) const
    {
        // The socket is not part of the HTTPServerRequest interface; the cast relies on Poco's
        // server passing its own HTTPServerRequestImpl.
        Poco::Net::StreamSocket& socket = static_cast<Poco::Net::HTTPServerRequestImpl&>(request).socket();
        const Behaviour& behaviour = plan.mBehaviour;
        if (behaviour.raw)
        {
            // Keeps Poco from waiting for another request on this connection once the handler
            // returns.
            response.setKeepAlive(false);
            socket.sendBytes(behaviour.raw->data(), static_cast<int>(behaviour.raw->size()));
            EndConnection(socket, behaviour.end);
            return;
        }
        response.setStatus(static_cast<Poco::Net::HTTPResponse::HTTPStatus>(plan.mStatus));
        response.setContentType(plan.mContentType);
        for (const auto& [name, value] : plan.mHeaders)
            response.set(name, value);
        const bool cut = behaviour.cutAfter.has_value();
        // After a cut body, or one without a length, the end of the connection is the only mark of
        // the end, so it cannot be reused.
        if (cut || !behaviour.contentLength)
            response.setKeepAlive(false);
        // The length is that of the whole body even when it is cut: with 10 bytes and cutAfter 4
        // the header says 10 and 4 arrive, which lets the client see the loss.
        if (behaviour.contentLength)
            response.setContentLength64(static_cast<Poco::Int64>(plan.mBody.size()));
        else
            response.setChunkedTransferEncoding(false);

        // Status and fields must be complete by now, as send() fixes the header and returns the
        // stream for the body.
        std::ostream& out = response.send();
        // The minimum keeps a cutAfter beyond the body from reading past its end. After a range
        // request it counts within the remaining part.
        const std::size_t limit = cut ? std::min(*behaviour.cutAfter, plan.mBody.size()) : plan.mBody.size();
        // Never 0, so the loop advances. A limit of 10 with throttleBytes 4 gives pieces of 4, 4
        // and 2, each followed by the pause; unthrottled, one piece carries everything.
        const std::size_t piece =
            behaviour.throttleBytes > 0 ? behaviour.throttleBytes : std::max<std::size_t>(limit, 1);
        for (std::size_t position = 0; position < limit && out && !mStopping; position += piece)
        {
            out.write(plan.mBody.data() + position, static_cast<std::streamsize>(std::min(piece, limit - position)));
            // Without a flush for each piece the stream could gather several, and the client would
            // not see the throttling.
            out.flush();
            if (behaviour.throttleBytes > 0)
                Pause(behaviour.throttlePause);
        }
        // EndConnection works on the socket beneath the stream, so whatever the stream still
        // buffers has to go out first.
        out.flush();
        if (cut)
            EndConnection(socket, behaviour.end);
    }

    // Guards the maps, mAuthorization and mRequests.
    mutable std::mutex mMutex;
    std::map<std::string, std::string> mResources;
    std::map<std::string, std::string> mFiles;
    std::map<Route, RouteState> mRoutes;
    std::optional<std::string> mAuthorization;
    std::vector<RecordedRequest> mRequests;
    // Atomic because the sending threads read it without the mutex.
    std::atomic<bool> mStopping{false};
};

namespace
{
// Serves one request; its shared_ptr keeps the State alive while an answer is being sent.
class Handler : public Poco::Net::HTTPRequestHandler
{
public:
    explicit Handler(std::shared_ptr<LoopbackServer::State> state) : mState(std::move(state)) {}

    void handleRequest(Poco::Net::HTTPServerRequest& request, Poco::Net::HTTPServerResponse& response) override
    {
        mState->Send(mState->Decide(request), request, response);
    }

private:
    std::shared_ptr<LoopbackServer::State> mState;
};

class HandlerFactory : public Poco::Net::HTTPRequestHandlerFactory
{
public:
    explicit HandlerFactory(std::shared_ptr<LoopbackServer::State> state) : mState(std::move(state)) {}

    // The server takes ownership of the handler.
    Poco::Net::HTTPRequestHandler* createRequestHandler(const Poco::Net::HTTPServerRequest&) override
    {
        return new Handler(mState);
    }

private:
    std::shared_ptr<LoopbackServer::State> mState;
};
} // namespace

struct LoopbackServer::Runtime
{
    // Declared before mServer, so that the server, which uses the pool, is destroyed first.
    Poco::ThreadPool mPool{2, 16};
    std::unique_ptr<Poco::Net::HTTPServer> mServer;
};

LoopbackServer::LoopbackServer() : mState(std::make_shared<State>()), mRuntime(std::make_unique<Runtime>())
{
    // Port 0 lets the system choose. The socket is bound and listening at once, so Port() is valid
    // when the constructor returns.
    const Poco::Net::ServerSocket socket(Poco::Net::SocketAddress("127.0.0.1", 0));
    Poco::Net::HTTPServerParams::Ptr params(new Poco::Net::HTTPServerParams);
    params->setMaxThreads(16);
    // Several requests may share a connection, so ConnectionCount can be lower than RequestCount.
    params->setKeepAlive(true);
    mRuntime->mServer = std::make_unique<Poco::Net::HTTPServer>(
        Poco::Net::HTTPRequestHandlerFactory::Ptr(new HandlerFactory(mState)), mRuntime->mPool, socket, params);
    mRuntime->mServer->start();
}

LoopbackServer::~LoopbackServer()
{
    Stop();
}

void LoopbackServer::Stop()
{
    // Must come first: a handler in Hold or in a long pause would otherwise keep joinAll waiting.
    mState->mStopping = true;
    mRuntime->mServer->stopAll(true);
    mRuntime->mPool.joinAll();
    // Only after the join, when no thread runs in the server any more. Port() and
    // ConnectionCount() cannot be used afterwards.
    mRuntime->mServer.reset();
}

std::uint16_t LoopbackServer::Port() const
{
    return mRuntime->mServer->port();
}

std::string LoopbackServer::Address() const
{
    return "127.0.0.1:" + std::to_string(Port());
}

std::string LoopbackServer::FileUrl(const std::string& name) const
{
    // The name is not escaped here and not decoded in Decide, so it must be one that a URL carries
    // unchanged.
    return "http://" + Address() + kFilesPrefix + name;
}

// Replaces an earlier answer for the same sku and may be called while the server runs; the next
// request decided sees it.
void LoopbackServer::SetResources(const std::string& sku, const std::string& json)
{
    const std::lock_guard<std::mutex> lock(mState->mMutex);
    mState->mResources[sku] = json;
}

void LoopbackServer::SetFile(const std::string& name, const std::string& bytes)
{
    const std::lock_guard<std::mutex> lock(mState->mMutex);
    mState->mFiles[name] = bytes;
}

void LoopbackServer::SetBehaviour(Route route, const Behaviour& behaviour)
{
    const std::lock_guard<std::mutex> lock(mState->mMutex);
    // Leaves mLater and the counter alone, so a later behaviour set earlier still takes over.
    mState->mRoutes[route].mNow = behaviour;
}

void LoopbackServer::SetBehaviourAfter(Route route, int count, const Behaviour& behaviour)
{
    const std::lock_guard<std::mutex> lock(mState->mMutex);
    // The count runs from the server's start and not from this call: after 3 requests, a count of
    // 3 affects the very next one.
    mState->mRoutes[route].mLater = std::make_pair(count, behaviour);
}

void LoopbackServer::RequireAuthorization(const std::string& user, const std::string& password)
{
    // Poco writes the header value into a throwaway request, so Decide can compare whole strings
    // without decoding. It applies to both routes.
    Poco::Net::HTTPRequest probe;
    Poco::Net::HTTPBasicCredentials(user, password).authenticate(probe);
    const std::lock_guard<std::mutex> lock(mState->mMutex);
    mState->mAuthorization = probe.get("Authorization");
}

int LoopbackServer::RequestCount() const
{
    const std::lock_guard<std::mutex> lock(mState->mMutex);
    return static_cast<int>(mState->mRequests.size());
}

int LoopbackServer::ConnectionCount() const
{
    return mRuntime->mServer->totalConnections();
}

std::vector<RecordedRequest> LoopbackServer::Requests() const
{
    const std::lock_guard<std::mutex> lock(mState->mMutex);
    return mState->mRequests;
}

std::uint16_t UnusedPort()
{
    Poco::Net::ServerSocket socket(Poco::Net::SocketAddress("127.0.0.1", 0));
    // Read before close, while the socket still has its address.
    const std::uint16_t port = socket.address().port();
    socket.close();
    return port;
}
} // namespace Quindel::UpdateManager::Testing
