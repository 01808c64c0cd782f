#pragma once

#include <cstdint>

namespace Quindel::Platform
{
// The operating system's id of the calling thread.
std::uint32_t GetCurrentThreadId();
} // namespace Quindel::Platform
