#pragma once

namespace Quindel::Platform
{
// Separator between folders in every path the program builds.
inline constexpr char kPathSeparator = '/';
inline constexpr const char* kPathSeparatorText = "/";
// The root folder of the file system, where Windows has the system drive.
inline constexpr const char* kSystemDrive = "/";
} // namespace Quindel::Platform
