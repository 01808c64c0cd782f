/*
 * Checks files on disk: an MD5 digest made by streaming the file through Poco's engine, and a
 * size, with an unreadable file reported through the return value.
 */
#include "UpdateManager/FileDigest.h"

#include <Poco/DigestEngine.h>
#include <Poco/DigestStream.h>
#include <Poco/MD5Engine.h>

#include <array>
#include <filesystem>
#include <fstream>

namespace Quindel::UpdateManager
{
std::string ComputeFileMd5(const std::string& path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return std::string();
    std::ifstream file(path, std::ios_base::in | std::ios_base::binary);
    if (!file.is_open())
        return std::string();
    std::array<char, 8192> buffer{};
    Poco::MD5Engine engine;
    Poco::DigestOutputStream digest(engine);
    // The last read is usually short: for 10000 bytes it fails after 1808, and the gcount test
    // still lets those bytes reach the digest.
    while (file.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || file.gcount() > 0)
    {
        digest.write(buffer.data(), file.gcount());
        if (!file || !digest)
            break;
    }
    if (file.bad() || !digest)
        return std::string();
    // The digest stream buffers, so without the flush the engine could miss the tail.
    digest.flush();
    return Poco::DigestEngine::digestToHex(engine.digest());
}

std::int64_t GetFileSize(const std::string& path)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    return error ? 0 : static_cast<std::int64_t>(size);
}
} // namespace Quindel::UpdateManager
