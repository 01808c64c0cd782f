#pragma once

#include "TestSupport/LogCapture.h"

#include <ostream>
#include <string>
#include <vector>

namespace Quindel::UpdateManager::Testing
{
// One captured log line split into its category, level name and message
// (without the line break).
struct LogEntry
{
    std::string mCategory;
    std::string mLevel;
    std::string mMessage;

    bool operator==(const LogEntry& other) const;
};

std::ostream& operator<<(std::ostream& out, const LogEntry& entry);

// Every captured line, in order.
std::vector<LogEntry> AllEntries(const Quindel::Testing::LogCapture& capture);

// The captured lines of the category, in order.
std::vector<LogEntry> EntriesOf(const Quindel::Testing::LogCapture& capture, const std::string& category);

// The messages of the entries at the level ("error", "info", ...), in order.
std::vector<std::string> MessagesAt(const std::vector<LogEntry>& entries, const std::string& level);
} // namespace Quindel::UpdateManager::Testing
