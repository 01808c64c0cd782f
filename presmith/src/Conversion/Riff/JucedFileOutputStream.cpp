#include "Conversion/Riff/JucedFileOutputStream.h"

#include "Conversion/Riff/JuceStreamOps.h"

namespace Quindel
{
using namespace Platform;

namespace
{
constexpr std::size_t kBufferSize = 16384;

std::unique_ptr<juce::FileOutputStream> OpenReplacing(const juce::File& file)
{
    file.getParentDirectory().createDirectory();
    file.deleteFile();
    auto stream = std::make_unique<juce::FileOutputStream>(file, kBufferSize);
    stream->setPosition(0);
    return stream;
}
} // namespace

JucedFileOutputStream::JucedFileOutputStream(const juce::File& file) : mStream(OpenReplacing(file)) {}

tresult JucedFileOutputStream::read(void*, std::int32_t, std::int32_t*)
{
    return kResultFalse;
}

tresult JucedFileOutputStream::write(void* buffer, std::int32_t numBytes, std::int32_t* numBytesWritten)
{
    return WriteCounted(*mStream, buffer, numBytes, numBytesWritten);
}

tresult JucedFileOutputStream::seek(std::int64_t position, std::int32_t mode, std::int64_t* result)
{
    return SeekJuceOutput(*mStream, position, mode, result);
}

tresult JucedFileOutputStream::tell(std::int64_t* position)
{
    return TellPosition(mStream->getPosition(), position);
}
} // namespace Quindel
