#pragma once

#include <string>

namespace Quindel
{
// The preset reader's own diagnostics: one line each on standard output,
// which the configured logger sends into the log file.
void PrintReaderMessage(const std::string& text);
} // namespace Quindel
