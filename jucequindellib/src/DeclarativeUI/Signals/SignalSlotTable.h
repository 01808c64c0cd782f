#pragma once

#include "DeclarativeUI/Signals/SignalSlotEntry.h"
#include "Ground/LocatedLog.h"

#include <map>
#include <string>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
// The entries of a signal or slot table by exact, case-sensitive name.
using SignalSlotTable = std::map<std::string, SignalSlotEntry>;

// Adds the entry unless its name is taken; a taken name keeps its first entry
// and the duplicate is reported as a located warning: duplicateText + name.
void RegisterEntry(SignalSlotTable& table, SignalSlotEntry entry, const Ground::SourceLocation& where,
                   const char* duplicateText);

// Copies the named entry into out; a missing name is reported as a located
// warning (missingText + name) and leaves out untouched.
bool FindEntry(const SignalSlotTable& table, const std::string& name, SignalSlotEntry& out,
               const Ground::SourceLocation& where, const char* missingText);
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
