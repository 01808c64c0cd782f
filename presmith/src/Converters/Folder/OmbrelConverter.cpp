#include "Converters/Folder/OmbrelConverter.h"

#include "Converters/Folder/LegacyInstrumentTables.h"

namespace Quindel
{
OmbrelConverter::OmbrelConverter(const std::wstring& sourceRoot, const std::wstring& destinationRoot)
    : ILegacyConverter(sourceRoot, destinationRoot, GetOmbrelTables())
{
}

bool OmbrelConverter::IsRawSectionStart(const std::string& name) const
{
    return name == "IN_FM1_OSC1";
}
} // namespace Quindel

#include <cmath>

namespace Quindel
{
float OmbrelConverter::OutputIndexToValue(int index)
{
    return static_cast<float>(index + 2) * 0.015625f;
}

float OmbrelConverter::OutputNameToValue(const std::string& outputName)
{
    return OutputIndexToValue(OmbrelOutputIndex(outputName));
}

int OmbrelConverter::ValueToOutputIndex(float value)
{
    return static_cast<int>(std::lround(value * 64.0f - 2.0f));
}

void OmbrelConverter::AdaptParameter(const std::string& name, const std::string& valueText, float& value)
{
    if (name.compare(0, 3, "IN_") == 0)
        value = OutputNameToValue(valueText);
}

bool OmbrelConverter::IsOutputUsed(const std::string& outputName) const
{
    const float cord = OutputNameToValue(outputName);
    for (const auto& [name, value] : mPresetData.mParamValues)
        if (name.compare(0, 3, "IN_") == 0 && value == cord)
            return true;
    return false;
}

void OmbrelConverter::AdaptPresetData()
{
    if (IsOutputUsed("OUTPUT_MOLETTE"))
        return;
    auto& values = mPresetData.mParamValues;
    const auto amInput = values.find("IN_AM_LFO");
    if (amInput == values.end())
        return;
    // Kept as the old product did it: a cord from oscillator 1's sine (index 0)
    // counts as free as well.
    if (ValueToOutputIndex(amInput->second) > 0)
        return;
    for (const char* lfoOutput : {"OUTPUT_TRIANGLE_LFO", "OUTPUT_SQUARE_LFO", "OUTPUT_SAW_LFO", "OUTPUT_SINE_LFO"})
        if (IsOutputUsed(lfoOutput))
            return;
    // Default vibrato on the modulation wheel.
    SetNormalizedValue("IN_AM_LFO", OutputNameToValue("OUTPUT_MOLETTE"));
    values["AMOUNT_AM_LFO"] = 0.5f;
    values["DEPTH_VIBRATO"] = 1.0f;
    values["SPEED_LFO"] = 0.5f;
    values["DELAI_VIBRATO"] = 0.0f;
}
} // namespace Quindel
