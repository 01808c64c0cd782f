/*
 * Forwards the program model's stream calls to JUCE streams and turns byte counts and booleans
 * into 0 for success or -1 for failure.
 */
#include "filter/QCPresetStreams.h"

namespace Quindel::Processor
{

int QCPresetInputStream::ReadShort(int16_t& value)
{
    value = mSource.readShort();
    return 0;
}

bool QCPresetInputStream::IsExhausted() const
{
    return mSource.isExhausted();
}

int QCPresetInputStream::Read(void* destination, int count)
{
    if (count < 0)
        return -1;
    // A short read counts as failure.
    return mSource.read(destination, count) == count ? 0 : -1;
}

void QCPresetInputStream::Skip(int count)
{
    mSource.skipNextBytes(count);
}

int QCPresetOutputStream::WriteShort(int16_t value)
{
    mDestination.writeShort(value);
    return 0;
}

int QCPresetOutputStream::Write(const void* source, int count)
{
    // Rejected before the cast, which would turn -1 into a huge length.
    if (count < 0)
        return -1;
    return mDestination.write(source, static_cast<size_t>(count)) ? 0 : -1;
}

} // namespace Quindel::Processor
