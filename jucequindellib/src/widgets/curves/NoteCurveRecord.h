#pragma once

#include "DeclarativeUI/Parameters/DataBlock.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace Quindel::JuceQuindelLib
{
// The note curve's points as its data parameter holds them, 384 bytes,
// little-endian: an int32 count at 0, 32 float x at 4, 32 float y at 132
// and 31 float bends at 260; the entries past the count are 0.
struct NoteCurveRecord
{
    static constexpr int kMaxPoints = 32;
    static constexpr int kMaxSegments = kMaxPoints - 1;
    static constexpr std::size_t kSize = 384;
    // The steepest bend a segment draws with; a steeper one overflows the
    // curve's arithmetic.
    static constexpr float kMaxBend = 40.0f;

    std::int32_t mCount = 0;
    std::array<float, kMaxPoints> mX{};
    std::array<float, kMaxPoints> mY{};
    std::array<float, kMaxSegments> mBend{};

    std::string ToBytes() const;
    // The record the bytes hold, or nothing, with why in reason, when they
    // are fewer than 384, the count is not 2 ... 32, a number is not finite,
    // a segment's bend is beyond -kMaxBend ... kMaxBend, an x decreases or an
    // entry past the count is not (0, 0).
    static std::optional<NoteCurveRecord> FromBytes(const DataBlock& block, std::string& reason);
};

// The floats as little-endian 32-bit values, one after the other.
std::string LittleEndianFloats(const float* values, std::size_t count);
} // namespace Quindel::JuceQuindelLib
