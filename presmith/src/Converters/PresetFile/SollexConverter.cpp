/*
 * Renames the mixer settings a multi holds for its voices. It runs before the voice files are
 * pulled in, so "Voice<k>_" values taken from those files keep their names.
 */
#include "Converters/PresetFile/SollexConverter.h"

#include <map>

namespace Quindel
{
void SollexConverter::AdaptPresetData(JuceQuindelLib::PresetData& data)
{
    static const char* const kMixerNames[] = {"IsOn", "IsEnable", "Volume", "Pan", "Detune", "Transpose", "Zone"};
    constexpr int kVoiceCount = 12;

    std::map<std::string, float> moved;
    for (int voice = 1; voice <= kVoiceCount; ++voice)
    {
        for (const char* mixerName : kMixerNames)
        {
            const std::string suffix = std::to_string(voice) + "_" + mixerName;
            const auto found = data.mParamValues.find("Voice" + suffix);
            if (found == data.mParamValues.end())
                continue;
            moved["MultiV" + suffix] = found->second;
            data.mParamValues.erase(found);
        }
    }
    // "Voice3_Pan" ends up as "MultiV3_Pan", replacing any value already there.
    for (const auto& [name, value] : moved)
        data.mParamValues[name] = value;
}
} // namespace Quindel
