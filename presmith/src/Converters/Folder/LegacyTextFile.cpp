#include "Converters/Folder/LegacyTextFile.h"

#include "platform/OpenedFile.h"

#include <boost/locale/encoding_utf.hpp>

namespace Quindel
{
namespace
{
// One open, one status and reads of the open file: a folder under a name file's
// name is refused as before, without asking for the path's status first.
bool ReadWholeFile(const std::wstring& path, std::string& content)
{
    Platform::OpenedFile opened(boost::locale::conv::utf_to_utf<char>(path));
    if (!opened.IsOpen() || opened.IsFolder())
        return false;
    if (opened.IsRegular())
    {
        // A regular file ends at its size: no read is spent to learn that.
        content.assign(static_cast<std::size_t>(opened.GetSize()), '\0');
        const std::int64_t count = opened.Read(content.data(), content.size());
        content.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
        return count >= 0;
    }
    content.clear();
    char buffer[4096];
    for (;;)
    {
        const std::int64_t count = opened.Read(buffer, sizeof buffer);
        if (count < 0)
            return false;
        content.append(buffer, static_cast<std::size_t>(count));
        if (count < static_cast<std::int64_t>(sizeof buffer))
            return true;
    }
}

bool IsHeaderLine(const std::string& line)
{
    return line.find("Nom du fichier") != std::string::npos || line.find("Nom de la banque") != std::string::npos ||
           line.find("Nom de l'instrument") != std::string::npos;
}
} // namespace

void RemoveTrailingNul(std::string& text)
{
    if (!text.empty() && text.back() == '\0')
        text.pop_back();
}

LegacyLine SplitWords(const std::string& text)
{
    static const char* const kWhiteSpace = " \t\n\v\f\r";
    LegacyLine words;
    std::string::size_type begin = text.find_first_not_of(kWhiteSpace);
    while (begin != std::string::npos)
    {
        const std::string::size_type end = text.find_first_of(kWhiteSpace, begin);
        words.push_back(text.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
        begin = end == std::string::npos ? end : text.find_first_not_of(kWhiteSpace, end);
    }
    return words;
}

bool ReadTextLines(const std::wstring& path, std::vector<std::string>& lines)
{
    std::string content;
    if (!ReadWholeFile(path, content))
        return false;
    std::string::size_type begin = 0;
    while (begin < content.size())
    {
        const std::string::size_type feed = content.find('\n', begin);
        if (feed == std::string::npos)
        {
            lines.push_back(content.substr(begin));
            break;
        }
        std::string line = content.substr(begin, feed - begin);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        begin = feed + 1;
    }
    return true;
}

bool ReadFirstLine(const std::wstring& path, std::string& line)
{
    std::vector<std::string> lines;
    if (!ReadTextLines(path, lines))
        return false;
    line = lines.empty() ? std::string() : lines.front();
    RemoveTrailingNul(line);
    return true;
}

bool ReadParametresLines(const std::wstring& path, LegacyLines& lines)
{
    std::vector<std::string> texts;
    if (!ReadTextLines(path, texts))
        return false;
    for (auto& text : texts)
    {
        if (IsHeaderLine(text))
            continue;
        RemoveTrailingNul(text);
        lines.push_back(SplitWords(text));
    }
    return true;
}
} // namespace Quindel
