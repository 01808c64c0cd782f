#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace Quindel::JuceQuindelLib::Testing
{
// Writes a note curve record byte by byte, least significant byte first:
// the count at 0, x at 4, y at 132, bends at 260; 384 bytes.
class NoteCurveRecordWriter
{
public:
    NoteCurveRecordWriter() : mBytes(384, '\0') {}
    // Starts from a record's bytes.
    explicit NoteCurveRecordWriter(std::string bytes) : mBytes(std::move(bytes)) {}

    NoteCurveRecordWriter& Count(std::int32_t count)
    {
        Word(0, static_cast<std::uint32_t>(count));
        return *this;
    }
    NoteCurveRecordWriter& Point(int index, float x, float y)
    {
        Float(4 + 4 * index, x);
        Float(132 + 4 * index, y);
        return *this;
    }
    NoteCurveRecordWriter& Bend(int index, float bend)
    {
        Float(260 + 4 * index, bend);
        return *this;
    }
    // The count and the points, bends 0.
    NoteCurveRecordWriter& Points(const std::vector<std::pair<float, float>>& points)
    {
        Count(static_cast<std::int32_t>(points.size()));
        for (std::size_t i = 0; i < points.size(); ++i)
            Point(static_cast<int>(i), points[i].first, points[i].second);
        return *this;
    }
    std::string Bytes() const { return mBytes; }

private:
    void Word(int offset, std::uint32_t word)
    {
        for (int i = 0; i < 4; ++i)
            mBytes[static_cast<std::size_t>(offset + i)] = static_cast<char>((word >> (8 * i)) & 0xffu);
    }
    void Float(int offset, float value)
    {
        std::uint32_t word = 0;
        std::memcpy(&word, &value, sizeof word);
        Word(offset, word);
    }

    std::string mBytes;
};

// The floats' bytes as the machine holds them.
inline std::string FloatBytes(const std::vector<float>& values)
{
    std::string bytes(4 * values.size(), '\0');
    std::memcpy(bytes.data(), values.data(), bytes.size());
    return bytes;
}

// The little-endian floats of the bytes.
inline std::vector<float> FloatsOf(const std::string& bytes)
{
    std::vector<float> values;
    for (std::size_t offset = 0; offset + 4 <= bytes.size(); offset += 4)
    {
        std::uint32_t word = 0;
        for (int i = 3; i >= 0; --i)
            word = (word << 8) | static_cast<unsigned char>(bytes[offset + static_cast<std::size_t>(i)]);
        float value = 0.0f;
        std::memcpy(&value, &word, sizeof value);
        values.push_back(value);
    }
    return values;
}
} // namespace Quindel::JuceQuindelLib::Testing
