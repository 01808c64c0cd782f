/*
 * Logs a zip failure before throwing it, so the log keeps the message even when a caller catches
 * the exception.
 */
#include "Zip/ZipError.h"

#include "Log/CLog.h"
#include "core/CException.h"

namespace Quindel::zip
{
void ThrowZipError(const std::string& message, const char* sourceFile, int line)
{
    CSingleton<CLog>::GetInstance()->LogError("common", message);
    throw CException(message, GetSourceFileName(sourceFile), line);
}
} // namespace Quindel::zip
