/*
 * Converts the values of a chunk file into named preset parameters. A name's position in the list
 * for its chunk type is the parameter's index in the chunk, so SetParameterFromChunk looks up the
 * name by index, reads the value from the cursor and passes both on. Chunk type 1 is different: it
 * holds text that becomes the preset's type. The cursor carries the position from one call to the
 * next, so parameters have to be asked for in index order, and even an ignored value must be read.
 */
#include "Converters/ChunkFile/FeldiConverter.h"

#include "Converters/ChunkFile/ParameterNameLists.h"

namespace Quindel
{
namespace
{
// Stands in a list for a value that takes up space in the chunk but sets no parameter.
const char* const kIgnoredName = "PARAM_TO_IGNORE";

// The order is part of the data format: an index picks the name at that position, so inserting,
// removing or swapping entries would send values to the wrong parameters. The strings are also the
// keys given to SetNormalizedValue, so spelling and case, as in "Pitch-shift chorus", have to stay
// as they are.
std::vector<std::string> MakeFeldiVstNames()
{
    std::vector<std::string> names;
    AppendNames(names, {"Volume",
                        "Vibrato",
                        "Sustain Pedal",
                        "Vibrato Rate",
                        "Pickup Distance",
                        "Pickup Axis",
                        "Impedance",
                        "Dynamics",
                        "Octave Stretching",
                        "Hammer Hardness",
                        "Hammer Noise",
                        "Key Release Noise",
                        "Sustain Pedal Noise",
                        "Chorus Type",
                        "Chorus Lfo Rate",
                        "Chorus Lfo Amount",
                        "Chorus Stereo rate",
                        "Chorus Stereo width",
                        "Chorus Delay",
                        "Chorus Mix",
                        "Chorus",
                        "Flanger Rate",
                        "Flanger Depth",
                        "Flanger Resonance",
                        "Flanger Delay",
                        "Flanger",
                        "Phaser Rate",
                        "Phaser Depth",
                        "Phaser Feedback",
                        "Phaser Stereo",
                        "Phaser",
                        "32 Hz low shelf gain",
                        "63 Hz peak gain",
                        "125 Hz peak gain",
                        "250 Hz peak gain",
                        "500 Hz peak gain",
                        "1 kHz peak gain",
                        "2 kHz peak gain",
                        "4 kHz peak gain",
                        "8 kHz peak gain",
                        "16 kHz high shelf gain",
                        "Compressor Threshold",
                        "Compressor Attack",
                        "Compressor Release",
                        "Compressor Ratio",
                        "Compressor Input gain",
                        "Compressor Makeup gain",
                        "Compressor",
                        "Overdrive Drive",
                        "Overdrive Tone",
                        "Overdrive Output Gain",
                        "Overdrive",
                        "Delay Delay time",
                        "Delay Feedback",
                        "Delay Feedback tone",
                        "Delay LFO depth",
                        "Delay LFO rate",
                        "Delay Mix",
                        "Delay",
                        "Pitch Chorus Detune",
                        "Pitch Chorus Mix",
                        "Pitch Chorus Output level",
                        "Pitch Chorus Delay",
                        "Pitch-shift chorus",
                        "Vocal Filter LFO",
                        "Vocal Filter LFO rate",
                        "Vocal Filter Resonance",
                        "Vocal Filter Mix",
                        "Vocal Filter Current X position",
                        "Vocal Filter Current Y position",
                        "Vocal Filter",
                        "Reverb Input gain",
                        "Reverb HF Damping",
                        "Reverb Brightness",
                        "Reverb Decay time",
                        "Reverb Pre-delay time",
                        "Reverb Pre-delay feedback",
                        "Reverb Diffusion",
                        "Reverb Mix",
                        "Leslie Speed",
                        "Leslie Rate",
                        "Leslie Low - width",
                        "Leslie Low - shape",
                        "Leslie High - width",
                        "Leslie High - shape",
                        "Leslie High - depth",
                        "Leslie Output level",
                        "Auto Wah Frequency",
                        "Auto Wah Threshold",
                        "Auto Wah Modulation Depth",
                        "Auto Wah Auto rate",
                        "Auto-Wah",
                        "Guitar Amp Drive",
                        "Guitar Amp Volume",
                        "Guitar Amp Reverb",
                        "Guitar Amp Low",
                        "Guitar Amp Mid",
                        "Guitar Amp Hi",
                        "Guitar Amp Cabinet",
                        "Guitar Amp Microphone",
                        "Wah-wah pedal",
                        "Volume pedal"});
    return names;
}

// The two ignored entries occupy positions 0 and 1, so that "Feldon Variation" is found at index 2
// and the numbered names follow from 3. The vowel names form a run of X followed by a run of Y,
// not pairs, and the velocity curve puts Y before X; regrouping them would shift the values.
std::vector<std::string> MakeFeldiProcessorNames()
{
    std::vector<std::string> names{kIgnoredName, kIgnoredName, "Feldon Variation"};
    AppendNumbered(names, "FX in slot ", 1, 5);
    names.push_back("Output Signal Path");
    AppendNumbered(names, "Vowel position ", 1, 5, " X");
    AppendNumbered(names, "Vowel position ", 1, 5, " Y");
    AppendNumbered(names, "Velocity Curve Point ", 1, 5, " Y");
    AppendNumbered(names, "Velocity Curve Point ", 2, 4, " X");
    return names;
}
} // namespace

FeldiConverter::FeldiConverter(const std::wstring& sourceRoot, const std::wstring& destinationRoot)
    : IWLV1Converter(sourceRoot, destinationRoot)
{
}

// The lists are built once, on the first call, and live until the program ends, so references to
// them stay valid.
const std::vector<std::string>& FeldiConverter::GetParameterNames(std::int32_t chunkType) const
{
    static const std::vector<std::string> vst = MakeFeldiVstNames();
    static const std::vector<std::string> ui{"PresetType"};
    static const std::vector<std::string> processor = MakeFeldiProcessorNames();
    return SelectChunkNames(chunkType, vst, ui, processor);
}

void FeldiConverter::SetParameterFromChunk(ChunkValueCursor& cursor, std::int32_t chunkType, unsigned index)
{
    // An unknown type is left before the lookup and without moving the cursor.
    if (!IsKnownChunkType(chunkType))
        return;
    // The at call throws std::out_of_range for an index past the end of the list, before anything
    // is read.
    const std::string& name = GetParameterNames(chunkType).at(index);
    if (chunkType == 1)
    {
        if (index != 0)
            return;
        // When the text does not fit, the type keeps its earlier value.
        if (std::optional<std::string> type = ReadChunkText(cursor))
            mPresetData.mId.mType = std::move(*type);
        return;
    }
    // Read before the name is checked, so that an ignored value still moves the cursor by 4 bytes:
    // after indexes 0 and 1 of the processor list, index 2 reads from byte 8. A value that does
    // not fit leaves its parameter untouched.
    const std::optional<float> value = ReadChunkFloat(cursor);
    if (value && name != kIgnoredName)
        SetNormalizedValue(name, *value);
}
} // namespace Quindel
