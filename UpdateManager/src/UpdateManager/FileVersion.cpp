/*
 * Turns the two 32-bit halves of a file's version record into dotted decimal text.
 */
#include "UpdateManager/FileVersion.h"

#include "platform/FileVersionRecord.h"

namespace Quindel::UpdateManager
{
bool ReadFileVersion(const std::string& path, std::string& version)
{
    const auto record = Platform::ReadFileVersionRecord(path);
    if (!record)
        return false;
    const std::uint32_t most = record->mMostSignificant;
    const std::uint32_t least = record->mLeastSignificant;
    version = std::to_string((most >> 16) & 0xFF) + "." + std::to_string(most & 0xFF) + "." +
              std::to_string((least >> 16) & 0xFFFF) + "." + std::to_string(least & 0xFFFF);
    return true;
}
} // namespace Quindel::UpdateManager
