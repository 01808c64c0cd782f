#include "engine/modules/PitchToRatio.h"

#include <cmath>

#include <emmintrin.h>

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

void PitchToRatios(const float* semitones, float* ratios, int count)
{
    const __m128 top = _mm_set1_ps(192.0f);
    const __m128 bottom = _mm_set1_ps(-120.0f);
    const __m128 offset = _mm_set1_ps(120.0f);
    const __m128 one = _mm_set1_ps(1.0f);
    const __m128i first = _mm_set1_epi32(120);
    const __m128i lastPair = _mm_set1_epi32(kPitchRatioEntries - 2);
    const __m128 last = _mm_set1_ps(kTable.entries[kPitchRatioEntries - 1]);
    const __m128 lowest = _mm_set1_ps(kTable.entries[0]);
    for (int n = 0; n < count; n += 4)
    {
        const __m128 s = _mm_loadu_ps(semitones + n);
        // Truncated towards zero as the single value's cast does, so that the fraction of a
        // value just below a whole semitone of the negative side extrapolates the same way.
        const __m128i i = _mm_add_epi32(_mm_cvttps_epi32(s), first);
        const __m128 t = _mm_sub_ps(_mm_add_ps(s, offset), _mm_cvtepi32_ps(i));
        // Within the table for the loads; the lanes at or beyond its ends are chosen below.
        const __m128i above = _mm_cmpgt_epi32(i, lastPair);
        const __m128i notBelow = _mm_andnot_si128(_mm_cmplt_epi32(i, _mm_setzero_si128()), i);
        const __m128i inTable = _mm_or_si128(_mm_andnot_si128(above, notBelow), _mm_and_si128(above, lastPair));
        alignas(16) int32_t index[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(index), inTable);
        const __m128 lower = _mm_setr_ps(kTable.entries[index[0]], kTable.entries[index[1]], kTable.entries[index[2]],
                                         kTable.entries[index[3]]);
        const __m128 upper = _mm_setr_ps(kTable.entries[index[0] + 1], kTable.entries[index[1] + 1],
                                         kTable.entries[index[2] + 1], kTable.entries[index[3] + 1]);
        const __m128 between = _mm_add_ps(_mm_mul_ps(_mm_sub_ps(one, t), lower), _mm_mul_ps(t, upper));
        const __m128 high = _mm_or_ps(_mm_cmpgt_ps(s, top), _mm_castsi128_ps(above));
        const __m128 low = _mm_andnot_ps(high, _mm_cmplt_ps(s, bottom));
        __m128 r = _mm_or_ps(_mm_andnot_ps(high, between), _mm_and_ps(high, last));
        r = _mm_or_ps(_mm_andnot_ps(low, r), _mm_and_ps(low, lowest));
        _mm_storeu_ps(ratios + n, r);
    }
}

} // namespace corrinv
