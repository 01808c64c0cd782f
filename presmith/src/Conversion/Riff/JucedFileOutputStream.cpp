/*
 * Opens a file to be written from scratch, creating its folder first, and gives the stream to the
 * adapter.
 */
#include "Conversion/Riff/JucedFileOutputStream.h"

namespace Quindel
{
namespace
{
constexpr std::size_t kBufferSize = 16384;

std::unique_ptr<juce::FileOutputStream> OpenReplacing(const juce::File& file)
{
    file.getParentDirectory().createDirectory();
    // JUCE opens an existing file at its end and keeps the content, so the old file is removed
    // first.
    file.deleteFile();
    auto stream = std::make_unique<juce::FileOutputStream>(file, kBufferSize);
    stream->setPosition(0);
    return stream;
}
} // namespace

JucedFileOutputStream::JucedFileOutputStream(const juce::File& file) : mStream(OpenReplacing(file)) {}
} // namespace Quindel
