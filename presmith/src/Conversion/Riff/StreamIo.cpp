/*
 * Turns stream calls into plain success answers judged by the number of bytes moved, not by the
 * result code of read or write. ReadBounded also limits memory by asking BytesLeft first.
 */
#include "Conversion/Riff/StreamIo.h"

#include <algorithm>
#include <optional>

namespace Quindel
{
using namespace Platform;

namespace
{
constexpr std::int32_t kReadBlock = 64 * 1024;

// Bytes between the position and the end, when the stream can tell.
std::optional<std::int64_t> BytesLeft(IBStream& stream)
{
    std::int64_t position = 0;
    std::int64_t end = 0;
    if (stream.tell(&position) != kResultOk || stream.seek(0, IBStream::kIBSeekEnd, &end) != kResultOk)
        return std::nullopt;
    // Measuring moved the stream to its end, so the old position has to be restored before the
    // read.
    if (stream.seek(position, IBStream::kIBSeekSet, nullptr) != kResultOk)
        return std::nullopt;
    return std::max<std::int64_t>(end - position, 0);
}
} // namespace

bool ReadExactly(IBStream& stream, void* buffer, std::int32_t size)
{
    // Starts at 0, so a call that leaves it untouched counts as nothing read.
    std::int32_t count = 0;
    stream.read(buffer, size, &count);
    return count == size;
}

bool WriteExactly(IBStream& stream, const void* buffer, std::int32_t size)
{
    std::int32_t count = 0;
    stream.write(const_cast<void*>(buffer), size, &count);
    return count == size;
}

bool ReadBounded(IBStream& stream, std::int32_t size, std::vector<std::uint8_t>& bytes)
{
    bytes.clear();
    if (size <= 0)
        return size == 0;
    const std::optional<std::int64_t> left = BytesLeft(stream);
    // With 300 bytes left and 1000 asked for, only 300 are allocated and read, and the answer is
    // false.
    if (left && *left < size)
    {
        bytes.resize(static_cast<std::size_t>(*left));
        std::int32_t count = 0;
        stream.read(bytes.data(), static_cast<std::int32_t>(*left), &count);
        bytes.resize(static_cast<std::size_t>(std::clamp<std::int64_t>(count, 0, *left)));
        return false;
    }
    // A known length allows one large read; otherwise 150000 bytes are asked for as 65536, 65536
    // and 18928.
    const std::int32_t block = left ? size : kReadBlock;
    while (static_cast<std::int64_t>(bytes.size()) < size)
    {
        const auto want = static_cast<std::int32_t>(std::min<std::int64_t>(block, size - std::int64_t(bytes.size())));
        const std::size_t start = bytes.size();
        bytes.resize(start + static_cast<std::size_t>(want));
        std::int32_t count = 0;
        stream.read(bytes.data() + start, want, &count);
        // Cuts off the part of the block that was not filled.
        bytes.resize(start + static_cast<std::size_t>(std::clamp(count, 0, want)));
        if (count < want)
            return false;
    }
    return true;
}
} // namespace Quindel
