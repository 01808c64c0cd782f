#pragma once

#include "core/CSingleton.h"

#include <string>
#include <vector>

namespace Quindel
{
// The process-wide finder of the program's data files: an ordered list of
// search folders and the resources folder, where the program's own data lies.
// Folder texts end in the path separator or are empty (the current folder).
// Changed only on the main thread during start-up; read from any thread after.
class Resources : public CSingleton<Resources>
{
public:
    Resources();
    ~Resources() override = default;

    // Appends the seven default search folders; returns true.
    bool InitDefaultPaths();
    void EnsureDefaultPaths();
    // Puts folder first in the search list (once) and makes it the resources folder.
    void AddNewResourcesPath(const std::string& folder);
    // Finds the first folder, the resources folder first, in which name opens
    // as a file; on success folder receives that folder text.
    bool FindFile(const std::string& name, std::string& folder, bool warn);
    // FindFile, then folder holds the file's full path.
    bool FindFilePath(const std::string& name, std::string& folder, bool warn);

    // Logs an error when it has not been set yet.
    std::string GetResourcesFolder() const;
    void SetResourcesFolder(const std::string& folder);
    std::string GetProgramDataPath() const;

    // Two levels above the running module's folder.
    static std::string GetDyLibRootFolder();
    // Three levels above the running module's folder: in a developer build the
    // root of the source tree.
    static std::string GetSourceTreeRoot();

private:
    std::string mProgramDataPath;
    std::string mProductName;
    std::vector<std::string> mSearchPaths;
    std::string mResourcesFolder;
};
} // namespace Quindel
