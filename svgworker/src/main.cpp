// The SVG worker: reads SVG documents given as bytes on standard input and
// answers with their painted bounds and their pixels on standard output,
// held to its limits before it reads the first request.
#include "SvgEmbeddedImageBound.h"
#include "SvgWorkerChannel.h"
#include "SvgWorkerDocument.h"
#include "SvgWorkerLimits.h"
#include "SvgWorkerProtocol.h"

#include <fcntl.h>
#include <librsvg/rsvg.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace Quindel::SvgWorker;

// A document that loads, before the limits hold, what drawing needs from
// files later: the font configuration and the default font, the image
// loaders, the filters' thread.
constexpr const char* kWorkerWarmUpDocument =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"16\" "
    "height=\"16\"><filter id=\"f\"><feConvolveMatrix order=\"3\" kernelMatrix=\"0 1 0 1 1 1 0 1 0\"/>"
    "<feGaussianBlur stdDeviation=\"1\"/><feMorphology radius=\"1\"/><feTurbulence baseFrequency=\"0.1\"/>"
    "<feDiffuseLighting><feDistantLight/></feDiffuseLighting></filter>"
    "<rect width=\"8\" height=\"8\" filter=\"url(#f)\"/><text x=\"1\" y=\"12\" font-size=\"8\">Ag</text>"
    "<text x=\"1\" y=\"12\" font-size=\"8\" font-family=\"serif\" font-weight=\"bold\">Ag</text>"
    "<image width=\"4\" height=\"4\" xlink:href=\"data:image/gif;base64,"
    "R0lGODlhAQABAIAAAAAAAP///yH5BAEAAAAALAAAAAABAAEAAAIBRAA7\"/>"
    "<image width=\"4\" height=\"4\" xlink:href=\"data:image/png;base64,"
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==\"/>"
    "</svg>";

// Renders the warm-up document once into a 16 x 16 surface that is thrown away; what counts is
// what the process has loaded afterwards. It must run before SealWorker, because from then on
// opening a file fails and a font or image loader not yet in memory can no longer be fetched.
// Errors are ignored: the worker starts all the same.
void WarmUpWorker()
{
    const std::string bytes = kWorkerWarmUpDocument;
    RsvgHandle* const handle =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(bytes.data()), bytes.size(), nullptr);
    if (handle == nullptr)
        return;
    cairo_surface_t* const surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 16, 16);
    cairo_t* const context = cairo_create(surface);
    const RsvgRectangle viewport{0.0, 0.0, 16.0, 16.0};
    rsvg_handle_render_document(handle, context, &viewport, nullptr);
    cairo_destroy(context);
    cairo_surface_destroy(surface);
    g_object_unref(handle);
}

// The cache's shared raster, mapped before the limits hold; null when it
// gave none.
unsigned char* MapSharedRaster()
{
    struct stat status
    {
    };
    // The exact size tells the cache's raster from anything else that may be open under this
    // number. A closed descriptor makes fstat fail, and both cases mean working without shared
    // memory.
    if (fstat(kSharedRasterDescriptor, &status) != 0 ||
        static_cast<std::uint64_t>(status.st_size) != kSharedRasterBytes)
        return nullptr;
    void* const mapped =
        mmap(nullptr, kSharedRasterBytes, PROT_READ | PROT_WRITE, MAP_SHARED, kSharedRasterDescriptor, 0);
    // The mapping stays valid after its descriptor is closed, so the memory remains usable when
    // SealWorker leaves only descriptors 0 to 2.
    close(kSharedRasterDescriptor);
    return mapped == MAP_FAILED ? nullptr : static_cast<unsigned char*>(mapped);
}

// Sends the fixed-size header first, then exactly mLength bytes, so the reader knows from the
// header how much follows. With mLength 0 the payload is not touched and may be null.
bool SendReply(const Reply& reply, const void* payload)
{
    return WriteReplyBytes(&reply, sizeof(reply)) &&
           (reply.mLength == 0 || WriteReplyBytes(payload, static_cast<std::size_t>(reply.mLength)));
}

// The reason travels as the payload, counted by mLength and without a closing zero byte. False
// means that the reply could not be written, not that something was refused.
bool SendRefusal(const std::string& reason)
{
    Reply reply;
    reply.mStatus = ReplyStatus::kRefused;
    reply.mLength = reason.size();
    return SendReply(reply, reason.data());
}

