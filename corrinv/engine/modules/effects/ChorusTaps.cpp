/*
 * Works out, four samples at a time with SSE2, the ring entries a chorus line reads and writes
 * over one block. Each group wraps its write positions, splits its delays into whole entries and a
 * weight, steps back from the write position and stores the results in the caller's arrays. No
 * audio is touched here, and nothing is kept between calls.
 */
#include "engine/modules/effects/ChorusTaps.h"

#include <emmintrin.h>

namespace corrinv
{

static_assert(kBlockSize % 4 == 0, "the taps are planned four samples at a time");

namespace
{

// Adds `length` to the lanes below zero.
__m128i WrapBelowZero(__m128i index, __m128i length)
{
    return _mm_add_epi32(index, _mm_and_si128(_mm_cmplt_epi32(index, _mm_setzero_si128()), length));
}

// The delay clamped to 0 .. maxDelay (a NaN reads as maxDelay), split into its entry count
// and one less its fraction.
__m128i SplitDelay(__m128d delay, __m128d maxDelay, double* weight)
{
    // The operand order matters: the SSE minimum returns its second operand when either is NaN.
    const __m128d d = _mm_max_pd(_mm_min_pd(delay, maxDelay), _mm_setzero_pd());
    const __m128i whole = _mm_cvttpd_epi32(d);
    _mm_storeu_pd(weight, _mm_sub_pd(_mm_set1_pd(1.0), _mm_sub_pd(d, _mm_cvtepi32_pd(whole))));
    return whole;
}

} // namespace

void PlanChorusTaps(const double* delays, int32_t write, int32_t length, double maxDelay, float distance,
                    ChorusTaps& taps)
{
    const __m128i size = _mm_set1_epi32(length);
    const __m128i last = _mm_set1_epi32(length - 1);
    const __m128i one = _mm_set1_epi32(1);
    const __m128d maxima = _mm_set1_pd(maxDelay);
    const __m128 back = _mm_set1_ps(distance);
    __m128i position = _mm_add_epi32(_mm_set1_epi32(write), _mm_setr_epi32(0, 1, 2, 3));
    for (int n = 0; n < kBlockSize; n += 4)
    {
        // The write position wraps at most once in a block.
        position = _mm_sub_epi32(position, _mm_and_si128(_mm_cmpgt_epi32(position, last), size));
        const __m128i low = SplitDelay(_mm_loadu_pd(delays + n), maxima, taps.weight + n);
        const __m128i high = SplitDelay(_mm_loadu_pd(delays + n + 2), maxima, taps.weight + n + 2);
        // Each split leaves two integers in its low half, so the unpack joins them in sample
        // order. A delay of 10.25 reads 10 entries back with weight 0.75 and 11 back for the rest.
        // One added length is enough while maxDelay does not exceed length.
        const __m128i newer = WrapBelowZero(_mm_sub_epi32(position, _mm_unpacklo_epi64(low, high)), size);
        const __m128i older = WrapBelowZero(_mm_sub_epi32(newer, one), size);
        const __m128i feedback = WrapBelowZero(_mm_cvttps_epi32(_mm_sub_ps(_mm_cvtepi32_ps(position), back)), size);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(taps.newer + n), newer);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(taps.older + n), older);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(taps.feedback + n), feedback);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(taps.write + n), position);
        position = _mm_add_epi32(position, _mm_set1_epi32(4));
    }
}

} // namespace corrinv
