/*
 * Creates a uniquely named folder on construction and deletes it with its contents on destruction;
 * in between it makes sub-folders and lists the direct entries.
 */
#include "TestSupport/TempFolder.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace Quindel::Testing
{
TempFolder::TempFolder()
{
    // mkdtemp replaces the six X characters in place, so pattern must be writable and holds the
    // real name afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "quindel-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a temporary folder");
    mPath = pattern;
}

TempFolder::~TempFolder()
{
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(mPath, ignored);
}

std::string TempFolder::Folder(const std::string& relative) const
{
    const std::filesystem::path folder = mPath / relative;
    std::filesystem::create_directories(folder);
    return folder.string();
}

std::vector<std::string> TempFolder::EntryNames() const
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(mPath))
        names.push_back(entry.path().filename().string());
    return names;
}
} // namespace Quindel::Testing