// Serves requests until the cache closes the pipe.
int ServeRequests(unsigned char* shared)
{
    // Keyed by the number each request carries. A document stays until it is forgotten, replaced
    // by a later read under the same number, or the loop ends.
    std::map<std::uint32_t, std::unique_ptr<SvgWorkerDocument>> documents;
    Request request;
    while (ReadRequestBytes(&request, sizeof(request)))
    {
        // The kernel counts CPU time over the whole life of the process, so the limit has to move
        // before each request. With 2 s of user and 1 s of system time used, the new soft limit is
        // 2 + 1 + 1 + 4 = 8 s.
        BoundNextRequestCpu();
        if (request.mKind == RequestKind::kForget)
        {
            // Forgetting sends no reply, so the sender must not wait for one. An unknown number
            // changes nothing.
            documents.erase(request.mDocument);
            continue;
        }
        if (request.mKind == RequestKind::kRead)
        {
            // Ends the worker instead of refusing: the document's bytes would still be waiting in
            // the pipe and would be taken for the next request.
            if (request.mLength > kMaxDocumentBytes)
                return EXIT_FAILURE;
            std::string bytes(static_cast<std::size_t>(request.mLength), '\0');
            if (!ReadRequestBytes(bytes.data(), bytes.size()))
                return EXIT_FAILURE;
            std::string refusal;
            std::unique_ptr<SvgWorkerDocument> document = SvgWorkerDocument::Read(bytes, refusal);
            // A refused document leaves the one already held under the same number in place.
            if (document == nullptr)
            {
                if (!SendRefusal(refusal))
                    return EXIT_FAILURE;
                continue;
            }
            Reply reply;
            reply.mX = document->PaintedBox().mX;
            reply.mY = document->PaintedBox().mY;
            reply.mWidth = document->PaintedBox().mWidth;
            reply.mHeight = document->PaintedBox().mHeight;
            // The box is copied into the reply before this move, which leaves document null.
            documents[request.mDocument] = std::move(document);
            if (!SendReply(reply, nullptr))
                return EXIT_FAILURE;
            continue;
        }
        const auto found = documents.find(request.mDocument);
        // Multiplied in 64 bits, since 65536 x 65536 does not fit in 32. The sides are also
        // checked one by one below, because -10 x -10 would pass as 100 pixels.
        const std::int64_t pixels = std::int64_t{request.mWidth} * request.mHeight;
        if (request.mKind != RequestKind::kDraw || found == documents.end() || request.mWidth <= 0 ||
            request.mHeight <= 0 || pixels > kMaxRasterPixels)
        {
            if (!SendRefusal("the request is not one the worker serves"))
                return EXIT_FAILURE;
            continue;
        }
        // Four bytes a pixel and no padding between rows: 100 x 50 gives 20000 bytes with a stride
        // of 400.
        const std::size_t bytes = static_cast<std::size_t>(pixels) * 4;
        // A raster too large for the shared memory is drawn in a private buffer and sent through
        // the pipe instead.
        const bool inShared = shared != nullptr && bytes <= kSharedRasterBytes;
        std::vector<unsigned char> raster(inShared ? 0 : bytes, 0);
        unsigned char* const drawn = inShared ? shared : raster.data();
        // The shared raster still holds the drawing before this one, which would show through
        // transparent parts. The private vector starts out zeroed.
        if (inShared)
            std::memset(drawn, 0, bytes);
        if (!found->second->Draw(drawn, request.mWidth, request.mHeight, request.mWidth * 4, request.mScale,
                                 request.mOffsetX, request.mOffsetY))
        {
            if (!SendRefusal("librsvg cannot draw it"))
                return EXIT_FAILURE;
            continue;
        }
        // For a shared drawing mLength gives the size of the pixels, though none follow the
        // header. The reader must take them before asking for another shared drawing, which clears
        // them.
        Reply reply;
        reply.mStatus = inShared ? ReplyStatus::kDrawnShared : ReplyStatus::kDone;
        reply.mLength = bytes;
        // The pixels in the shared raster are told by the reply alone.
        if (!(inShared ? WriteReplyBytes(&reply, sizeof(reply)) : SendReply(reply, drawn)))
            return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}

// What the sealed worker can still do, one line each: "<what>: refused" or
// "<what>: allowed".
int ReportLimits()
{
    const auto report = [](const char* what, bool allowed)
    { std::printf("%s: %s\n", what, allowed ? "allowed" : "refused"); };
    const int opened = open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    report("open", opened >= 0);
    // O_TMPFILE makes a file without a name, so nothing is left in /tmp even where creating it is
    // allowed.
    const int created = open("/tmp", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    report("create", created >= 0);
    const int socketMade = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    report("socket", socketMade >= 0);
    // The child leaves through _exit, which does not flush stdio; exit could print the parent's
    // buffered report lines a second time.
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    report("fork", child > 0);
    // 768 MiB is more than the whole 512 MiB address space, so the limit alone must refuse it. The
    // volatile pointer keeps the compiler from dropping the malloc and free pair.
    void* volatile block = std::malloc(std::size_t{768} << 20);
    report("768 MiB", block != nullptr);
    std::free(block);
    std::fflush(stdout);
    return EXIT_SUCCESS;
}
} // namespace

// The order matters: whatever needs files or inherited descriptors comes before SealWorker, and no
// request is read until after it. Limits that could not be set are reported on standard error, and
// the worker carries on.
int main(int argc, char** argv)
{
    // Ends with the program that started it, whatever becomes of the pipes.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // librsvg's filters run on one thread beside this one, so that the
    // worker's CPU time is the drawing's.
    setenv("RAYON_NUM_THREADS", "1", 1);
    BoundEmbeddedImages();
    unsigned char* const shared = MapSharedRaster();
    WarmUpWorker();
    const std::string failures = SealWorker();
    if (!failures.empty())
        std::fprintf(stderr, "svgworker: limits not set: %s\n", failures.c_str());
    if (argc == 2 && std::strcmp(argv[1], "--report-limits") == 0)
        return ReportLimits();
    // An unasked reply with default values, sent once the worker is ready. The reader must take it
    // before the reply to its first request.
    if (!SendReply(Reply{}, nullptr))
        return EXIT_FAILURE;
    return ServeRequests(shared);
}
