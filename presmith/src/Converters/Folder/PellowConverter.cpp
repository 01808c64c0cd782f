#include "Converters/Folder/PellowConverter.h"

#include "Converters/Folder/LegacyInstrumentTables.h"

namespace Quindel
{
PellowConverter::PellowConverter(const std::wstring& sourceRoot, const std::wstring& destinationRoot)
    : ILegacyConverter(sourceRoot, destinationRoot, GetPellowTables())
{
}

bool PellowConverter::IsRawSectionStart(const std::string& name) const
{
    return name == "ON_GLIDE";
}
} // namespace Quindel

namespace Quindel
{
void PellowConverter::AdaptPresetData()
{
    auto& values = mPresetData.mParamValues;
    const auto wave = values.find("LFO_WAVE");
    if (wave == values.end())
        return;
    // The new wave list has six entries where the old had five.
    values["LFO_WAVE_EXT"] = (wave->second * 5.0f) * 0.16666667f;
    values.erase("LFO_WAVE");
}
} // namespace Quindel
