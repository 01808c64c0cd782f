/*
 * Hands the Tessaly tables to the shared legacy converter and picks out two section names by
 * exact, case-sensitive match; other names answer false.
 */
#include "Converters/Folder/TessalyConverter.h"

#include "Converters/Folder/LegacyInstrumentTables.h"

namespace Quindel
{
TessalyConverter::TessalyConverter(const std::wstring& sourceRoot, const std::wstring& destinationRoot)
    : ILegacyConverter(sourceRoot, destinationRoot, GetTessalyTables())
{
}

bool TessalyConverter::IsRawSectionStart(const std::string& name) const
{
    return name == "SQUARE_OSC1" || name == "VS_LFO1_SYNC";
}
} // namespace Quindel
