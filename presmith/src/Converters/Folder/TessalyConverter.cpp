#include "Converters/Folder/TessalyConverter.h"

#include "Converters/Folder/LegacyInstrumentTables.h"

namespace Quindel
{
const ParamRangeTable& TessalyConverter::GetParameterRanges() const
{
    return GetTessalyTables().ranges;
}

const std::vector<std::string>& TessalyConverter::GetIgnoredParameters() const
{
    return GetTessalyTables().ignoredParameters;
}

const std::vector<std::string>& TessalyConverter::GetFactoryPacks() const
{
    return GetTessalyTables().factoryPacks;
}

bool TessalyConverter::IsRawSectionStart(const std::string& name) const
{
    return name == "SQUARE_OSC1" || name == "VS_LFO1_SYNC";
}
} // namespace Quindel
