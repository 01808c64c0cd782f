#pragma once

#include <string>

namespace Quindel::UpdateManager
{
// Whether the text begins with the prefix, letters compared without case.
bool BeginsWithoutCase(const std::string& text, const std::string& prefix);

// The address with "http://" put in front unless it begins with "http:/" in
// any case: every other scheme is treated as no scheme, only HTTP is spoken.
std::string WithHttpScheme(const std::string& address);

// The address for log lines, without a user part: everything between the
// scheme's "://" (or the start) and the last "@" goes, so that no password can
// reach the log, whatever characters it holds.
std::string WithoutUserInfo(const std::string& address);
} // namespace Quindel::UpdateManager
