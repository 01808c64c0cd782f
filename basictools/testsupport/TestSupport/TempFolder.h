#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Quindel::Testing
{
// A fresh folder under the temporary folder, removed with everything in it.
class TempFolder
{
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string Path() const { return mPath.string(); }
    // The path of an entry inside the folder (nothing is created).
    std::string operator/(const std::string& relative) const { return (mPath / relative).string(); }
    std::string File(const std::string& name) const { return *this / name; }
    // The path of a sub-folder, created with its parents.
    std::string Folder(const std::string& relative) const;
    // The names of the entries directly inside the folder.
    std::vector<std::string> EntryNames() const;

private:
    std::filesystem::path mPath;
};
} // namespace Quindel::Testing
