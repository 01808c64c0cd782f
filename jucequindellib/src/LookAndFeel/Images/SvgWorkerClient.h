#pragma once

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>

namespace Quindel::SvgWorker
{
struct Reply;
}

namespace Quindel::JuceQuindelLib
{
// The image cache's side of the SVG worker, the program (beside this one)
// that reads and draws SVG images under hard limits: started on the first
// request, kept running, started afresh after it ended. Each request has
// kRequestCpuSeconds of the worker's CPU within kRequestWallSeconds: past
// them, or when the worker dies, the worker is ended and the request fails,
// so that its image is refused.
class SvgWorkerClient
{
public:
    static constexpr double kRequestCpuSeconds = 2.0;
    static constexpr double kRequestWallSeconds = 4.0;

    // The one client of the process, shared by the documents that use it.
    static std::shared_ptr<SvgWorkerClient> Shared();

    SvgWorkerClient() = default;
    ~SvgWorkerClient();
    SvgWorkerClient(const SvgWorkerClient&) = delete;
    SvgWorkerClient& operator=(const SvgWorkerClient&) = delete;

    // A document kept in one worker: it is gone with that worker.
    struct DocumentKey
    {
        std::uint32_t mNumber = 0;
        std::uint64_t mWorker = 0;
    };

    enum class Outcome
    {
        kDone,
        // The worker judged the document: it cannot be read or drawn.
        kRefused,
        // The request passed its budget or the worker died serving it.
        kFailed,
        // No worker runs (it cannot start), or the document was kept by a
        // worker that has ended.
        kUnavailable,
    };

    struct Painted
    {
        double mX = 0.0;
        double mY = 0.0;
        double mWidth = 0.0;
        double mHeight = 0.0;
    };

    // Reads the bytes into a document of the worker, which gives what it
    // paints; why in reason unless done.
    Outcome Read(const std::string& bytes, DocumentKey& key, Painted& painted, std::string& reason);
    // Draws the document into width x height premultiplied ARGB pixels
    // (stride bytes a row), unit * scale + offset on raster pixels.
    Outcome Draw(const DocumentKey& key, int width, int height, double scale, double offsetX, double offsetY,
                 unsigned char* pixels, int stride, std::string& reason);
    // The worker drops the document (when it still keeps it).
    void Forget(const DocumentKey& key);
    // Whether the document is kept by the running worker.
    bool Keeps(const DocumentKey& key) const;

    // The files whose images were refused for their cost: never sent again.
    bool IsRefused(const std::string& source) const;
    void MarkRefused(const std::string& source);

    // The running worker's process, 0 when none runs.
    pid_t WorkerProcess() const;

private:
    class Exchange;
    // The reason of a refusal the exchange receives; false (why in reason)
    // when it is too long or not whole.
    static bool ReceiveReason(Exchange& exchange, const SvgWorker::Reply& reply, std::string& reason);
    // Starts a worker when none runs; false with the reason when it cannot.
    bool Start(std::string& reason);
    void EndWorker();

    mutable std::mutex mMutex;
    pid_t mProcess = 0;
    int mSocket = -1;
    // The running worker's raster memory, read-only here; null when it could
    // not be made (its pixels then come over the socket).
    const unsigned char* mShared = nullptr;
    std::uint64_t mWorker = 0;
    std::uint32_t mNextDocument = 1;
    std::set<std::string> mRefused;
};
} // namespace Quindel::JuceQuindelLib
