#include "PresetBrowser/RowReaders.h"

#include "core/RuntimeConversions.h"

namespace Quindel::JuceQuindelLib
{
namespace
{
std::string ColumnText(const char* value)
{
    return value != nullptr ? std::string(value) : std::string();
}
} // namespace

int ReadFirstColumnText(void* context, int columnCount, char** values, char**)
{
    if (columnCount == 1)
        *static_cast<std::string*>(context) = ColumnText(values[0]);
    return 0;
}

int ReadFirstColumnNumber(void* context, int columnCount, char** values, char**)
{
    if (columnCount == 1)
        *static_cast<std::uint32_t*>(context) = ReadUInt32(ColumnText(values[0]));
    return 0;
}

int ReadNameValueMap(void* context, int columnCount, char** values, char** names)
{
    auto& map = *static_cast<std::map<std::string, std::string>*>(context);
    for (int column = 0; column < columnCount; ++column)
        if (values[column] != nullptr)
            map[ColumnText(names[column])] = values[column];
    return 0;
}

int ReadValueList(void* context, int columnCount, char** values, char**)
{
    auto& list = *static_cast<std::vector<std::string>*>(context);
    for (int column = 0; column < columnCount; ++column)
        if (values[column] != nullptr)
            list.emplace_back(values[column]);
    return 0;
}

int ReadStatusRow(void* context, int columnCount, char** values, char**)
{
    if (columnCount != 2)
        return 0;
    auto& row = *static_cast<StatusRow*>(context);
    row.mValue = ColumnText(values[0]);
    row.mTimestamp = std::stoull(ColumnText(values[1]), nullptr, 10);
    return 0;
}
} // namespace Quindel::JuceQuindelLib
