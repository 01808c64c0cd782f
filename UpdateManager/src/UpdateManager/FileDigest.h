#pragma once

#include <cstdint>
#include <string>

namespace Quindel::UpdateManager
{
// The MD5 digest of the whole file as 32 lower-case hexadecimal digits, read
// in 8192-byte pieces; "" when the file does not exist or cannot be read.
std::string ComputeFileMd5(const std::string& path);

// The file's size in bytes; 0 when it does not exist or cannot be measured.
std::int64_t GetFileSize(const std::string& path);
} // namespace Quindel::UpdateManager
