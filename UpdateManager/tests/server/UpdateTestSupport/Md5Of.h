#pragma once

#include <Poco/DigestEngine.h>
#include <Poco/MD5Engine.h>

#include <string>

namespace Quindel::UpdateManager::Testing
{
// The MD5 of the bytes in lower-case hexadecimal, by POCO's engine directly.
inline std::string Md5Of(const std::string& bytes)
{
    Poco::MD5Engine engine;
    engine.update(bytes.data(), bytes.size());
    return Poco::DigestEngine::digestToHex(engine.digest());
}
} // namespace Quindel::UpdateManager::Testing
