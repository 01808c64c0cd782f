#include "Converters/ChunkFile/VarnetConverter.h"

#include "Converters/ChunkFile/ParameterNameLists.h"

#include <cmath>
#include <cstring>

namespace Quindel
{
namespace
{
constexpr std::size_t kCurveBlockSize = 384;
constexpr std::size_t kCurveFloatCount = 95;
constexpr std::uint32_t kMaxCurveCount = 31;
constexpr std::size_t kValuesBlockSize = 512;
constexpr unsigned kFirstValuesBlock = 36;
constexpr unsigned kLastValuesBlock = 41;

std::vector<std::string> MakeVarnetVstNames()
{
    std::vector<std::string> names;
    AppendNames(names, {"Master Volume",
                        "Master Tune",
                        "VCO1 Freq (fine)",
                        "VCO1 Freq (coarse)",
                        "VCO1 PW",
                        "VCO1 Modulation Amount",
                        "VCO2 Freq (fine)",
                        "VCO2 Freq (coarse)",
                        "VCO2 PW",
                        "VCO2 Modulation Amount",
                        "VCO Hard Sync",
                        "ENV1 Attack",
                        "ENV1 Decay",
                        "ENV1 Sustain",
                        "ENV2 Attack",
                        "ENV2 Decay",
                        "ENV2 Sustain",
                        "VCF Freq",
                        "VCF Mode",
                        "VCF Res",
                        "VCF Modulation Amount",
                        "VCO1 Mix",
                        "VCO2 Mix",
                        "SubOsc/Noise Mix",
                        "LFO1 Freq",
                        "LFO1 Sync",
                        "LFO1 Freq ratio",
                        "VCO1 Modulation Source",
                        "VCO2 Modulation Source",
                        "VCF Modulation Source",
                        "SubOsc Pulse Width",
                        "SubOsc Waveshape",
                        "SubOsc Octave",
                        "LFO2 Freq",
                        "LFO2 Freq ratio",
                        "LFO2 Waveshape",
                        "LFO2 Sync",
                        "Transpose",
                        "Portamento On/Off",
                        "Portamento Time",
                        "Arpeggiator",
                        "Arpeggiator sync",
                        "Arpeggiator rate",
                        "Arpeggiator rate (sync)",
                        "Arpeggiator mode",
                        "Arpeggiator octave",
                        "Overdrive drive",
                        "Overdrive dry/wet",
                        "Overdrive On/Off",
                        "Chorus rate",
                        "Chorus rate (sync)",
                        "Chorus shape",
                        "Chorus feedback",
                        "Chorus delay",
                        "Chorus depth",
                        "Chorus spread",
                        "Chorus tempo sync",
                        "Chorus dry/wet",
                        "Chorus On/Off",
                        "Delay Time left",
                        "Delay Time left (sync)",
                        "Delay Time right",
                        "Delay Time right (sync)",
                        "Delay feedback left",
                        "Delay feedback right",
                        "Delay Ping Pong",
                        "Delay link",
                        "Delay damping",
                        "Delay tempo sync",
                        "Delay dry/wet",
                        "Delay On/Off"});
    AppendNumberedPairs(names, "Voice Progr board ", 8, " param ", 6);
    AppendNumbered(names, "Board ", 1, 8, " On/Off");
    AppendNumbered(names, "Voice Programmer param ", 1, 6, " On/Off");
    AppendNumbered(names, "Keyboard Follow param ", 1, 6, " On/Off");
    AppendNames(names, {"Playing Modes", "Voice Programmer On/Off", "Keyboard Follow On/Off", "Clip On/Off",
                        "Modulation Matrix On/Off"});
    AppendNumbered(names, "Modulation ", 1, 8, " Amount");
    AppendNames(names, {"LFO2 Fade In", "LFO2 Retrig", "Overdrive damping"});
    return names;
}

std::vector<std::string> MakeUiNames()
{
    std::vector<std::string> names{"PresetType"};
    AppendNumbered(names, "Kbd Follow GUI ", 1, 6);
    return names;
}

std::vector<std::string> MakeVarnetProcessorNames()
{
    std::vector<std::string> names;
    for (const char* prefix :
         {"Assign Param ", "Voice Programmer param min ", "Voice Programmer param max ", "Kbd Follow param assign ",
          "Kbd Follow param min ", "Kbd Follow param max ", "Kbd Follow values "})
        AppendNumbered(names, prefix, 1, 6);
    AppendNumbered(names, "Modulation ", 1, 8, " Source");
    AppendNumbered(names, "Modulation ", 1, 8, " Destination");
    AppendNames(names, {"Mono/Poly", "Maximum polyphony", "MIDI Channel"});
    return names;
}

// A curve block with NaN or negative floats set to 0 and a point count
// above 31 set to 0.
std::string CorrectedCurveBlock(const std::uint8_t* bytes)
{
    std::uint8_t block[kCurveBlockSize];
    std::memcpy(block, bytes, kCurveBlockSize);
    std::uint32_t count = 0;
    std::memcpy(&count, block, sizeof count);
    if (count > kMaxCurveCount)
        count = 0;
    std::memcpy(block, &count, sizeof count);
    for (std::size_t i = 0; i < kCurveFloatCount; ++i)
    {
        float value = 0;
        std::memcpy(&value, block + 4 + 4 * i, sizeof value);
        if (std::isnan(value) || value < 0.0f)
            value = 0.0f;
        std::memcpy(block + 4 + 4 * i, &value, sizeof value);
    }
    return std::string(reinterpret_cast<const char*>(block), kCurveBlockSize);
}
} // namespace

VarnetConverter::VarnetConverter(const std::wstring& sourceRoot, const std::wstring& destinationRoot)
    : IWLV1Converter(sourceRoot, destinationRoot)
{
}

const std::vector<std::string>& VarnetConverter::GetParameterNames(std::int32_t chunkType) const
{
    static const std::vector<std::string> vst = MakeVarnetVstNames();
    static const std::vector<std::string> ui = MakeUiNames();
    static const std::vector<std::string> processor = MakeVarnetProcessorNames();
    return SelectChunkNames(chunkType, vst, ui, processor);
}

void VarnetConverter::SetParameterFromChunk(ChunkValueCursor& cursor, std::int32_t chunkType, unsigned index)
{
    if (!IsKnownChunkType(chunkType))
        return;
    const std::string& name = GetParameterNames(chunkType).at(index);
    if (chunkType == 0)
    {
        if (const std::optional<float> value = ReadChunkFloat(cursor))
            SetNormalizedValue(name, *value);
    }
    else if (chunkType == 1 && index == 0)
    {
        if (std::optional<std::string> type = ReadChunkText(cursor))
            mPresetData.mId.mType = std::move(*type);
    }
    else if (chunkType == 1)
    {
        if (const std::uint8_t* block = cursor.Take(kCurveBlockSize))
            mPresetData.mTextValues[name] = CorrectedCurveBlock(block);
    }
    else if (chunkType == 2 && index >= kFirstValuesBlock && index <= kLastValuesBlock)
    {
        if (const std::uint8_t* block = cursor.Take(kValuesBlockSize))
            mPresetData.mTextValues[name] = std::string(reinterpret_cast<const char*>(block), kValuesBlockSize);
    }
    else if (const std::optional<float> value = ReadChunkFloat(cursor))
        TrySetNormalizedValue(name, *value);
}
} // namespace Quindel
