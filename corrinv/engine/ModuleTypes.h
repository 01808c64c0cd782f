#pragma once

namespace corrinv
{

constexpr int kModuleTypeCount = 64;

// Type ids that have behaviour in this instrument (the rest of 0..63 do nothing).
enum ModuleTypeId : int
{
    kTypeKTrg = 1,
    kTypeKbFw = 2,
    kTypeOsc = 3,
    kTypeFilt = 4,
    kTypeEnv = 6,
    kTypeVca = 7,
    kTypeLfo = 8,
    kTypeMMix = 9,
    kTypeRMod = 13,
    kTypeByps = 22,
    kTypeChor = 24,
    kTypeDlay = 28,
    kTypeFRev = 29,
    kTypeDist = 32,
    kTypePrEQ = 34,
    kTypeAPhs = 38,
    kTypeADPh = 40,
    kTypeSequ = 41,
    kTypeNbrx = 42,
    kTypeANos = 44,
    kTypePgHd = 45,
    kTypeMult = 46,
    kTypeFXMx = 48,
    kTypeEfft = 49,
    kTypeConn = 50,
    kTypeFkSr = 58,
    kTypeMdFd = 59,
    kTypeArpe = 61,
    kTypeFkDs = 62
};

// Four-character code of a type id; "????" outside 0..63.
const char* ModuleTypeCode(int type);

// Number of the module pool that holds objects of a type, -1 when it has none.
int ModuleTypePool(int type);

} // namespace corrinv
