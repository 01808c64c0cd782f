/*
 * Splits captured log lines at their separators into category, level and message, and filters the
 * result. EntriesOf builds on AllEntries, and MessagesAt narrows a list that either of them
 * returned.
 */
#include "UpdateTestSupport/LogEntries.h"

namespace Quindel::UpdateManager::Testing
{
namespace
{
constexpr const char* kSeparator = " | ";

std::string Trimmed(const std::string& text)
{
    // Removes only trailing blanks, so that padded columns compare equal to the bare names.
    const std::size_t end = text.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}
} // namespace

bool LogEntry::operator==(const LogEntry& other) const
{
    return mCategory == other.mCategory && mLevel == other.mLevel && mMessage == other.mMessage;
}

std::ostream& operator<<(std::ostream& out, const LogEntry& entry)
{
    return out << entry.mCategory << "/" << entry.mLevel << ": " << entry.mMessage;
}

std::vector<LogEntry> AllEntries(const Quindel::Testing::LogCapture& capture)
{
    std::vector<LogEntry> entries;
    for (const std::string& line : capture.Lines())
    {
        // "[LOG] time | thread | category | level | message\n"
        std::vector<std::size_t> cuts;
        // Stops at the fourth separator, so a message may itself contain " | ".
        for (std::size_t at = line.find(kSeparator); at != std::string::npos && cuts.size() < 4;
             at = line.find(kSeparator, at + 1))
            cuts.push_back(at);
        // A line with fewer separators does not have the expected form and is left out.
        if (cuts.size() < 4)
            continue;
        const std::size_t width = std::string(kSeparator).size();
        // For "t | 1 | web | info | a | b" the cuts are 1, 5, 11 and 18: category from 8 (3
        // characters), level from 14 (4 characters), and message from 21, "a | b".
        LogEntry entry{Trimmed(line.substr(cuts[1] + width, cuts[2] - cuts[1] - width)),
                       Trimmed(line.substr(cuts[2] + width, cuts[3] - cuts[2] - width)), line.substr(cuts[3] + width)};
        // Only one line break is removed; blanks in the message stay.
        if (!entry.mMessage.empty() && entry.mMessage.back() == '\n')
            entry.mMessage.pop_back();
        entries.push_back(entry);
    }
    return entries;
}

std::vector<LogEntry> EntriesOf(const Quindel::Testing::LogCapture& capture, const std::string& category)
{
    std::vector<LogEntry> entries;
    for (const LogEntry& entry : AllEntries(capture))
        if (entry.mCategory == category)
            entries.push_back(entry);
    return entries;
}

std::vector<std::string> MessagesAt(const std::vector<LogEntry>& entries, const std::string& level)
{
    std::vector<std::string> messages;
    for (const LogEntry& entry : entries)
        if (entry.mLevel == level)
            messages.push_back(entry.mMessage);
    return messages;
}
} // namespace Quindel::UpdateManager::Testing
