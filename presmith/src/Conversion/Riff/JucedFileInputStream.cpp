#include "Conversion/Riff/JucedFileInputStream.h"

#include "platform/OpenedFile.h"

namespace Quindel
{
namespace
{
// The chunk reader asks for a few bytes at a time and seeks back and forth
// inside a small file: such a file is read into memory with one open, one
// status and one read, and served from there. A larger one is read through a
// buffer, so memory stays bounded. A file that does not open gives no bytes.
constexpr int kJucedFileInputStreamBuffer = 1 << 16;
constexpr std::uint64_t kJucedFileInputStreamWholeRead = 1 << 20;

std::unique_ptr<juce::InputStream> JucedFileInputStreamContent(const juce::File& file)
{
    juce::MemoryBlock content;
    Platform::OpenedFile opened(file.getFullPathName().toStdString());
    if (opened.IsRegular() && opened.GetSize() > kJucedFileInputStreamWholeRead)
        return std::make_unique<juce::BufferedInputStream>(std::make_unique<juce::FileInputStream>(file).release(),
                                                           kJucedFileInputStreamBuffer, true);
    if (opened.IsRegular())
    {
        content.setSize(static_cast<std::size_t>(opened.GetSize()));
        const std::int64_t read = opened.Read(static_cast<char*>(content.getData()), content.getSize());
        // A file cut short since its status was taken reads as far as it goes.
        content.setSize(read > 0 ? static_cast<std::size_t>(read) : 0);
    }
    return std::make_unique<juce::MemoryInputStream>(std::move(content));
}
} // namespace

JucedFileInputStream::JucedFileInputStream(const juce::File& file) : JucedInputStream(JucedFileInputStreamContent(file))
{
}
} // namespace Quindel
