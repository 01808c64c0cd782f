#include "Conversion/Riff/JucedFileInputStream.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Quindel
{
namespace
{
// The chunk reader asks for a few bytes at a time and seeks back and forth
// inside a small file: such a file is read into memory with one open, one
// status and one read, and served from there. A larger one is read through a
// buffer, so memory stays bounded. A file that does not open gives no bytes.
constexpr int kJucedFileInputStreamBuffer = 1 << 16;
constexpr off_t kJucedFileInputStreamWholeRead = 1 << 20;

std::unique_ptr<juce::InputStream> JucedFileInputStreamContent(const juce::File& file)
{
    juce::MemoryBlock content;
    const int descriptor = ::open(file.getFullPathName().toRawUTF8(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return std::make_unique<juce::MemoryInputStream>(std::move(content));
    struct stat status
    {
    };
    const bool statusRead = ::fstat(descriptor, &status) == 0;
    if (statusRead && S_ISREG(status.st_mode) && status.st_size > kJucedFileInputStreamWholeRead)
    {
        ::close(descriptor);
        return std::make_unique<juce::BufferedInputStream>(std::make_unique<juce::FileInputStream>(file).release(),
                                                           kJucedFileInputStreamBuffer, true);
    }
    if (statusRead && S_ISREG(status.st_mode))
    {
        content.setSize(static_cast<std::size_t>(status.st_size));
        std::size_t done = 0;
        while (done < content.getSize())
        {
            const ssize_t count =
                ::read(descriptor, static_cast<char*>(content.getData()) + done, content.getSize() - done);
            if (count < 0 && errno == EINTR)
                continue;
            if (count <= 0)
                break;
            done += static_cast<std::size_t>(count);
        }
        // A file cut short since its status was taken reads as far as it goes.
        content.setSize(done);
    }
    ::close(descriptor);
    return std::make_unique<juce::MemoryInputStream>(std::move(content));
}
} // namespace

JucedFileInputStream::JucedFileInputStream(const juce::File& file) : JucedInputStream(JucedFileInputStreamContent(file))
{
}
} // namespace Quindel
