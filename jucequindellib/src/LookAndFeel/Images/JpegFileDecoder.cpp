// JPEG files through libjpeg, with an error handler that ends the decode: it
// jumps back to the step that was running, which then fails. A file whose
// coded data ends before its last row is refused the same way: libjpeg
// would fill the rows the file does not hold, however many its header
// claims. Other warnings (stray bytes) are the library's own recoveries and
// pass. A file of more scans than a real image has is refused at the first scan
// too many: each scan costs a pass over every coefficient of the picture,
// whatever few bytes it takes in the file.
#include "LookAndFeel/Images/ImageDecoders.h"
#include "LookAndFeel/Images/ImageFiles.h"

// jpeglib.h needs FILE and size_t declared before it.
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>
// After jpeglib.h: the message codes.
#include <jerror.h>

#include <vector>

namespace Quindel::JuceQuindelLib
{
namespace
{
struct JpegFileErrors
{
    jpeg_error_mgr mManager;
    std::jmp_buf mJump;
};

[[noreturn]] void JpegFileErrorExit(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegFileErrors*>(info->err)->mJump, 1);
}

// Warnings (level -1) and traces; the data's end reached before the picture's
// (the file cut short, or a marker met inside the coded data) ends the decode.
void JpegFileEmitMessage(j_common_ptr info, int level)
{
    const int code = info->err->msg_code;
    if (level < 0 && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER))
        JpegFileErrorExit(info);
}

// Called at the start of every scan (and every row of a scan) while the file
// is read in.
void JpegFileProgress(j_common_ptr info)
{
    if (info->is_decompressor && reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxJpegScans)
        JpegFileErrorExit(info);
}

class JpegFileReading
{
public:
    JpegFileReading()
    {
        mInfo.err = jpeg_std_error(&mErrors.mManager);
        mErrors.mManager.error_exit = JpegFileErrorExit;
        mErrors.mManager.emit_message = JpegFileEmitMessage;
        mProgress.progress_monitor = JpegFileProgress;
    }
    ~JpegFileReading() { jpeg_destroy_decompress(&mInfo); }
    JpegFileReading(const JpegFileReading&) = delete;
    JpegFileReading& operator=(const JpegFileReading&) = delete;

    jpeg_decompress_struct& Info() { return mInfo; }
    JpegFileErrors& Errors() { return mErrors; }
    jpeg_progress_mgr& Progress() { return mProgress; }

private:
    JpegFileErrors mErrors{};
    jpeg_progress_mgr mProgress{};
    jpeg_decompress_struct mInfo{};
};

// Reads up to the pixels and asks for 8-bit red, green, blue rows. Only
// plain locals live here: an error jumps out of the library calls.
bool ReadJpegFileHeader(jpeg_decompress_struct& info, JpegFileErrors& errors, jpeg_progress_mgr& progress,
                        std::FILE* file)
{
    if (setjmp(errors.mJump) != 0)
        return false;
    jpeg_create_decompress(&info);
    info.progress = &progress;
    // The library's own buffers (a progressive file keeps every coefficient)
    // stay within a bound of the pixels' size.
    info.mem->max_memory_to_use = 2 * kMaxImagePixelBytes;
    jpeg_stdio_src(&info, file);
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK)
        return false;
    info.out_color_space = JCS_RGB;
    jpeg_calc_output_dimensions(&info);
    return info.output_components == 3;
}

// Each row goes into the image as it is read: the image's memory is written
// only as far as the file's rows reach.
bool ReadJpegFileRows(jpeg_decompress_struct& info, JpegFileErrors& errors, unsigned char* row,
                      const juce::Image::BitmapData& pixels)
{
    if (setjmp(errors.mJump) != 0)
        return false;
    jpeg_start_decompress(&info);
    while (info.output_scanline < info.output_height)
    {
        const auto y = static_cast<int>(info.output_scanline);
        if (jpeg_read_scanlines(&info, &row, 1) != 1)
            return false;
        PutImageSampleRow(pixels, y, row, 3, false);
    }
    jpeg_finish_decompress(&info);
    return true;
}
} // namespace

juce::Image DecodeJpegFile(std::FILE* file)
{
    JpegFileReading reading;
    if (!ReadJpegFileHeader(reading.Info(), reading.Errors(), reading.Progress(), file) ||
        !IsWithinPixelBound(reading.Info().output_width, reading.Info().output_height))
        return {};
    const int width = static_cast<int>(reading.Info().output_width);
    juce::Image image(juce::Image::RGB, width, static_cast<int>(reading.Info().output_height), false);
    std::vector<unsigned char> row(static_cast<std::size_t>(width) * 3);
    const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::writeOnly);
    if (!ReadJpegFileRows(reading.Info(), reading.Errors(), row.data(), pixels))
        return {};
    return image;
}
} // namespace Quindel::JuceQuindelLib
