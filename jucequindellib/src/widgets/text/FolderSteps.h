#pragma once

#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
// What a navigator steps through.
enum FileNavigatorMode : int
{
    kNavigateFiles = 0,
    kNavigateFolders = 1
};

// The entries of a folder a navigator may step to, sorted by name in byte
// order (the listing itself comes in no order). failed: the listing stopped
// at a file-system error; the entries found before it are kept.
struct FolderEntries
{
    std::vector<std::string> mPaths;
    bool mFailed = false;
};

// In folder mode the sub-folders; in file mode the entries that are no
// folder and whose extension (with its dot, empty without one) occurs in
// the wildcard text. Any other mode lists nothing.
FolderEntries ListSteppableEntries(const std::string& folder, int mode, const std::string& wildcard);

// Every entry of the folder that is no folder itself, sorted as above.
FolderEntries ListFolderFiles(const std::string& folder);

// The index delta entries away from current (-1 when the current entry is
// not among them), wrapping around count entries.
std::size_t WrappedStep(int current, int delta, std::size_t count);
} // namespace Quindel::JuceQuindelLib
