#include "LookAndFeel/Images/SvgWorkerClient.h"

#include "SvgWorkerProtocol.h"
#include "platform/ModulePath.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <thread>

namespace Quindel::JuceQuindelLib
{
namespace
{
using Clock = std::chrono::steady_clock;
namespace SvgWorkerClientProtocol = Quindel::SvgWorker;

// How often a waiting request looks at the worker's CPU time.
constexpr int kSvgWorkerClientPollMilliseconds = 10;
// How long from its start a request looks for its answer before it sleeps
// on it: most answers come within, and a sleeping thread wakes late on a
// loaded machine.
constexpr auto kSvgWorkerClientAwait = std::chrono::microseconds(200);
// The longest reason of a refusal the worker gives.
constexpr std::uint64_t kSvgWorkerClientMaxReason = 4096;
constexpr const char* kSvgWorkerClientBrokenAnswer = "the SVG worker's answer is not whole";

std::string SvgWorkerClientErrno(const char* what)
{
    return std::string(what) + ": " + std::strerror(errno);
}

// The worker's CPU time so far, in seconds; negative when it cannot be read.
double SvgWorkerClientCpuSeconds(pid_t process)
{
    const std::string path = "/proc/" + std::to_string(process) + "/stat";
    std::FILE* const file = std::fopen(path.c_str(), "re");
    if (file == nullptr)
        return -1.0;
    char text[1024] = {};
    const std::size_t length = std::fread(text, 1, sizeof(text) - 1, file);
    std::fclose(file);
    // The fields after the command's closing parenthesis: state is the
    // third, user and system time the fourteenth and fifteenth.
    const char* const end = std::strrchr(text, ')');
    if (length == 0 || end == nullptr)
        return -1.0;
    std::istringstream fields(end + 1);
    std::string field;
    unsigned long long user = 0;
    unsigned long long system = 0;
    for (int index = 3; index <= 13 && fields >> field; ++index)
    {
    }
    fields >> user >> system;
    return fields ? static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK)) : -1.0;
}

// Whether the worker has ended, with how in reason; it is left to be
// reaped by the one who ends it, so that its number is not taken meanwhile.
bool HasSvgWorkerEnded(pid_t process, std::string& reason)
{
    siginfo_t info{};
    if (waitid(P_PID, static_cast<id_t>(process), &info, WEXITED | WNOHANG | WNOWAIT) != 0)
    {
        reason = "the SVG worker ended";
        return true;
    }
    if (info.si_pid == 0)
        return false;
    if (info.si_code == CLD_EXITED)
        reason = "the SVG worker ended (exit status " + std::to_string(info.si_status) + ")";
    else
        reason = "the SVG worker ended with signal " + std::to_string(info.si_status) + " (" +
                 strsignal(info.si_status) + ")";
    return true;
}
// A fresh memory of the worker's shared raster, its descriptor above the
// one it takes in the worker (so that handing it over moves it); -1 when it
// cannot be made.
int SvgWorkerClientSharedRaster()
{
    const int made = memfd_create("svgworker-raster", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (made < 0)
        return -1;
    const int raster = fcntl(made, F_DUPFD_CLOEXEC, SvgWorkerClientProtocol::kSharedRasterDescriptor + 1);
    close(made);
    // Sealed at its size: a worker taken over by a document cannot shrink it
    // under the cache's reading (which would end the program on a bus error).
    if (raster >= 0 && ftruncate(raster, static_cast<off_t>(SvgWorkerClientProtocol::kSharedRasterBytes)) == 0 &&
        fcntl(raster, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL) == 0)
        return raster;
    if (raster >= 0)
        close(raster);
    return -1;
}
} // namespace

// One request's exchange with the running worker, held to the budget from
// its start: sends and receives bytes, ends with the reason it stopped.
class SvgWorkerClient::Exchange
{
public:
    // The worker's CPU time is first read once the answer is not there at
    // once (one poll later): most answers come before.
    Exchange(pid_t process, int socket) : mProcess(process), mSocket(socket), mStart(Clock::now()) {}

