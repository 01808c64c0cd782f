#include "Conversion/Riff/JucedInputStream.h"

#include "Conversion/Riff/JuceStreamOps.h"

namespace Quindel
{
using namespace Platform;

JucedInputStream::JucedInputStream(juce::InputStream* stream, bool owns) : mStream(stream), mOwns(owns)
{
    mStream->setPosition(0);
}

JucedInputStream::~JucedInputStream()
{
    if (mOwns)
        delete mStream;
}

tresult JucedInputStream::read(void* buffer, std::int32_t numBytes, std::int32_t* numBytesRead)
{
    const int count = numBytes > 0 ? mStream->read(buffer, numBytes) : 0;
    if (numBytesRead != nullptr)
        *numBytesRead = count;
    return kResultOk;
}

tresult JucedInputStream::write(void*, std::int32_t, std::int32_t*)
{
    return kResultFalse;
}

tresult JucedInputStream::seek(std::int64_t position, std::int32_t mode, std::int64_t* result)
{
    return SeekJuceInput(*mStream, position, mode, result);
}

tresult JucedInputStream::tell(std::int64_t* position)
{
    return TellPosition(mStream->getPosition(), position);
}
} // namespace Quindel
