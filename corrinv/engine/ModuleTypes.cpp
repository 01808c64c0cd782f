/*
 * Answers two questions about a type id by fixed lookup: its four-character code and the pool its
 * objects come from. Both accept any int and give a fallback outside the table.
 */
#include "engine/ModuleTypes.h"

namespace corrinv
{

namespace
{

// The position is the type id, so entries must not be moved. Short codes are padded with spaces to
// four characters. "APan" stands at both 31 and 57, so a code does not always lead back to one id.
const char* const kTypeCodes[kModuleTypeCount] = {
    "AuIN", "KTrg", "KbFw", "Osc ", "Filt", "DFlt", "Env ", "Vca ", "Lfo ", "MMix", "WLfo", "SMix", "Form",
    "RMod", "BSft", "Smpl", "MixV", "TgDl", "EnvF", "ElSw", "Trig", "VPrc", "Byps", "BCrh", "Chor", "Flng",
    "Phsr", "DPhs", "Dlay", "FRev", "HRev", "APan", "Dist", "Dpw ", "PrEQ", "PPDy", "AChr", "AFlg", "APhs",
    "ADly", "ADPh", "Sequ", "Nbrx", "Nois", "ANos", "PgHd", "Mult", "VMix", "FXMx", "Efft", "Conn", "PEAs",
    "PgMc", "AdvM", "FFBk", "GLev", "Crds", "APan", "FkSr", "MdFd", "AuFd", "Arpe", "FkDs", "Comp"};

} // namespace

const char* ModuleTypeCode(int type)
{
    if (type < 0 || type >= kModuleTypeCount)
        return "????";
    return kTypeCodes[type];
}

// The result indexes the array in ModulePools; -1 makes AllocateForType return null there.
int ModuleTypePool(int type)
{
    switch (type)
    {
    case kTypeOsc: return 0;
    case kTypeEnv:
    case kTypeVca: return 2;
    case kTypeLfo:
    case kTypeRMod:
    case kTypePrEQ:
    case kTypeSequ:
    case kTypeNbrx:
    case kTypeANos: return 3;
    case kTypeFilt: return 4;
    case kTypeChor: return 5;
    case kTypeDlay:
    case kTypeFRev: return 6;
    case kTypePgHd:
    case kTypeConn:
    case kTypeArpe:
    case kTypeFkDs: return -1;
    default:
        // Class A, also for the types without behaviour.
        return (type >= 0 && type < kModuleTypeCount) ? 1 : -1;
    }
}

} // namespace corrinv
