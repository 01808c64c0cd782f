#include "Converters/Folder/LegacyInstrumentTables.h"

#include <string>

namespace Quindel
{
namespace
{
std::string TwoDigits(int number)
{
    return (number < 10 ? "0" : "") + std::to_string(number);
}

LegacyInstrumentTables MakeDravikTables()
{
    const ParamRange unitQuiet{0, 1, 5, true};
    LegacyInstrumentTables tables;
    ParamRangeTable& ranges = tables.ranges;
    AddNumberedRows(ranges, "VOLUME_VOIE", "", 9, unitQuiet);
    ranges.emplace("PITCH_BEND_COARSE", unitQuiet);
    ranges.emplace("DEPTH_CHORUS", unitQuiet);
    AddNumberedRows(ranges, "PANORAMIQUE_VOIE", "", 8, unitQuiet);
    ranges.emplace("TRAPPE_MULTI", unitQuiet);
    ranges.emplace("NBR_POLY_CARTE", ParamRange{0, 3, 1, false});
    AddNumberedRows(ranges, "ZONE", "_INPUT", 4, ParamRange{0, 16, 1, false});
    AddNumberedRows(ranges, "ZONE", "_INF", 4, ParamRange{24, 120, 1, true});
    AddNumberedRows(ranges, "ZONE", "_SUP", 4, ParamRange{24, 120, 1, true});
    AddNumberedRows(ranges, "ZONE", "_MODE", 4, ParamRange{0, 6, 1, false});
    for (int patch = 1; patch <= 8; ++patch)
    {
        const std::string prefix = "Patch" + std::to_string(patch) + "_MODULATION";
        for (int modulation = 1; modulation <= 10; ++modulation)
        {
            ranges.emplace(prefix + TwoDigits(modulation) + "_OUTPUT", ParamRange{0, 38, 1, false});
            ranges.emplace(prefix + TwoDigits(modulation) + "_INPUT", ParamRange{0, 13, 1, true});
            // The tenth amount was written with three digits ("MODULATION010_AMOUNT").
            ranges.emplace(prefix + "0" + std::to_string(modulation) + "_AMOUNT", unitQuiet);
        }
    }
    AddNumberedRows(ranges, "AFFECTE_VOIE", "", 8, ParamRange{0, 4, 1, false});
    AddNumberedRows(ranges, "NUM_PATCH_VOIE", "", 8, ParamRange{0, 7, 1, true});
    tables.ignoredParameters = {"PARAM_FREQ_ECOUT"};
    tables.factoryPacks = {
        "Templates",
        "Arlo Venn FACTORY",
        "Bettany Cole FACTORY",
        "Cass Orrin FACTORY",
        "Dario Fell FACTORY",
        "Edda Strom FACTORY",
        "Fenn Calder FACTORY",
        "Gisa Morrow FACTORY",
        "Hollis Reade FACTORY",
        "(new_V2)_Ines Vantor",
        "(new_V2)_Jory Platt",
        "(new_V2)_Kesia Dune",
        "(new_V2)_Lorne Ashby",
        "(new_V2)_Mira Selden",
        "(new_V2)_Nico Barth",
        "(new_V2)_Odile Marsh",
        "(new_V2)_Piet Garrow",
        "(new_V2)_Quill Hartley",
        "(new_V2)_Rosa Lindqvist",
    };
    return tables;
}
} // namespace

const LegacyInstrumentTables& GetDravikTables()
{
    static const LegacyInstrumentTables tables = MakeDravikTables();
    return tables;
}
} // namespace Quindel
