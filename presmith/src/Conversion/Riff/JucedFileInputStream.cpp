#include "Conversion/Riff/JucedFileInputStream.h"

namespace Quindel
{
namespace
{
// The chunk reader asks for a few bytes at a time and seeks back and forth
// inside a small file: a buffer serves it without a system call each time.
constexpr int kJucedFileInputStreamBuffer = 1 << 16;
} // namespace

JucedFileInputStream::JucedFileInputStream(const juce::File& file)
    : JucedInputStream(std::make_unique<juce::BufferedInputStream>(
          std::make_unique<juce::FileInputStream>(file).release(), kJucedFileInputStreamBuffer, true))
{
}
} // namespace Quindel
