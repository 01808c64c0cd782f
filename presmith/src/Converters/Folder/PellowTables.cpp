/*
 * Holds the constant data for converting Pellow presets: the range of each listed parameter, the
 * names to ignore and the factory packs. The table is built once, on the first call of
 * GetPellowTables, and shared by reference afterwards. Rows share a few named ranges, so changing
 * one of those constants changes every parameter that uses it.
 */
#include "Converters/Folder/LegacyInstrumentTables.h"

namespace Quindel
{
namespace
{
LegacyInstrumentTables MakePellowTables()
{
    // Kind 0 decides for each value: 0.5 is a position and gives step 1 of 0 to 2, while 1 is a
    // plain number and gives 1 / 2. Both end at 0.5.
    const ParamRange zone{0, 2, 0, false};
    const ParamRange voices{0, 9, 0, false};
    // Linear from code to fraction: output 7 gives 7 / 35 = 0.2, and input 3 in the range below
    // gives 3 / 15 = 0.2. Changing the upper end rescales every code.
    const ParamRange modOutput{0, 35, 1, false};
    const ParamRange modInput{0, 15, 1, false};
    // The same scale as modOutput, but a value outside it is clamped without a message.
    const ParamRange curveDest{0, 35, 1, true};
    // Signed values move to 0..1 with their zero in the middle: -1 gives 0, 0 gives 0.5 and 1
    // gives 1. The start and stop ranges differ only in whether clamping is reported.
    const ParamRange curveStart{-1, 1, 4, false};
    const ParamRange curveStop{-1, 1, 4, true};
    // Linear over eight codes, so 7 gives 1 and 2 gives 2 / 7 = 0.286.
    const ParamRange curveQuant{0, 7, 1, false};
    // This range and the next leave 0 to 1 unchanged and clamp the rest; only the second reports
    // it. Their rows therefore act as limits, not as a change of scale.
    const ParamRange unitQuiet{0, 1, 5, true};
    const ParamRange unit{0, 1, 5, false};
    LegacyInstrumentTables tables;
    // If a name is listed twice, the first row counts, so a later duplicate has no effect.
    tables.ranges = MakeParamRangeTable({
        {"MODE_ZONE", zone},
        {"NBR_VOIES", voices},
        {"MODULATION01_OUTPUT", modOutput},
        {"MODULATION02_OUTPUT", modOutput},
        {"MODULATION03_OUTPUT", modOutput},
        {"MODULATION04_OUTPUT", modOutput},
        {"MODULATION05_OUTPUT", modOutput},
        {"MODULATION06_OUTPUT", modOutput},
        {"MODULATION07_OUTPUT", modOutput},
        {"MODULATION08_OUTPUT", modOutput},
        {"MODULATION01_INPUT", modInput},
        {"MODULATION02_INPUT", modInput},
        {"MODULATION03_INPUT", modInput},
        {"MODULATION04_INPUT", modInput},
        {"MODULATION05_INPUT", modInput},
        {"MODULATION06_INPUT", modInput},
        {"MODULATION07_INPUT", modInput},
        {"MODULATION08_INPUT", modInput},
        {"COURBE1_DEST", curveDest},
        {"COURBE2_DEST", curveDest},
        {"COURBE3_DEST", curveDest},
        {"COURBE4_DEST", curveDest},
        {"COURBE1_START", curveStart},
        {"COURBE2_START", curveStart},
        {"COURBE3_START", curveStart},
        {"COURBE4_START", curveStart},
        {"COURBE1_STOP", curveStop},
        {"COURBE2_STOP", curveStop},
        {"COURBE3_STOP", curveStop},
        {"COURBE4_STOP", curveStop},
        {"COURBE1_QUANT", curveQuant},
        {"COURBE2_QUANT", curveQuant},
        {"COURBE3_QUANT", curveQuant},
        {"COURBE4_QUANT", curveQuant},
        {"AMOUNT", unitQuiet},
        {"ACCORD_OSC2", unitQuiet},
        {"ACCORD_OSC3", unitQuiet},
        {"LEVEL_OSC1", unitQuiet},
        {"LEVEL_OSC2", unitQuiet},
        {"LEVEL_OSC3", unitQuiet},
        {"LEVEL_NOISE", unitQuiet},
        {"LEVEL_EXT", unitQuiet},
        {"TEMPS_ATTAQUE_VCF", unitQuiet},
        {"TEMPS_DECAY_VCF", unitQuiet},
        {"LEVEL_SUSTAIN_VCF", unitQuiet},
        {"TEMPS_ATTAQUE_VCA", unitQuiet},
        {"TEMPS_DECAY_VCA", unitQuiet},
        {"LEVEL_SUSTAIN_VCA", unitQuiet},
        {"EMPHASIS", unitQuiet},
        {"MODULATION01_AMOUNT", unitQuiet},
        {"MODULATION02_AMOUNT", unitQuiet},
        {"MODULATION03_AMOUNT", unitQuiet},
        {"MODULATION04_AMOUNT", unitQuiet},
        {"MODULATION05_AMOUNT", unitQuiet},
        {"MODULATION06_AMOUNT", unitQuiet},
        {"MODULATION07_AMOUNT", unitQuiet},
        {"MODULATION08_AMOUNT", unitQuiet},
        {"VOLUME", unitQuiet},
        {"MIXE_MODULATION", unitQuiet},
        {"PITCH_BEND_COARSE", unitQuiet},
        {"RANGE_OSC1", unit},
        {"RANGE_OSC2", unit},
        {"ARP_SPEED", unit},
        {"FINE_OSC2", unit},
        {"FINE_OSC3", unit},
    });
    // The parser still reads these and passes them through the range and hook steps, but neither
    // stores nor counts them.
    tables.ignoredParameters = {"PARAM_FREQ_ECOUT"};
    tables.factoryPacks = {
        "Arlo Venn FACTORY",      "Bettany Cole FACTORY", "Cass Orrin FACTORY",   "Dario Fell FACTORY",
        "Edda Strom FACTORY",     "Fenn Calder FACTORY",  "Gisa Morrow FACTORY",  "Hollis Reade FACTORY",
        "Ines Vantor FACTORY",    "Jory Platt FACTORY",   "Kesia Dune FACTORY",   "Lorne Ashby FACTORY",
        "(new_V2)_Mira Selden",   "(new_V2)_Nico Barth",  "(new_V2)_Odile Marsh", "(new_V2)_Piet Garrow",
        "(new_V2)_Quill Hartley", "Rosa Lindqvist",       "Soren Ekdahl",         "Templates",
    };
    return tables;
}
} // namespace

const LegacyInstrumentTables& GetPellowTables()
{
    // Initialised on first use, which avoids depending on the order in which static objects of
    // different source files are set up.
    static const LegacyInstrumentTables tables = MakePellowTables();
    return tables;
}
} // namespace Quindel
