/*
 * Finds data files by trying folders in order and reporting the first in which the name opens as a
 * file. The constructor works out the program data path and the product name, and the default list
 * is built from them when it is first needed. Folder texts end in a separator or are empty, so a
 * candidate is made by plain joining. Once set, the resources folder is tried ahead of the list.
 * No lock guards this state.
 */
#include "Resources/Resources.h"

#include "Log/CLog.h"
#include "core/PathHelpers.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace Quindel
{
namespace
{
constexpr const char* kCategory = "description";

CLog& Log()
{
    return *CSingleton<CLog>::GetInstance();
}

// A folder text ends in one separator.
std::string WithTrailingSeparator(const std::string& folder)
{
    const std::string separator = GetPathSeparator();
    // An empty text must stay empty: with a separator added, the current folder would turn into
    // the root. "/x" becomes "/x/", and "/x/" is kept.
    if (folder.empty() || folder.compare(folder.size() - separator.size(), separator.size(), separator) == 0)
        return folder;
    return folder + separator;
}

// A candidate is found when it opens as a file for reading; a folder of that
// name opens too on this platform, so it is ruled out first.
bool OpensForReading(const std::string& candidate)
{
    // With an error code, is_directory does not throw; on an error it returns false and the
    // attempt to open decides.
    std::error_code error;
    if (std::filesystem::is_directory(candidate, error))
        return false;
    std::ifstream stream(candidate);
    return !stream.fail() && !stream.bad();
}
} // namespace

Resources::Resources()
{
    const bool found = GetKnownFolderPath(KnownFolder::ProgramData, mProgramDataPath);
    Log().LogInfo(kCategory, "[CONF] ProgramData Path : ", mProgramDataPath);
    if (!found)
        Log().LogError(kCategory, "[CONF] ProgramData not found - Path : ", mProgramDataPath);
    // Trimmed because InitDefaultPaths adds its own separator. After a failed lookup the path is
    // empty, and the data folders then start at the root, as "/Quindel/...".
    mProgramDataPath = RemoveTrailingSeparators(mProgramDataPath);

    const std::string modulePath = GetDyLibFullPath();
    Log().LogNotice(kCategory, "[CONF] GetDyLibFullPath filename:", modulePath);
    if (modulePath.empty())
    {
        Log().LogNotice(kCategory, "[CONF] DyLibFullPath not found - Path : ", modulePath);
        return;
    }
    // "/opt/lib/tool.so" gives the product name "tool".
    mProductName = RemoveExtension(GetFileName(modulePath));
    Log().LogNotice(kCategory, "[CONF] productname:", mProductName);
}

// Appends without looking for earlier entries, so a second call doubles the list;
// EnsureDefaultPaths is the guarded way in.
bool Resources::InitDefaultPaths()
{
    const std::string separator = GetPathSeparator();
    const std::string binaryFolder = GetParentFolder(GetDyLibFullPath()) + separator;
    // GetParentFolder ignores the trailing separator, so "/a/bin/" gives "/a".
    const std::string parentFolder = GetParentFolder(binaryFolder);
    Log().LogNotice(kCategory, "[CONF] Get Current Binary Folder absolute path:", binaryFolder);
    mSearchPaths.push_back(binaryFolder);
    mSearchPaths.push_back(binaryFolder + "resources" + separator);
    mSearchPaths.push_back(parentFolder + separator + "resources" + separator);
    mSearchPaths.push_back(parentFolder + separator);
    mSearchPaths.push_back("");

    const std::string dataFolder = mProgramDataPath + separator + "Quindel" + separator + mProductName + separator;
    Log().LogNotice(kCategory, "[CONF] Get Program Data Product Absolute path:", dataFolder);
    mSearchPaths.push_back(dataFolder);
    // dataFolder already ends in a separator: two stand before "resources".
    mSearchPaths.push_back(dataFolder + separator + "resources" + separator);
    return true;
}

void Resources::EnsureDefaultPaths()
{
    // An empty list means the defaults are still to be added. The first FindFile may therefore
    // change the list, which makes it part of start-up too.
    if (mSearchPaths.empty())
        InitDefaultPaths();
}

void Resources::AddNewResourcesPath(const std::string& folder)
{
    Log().LogInfo(kCategory, "AddNewResourcesPath : ", folder);
    // The defaults must go in first: with the new folder already in the list, EnsureDefaultPaths
    // would no longer add them.
    EnsureDefaultPaths();
    if (folder.empty())
        return;
    const std::string entry = WithTrailingSeparator(folder);
    // Compared after the separator is added, so "/x" and "/x/" are one entry, which moves to the
    // front instead of appearing twice.
    const auto existing = std::find(mSearchPaths.begin(), mSearchPaths.end(), entry);
    if (existing != mSearchPaths.end())
        mSearchPaths.erase(existing);
    mSearchPaths.insert(mSearchPaths.begin(), entry);
    mResourcesFolder = entry;
}

bool Resources::FindFile(const std::string& name, std::string& folder, bool warn)
{
    EnsureDefaultPaths();
    // Before a resources folder is set there is nothing to prefer; the bare
    // name would put the current folder ahead of the whole list.
    const std::string preferred = mResourcesFolder + name;
    if (!mResourcesFolder.empty() && OpensForReading(preferred))
    {
        folder = mResourcesFolder;
        Log().LogInfo(kCategory, "[CONF] File found on ", preferred);
        return true;
    }
    std::string tried;
    for (const std::string& entry : mSearchPaths)
    {
        const std::string candidate = entry + name;
        if (OpensForReading(candidate))
        {
            folder = entry;
            Log().LogInfo(kCategory, "[CONF] File found on ", candidate);
            return true;
        }
        tried += candidate + "\n";
    }
    // The caller's folder is left unchanged on failure. warn picks the log level only, not the
    // result.
    Log().Log(kCategory, warn ? CLog::kWarning : CLog::kInfo, "[CONF] File not found on ", tried);
    return false;
}

bool Resources::FindFilePath(const std::string& name, std::string& folder, bool warn)
{
    if (!FindFile(name, folder, warn))
        return false;
    folder += name;
    return true;
}

std::string Resources::GetResourcesFolder() const
{
    if (mResourcesFolder.empty())
        Log().LogError(kCategory, "Resources Folder not yet defined");
    return mResourcesFolder;
}

void Resources::SetResourcesFolder(const std::string& folder)
{
    // Changes only the folder tried first; the search list stays as it is.
    mResourcesFolder = WithTrailingSeparator(folder);
}

std::string Resources::GetProgramDataPath() const
{
    return mProgramDataPath;
}

std::string Resources::GetDyLibRootFolder()
{
    // The innermost call removes the file name and the other two climb: "/r/a/b/lib.so" gives
    // "/r/a/b", "/r/a", then "/r".
    return GetParentFolder(GetParentFolder(GetParentFolder(GetDyLibFullPath())));
}

std::string Resources::GetSourceTreeRoot()
{
    return GetParentFolder(GetDyLibRootFolder());
}
} // namespace Quindel
