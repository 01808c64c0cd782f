#pragma once

#include <string>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
// Gives the file at path exactly these bytes, or leaves it as it was. A
// regular file (or a new one) is replaced by a temporary twin beside it once
// the twin is completely written; a twin that replaces an existing file is
// synced first, one that makes a new file is synced on its own only outside a
// FileSyncBatch. A symbolic link keeps pointing at the replaced file. A device
// or pipe is written directly. When the first twin name was taken, a
// successful replacement removes the regular files that killed saves left
// under the twin names. False when any step fails or the path is a folder.
bool ReplaceFileContent(const std::string& path, const std::string& bytes);
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
