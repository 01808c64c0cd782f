#pragma once

#include <emmintrin.h>

namespace corrinv
{

// Two doubles side by side, one module's value in each lane, for the modules that render two
// voices at once. The vector operators work lane by lane and round as the scalar ones, so each
// lane gives exactly what the scalar steps give; a module alone runs in both lanes.
using Lanes = __m128d;

inline Lanes Pair(double low, double high)
{
    return _mm_setr_pd(low, high);
}

inline double Low(Lanes x)
{
    return _mm_cvtsd_f64(x);
}

inline double High(Lanes x)
{
    return _mm_cvtsd_f64(_mm_unpackhi_pd(x, x));
}

// All bits set in the lanes whose flag is true.
inline Lanes LaneMask(bool low, bool high)
{
    return _mm_castsi128_pd(_mm_set_epi64x(high ? -1 : 0, low ? -1 : 0));
}

// Per lane: yes where the mask is set, else no.
inline Lanes Select(Lanes mask, Lanes yes, Lanes no)
{
    return _mm_or_pd(_mm_and_pd(mask, yes), _mm_andnot_pd(mask, no));
}

// Per lane: 0 for magnitudes below 1e-30, as the scalar flush.
inline Lanes FlushTinyLanes(Lanes x)
{
    const Lanes tiny = _mm_and_pd(_mm_cmplt_pd(x, _mm_set1_pd(1e-30)), _mm_cmpgt_pd(x, _mm_set1_pd(-1e-30)));
    return _mm_andnot_pd(tiny, x);
}

// Four doubles rounded to floats and stored side by side.
inline void StoreFloats(float* out, Lanes low, Lanes high)
{
    _mm_storeu_ps(out, _mm_movelh_ps(_mm_cvtpd_ps(low), _mm_cvtpd_ps(high)));
}

} // namespace corrinv
