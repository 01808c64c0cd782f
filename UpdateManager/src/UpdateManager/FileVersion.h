#pragma once

#include <string>

namespace Quindel::UpdateManager
{
// The version of the file's version record as four decimal parts; the first
// two keep only their low 8 bits, the last two all 16. False, leaving the
// text as it was, for a file without a record.
bool ReadFileVersion(const std::string& path, std::string& version);
} // namespace Quindel::UpdateManager
