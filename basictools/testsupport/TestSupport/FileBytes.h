#pragma once

#include <string>

namespace Quindel::Testing
{
// The whole content of a file (empty when it cannot be read).
std::string ReadFile(const std::string& path);
// Replaces a file's content, creating its folders; throws when the bytes
// cannot be written.
void WriteFile(const std::string& path, const std::string& bytes);
} // namespace Quindel::Testing
