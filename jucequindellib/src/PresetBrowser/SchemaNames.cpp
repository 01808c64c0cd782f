/*
 * Answers whether a name is a table or column of the preset database by looking it up in the
 * definitions from GetDatabaseTables. Column names are not listed separately: they are cut out of
 * the table's CREATE statement, so the lookup follows the schema text. IsSchemaColumn builds on
 * GetSchemaColumns, which parses that text anew on each call.
 */
#include "PresetBrowser/SchemaNames.h"

#include "PresetBrowser/DatabaseSchema.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>

namespace Quindel::JuceQuindelLib
{
namespace
{
// The leading space belongs to the match: the type has to follow the closing backtick after
// exactly one space.
const char* const kColumnTypes[] = {" INTEGER", " TEXT", " REAL"};

bool SameName(const std::string& a, const std::string& b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

const TableDefinition* FindTable(const std::string& name)
{
    for (const TableDefinition& table : GetDatabaseTables())
        if (SameName(table.mName, name))
            return &table;
    return nullptr;
}
} // namespace

bool IsSchemaTable(const std::string& name)
{
    return FindTable(name) != nullptr;
}

std::vector<std::string> GetSchemaColumns(const std::string& table)
{
    // A column definition is a quoted name followed by its type; the other
    // quoted names belong to constraints.
    std::vector<std::string> columns;
    const TableDefinition* definition = FindTable(table);
    if (definition == nullptr)
        return columns;
    const std::string statement = definition->mCreateStatement;
    // Starting at the first parenthesis passes over a table name quoted before it.
    std::size_t position = statement.find('(');
    while (position != std::string::npos)
    {
        const std::size_t open = statement.find('`', position);
        if (open == std::string::npos)
            break;
        const std::size_t close = statement.find('`', open + 1);
        if (close == std::string::npos)
            break;
        const std::size_t next = close + 1;
        // With `id` INTEGER the text after the closing backtick matches, so id is added; with
        // KEY(`id`) a parenthesis follows and the name is passed over. next is at most the
        // statement's length, which compare accepts.
        if (std::any_of(std::begin(kColumnTypes), std::end(kColumnTypes),
                        [&](const char* type) { return statement.compare(next, std::strlen(type), type) == 0; }))
            columns.push_back(statement.substr(open + 1, close - open - 1));
        // Going on after the closing backtick keeps opening and closing backticks paired.
        position = next;
    }
    return columns;
}

bool IsSchemaColumn(const std::string& table, const std::string& column)
{
    const std::vector<std::string> columns = GetSchemaColumns(table);
    return std::any_of(columns.begin(), columns.end(),
                       [&column](const std::string& name) { return SameName(name, column); });
}
} // namespace Quindel::JuceQuindelLib
