#pragma once

#include <string>

namespace Quindel::Platform
{
// Full path of the program or shared library whose code holds the address;
// the executable's path when the address lies in no loaded module.
std::string GetModulePathOfAddress(const void* address);
} // namespace Quindel::Platform
