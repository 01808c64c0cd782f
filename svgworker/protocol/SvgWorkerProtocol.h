#pragma once

// What the SVG worker and the image cache say to each other over the
// worker's standard input and output: the worker first sends a reply of
// kDone once its limits hold; then to each request header (and, to read a
// document, its bytes) of a read or a drawing a reply header (and the
// refusal's reason or the pixels). Both ends run on the same machine, built
// from the same sources: the structures travel as they are.
#include <cstdint>

namespace Quindel::SvgWorker
{
// The worker's file name, in the folder of the programs.
inline constexpr const char* kWorkerFileName = "svgworker";

enum class RequestKind : std::uint32_t
{
    // Read the document of the bytes that follow and keep it under the
    // number given; answered with its painted bounds.
    kRead = 1,
    // Draw the document kept under that number into a raster; answered with
    // the pixels.
    kDraw = 2,
    // Drop the document kept under that number; no answer.
    kForget = 3,
};

struct Request
{
    RequestKind mKind = RequestKind::kRead;
    std::uint32_t mDocument = 0;
    // The bytes that follow (a read).
    std::uint64_t mLength = 0;
    // The raster's size in pixels (a drawing).
    std::int32_t mWidth = 0;
    std::int32_t mHeight = 0;
    // Where the document's units land in the raster (a drawing): raster
    // pixel = unit * mScale + mOffset.
    double mScale = 1.0;
    double mOffsetX = 0.0;
    double mOffsetY = 0.0;
};

enum class ReplyStatus : std::uint32_t
{
    kDone = 1,
    // The document cannot be read or drawn: mLength bytes of reason follow.
    kRefused = 2,
    // A drawing's mLength bytes of pixels are in the shared raster; nothing
    // follows.
    kDrawnShared = 3,
};

struct Reply
{
    ReplyStatus mStatus = ReplyStatus::kDone;
    // The reason's bytes (a refusal), or the raster's (a drawing: width *
    // height premultiplied ARGB pixels, native-endian, row after row).
    std::uint64_t mLength = 0;
    // What the document paints (a read), in its units: those of its viewBox
    // when it has one, else pixels.
    double mX = 0.0;
    double mY = 0.0;
    double mWidth = 0.0;
    double mHeight = 0.0;
};

// The most bytes of a document and the most pixels of a raster one request
// may carry: far beyond a skin image's, within the worker's address space.
inline constexpr std::uint64_t kMaxDocumentBytes = std::uint64_t{64} << 20;
inline constexpr std::int64_t kMaxRasterPixels = std::int64_t{1} << 24;
// The furthest coordinate, in pixels from the origin, that a document's size
// and painted extent may reach: beyond any screen, within what the renderers
// hold.
inline constexpr double kMaxExtent = 1 << 20;
// The pixels the images one document embeds may claim together: a quarter
// of the largest skin bitmap's, so that the documents the worker keeps fit
// its address space.
inline constexpr std::uint64_t kMaxEmbeddedImagePixels = std::uint64_t{16} << 20;
// The descriptor the worker is started with, when the cache gives it, of the
// memory of kSharedRasterBytes bytes that a drawing that fits is drawn into,
// so that its pixels do not cross the pipe; the worker maps it before its
// limits hold.
inline constexpr int kSharedRasterDescriptor = 3;
inline constexpr std::uint64_t kSharedRasterBytes = std::uint64_t{8} << 20;
} // namespace Quindel::SvgWorker
