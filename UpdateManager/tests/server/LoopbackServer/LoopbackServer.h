#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Quindel::UpdateManager::Testing
{
// The two kinds of address the update server answers:
// /api/resources/soft/<sku>/windows/latest and /files/<name>.
enum class Route
{
    Resources,
    Files
};

// How the connection ends after an answer whose body was cut.
enum class BodyEnd
{
    CleanClose, // an orderly close (FIN)
    Reset,      // a reset (SO_LINGER 0)
    Hold        // kept open without sending more, until the server stops
};

// How a route answers. The defaults give a plain 200 with the stored content,
// its Content-Length, and 206 for a "Range" request.
struct Behaviour
{
    int status = 200;
    // A "bytes=N-" request to /files gets 206 from N ("bytes N-(L-1)/L"), or 416
    // with "bytes */L" past the end; false answers 200 with the whole body.
    bool honourRange = true;
    // With status 416: the "Content-Range" text; nothing sends no such field.
    std::optional<std::string> contentRange;
    // False sends no Content-Length: the body ends with the connection.
    bool contentLength = true;
    // Replaces the stored content.
    std::optional<std::string> body;
    // Only the first bytes of the body are sent, then the connection ends.
    std::optional<std::size_t> cutAfter;
    BodyEnd end = BodyEnd::CleanClose;
    // The body goes out in pieces of this size, each followed by the pause.
    std::size_t throttleBytes = 0;
    std::chrono::milliseconds throttlePause{0};
    // Written as the whole answer instead of a formed one (status line and
    // header included), then the connection ends as `end` says.
    std::optional<std::string> raw;
    // A pause before the answer's header goes out.
    std::chrono::milliseconds answerDelay{0};
    // Above 0: the whole answer, header included, goes out one byte per
    // pause, however long that takes; the connection then closes.
    std::chrono::milliseconds trickle{0};
    // The body is made this long by blanks after the content, made up while
    // they are sent, so that a huge answer costs the server no memory.
    std::size_t padTo = 0;
};

// One byte of the answer every pause.
Behaviour Trickle(std::chrono::milliseconds pause);

// What the server received.
struct RecordedRequest
{
    std::string mMethod;
    std::string mTarget;
    std::vector<std::pair<std::string, std::string>> mHeaders;

    bool HasHeader(const std::string& name) const;
    // The first value of the field (names compared without case), or "".
    std::string Header(const std::string& name) const;
};

// An update server inside the test process on 127.0.0.1 and a port the
// system chooses; nothing else is contacted. Stops in its destructor.
class LoopbackServer
{
public:
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::uint16_t Port() const;
    // "127.0.0.1:<port>", the form the programs are given.
    std::string Address() const;
    // "http://127.0.0.1:<port>/files/<name>".
    std::string FileUrl(const std::string& name) const;
    // The same file named with another scheme, "ftp" by default: an address
    // the programs must refuse without contacting anything.
    std::string FileUrlWithScheme(const std::string& name, const std::string& scheme = "ftp") const;

    void SetResources(const std::string& sku, const std::string& json);
    void SetFile(const std::string& name, const std::string& bytes);
    // A file of size bytes made up while it is sent (GeneratedBytes), so that
    // a large body costs the server no memory.
    void SetGeneratedFile(const std::string& name, std::uint64_t size);
    void SetBehaviour(Route route, const Behaviour& behaviour);
    // Once the route has answered count requests, it answers as behaviour.
    void SetBehaviourAfter(Route route, int count, const Behaviour& behaviour);
    // Requests without these Basic credentials get 401.
    void RequireAuthorization(const std::string& user, const std::string& password);

    int RequestCount() const;
    int ConnectionCount() const;
    std::vector<RecordedRequest> Requests() const;

    struct State;

private:
    void Stop();

    std::shared_ptr<State> mState;
    struct Runtime;
    std::unique_ptr<Runtime> mRuntime;
};

// The bytes of every generated file from the offset on: a fixed sequence
// that does not repeat within 64 KiB.
void FillGeneratedBytes(std::uint64_t offset, char* out, std::size_t count);
std::string GeneratedBytes(std::uint64_t offset, std::size_t count);

// A port on 127.0.0.1 that nothing listens on: a connection is refused.
std::uint16_t UnusedPort();
} // namespace Quindel::UpdateManager::Testing
