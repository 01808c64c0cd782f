/*
 * Builds two fixed lookups for the Ombrel instrument: its value ranges with the factory pack
 * names, and an index for each output name. Each is made on the first call of its access function
 * and kept in a local static for later calls. The ranges follow the rules of ParamRange::Map,
 * while most output indexes come from the order in which the names are listed, so that order is
 * data.
 */
#include "Converters/Folder/LegacyInstrumentTables.h"

#include <string>
#include <vector>

namespace Quindel
{
namespace
{
// The parser finds a row by exact name, so a spelling here must equal the one in the preset. A
// name without a row is not mapped by a range.
LegacyInstrumentTables MakeOmbrelTables()
{
    // Linear over 0 to 1: a value inside passes unchanged, one outside is clamped without a
    // message, so 1.3 becomes 1.
    const ParamRange unitQuiet{0, 1, 5, true};
    LegacyInstrumentTables tables;
    // NBR_VOICES is linear over 0 to 9, so 3 becomes 3 / 9 = 0.333. PORTAMENTO_ON has two steps:
    // 0.4 gives 0 and 0.5 gives 1.
    tables.ranges = MakeParamRangeTable({
        {"NBR_VOICES", {0, 9, 1, false}},
        {"PORTAMENTO_ON", {0, 1, 2, false}},
        {"AMOUNT_EXTERNAL_AUDIO", unitQuiet},
        {"COARSE_TUNE_OSC1", unitQuiet},
        {"COARSE_TUNE_OSC2", unitQuiet},
        {"COARSE_TUNE_OSC3", unitQuiet},
        {"COARSE_TUNE_FILTER", unitQuiet},
        {"DRY_WET_DELAY", unitQuiet},
        {"FINE_TUNE_OSC1", unitQuiet},
        {"FINE_TUNE_OSC2", unitQuiet},
        {"FINE_TUNE_OSC3", unitQuiet},
        {"FINE_TUNE_FILTER", unitQuiet},
    });
    for (int step = 1; step <= 16; ++step)
    {
        const std::string number = std::to_string(step);
        // Three steps: 0.5 gives floor(0.50001 * 3) = 1 and then 1 / 2 = 0.5, while 0.7 gives step
        // 2 and so 1.
        tables.ranges.emplace("SWITCH_PAS" + number + "_SEQUENCEUR", ParamRange{0, 2, 2, true});
        tables.ranges.emplace("SET_PAS" + number + "_SEQUENCEUR", unitQuiet);
    }
    tables.factoryPacks = {
        "Templates",
        "Factory FACTORY",
        "Patch Book FACTORY",
        "Arlo Venn FACTORY",
        "Bettany Cole FACTORY",
        "Cass Orrin FACTORY",
        "Dario Fell FACTORY",
        "Edda Strom FACTORY",
        "Fenn Calder FACTORY",
        "Gisa Morrow FACTORY",
        "Hollis Reade FACTORY",
        "Ines Vantor FACTORY",
        "Jory Platt FACTORY",
        "(new_V2)_Kesia Dune",
        "(new_V2)_Lorne Ashby",
        "(new_V2)_Mira Selden",
        "(new_V2)_Nico Barth",
        "(new_V2)_Odile Marsh",
    };
    return tables;
}

std::map<std::string, int> MakeOmbrelOutputs()
{
    std::vector<std::string> names;
    // Five waves for each of three oscillators take indexes 0 to 14: OUTPUT_SAW_OSC2 is 5 + 1 = 6.
    for (int osc = 1; osc <= 3; ++osc)
        for (const char* wave : {"SINE", "SAW", "TRIANGLE", "SQUARE", "SYNCHRO"})
            names.push_back(std::string("OUTPUT_") + wave + "_OSC" + std::to_string(osc));
    // These continue from 15 for OUTPUT_FILTER to 60 for OUTPUT_MOLETTE. Adding, removing or
    // moving a name shifts the index of the names after it, and a change in their number also
    // moves the shared index below.
    for (const char* name : {"OUTPUT_FILTER",
                             "OUTPUT_ENVELOPPE1",
                             "OUTPUT_ENVELOPPE2",
                             "OUTPUT_VCA",
                             "OUTPUT_MIXER_LEFT",
                             "OUTPUT_MIXER_RIGHT",
                             "OUTPUT_RIGHT",
                             "OUTPUT_LEFT",
                             "OUTPUT_REVERB",
                             "OUTPUT_EXTERNAL_AUDIO",
                             "OUTPUT_ENV_FOLLOW",
                             "OUTPUT_RINGMOD",
                             "OUTPUT_NOISE",
                             "OUTPUT_CLOCK_SAMPLE_HOLD",
                             "OUTPUT_SAMPLE_HOLD",
                             "OUTPUT_ELECT_SWITCH",
                             "OUTPUT_1_2_VOLTAGE_PROCESSOR",
                             "OUTPUT_3_4_VOLTAGE_PROCESSOR",
                             "OUTPUT_5_6_VOLTAGE_PROCESSOR",
                             "OUTPUT_7_VOLTAGE_PROCESSOR",
                             "OUTPUT_1_TRACKING",
                             "OUTPUT_2_TRACKING",
                             "OUTPUT_3_TRACKING",
                             "OUTPUT_4_TRACKING",
                             "OUTPUT_SINE_LFO",
                             "OUTPUT_SAW_LFO",
                             "OUTPUT_SQUARE_LFO",
                             "OUTPUT_SQUARE_MONO_LFO",
                             "OUTPUT_TRIANGLE_LFO",
                             "OUTPUT_GATE_BUS1_SEQUENCER",
                             "OUTPUT_GATE_BUS2_SEQUENCER",
                             "OUTPUT_GATE_BUS3_SEQUENCER",
                             "OUTPUT_CLOCK_GATE_SEQUENCER",
                             "OUTPUT_CLOCK_SEQUENCER",
                             "OUTPUT_POSITION1_SEQUENCER",
                             "OUTPUT_QUANTIZED_A_SEQUENCER",
                             "OUTPUT_QUANTIZED_B_SEQUENCER",
                             "OUTPUT_A_SEQUENCER",
                             "OUTPUT_B_SEQUENCER",
                             "OUTPUT_KEYBOARD_VOLTAGE1",
                             "OUTPUT_KEYBOARD_VOLTAGE4",
                             "OUTPUT_KEYBOARD_TRIGG",
                             "OUTPUT_KEYBOARD_GATE",
                             "OUTPUT_VELOCITE",
                             "OUTPUT_AFTERTOUCH",
                             "OUTPUT_MOLETTE"})
        names.push_back(name);
    std::map<std::string, int> outputs;
    for (std::size_t index = 0; index < names.size(); ++index)
        outputs.emplace(names[index], static_cast<int>(index));
    // The last two outputs share one index.
    const int shared = static_cast<int>(names.size());
    // With 61 names listed above, both of these get 61. The index cannot be turned back into a
    // single name.
    outputs.emplace("OUTPUT_PITCHBEND", shared);
    outputs.emplace("OUTPUT_FOOT_SWITCH", shared);
    // A known name that stands for no output; -1 keeps it apart from index 0, which is a real
    // output.
    outputs.emplace("None", -1);
    return outputs;
}
} // namespace

const LegacyInstrumentTables& GetOmbrelTables()
{
    // The language runs this initialisation once, even if several threads arrive together, and the
    // returned reference stays valid until static objects are destroyed.
    static const LegacyInstrumentTables tables = MakeOmbrelTables();
    return tables;
}

// Answers 0 to 61 for an output, -1 for "None" and -2 for a name that is not in the map, so a
// caller can tell an empty choice from an unknown one.
int OmbrelOutputIndex(const std::string& outputName)
{
    static const std::map<std::string, int> outputs = MakeOmbrelOutputs();
    const auto found = outputs.find(outputName);
    return found == outputs.end() ? -2 : found->second;
}
} // namespace Quindel
