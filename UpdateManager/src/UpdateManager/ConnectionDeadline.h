#pragma once

#include <Poco/Net/StreamSocket.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace Quindel::UpdateManager
{
// Cuts the connection of a request that is still running at its deadline,
// whatever the peer sends: a socket's time-out only bounds the wait for the
// next byte, so a peer that trickles would hold a request for as long as it
// likes. Its thread starts with the first request and ends with the object.
class ConnectionDeadline
{
public:
    using Clock = std::chrono::steady_clock;

    ConnectionDeadline() = default;
    ~ConnectionDeadline();
    ConnectionDeadline(const ConnectionDeadline&) = delete;
    ConnectionDeadline& operator=(const ConnectionDeadline&) = delete;

    // A request that must end by the deadline begins.
    void Begin(Clock::time_point deadline);
    // The request's socket, shut down at the deadline (at once when it has
    // passed). It must stay open until Release or End; without a begun
    // request nothing is watched.
    void Watch(const Poco::Net::StreamSocket& socket);
    // Lets go of the socket before it is closed.
    void Release();
    // Ends the request; whether its deadline cut the connection.
    bool End();

private:
    void Run();

    std::mutex mMutex;
    std::condition_variable mChanged;
    std::optional<Clock::time_point> mDeadline;
    std::optional<Poco::Net::StreamSocket> mSocket; // shares the session's socket
    bool mCut = false;
    bool mEnding = false;
    std::thread mThread;
};
} // namespace Quindel::UpdateManager
