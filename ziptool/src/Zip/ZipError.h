#pragma once

#include <string>

namespace Quindel::zip
{
// Logs the message under "common" at level error, then throws CException with
// the source file and line of the throwing code.
[[noreturn]] void ThrowZipError(const std::string& message, const char* sourceFile, int line);
} // namespace Quindel::zip
