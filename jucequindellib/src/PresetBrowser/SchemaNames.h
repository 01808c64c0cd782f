#pragma once

#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
// The names the schema gives its tables and columns, for identifiers that
// come from outside (a description's attributes) and would otherwise enter a
// statement unchecked. SQLite compares these names without regard to case.

// True when name is one of the ten tables.
bool IsSchemaTable(const std::string& name);
// The columns of a table, in their order; empty for an unknown table.
std::vector<std::string> GetSchemaColumns(const std::string& table);
// True when column is a column of table.
bool IsSchemaColumn(const std::string& table, const std::string& column);
} // namespace Quindel::JuceQuindelLib
