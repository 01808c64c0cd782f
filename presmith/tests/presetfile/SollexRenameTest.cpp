/*
 * Checks the parameter renaming on its own by calling AdaptPresetData directly, without a scan or
 * any file, so the folders given to the converter need not exist.
 */
#include "Converters/PresetFile/SollexConverter.h"

#include <gtest/gtest.h>

namespace
{
using Quindel::JuceQuindelLib::PresetData;

TEST(SollexRename, MovesMixerSettingsOfVoicesOneToTwelve)
{
    Quindel::SollexConverter converter(L"/nowhere", L"/nowhere");
    PresetData data;
    // Voice13, Voice0, the lower-case voice2 and the Cutoff setting lie just outside the rule and
    // must keep their names. MultiV1_IsOn is already present with 0, so the renamed Voice1_IsOn
    // has to overwrite it with 1, turning twelve entries into eleven.
    data.mParamValues = {{"Voice1_IsOn", 1.0f},    {"Voice1_IsEnable", 0.5f}, {"Voice3_Volume", 0.25f},
                         {"Voice7_Pan", 0.75f},    {"Voice9_Detune", 0.125f}, {"Voice11_Transpose", 0.375f},
                         {"Voice12_Zone", 0.625f}, {"Voice13_Zone", 0.5f},    {"Voice1_Cutoff", 0.5f},
                         {"MultiV1_IsOn", 0.0f},   {"Voice0_Pan", 0.5f},      {"voice2_Pan", 0.5f}};
    data.mTextValues = {{"Voice1_Volume", "text"}};

    converter.AdaptPresetData(data);

    const std::map<std::string, float> expected = {
        {"MultiV1_IsOn", 1.0f},     {"MultiV1_IsEnable", 0.5f},     {"MultiV3_Volume", 0.25f}, {"MultiV7_Pan", 0.75f},
        {"MultiV9_Detune", 0.125f}, {"MultiV11_Transpose", 0.375f}, {"MultiV12_Zone", 0.625f}, {"Voice13_Zone", 0.5f},
        {"Voice1_Cutoff", 0.5f},    {"Voice0_Pan", 0.5f},           {"voice2_Pan", 0.5f}};
    EXPECT_EQ(data.mParamValues, expected);
    // Only parameter values are renamed.
    EXPECT_EQ(data.mTextValues.count("Voice1_Volume"), 1u);
}
} // namespace
