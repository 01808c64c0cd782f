/*
 * Builds the Quorran value ranges and the numeric code of each output name. Both are made on first
 * use and then shared by reference. The codes are a fixed numbering that
 * QuorranConverter::CordValue scales to 0..1, so they must keep their values and stay within -1 to
 * 158. Helpers fill runs of numbered names, and some codes are set singly where names share one or
 * a run is broken.
 */
#include "Converters/Folder/LegacyInstrumentTables.h"

#include <string>

namespace Quindel
{
namespace
{
LegacyInstrumentTables MakeQuorranTables()
{
    const ParamRange unit{0, 1, 5, false};
    const ParamRange unitQuiet{0, 1, 5, true};
    LegacyInstrumentTables tables;
    ParamRangeTable& ranges = tables.ranges;
    // Linear codes: TRANCHE2U_1 with 3 gives 3 / 6 = 0.5, while TRANCHE1U_1 with 3 gives 3 / 15 =
    // 0.2.
    AddNumberedRows(ranges, "TRANCHE2U_", "", 4, ParamRange{0, 6, 1, false});
    AddNumberedRows(ranges, "TRANCHE1U_", "", 8, ParamRange{0, 15, 1, false});
    ranges.emplace("CHOIX_NBR_POLYPHONIE", unit);
    ranges.emplace("POLYPHONIE", unit);
    // The number stands between the two parts, giving FORMANT1_RES to FORMANT4_RES.
    AddNumberedRows(ranges, "FORMANT", "_RES", 4, unitQuiet);
    for (const char* stem : {"GAIN_FILTRE", "FREQ_FILTRE", "SELECT_FILTRE", "CHOIX_KEYB_FILTRE"})
        AddNumberedRows(ranges, stem, "", 3, unitQuiet);
    // Each stem gets the numbers 1 to 9, as in FREQ_OSC1 to FREQ_OSC9. Values within 0 to 1 pass
    // unchanged and others are clamped without a message.
    for (const char* stem : {"RANGE_OSC", "CHOIX_KEYB_OSC", "CHOIX_SEQ_OSC", "WIDTH_OSC", "FREQ_OSC", "TUNE_OSC"})
        AddNumberedRows(ranges, stem, "", 9, unitQuiet);
    AddNumberedRows(ranges, "NIVEAU_SUSTAIN_VCA", "", 2, unitQuiet);
    AddNumberedRows(ranges, "SUIVANT_PAS", "_SEQUENCEUR", 8, unitQuiet);
    AddNumberedRows(ranges, "PENTE_SUIVIT", "", 4, unitQuiet);
    tables.factoryPacks = {
        "Templates",
        "Factory FACTORY",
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
        "Kesia Dune FACTORY",
        "(new_V2)_Lorne Ashby",
        "(new_V2)_Mira Selden",
        "(new_V2)_Nico Barth",
        "(new_V2)_Odile Marsh",
        "(new_V2)_Piet Garrow",
        "(new_V2)_Quill Hartley",
        "(new_V2)_Rosa Lindqvist",
        "(new_V2)_Soren Ekdahl",
        "(new_V2)_Tova Brandt",
    };
    return tables;
}

// Adds names with consecutive codes from first on.
int AddRun(std::map<std::string, int>& codes, std::initializer_list<std::string> names, int first)
{
    for (const auto& name : names)
        codes.emplace(name, first++);
    return first;
}

std::string Numbered(const std::string& prefix, int n, const std::string& suffix = "")
{
    return prefix + std::to_string(n) + suffix;
}

std::map<std::string, int> MakeQuorranOutputCodes()
{
    // "None" is -1 so that adding 1 in CordValue gives 0.
    std::map<std::string, int> codes{{"None", -1}};
    for (int osc = 1; osc <= 9; ++osc)
    {
        const std::string stem = Numbered("OUT_OSC", osc);
        // Each oscillator has a block of five codes: the waves take the first four and the synchro
        // the fifth. Oscillator 3 starts at 10, so its triangle is 13 and its synchro 14.
        AddRun(codes, {stem + "_SAW", stem + "_SQR", stem + "_SIN", stem + "_TRI"}, 5 * (osc - 1));
        // The second oscillator's synchro shares the code of its trigger.
        codes.emplace(stem + "_SYNCHRO", osc == 2 ? 126 : 5 * (osc - 1) + 4);
    }
    // The filters take 45 to 47. The next run starts at 49, so 48 has no name and the numbers
    // cannot simply be counted through.
    AddRun(codes, {"OUT_FILT1_OUTPUT", "OUT_FILT2_OUTPUT", "OUT_FILT3_OUTPUT"}, 45);
    AddRun(codes, {"OUT_ADSR_VCA1_OUTPUT", "OUT_ADSR_VCA2_OUTPUT"}, 49);
    // Continues at 51, right after the two VCA envelopes at 49 and 50, and ends at 56.
    for (int n = 1; n <= 6; ++n)
        codes.emplace(Numbered("OUT_ADSR", n, "_OUTPUT"), 50 + n);
    for (int n = 1; n <= 16; ++n)
        codes.emplace(Numbered("OUT_SUPERMIXE_OUTPUT", n), 56 + n);
    for (int n = 1; n <= 4; ++n)
        codes.emplace(Numbered("OUT_SUIVIT_CLAVIER", n), 72 + n);
    // Two names lead to 77, so a code does not always identify one name.
    codes.emplace("OUT_TRIGG_CLAVIER", 77);
    codes.emplace("OUT_TRIGG_ON_CLAVIER", 77);
    codes.emplace("OUT_TRIGG_OFF_CLAVIER", 78);
    for (int n = 1; n <= 4; ++n)
        codes.emplace(Numbered("OUT_TRIGG_SUIVIT", n), 78 + n);
    AddRun(codes,
           {"OUT_MOLETTE", "OUT_VELOCITE", "OUT_AFTER_TOUCH", "OUT_TRIGG1_DELAI1", "OUT_TRIGG1_DELAI2",
            "OUT_NOISE_WHITE0", "OUT_NOISE_WHITE1", "OUT_NOISE_PINK0", "OUT_NOISE_PINK1", "OUT_NOISE_PASSE_BAS",
            "OUT_NOISE_PASSE_HAUT"},
           83);
    // The first LFO takes 94 to 98 and the second 99 to 103, with the code carried over between
    // the passes.
    int code = 94;
    for (int lfo = 1; lfo <= 2; ++lfo)
    {
        const std::string stem = Numbered("OUT_LFO", lfo);
        code = AddRun(codes, {stem + "_SIN", stem + "_SAW", stem + "_SQR", stem + "_TRI", stem + "_SH"}, code);
    }
    // Takes 104 to 107, directly after the LFO codes; the single trigger at 108 and the eight
    // steps at 109 to 116 follow.
    for (int n = 1; n <= 4; ++n)
        codes.emplace(Numbered("OUT_SEQUENCE_OUTPUT", n), 103 + n);
    codes.emplace("OUT_SEQUENCE_TRIGG", 108);
    for (int n = 1; n <= 8; ++n)
        codes.emplace(Numbered("OUT_SEQUENCE_TRIGG_PAS", n), 108 + n);
    AddRun(codes,
           {"OUT_PAD2D1_X", "OUT_PAD2D1_Y", "OUT_PAD2D2_X", "OUT_PAD2D2_Y", "OUT_TRIGG_EXTERN1", "OUT_TRIGG_EXTERN2",
            "OUT_LFO1_TRIGG", "OUT_LFO2_TRIGG"},
           117);
    // Takes 125 to 133. Oscillator 2 gets 126, the code also given to its synchro above, so
    // changing one means changing both.
    for (int n = 1; n <= 9; ++n)
        codes.emplace(Numbered("OUT_OSC", n, "_TRIGG"), 124 + n);
    AddRun(codes, {"OUT_FIN1_TRIGG", "OUT_FIN2_TRIGG", "OUT_EXTERNE_LEFT", "OUT_EXTERNE_RIGHT"}, 134);
    // Each follower has three codes in a row: the second starts at 138 + 3 = 141, and the fourth
    // ends at 149.
    for (int k = 1; k <= 4; ++k)
        AddRun(codes,
               {Numbered("OUT_SUIVEUR", k), Numbered("OUT_TRIGG_SUIVEUR", k), Numbered("OUT_TRIGG_INV_SUIVEUR", k)},
               138 + 3 * (k - 1));
    // These nine end at 158, the highest code. A higher one would make CordValue exceed 1 unless
    // kCordStep is changed with it.
    AddRun(codes,
           {"OUT_SAMPLE1", "OUT_SAMPLE2", "OUT_RINGMOD", "OUT_FORMANT", "OUT_A_BOD_SHIFT", "OUT_B_BOD_SHIFT",
            "OUT_M_BOD_SHIFT", "OUT_MMV_LEFT", "OUT_MMV_RIGHT"},
           150);
    return codes;
}
} // namespace

const LegacyInstrumentTables& GetQuorranTables()
{
    static const LegacyInstrumentTables tables = MakeQuorranTables();
    return tables;
}

// The map is built once and handed out as const, so callers share one numbering and must look
// names up with find.
const std::map<std::string, int>& GetQuorranOutputCodes()
{
    static const std::map<std::string, int> codes = MakeQuorranOutputCodes();
    return codes;
}
} // namespace Quindel
