#include "engine/modules/PitchToRatio.h"

#include <cmath>

namespace corrinv
{

namespace
{

constexpr int kPitchRatioEntries = 313;

// Upwards, powers of the semitone ratio 1.059463 (2^(1/12) to seven digits), so that 12
// semitones give 1.9999979 and 192 give 65534.88 as the instrument always tuned; downwards
// the exact powers of two, so that -12 semitones give exactly 0.5.
struct PitchRatioTable
{
    float entries[kPitchRatioEntries];
    PitchRatioTable()
    {
        for (int k = 0; k < kPitchRatioEntries; ++k)
            entries[k] = static_cast<float>(k >= 120 ? std::pow(1.059463, k - 120) : std::pow(2.0, (k - 120) / 12.0));
    }
};

const PitchRatioTable kTable;

} // namespace

float PitchToRatio(float s)
{
    if (s > 192.0f)
        return kTable.entries[kPitchRatioEntries - 1];
    if (s < -120.0f)
        return kTable.entries[0];
    const int i = static_cast<int>(s) + 120;
    if (i >= kPitchRatioEntries - 1)
        return kTable.entries[kPitchRatioEntries - 1];
    const float t = s + 120.0f - static_cast<float>(i);
    return (1.0f - t) * kTable.entries[i] + t * kTable.entries[i + 1];
}

} // namespace corrinv
