/*
 * Builds the parameter ranges and factory pack names that TessalyConverter passes to its base
 * class. The tables are made once, on the first request, and each later request gets the same
 * object.
 */
#include "Converters/Folder/LegacyInstrumentTables.h"

namespace Quindel
{
namespace
{
LegacyInstrumentTables MakeTessalyTables()
{
    // Parameters with equal limits share one of these values, so an edit here changes every entry
    // that uses it. threeSteps and audioPair both start with 0 and 2 but differ in the third
    // value, so they are not interchangeable.
    const ParamRange loopRepeat{0, 7, 1, false};
    const ParamRange loopMode{0, 6, 1, false};
    const ParamRange lfoWave{0, 4, 1, true};
    const ParamRange audioPair{0, 2, 1, false};
    const ParamRange audioSingle{0, 1, 1, false};
    const ParamRange threeSteps{0, 2, 2, false};
    const ParamRange width{32, 127, 3, false};
    const ParamRange unitQuiet{0, 1, 5, true};
    LegacyInstrumentTables tables;
    tables.ranges = MakeParamRangeTable({
        {"SYNTH_MODE", {0, 2, 1, false}},
        {"NBR_VOICES", {0, 9, 1, false}},
        {"VS_ENV1_LOOP_REPEAT", loopRepeat},
        {"VS_ENV2_LOOP_REPEAT", loopRepeat},
        {"MIXER_ENV_LOOP_REPEAT", loopRepeat},
        {"VS_ENV1_LOOP_MODE", loopMode},
        {"VS_ENV2_LOOP_MODE", loopMode},
        {"MIXER_ENV_LOOP_MODE", loopMode},
        {"VS_LFO1_WAVE", lfoWave},
        {"VS_LFO2_WAVE", lfoWave},
        {"MODE_JEUX", {0, 4, 1, false}},
        {"VS_FILTER_TYPE", {0, 3, 1, false}},
        {"SOURCE_AUDIO1", audioPair},
        {"SOURCE_AUDIO2", audioPair},
        {"SOURCE_AUDIO3", audioSingle},
        {"SOURCE_AUDIO4", audioSingle},
        {"CHORUS_TYPE", threeSteps},
        {"PORTAMENTO_ON", threeSteps},
        {"WIDTH_OSC_TABLE1", width},
        {"WIDTH_OSC_TABLE2", width},
        {"WIDTH_OSC_TABLE3", width},
        {"WIDTH_OSC_TABLE4", width},
        {"COARSE_TUNE_OSC_TABLE1", unitQuiet},
        {"COARSE_TUNE_OSC_TABLE2", unitQuiet},
        {"COARSE_TUNE_OSC_TABLE3", unitQuiet},
        {"COARSE_TUNE_OSC_TABLE4", unitQuiet},
        {"VS_FILTER_AMOUNT", unitQuiet},
    });
    // The "(new_V2)_" prefix is part of the pack name as stored here.
    tables.factoryPacks = {
        "Waveline FACTORY",     "Vector Drift FACTORY",  "Glass Tables FACTORY", "Arlo Venn FACTORY",
        "Edda Strom FACTORY",   "(new_V2)_Cass Orrin",   "(new_V2)_Dario Fell",  "(new_V2)_Spectra",
        "(new_V2)_Gisa Morrow", "(new_V2)_Hollis Reade", "(new_V2)_Tidal Rooms", "Templates",
    };
    return tables;
}
} // namespace

const LegacyInstrumentTables& GetTessalyTables()
{
    // A function-local static is initialised once even when threads race to it, and the returned
    // reference stays valid until the program ends.
    static const LegacyInstrumentTables tables = MakeTessalyTables();
    return tables;
}
} // namespace Quindel
