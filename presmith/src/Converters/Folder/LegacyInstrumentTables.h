#pragma once

#include "Converters/Folder/ParamRange.h"

#include <map>
#include <string>
#include <vector>

namespace Quindel
{
// The constant data one folder-based instrument gives the base.
struct LegacyInstrumentTables
{
    ParamRangeTable ranges;
    std::vector<std::string> ignoredParameters;
    std::vector<std::string> factoryPacks;
};

const LegacyInstrumentTables& GetPellowTables();
const LegacyInstrumentTables& GetTessalyTables();
const LegacyInstrumentTables& GetOmbrelTables();
const LegacyInstrumentTables& GetDravikTables();
const LegacyInstrumentTables& GetQuorranTables();

// Ombrel cords: output name -> index (-1 "None", -2 any other text).
int OmbrelOutputIndex(const std::string& outputName);
// Quorran cords: old output name -> code.
const std::map<std::string, int>& GetQuorranOutputCodes();
} // namespace Quindel
