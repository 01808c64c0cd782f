#pragma once

#include <Poco/Net/StreamSocket.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace Quindel::UpdateManager
{
// Cuts a connection that is still armed at its deadline, whatever the peer
// sends: a socket's time-out only bounds the wait for the next byte, so a
// peer that trickles would hold a request for as long as it likes. Its
// thread starts with the first Arm and ends with the object.
class ConnectionDeadline
{
public:
    using Clock = std::chrono::steady_clock;

    ConnectionDeadline() = default;
    ~ConnectionDeadline();
    ConnectionDeadline(const ConnectionDeadline&) = delete;
    ConnectionDeadline& operator=(const ConnectionDeadline&) = delete;

    // Shuts the socket down at the deadline (at once when it has passed)
    // unless Disarm comes first. The socket must stay open until Disarm.
    void Arm(const Poco::Net::StreamSocket& socket, Clock::time_point deadline);
    // Whether the deadline cut the connection since the last Arm.
    bool Disarm();

private:
    struct Armed
    {
        Poco::Net::StreamSocket mSocket; // shares the session's socket
        Clock::time_point mDeadline;
    };

    void Run();

    std::mutex mMutex;
    std::condition_variable mChanged;
    std::optional<Armed> mArmed;
    bool mFired = false;
    bool mEnding = false;
    std::thread mThread;
};
} // namespace Quindel::UpdateManager
