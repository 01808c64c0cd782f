// JPEG files through libjpeg, with an error handler that ends the decode: it
// jumps back to the step that was running, which then fails. Every warning
// that says the coded data is missing or wrong ends it the same way: libjpeg
// would fill the rows or coefficients the file does not hold, however many
// its header claims, Huffman or arithmetic coded. Other warnings (stray bytes
// between segments, an unknown JFIF revision or Adobe transform) are the
// library's own recoveries and pass. A file of more scans than a real image
// has is refused at the first scan too many: each scan costs a pass over
// every coefficient of the picture, whatever few bytes it takes in the file.
#include "LookAndFeel/Images/ImageDecoders.h"
#include "LookAndFeel/Images/ImageFiles.h"

// jpeglib.h needs FILE and size_t declared before it.
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>
// After jpeglib.h: the message codes.
#include <jerror.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
namespace
{
struct JpegFileErrors
{
    jpeg_error_mgr mManager;
    std::jmp_buf mJump;
    // The library's text of the error or warning that ended the decode.
    char mWhy[JMSG_LENGTH_MAX];
};

[[noreturn]] void JpegFileEnd(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegFileErrors*>(info->err)->mJump, 1);
}

[[noreturn]] void JpegFileErrorExit(j_common_ptr info)
{
    info->err->format_message(info, reinterpret_cast<JpegFileErrors*>(info->err)->mWhy);
    JpegFileEnd(info);
}

// The warnings that say coded data is missing or wrong: the file or a
// segment ends before the picture, a marker or a code that is none stands
// in the data, scans that do not fit the frame.
constexpr int kJpegFileDamageWarnings[] = {JWRN_JPEG_EOF,         JWRN_HIT_MARKER,  JWRN_HUFF_BAD_CODE,
                                           JWRN_ARITH_BAD_CODE,   JWRN_MUST_RESYNC, JWRN_NOT_SEQUENTIAL,
                                           JWRN_BOGUS_PROGRESSION};

// Warnings (level -1) and traces.
void JpegFileEmitMessage(j_common_ptr info, int level)
{
    const int code = info->err->msg_code;
    if (level < 0 && std::find(std::begin(kJpegFileDamageWarnings), std::end(kJpegFileDamageWarnings), code) !=
                         std::end(kJpegFileDamageWarnings))
        JpegFileErrorExit(info);
}

// Called at the start of every scan (and every row of a scan) while the file
// is read in.
void JpegFileProgress(j_common_ptr info)
{
    if (info->is_decompressor && reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxJpegScans)
    {
        std::snprintf(reinterpret_cast<JpegFileErrors*>(info->err)->mWhy, JMSG_LENGTH_MAX, "more than %d scans",
                      kMaxJpegScans);
        JpegFileEnd(info);
    }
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
    {
        std::snprintf(errors.mWhy, JMSG_LENGTH_MAX, "no picture");
        return false;
    }
    info.out_color_space = JCS_RGB;
    jpeg_calc_output_dimensions(&info);
    if (info.output_components == 3)
        return true;
    std::snprintf(errors.mWhy, JMSG_LENGTH_MAX, "colours that libjpeg gives in no red, green and blue");
    return false;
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

juce::Image DecodeJpegFile(std::FILE* file, std::string& why)
{
    JpegFileReading reading;
    const bool header = ReadJpegFileHeader(reading.Info(), reading.Errors(), reading.Progress(), file);
    why = reading.Errors().mWhy;
    if (!header)
        return {};
    if (!IsWithinPixelBound(reading.Info().output_width, reading.Info().output_height))
    {
        why = "a frame of " + std::to_string(reading.Info().output_width) + " x " +
              std::to_string(reading.Info().output_height) + " pixels, beyond the pixel bound";
        return {};
    }
    const int width = static_cast<int>(reading.Info().output_width);
    juce::Image image(juce::Image::RGB, width, static_cast<int>(reading.Info().output_height), false);
    std::vector<unsigned char> row(static_cast<std::size_t>(width) * 3);
    const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::writeOnly);
    const bool rows = ReadJpegFileRows(reading.Info(), reading.Errors(), row.data(), pixels);
    why = reading.Errors().mWhy;
    if (!rows)
    {
        if (why.empty())
            why = "fewer rows than its frame";
        return {};
    }
    return image;
}
} // namespace Quindel::JuceQuindelLib
