#pragma once

#include <cstdint>

namespace Quindel::Platform
{
// The calling thread's SSE control and status word.
std::uint32_t GetFloatingPointControl();
void SetFloatingPointControl(std::uint32_t control);

// The control word a thread starts with: denormals kept, all exceptions masked.
inline constexpr std::uint32_t kDefaultFloatingPointControl = 0x1F80;

// Whether denormal results are flushed to zero on the calling thread.
bool AreDenormalsFlushed();

// Flushes denormals (flush-to-zero and denormals-are-zero) on the calling
// thread for its lifetime; the other control bits stay as they are. At the
// end it puts back the control word it found, or, with kDefaultDenormals,
// sets the denormal bits to the default (denormals kept) whatever they were.
class ScopedFlushDenormals
{
public:
    enum class OnExit
    {
        kRestoreFound,
        kDefaultDenormals,
    };

    explicit ScopedFlushDenormals(OnExit onExit = OnExit::kRestoreFound);
    ~ScopedFlushDenormals();
    ScopedFlushDenormals(const ScopedFlushDenormals&) = delete;
    ScopedFlushDenormals& operator=(const ScopedFlushDenormals&) = delete;

private:
    std::uint32_t mSaved;
    OnExit mOnExit;
};
} // namespace Quindel::Platform
