/*
 * Converts Quorran presets in two stages. While values are parsed, AdaptParameter turns the output
 * name held by an input parameter into a number. AdaptPresetData then works on the stored values
 * and copies the settings of three old oscillators to their new names. The second stage relies on
 * the first, because the copied inputs must already be numbers.
 */
#include "Converters/Folder/QuorranConverter.h"

#include "Converters/Folder/LegacyInstrumentTables.h"

namespace Quindel
{
QuorranConverter::QuorranConverter(const std::wstring& sourceRoot, const std::wstring& destinationRoot)
    : ILegacyConverter(sourceRoot, destinationRoot, GetQuorranTables())
{
}

bool QuorranConverter::IsRawSectionStart(const std::string& name) const
{
    return name == "COARSE_BENDER_OSC";
}
} // namespace Quindel

namespace Quindel
{
namespace
{
struct OscillatorFamily
{
    // The stem is followed directly by the old oscillator number.
    const char* oldStem;
    // The stem is followed by "_921A" and the new oscillator number.
    const char* newStem;
};

const OscillatorFamily kOscillatorFamilies[] = {{"WIDTH_OSC", "WIDTH_OSC"},
                                                {"FREQ_OSC", "FREQ_OSC"},
                                                {"IN_FM1_OSC", "INPUT_FM1_OSC"},
                                                {"IN_FM2_OSC", "INPUT_FM2_OSC"},
                                                {"IN_FM3_OSC", "INPUT_FM3_OSC"},
                                                {"IN_PWM1_OSC", "INPUT_PWM1_OSC"},
                                                {"IN_PWM2_OSC", "INPUT_PWM2_OSC"},
                                                {"CHOIX_KEYB_OSC", "CHOIX_KEYB_OSC"},
                                                {"CHOIX_SEQ_OSC", "CHOIX_SEQ_OSC"},
                                                {"RANGE_ACCORD_OSC", "RANGE_ACCORD_OSC"},
                                                {"AMOUNT_FM1_OSC", "AMOUNT_FM1_OSC"},
                                                {"AMOUNT_FM2_OSC", "AMOUNT_FM2_OSC"},
                                                {"AMOUNT_FM3_OSC", "AMOUNT_FM3_OSC"},
                                                {"AMOUNT_PWM1_OSC", "AMOUNT_PWM1_OSC"},
                                                {"AMOUNT_PWM2_OSC", "AMOUNT_PWM2_OSC"},
                                                {"AMOUNT_PWM3_OSC", "AMOUNT_PWM3_OSC"}};

// The new instrument keeps oscillators 1, 4 and 7 of the old one as 1, 2 and 3.
const std::pair<const char*, const char*> kOscillatorNumbers[] = {{"1", "1"}, {"4", "2"}, {"7", "3"}};

// Codes run from -1 for "None" to 158, so after adding 1 there are 160 positions with 159 steps
// between them.
constexpr float kCordStep = 1.0f / 159.0f;
} // namespace

// "None" gives 0, code 0 gives 1 / 159 = 0.0063 and code 158 gives 1. A name without a code is
// treated like "None".
float QuorranConverter::CordValue(const std::string& outputName)
{
    const auto& codes = GetQuorranOutputCodes();
    const auto found = codes.find(outputName);
    const int code = found == codes.end() ? -1 : found->second;
    return static_cast<float>(code + 1) * kCordStep;
}

void QuorranConverter::AdaptParameter(const std::string& name, const std::string& valueText, float& value)
{
    // A name shorter than the prefix just compares unequal. For a match the value is replaced
    // whatever it was before, since the text names an output and is not a number.
    if (name.compare(0, 3, "IN_") == 0 || name.compare(0, 5, "INPUT") == 0)
        value = CordValue(valueText);
}

void QuorranConverter::CopyValueIfPresent(const std::string& source, const std::string& target)
{
    auto& values = mPresetData.mParamValues;
    const auto found = values.find(source);
    // A missing source creates no target entry, so an absent setting does not turn into a stored
    // 0. The source entry is kept.
    if (found != values.end())
        values[target] = found->second;
}

void QuorranConverter::AdaptPresetData()
{
    // IN_FM1_OSC4, for example, is copied to INPUT_FM1_OSC_921A2. No target name is also a source
    // name, so the order of the copies does not matter.
    for (const auto& family : kOscillatorFamilies)
        for (const auto& [oldNumber, newNumber] : kOscillatorNumbers)
            CopyValueIfPresent(std::string(family.oldStem) + oldNumber,
                               std::string(family.newStem) + "_921A" + newNumber);
}
} // namespace Quindel