    bool Send(const void* from, std::size_t size)
    {
        const auto* bytes = static_cast<const char*>(from);
        while (size > 0)
        {
            const ssize_t count = send(mSocket, bytes, size, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (count > 0)
            {
                bytes += count;
                size -= static_cast<std::size_t>(count);
            }
            else if (count < 0 && errno != EAGAIN && errno != EINTR)
                return Ended();
            else if (!Wait(POLLOUT))
                return false;
        }
        return true;
    }

    bool Receive(void* into, std::size_t size)
    {
        auto* bytes = static_cast<char*>(into);
        while (size > 0)
        {
            const ssize_t count = recv(mSocket, bytes, size, MSG_DONTWAIT);
            if (count > 0)
            {
                bytes += count;
                size -= static_cast<std::size_t>(count);
            }
            else if (count == 0 || (errno != EAGAIN && errno != EINTR))
                return Ended();
            else if (Clock::now() - mStart > kSvgWorkerClientAwait && !Wait(POLLIN))
                return false;
        }
        return true;
    }

    const std::string& Reason() const { return mReason; }

private:
    // Waits for the socket within the budget.
    bool Wait(short events)
    {
        pollfd watched{mSocket, events, 0};
        if (poll(&watched, 1, kSvgWorkerClientPollMilliseconds) > 0)
            return true;
        const double cpu = SvgWorkerClientCpuSeconds(mProcess);
        if (mCpuStart < 0.0)
            mCpuStart = cpu;
        if (cpu >= 0.0 && mCpuStart >= 0.0 && cpu - mCpuStart > kRequestCpuSeconds)
        {
            mReason = "it took more than 2 s of the SVG worker's time";
            return false;
        }
        if (Clock::now() - mStart > std::chrono::duration<double>(kRequestWallSeconds))
        {
            mReason = "the SVG worker did not answer within 4 s";
            return false;
        }
        return !HasSvgWorkerEnded(mProcess, mReason);
    }

    // The worker closed its end: it is ending, and how is known shortly.
    bool Ended()
    {
        for (int attempt = 0; attempt < 50; ++attempt)
        {
            if (HasSvgWorkerEnded(mProcess, mReason))
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        mReason = "the SVG worker stopped answering";
        return false;
    }

    pid_t mProcess;
    int mSocket;
    Clock::time_point mStart;
    double mCpuStart = -1.0;
    std::string mReason;
};

bool SvgWorkerClient::ReceiveReason(Exchange& exchange, const SvgWorkerClientProtocol::Reply& reply,
                                    std::string& reason)
{
    if (reply.mLength > kSvgWorkerClientMaxReason)
    {
        reason = kSvgWorkerClientBrokenAnswer;
        return false;
    }
    reason.assign(static_cast<std::size_t>(reply.mLength), '\0');
    if (exchange.Receive(reason.data(), reason.size()))
        return true;
    reason = exchange.Reason();
    return false;
}

std::shared_ptr<SvgWorkerClient> SvgWorkerClient::Shared()
{
    static const std::shared_ptr<SvgWorkerClient> client = std::make_shared<SvgWorkerClient>();
    return client;
}

SvgWorkerClient::~SvgWorkerClient()
{
    EndWorker();
}

bool SvgWorkerClient::Start(std::string& reason)
{
    if (mProcess != 0)
    {
        std::string ending;
        if (!HasSvgWorkerEnded(mProcess, ending))
            return true;
        // Ended between requests: no document of its is to blame.
        EndWorker();
    }
    const std::filesystem::path program =
        std::filesystem::path(Platform::GetModulePathOfAddress(reinterpret_cast<const void*>(&SvgWorkerClient::Shared)))
            .parent_path() /
        SvgWorkerClientProtocol::kWorkerFileName;
    int ends[2] = {-1, -1};
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
    {
        reason = "the SVG worker cannot start: " + SvgWorkerClientErrno("socketpair");
        return false;
    }
    // The memory its drawings land in, given as its first descriptor past
    // the standard ones.
    const int raster = SvgWorkerClientSharedRaster();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    if (raster >= 0)
        posix_spawn_file_actions_adddup2(&actions, raster, SvgWorkerClientProtocol::kSharedRasterDescriptor);
    const std::string path = program.string();
    char* const arguments[] = {const_cast<char*>(path.c_str()), nullptr};
    char rayon[] = "RAYON_NUM_THREADS=1";
    char* const environment[] = {rayon, nullptr};
    pid_t process = 0;
    const int spawned = posix_spawn(&process, path.c_str(), &actions, nullptr, arguments, environment);
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);
    void* const mapped = raster >= 0 && spawned == 0 ? mmap(nullptr, SvgWorkerClientProtocol::kSharedRasterBytes,
                                                            PROT_READ, MAP_SHARED, raster, 0)
                                                     : MAP_FAILED;
    if (raster >= 0)
        close(raster);
    mShared = mapped == MAP_FAILED ? nullptr : static_cast<const unsigned char*>(mapped);
    if (spawned != 0)
    {
        close(ends[0]);
        reason = "the SVG worker " + path + " cannot start: " + std::strerror(spawned);
        return false;
    }
    mProcess = process;
    mSocket = ends[0];
    ++mWorker;
    // Its first word says that its limits hold.
    Exchange exchange(mProcess, mSocket);
    SvgWorkerClientProtocol::Reply ready;
    if (!exchange.Receive(&ready, sizeof(ready)) || ready.mStatus != SvgWorkerClientProtocol::ReplyStatus::kDone)
    {
        reason = "the SVG worker " + path + " cannot start: " +
                 (exchange.Reason().empty() ? std::string("it did not say it is ready") : exchange.Reason());
        EndWorker();
        return false;
    }
    return true;
}

void SvgWorkerClient::EndWorker()
{
    if (mSocket >= 0)
        close(mSocket);
    mSocket = -1;
    if (mProcess != 0)
    {
        kill(mProcess, SIGKILL);
        waitpid(mProcess, nullptr, 0);
    }
    mProcess = 0;
    if (mShared != nullptr)
        munmap(const_cast<unsigned char*>(mShared), SvgWorkerClientProtocol::kSharedRasterBytes);
    mShared = nullptr;
}

SvgWorkerClient::Outcome SvgWorkerClient::Read(const std::string& bytes, DocumentKey& key, Painted& painted,
                                               std::string& reason)
{
    const std::lock_guard<std::mutex> lock(mMutex);
    if (!Start(reason))
        return Outcome::kUnavailable;
    SvgWorkerClientProtocol::Request request;
    request.mKind = SvgWorkerClientProtocol::RequestKind::kRead;
    request.mDocument = mNextDocument++;
    request.mLength = bytes.size();
    Exchange exchange(mProcess, mSocket);
    SvgWorkerClientProtocol::Reply reply;
    if (!exchange.Send(&request, sizeof(request)) || !exchange.Send(bytes.data(), bytes.size()) ||
        !exchange.Receive(&reply, sizeof(reply)))
    {
        reason = exchange.Reason();
        EndWorker();
        return Outcome::kFailed;
    }
    if (reply.mStatus != SvgWorkerClientProtocol::ReplyStatus::kDone)
    {
        if (!ReceiveReason(exchange, reply, reason))
        {
            EndWorker();
            return Outcome::kFailed;
        }
        return Outcome::kRefused;
    }
    key = {request.mDocument, mWorker};
    painted = {reply.mX, reply.mY, reply.mWidth, reply.mHeight};
    return Outcome::kDone;
}

SvgWorkerClient::Outcome SvgWorkerClient::Draw(const DocumentKey& key, int width, int height, double scale,
                                               double offsetX, double offsetY, unsigned char* pixels, int stride,
                                               std::string& reason)
{
    const std::lock_guard<std::mutex> lock(mMutex);
    std::string ending;
    if (key.mWorker != mWorker || mProcess == 0 || HasSvgWorkerEnded(mProcess, ending))
    {
        if (mProcess != 0 && !ending.empty())
            EndWorker();
        reason = "the SVG worker that read it has ended";
        return Outcome::kUnavailable;
    }
    SvgWorkerClientProtocol::Request request;
    request.mKind = SvgWorkerClientProtocol::RequestKind::kDraw;
    request.mDocument = key.mNumber;
    request.mWidth = width;
    request.mHeight = height;
    request.mScale = scale;
    request.mOffsetX = offsetX;
    request.mOffsetY = offsetY;
    Exchange exchange(mProcess, mSocket);
    SvgWorkerClientProtocol::Reply reply;
    bool received = exchange.Send(&request, sizeof(request)) && exchange.Receive(&reply, sizeof(reply));
    const std::uint64_t rowBytes = static_cast<std::uint64_t>(width) * 4;
    const std::uint64_t rasterBytes = rowBytes * static_cast<std::uint64_t>(height);
    if (received && reply.mStatus == SvgWorkerClientProtocol::ReplyStatus::kDrawnShared)
    {
        if (mShared != nullptr && reply.mLength == rasterBytes &&
            rasterBytes <= SvgWorkerClientProtocol::kSharedRasterBytes)
        {
            for (int row = 0; row < height; ++row)
                std::memcpy(pixels + static_cast<std::ptrdiff_t>(row) * stride,
                            mShared + static_cast<std::ptrdiff_t>(row) * static_cast<std::ptrdiff_t>(rowBytes),
                            static_cast<std::size_t>(rowBytes));
            return Outcome::kDone;
        }
    }
    else if (received && reply.mStatus == SvgWorkerClientProtocol::ReplyStatus::kDone)
    {
        if (reply.mLength != rasterBytes)
            received = false;
        // Rows without padding between them come in one piece.
        if (received && static_cast<std::uint64_t>(stride) == rowBytes)
            received = exchange.Receive(pixels, static_cast<std::size_t>(reply.mLength));
        for (int row = 0; received && static_cast<std::uint64_t>(stride) != rowBytes && row < height; ++row)
            received = exchange.Receive(pixels + static_cast<std::ptrdiff_t>(row) * stride, rowBytes);
        if (received)
            return Outcome::kDone;
    }
    else if (received && ReceiveReason(exchange, reply, reason))
        return Outcome::kRefused;
    if (reason.empty())
        reason = exchange.Reason().empty() ? kSvgWorkerClientBrokenAnswer : exchange.Reason();
    EndWorker();
    return Outcome::kFailed;
}

void SvgWorkerClient::Forget(const DocumentKey& key)
{
    const std::lock_guard<std::mutex> lock(mMutex);
    if (key.mWorker != mWorker || mProcess == 0)
        return;
    SvgWorkerClientProtocol::Request request;
    request.mKind = SvgWorkerClientProtocol::RequestKind::kForget;
    request.mDocument = key.mNumber;
    Exchange exchange(mProcess, mSocket);
    if (!exchange.Send(&request, sizeof(request)))
        EndWorker();
}

bool SvgWorkerClient::Keeps(const DocumentKey& key) const
{
    const std::lock_guard<std::mutex> lock(mMutex);
    return key.mWorker == mWorker && mProcess != 0;
}

bool SvgWorkerClient::IsRefused(const std::string& source) const
{
    const std::lock_guard<std::mutex> lock(mMutex);
    return mRefused.count(source) != 0;
}

void SvgWorkerClient::MarkRefused(const std::string& source)
{
    const std::lock_guard<std::mutex> lock(mMutex);
    mRefused.insert(source);
}

pid_t SvgWorkerClient::WorkerProcess() const
{
    const std::lock_guard<std::mutex> lock(mMutex);
    return mProcess;
}
} // namespace Quindel::JuceQuindelLib
