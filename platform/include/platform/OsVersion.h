#pragma once

#include <cstdint>
#include <string>

namespace Quindel::Platform
{
// The running system's version as a major, minor and service-pack triple.
struct OsVersion
{
    std::uint32_t mMajor = 0;
    std::uint32_t mMinor = 0;
    std::uint32_t mServicePack = 0;
};

// The leading decimal digits of the first three "."-separated parts of a
// release text ("6.1.0-18-amd64" gives 6, 1, 0); 0 for a missing part.
OsVersion ParseOsVersion(const std::string& release);

// QUINDEL_OS_VERSION when it is set (e.g. "6.1.1"), else the kernel's release
// as uname reports it.
OsVersion GetOsVersion();
} // namespace Quindel::Platform
