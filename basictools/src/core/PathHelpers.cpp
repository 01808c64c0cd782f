/*
 * Takes paths apart as plain text, without looking at the file system; only the module path and
 * the known folders come from the platform layer. GetParentFolder accepts both kinds of slash,
 * while GetFileName and RemoveExtension look for the platform's separator alone. The replacing and
 * splitting functions work on any text, and ReplaceAll is ReplaceAllWithin with the largest limit
 * a string allows.
 */
#include "core/PathHelpers.h"

#include "platform/ModulePath.h"
#include "platform/PathSeparator.h"

#include <cctype>

namespace Quindel
{
std::string GetDyLibFullPath()
{
    // Passes this function's own address, to ask for the module that contains this code.
    std::string path = Platform::GetModulePathOfAddress(reinterpret_cast<const void*>(&GetDyLibFullPath));
    NormalizeDriveLetter(path);
    return path;
}

void NormalizeDriveLetter(std::string& path)
{
    // The size test protects the two index reads: "c:/x" becomes "C:/x", and "c:" stays. The cast
    // is needed because toupper is undefined for negative char values.
    if (path.size() >= 3 && path[1] == ':' && (path[2] == '\\' || path[2] == '/'))
        path[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(path[0])));
}

bool GetKnownFolderPath(KnownFolder folder, std::string& out)
{
    const auto path = Platform::GetKnownFolder(folder);
    // out keeps its old value on failure.
    if (!path)
        return false;
    out = *path;
    return true;
}

std::string GetPathSeparator()
{
    return Platform::kPathSeparatorText;
}

std::string RemoveTrailingSeparators(const std::string& path)
{
    const auto last = path.find_last_not_of("/\\");
    // A path made only of separators, such as "/", becomes empty.
    return last == std::string::npos ? std::string() : path.substr(0, last + 1);
}

std::string GetParentFolder(const std::string& path)
{
    // "/a/b/" gives "/a"; both "/a" and "a" give an empty text.
    const std::string folder = ReplaceAll(RemoveTrailingSeparators(path), "\\", GetPathSeparator());
    const auto last = folder.rfind(Platform::kPathSeparator);
    return last == std::string::npos ? std::string() : folder.substr(0, last);
}

std::string RemoveExtension(const std::string& path)
{
    const auto dot = path.rfind('.');
    if (dot == std::string::npos)
        return path;
    const auto separator = path.rfind(Platform::kPathSeparator);
    // A dot before the last separator belongs to a folder, so "/a.b/c" is kept whole. A leading
    // dot counts as well: ".conf" becomes empty.
    if (separator != std::string::npos && separator > dot)
        return path;
    return path.substr(0, dot);
}

std::string GetFileName(const std::string& path)
{
    const auto last = path.rfind(Platform::kPathSeparator);
    return last == std::string::npos ? path : path.substr(last + 1);
}

bool IsSinglePathComponent(const std::string& name)
{
    // The length 3 is given because the zero character would otherwise end the literal.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

std::string ReplaceAll(const std::string& text, const std::string& search, const std::string& replacement)
{
    std::string result;
    ReplaceAllWithin(text, search, replacement, result.max_size(), result);
    return result;
}

// result is cleared first, so it must not be the same object as one of the inputs. An empty search
// matches nothing and the text is copied.
bool ReplaceAllWithin(const std::string& text, const std::string& search, const std::string& replacement,
                      std::size_t limit, std::string& result)
{
    // Built by appending: replacing in place would move the rest of the text
    // once per occurrence.
    result.clear();
    std::size_t start = 0;
    for (std::size_t found = search.empty() ? std::string::npos : text.find(search); found != std::string::npos;
         found = text.find(search, start))
    {
        // result stays within limit, so the subtraction cannot wrap. With limit 5, replacing "-"
        // by "--" in "a-b-c" appends "a--"; the next step needs 3 but has 2 left, so it returns
        // false and "a--" remains in result.
        if (found - start + replacement.size() > limit - result.size())
            return false;
        result.append(text, start, found - start).append(replacement);
        start = found + search.size();
    }
    if (text.size() - start > limit - result.size())
        return false;
    result.append(text, start, std::string::npos);
    return true;
}

namespace
{
void SplitCharacters(const std::string& text, std::vector<std::string>& list, const std::string& delimiters)
{
    if (delimiters.empty())
    {
        if (!text.empty())
            list.push_back(text);
        return;
    }
    // A run of delimiters counts as one and no empty entries arise: ",a,,b," gives "a" and "b".
    std::string::size_type start = text.find_first_not_of(delimiters);
    while (start != std::string::npos)
    {
        const auto end = text.find_first_of(delimiters, start);
        list.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return;
        start = text.find_first_not_of(delimiters, end);
    }
}

void SplitWhole(const std::string& text, std::vector<std::string>& list, const std::string& delimiter)
{
    if (delimiter.empty())
    {
        list.push_back(text);
        return;
    }
    // Skips one leading delimiter but keeps later empty entries: ",a,,b," gives "a", "", "b" and
    // "". An empty text gives one empty entry.
    std::string::size_type start = text.compare(0, delimiter.size(), delimiter) == 0 ? delimiter.size() : 0;
    for (;;)
    {
        const auto found = text.find(delimiter, start);
        list.push_back(text.substr(start, found == std::string::npos ? std::string::npos : found - start));
        if (found == std::string::npos)
            return;
        start = found + delimiter.size();
    }
}
} // namespace

// Entries are appended; what list already holds stays.
void Split(const std::string& text, std::vector<std::string>& list, const std::string& delimiters, bool whole)
{
    if (whole)
        SplitWhole(text, list, delimiters);
    else
        SplitCharacters(text, list, delimiters);
}
} // namespace Quindel
