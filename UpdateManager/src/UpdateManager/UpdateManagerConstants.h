#pragma once

namespace Quindel::UpdateManager
{
// Resource kinds of the update server; the programs request software only.
inline constexpr const char* kSoftwareKind = "soft";
inline constexpr const char* kFirmwareKind = "firmware";
inline constexpr const char* kManualKind = "manual";

// The platform both programs pass to the update manager.
inline constexpr const char* kWindowsPlatform = "windows";

// Given to an address that has no scheme.
inline constexpr const char* kDefaultScheme = "http";

// Installed-version answers of the scanner definition when nothing is found.
inline constexpr const char* kNotInstalledVersion = "not_installed";
inline constexpr const char* kUnknownVersion = "unknown";
} // namespace Quindel::UpdateManager
