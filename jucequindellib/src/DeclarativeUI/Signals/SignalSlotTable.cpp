/*
 * Holds the insertion and lookup shared by name tables, with the caller supplying the log location
 * and the message text.
 */
#include "DeclarativeUI/Signals/SignalSlotTable.h"

#include "DeclarativeUI/Signals/SignalLogCategories.h"

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
void RegisterEntry(SignalSlotTable& table, SignalSlotEntry entry, const Ground::SourceLocation& where,
                   const char* duplicateText)
{
    // Copied because the entry that holds the name is itself moved into the table.
    const std::string name = entry.mName;
    if (!table.try_emplace(name, std::move(entry)).second)
        Ground::LogLocated(kInternalLog, CLog::kWarning, where, duplicateText, name);
}

bool FindEntry(const SignalSlotTable& table, const std::string& name, SignalSlotEntry& out,
               const Ground::SourceLocation& where, const char* missingText)
{
    const auto found = table.find(name);
    if (found == table.end())
    {
        Ground::LogLocated(kInternalLog, CLog::kWarning, where, missingText, name);
        return false;
    }
    // The copy includes the handle, so a signal's entry still points to the owner's signal object.
    out = found->second;
    return true;
}
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
