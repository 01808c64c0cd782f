/*
 * Lays out the temporary folders the database tests run in and runs scripts on the database file
 * in them.
 */
#include "DatabaseFolder.h"

#include "SqliteCli.h"

#include "Resources/Resources.h"
#include "TestSupport/LogCapture.h"

#include <filesystem>

namespace Quindel::Testing
{
DatabaseFolder::DatabaseFolder()
{
    SetLogThresholds(mRoot, "database notice\npreset notice\n");
    mRoot.Folder("db");
    LinkSystemSqlite(mRoot / "Shared/sqlite.dll");
    SetResourcesFolder(mElsewhere.Folder("res"));
}

std::string DatabaseFolder::Cli(const std::string& script) const
{
    return RunSqliteCli(DatabasePath(), script);
}

void LinkSystemSqlite(const std::string& path)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // Throws if something already exists at path, so a path can be linked only once.
    std::filesystem::create_symlink(QUINDEL_SYSTEM_SQLITE, path);
}

void SetResourcesFolder(const std::string& folder)
{
    // The singleton is shared by the whole process, so the folder stays set for later tests until
    // they set their own.
    CSingleton<Resources>::GetInstance()->SetResourcesFolder(folder + "/");
}
} // namespace Quindel::Testing
