#pragma once

#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib::Ground
{
enum class OutsideFolderEntries
{
    Files,
    Folders
};

// The full paths of the folder's entries of that kind, in the order the file
// system lists them; with recursive, the files of its sub-folders too (a
// linked folder is not entered). Folders from outside are listed here and not
// by JUCE, which runs past a buffer on a name that is not UTF-8: such a name
// is skipped with an error line on "gui" naming the folder. A folder that
// cannot be read lists nothing.
std::vector<std::string> ListOutsideFolder(const std::string& folder, OutsideFolderEntries kind,
                                           bool recursive = false);
} // namespace Quindel::JuceQuindelLib::Ground
