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

} // namespace corrinv
