/*
 * Works on the SSE control word, which each thread has for itself, so a scope must end on the
 * thread it began on.
 */
#include "platform/FloatingPoint.h"

#include <xmmintrin.h>

namespace Quindel::Platform
{
namespace
{
constexpr std::uint32_t kFlushToZero = 0x8000;
constexpr std::uint32_t kDenormalsAreZero = 0x0040;
constexpr std::uint32_t kDenormalControl = kFlushToZero | kDenormalsAreZero;
} // namespace

std::uint32_t GetFloatingPointControl()
{
    return _mm_getcsr();
}

void SetFloatingPointControl(std::uint32_t control)
{
    _mm_setcsr(control);
}

bool AreDenormalsFlushed()
{
    return (GetFloatingPointControl() & kFlushToZero) != 0;
}

ScopedFlushDenormals::ScopedFlushDenormals(OnExit onExit) : mSaved(GetFloatingPointControl()), mOnExit(onExit)
{
    // With 0x1F80 found, the word becomes 0x9FC0.
    SetFloatingPointControl(mSaved | kDenormalControl);
}

ScopedFlushDenormals::~ScopedFlushDenormals()
{
    // Putting back the found word also undoes other control changes made during the scope; the
    // other branch replaces only the two denormal bits and keeps those changes.
    if (mOnExit == OnExit::kRestoreFound)
        SetFloatingPointControl(mSaved);
    else
        SetFloatingPointControl((GetFloatingPointControl() & ~kDenormalControl) |
                                (kDefaultFloatingPointControl & kDenormalControl));
}
} // namespace Quindel::Platform
