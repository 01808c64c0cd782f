/*
 * Cuts a vertical strip into numbered PNG files and counts those written; a frame that fails is
 * logged and the next one is still tried. Each frame goes to a temporary file that replaces the
 * target only after the whole image was written, so a failed write leaves an existing file as it
 * was.
 */
#include "DeclarativeUI/Components/StripFrameFiles.h"

#include "DeclarativeUI/Components/BrowserLauncher.h"
#include "Log/CLog.h"
#include "core/PathHelpers.h"

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
namespace
{
constexpr int kFrameFileBufferSize = 16384;

bool WriteFrameFile(const juce::Image& frame, const juce::File& target)
{
    // Its destructor deletes the temporary file, so the early returns leave none behind.
    juce::TemporaryFile temporary(target);
    {
        // The enclosing block closes the stream before the rename; Windows would refuse to move a
        // file that is still open.
        juce::FileOutputStream stream(temporary.getFile(), kFrameFileBufferSize);
        if (!stream.openedOk() || !juce::PNGImageFormat().writeImageToStream(frame, stream))
            return false;
        // Buffered bytes may fail only when they reach the disk, so the status is read after the
        // flush.
        stream.flush();
        if (stream.getStatus().failed())
            return false;
    }
    return temporary.overwriteTargetFileWithTemporary();
}
} // namespace

std::string StripFrameFileName(const std::string& path, unsigned frame)
{
    // The path "a/knob.png" and frame 3 give "a/knob3.png".
    return RemoveExtension(path) + std::to_string(frame) + ".png";
}

unsigned WriteStripFrameFiles(const juce::Image& strip, unsigned frameCount, const std::string& path)
{
    if (!strip.isValid() || frameCount < 1)
        return 0;
    // Whole rows only: 100 rows in 3 frames give 33 each and the last row is left out, while 3
    // rows in 4 frames give 0 and are refused below.
    const int frameHeight = strip.getHeight() / static_cast<int>(frameCount);
    if (frameHeight < 1)
    {
        CSingleton<CLog>::GetInstance()->LogError(Ground::kGuiLog, "Image too small for ", frameCount,
                                                  " frames : ", path);
        return 0;
    }
    unsigned written = 0;
    for (unsigned i = 1; i <= frameCount; ++i)
    {
        const juce::Rectangle<int> area(0, static_cast<int>(i - 1) * frameHeight, strip.getWidth(), frameHeight);
        const juce::File target(juce::String(StripFrameFileName(path, i)));
        if (WriteFrameFile(strip.getClippedImage(area), target))
            ++written;
        else
            CSingleton<CLog>::GetInstance()->LogError(Ground::kGuiLog, "Can't write frame file ",
                                                      target.getFullPathName());
    }
    return written;
}
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
