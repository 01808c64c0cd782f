#include "TestSupport/FileBytes.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace Quindel::Testing
{
std::string ReadFile(const std::string& path)
{
    // One block read: the tests read fonts of close to a megabyte before every
    // case, and a character at a time that took most of their run time.
    std::ifstream stream(path, std::ios::binary | std::ios::ate);
    if (!stream)
        return {};
    std::string bytes(static_cast<std::size_t>(stream.tellg()), '\0');
    stream.seekg(0);
    stream.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(stream.gcount()));
    return bytes;
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty())
        std::filesystem::create_directories(parent);
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!stream)
        throw std::runtime_error("cannot write " + path);
}
} // namespace Quindel::Testing
