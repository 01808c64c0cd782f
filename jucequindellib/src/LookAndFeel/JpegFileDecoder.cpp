// JPEG files through libjpeg, with an error handler that ends the decode: it
// jumps back to the step that was running, which then fails. Warnings (a
// file cut short, stray bytes) are the library's own recoveries and pass.
// A file of more scans than a real image has is refused at the first scan
// too many: each scan costs a pass over every coefficient of the picture,
// whatever few bytes it takes in the file.
#include "LookAndFeel/ImageDecoders.h"
#include "LookAndFeel/ImageFiles.h"

// jpeglib.h needs FILE and size_t declared before it.
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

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

void JpegFileMessage(j_common_ptr) {}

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
        mErrors.mManager.output_message = JpegFileMessage;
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

bool ReadJpegFileRows(jpeg_decompress_struct& info, JpegFileErrors& errors, unsigned char* samples)
{
    if (setjmp(errors.mJump) != 0)
        return false;
    jpeg_start_decompress(&info);
    const std::size_t rowBytes = static_cast<std::size_t>(info.output_width) * 3;
    while (info.output_scanline < info.output_height)
    {
        JSAMPROW row = samples + rowBytes * info.output_scanline;
        if (jpeg_read_scanlines(&info, &row, 1) != 1)
            return false;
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
    const int height = static_cast<int>(reading.Info().output_height);
    std::vector<unsigned char> samples(static_cast<std::size_t>(width) * 3 * static_cast<std::size_t>(height));
    if (!ReadJpegFileRows(reading.Info(), reading.Errors(), samples.data()))
        return {};
    return MakeImageFromSamples(samples.data(), width, height, 3, false);
}
} // namespace Quindel::JuceQuindelLib
