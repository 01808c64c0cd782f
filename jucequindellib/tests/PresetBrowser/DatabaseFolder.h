#pragma once

#include "TestSupport/TempFolder.h"

#include <string>

namespace Quindel::Testing
{
// A database folder "<root>/db" with the system's SQLite linked in as
// "<root>/Shared/sqlite.dll", where the connection looks first. The resources
// folder points into another temporary folder that holds no library. Sets
// the thresholds of "database" and "preset" to notice, so statements are
// logged.
class DatabaseFolder
{
public:
    DatabaseFolder();

    std::string DatabasePath() const { return mRoot / "db/presets.db"; }
    // The sqlite3 command-line program's output for a script on the file.
    std::string Cli(const std::string& script) const;

    TempFolder mRoot;
    TempFolder mElsewhere;
};

// Puts a symbolic link to the system's SQLite library at path.
void LinkSystemSqlite(const std::string& path);
// Points the resources folder at folder (a "/" is appended).
void SetResourcesFolder(const std::string& folder);
} // namespace Quindel::Testing
