/*
 * Converts a note curve's points between a struct and a fixed 384-byte little-endian block.
 * Writing goes from floats through 32-bit words to bytes, and reading reverses that path with the
 * same offsets. Reading also validates: the first failed check puts its explanation in the
 * caller's string and returns nothing, so a partly checked record does not get out. On success
 * that string is left untouched.
 */
#include "widgets/curves/NoteCurveRecord.h"

#include <cmath>
#include <cstring>

namespace Quindel::JuceQuindelLib
{
namespace
{
// Each array starts where the previous one ends: 4, then 4 + 4 * 32 = 132, then 132 + 128 = 260.
// The 31 bends end at 260 + 124 = 384, which is kSize.
constexpr std::size_t kXOffset = 4;
constexpr std::size_t kYOffset = kXOffset + 4 * NoteCurveRecord::kMaxPoints;
constexpr std::size_t kBendOffset = kYOffset + 4 * NoteCurveRecord::kMaxPoints;

std::uint32_t ReadWord(const char* bytes)
{
    std::uint32_t word = 0;
    // Starting from the last byte leaves byte 0 lowest on any host, so 5 0 0 0 reads as 5. The
    // unsigned cast stops bytes above 127 from sign-extending over the higher bits.
    for (int i = 3; i >= 0; --i)
        word = (word << 8) | static_cast<unsigned char>(bytes[i]);
    return word;
}

void WriteWord(std::uint32_t word, char* bytes)
{
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((word >> (8 * i)) & 0xffu);
}

float ReadFloat(const char* bytes)
{
    const std::uint32_t word = ReadWord(bytes);
    float value = 0.0f;
    // Copying the bits avoids the undefined behaviour of reading a word through a float pointer.
    std::memcpy(&value, &word, sizeof value);
    return value;
}

void WriteFloat(float value, char* bytes)
{
    std::uint32_t word = 0;
    std::memcpy(&word, &value, sizeof word);
    WriteWord(word, bytes);
}

template <std::size_t N>
void ReadFloats(const char* bytes, std::array<float, N>& values)
{
    for (std::size_t i = 0; i < N; ++i)
        values[i] = ReadFloat(bytes + 4 * i);
}

template <std::size_t N>
bool AllFinite(const std::array<float, N>& values)
{
    for (const float value : values)
        if (!std::isfinite(value))
            return false;
    return true;
}
} // namespace

std::string LittleEndianFloats(const float* values, std::size_t count)
{
    std::string bytes(4 * count, '\0');
    for (std::size_t i = 0; i < count; ++i)
        WriteFloat(values[i], &bytes[4 * i]);
    return bytes;
}

std::string NoteCurveRecord::ToBytes() const
{
    std::string bytes(kSize, '\0');
    WriteWord(static_cast<std::uint32_t>(mCount), &bytes[0]);
    // The replaced range and its replacement have equal length, so the block keeps its size and
    // later offsets stay valid.
    bytes.replace(kXOffset, 4 * mX.size(), LittleEndianFloats(mX.data(), mX.size()));
    bytes.replace(kYOffset, 4 * mY.size(), LittleEndianFloats(mY.data(), mY.size()));
    bytes.replace(kBendOffset, 4 * mBend.size(), LittleEndianFloats(mBend.data(), mBend.size()));
    return bytes;
}

std::optional<NoteCurveRecord> NoteCurveRecord::FromBytes(const DataBlock& block, std::string& reason)
{
    // A longer block passes, and its bytes past kSize are ignored.
    if (block.mData == nullptr || block.mSize < kSize)
    {
        reason = "the record holds " + std::to_string(block.mSize) + " bytes instead of " + std::to_string(kSize);
        return std::nullopt;
    }
    NoteCurveRecord record;
    record.mCount = static_cast<std::int32_t>(ReadWord(block.mData));
    // The loops below index the arrays by this count, so it must be bounded first. A stored
    // 0xffffffff becomes -1 and is refused here.
    if (record.mCount < 2 || record.mCount > kMaxPoints)
    {
        reason = "the record counts " + std::to_string(record.mCount) + " points";
        return std::nullopt;
    }
    ReadFloats(block.mData + kXOffset, record.mX);
    ReadFloats(block.mData + kYOffset, record.mY);
    ReadFloats(block.mData + kBendOffset, record.mBend);
    // This must precede the range and order checks, because comparisons with NaN are false and
    // would let it through.
    if (!AllFinite(record.mX) || !AllFinite(record.mY) || !AllFinite(record.mBend))
    {
        reason = "the record holds a number that is not finite";
        return std::nullopt;
    }
    // Five points have four segments, so only bends 0 to 3 are range-checked.
    for (int i = 0; i + 1 < record.mCount; ++i)
        if (std::abs(record.mBend[static_cast<std::size_t>(i)]) > kMaxBend)
        {
            reason =
                "the bend of segment " + std::to_string(i) + " is beyond " + std::to_string(static_cast<int>(kMaxBend));
            return std::nullopt;
        }
    // Equal neighbours are accepted, so points may share an x.
    for (int i = 1; i < record.mCount; ++i)
        if (record.mX[static_cast<std::size_t>(i)] < record.mX[static_cast<std::size_t>(i - 1)])
        {
            reason = "the x of point " + std::to_string(i) + " lies left of the point before";
            return std::nullopt;
        }
    for (int i = record.mCount; i < kMaxPoints; ++i)
        if (record.mX[static_cast<std::size_t>(i)] != 0.0f || record.mY[static_cast<std::size_t>(i)] != 0.0f)
        {
            reason = "the record holds more points than its count";
            return std::nullopt;
        }
    return record;
}
} // namespace Quindel::JuceQuindelLib
