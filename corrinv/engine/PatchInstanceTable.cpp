/*
 * Describes the fixed set of module instances, numbered 0 to 40, through parallel arrays, and
 * finds an instance number from scope, type and index. The accessors check the number and give -1
 * for an invalid one. Input port counts are not stored but derived from the gaps between
 * first-input numbers. Changing the instance list means changing all the arrays and the bases in
 * BaseInstance together.
 */
#include "engine/PatchInstanceTable.h"

#include "engine/ModuleTypes.h"

namespace corrinv
{

// The values are ids from ModuleTypeId. Instances of one type within a scope are adjacent, which
// FindModuleInstance relies on.
const uint8_t PatchInstanceTable::kType[kInstanceCount] = {1,  2,  3,  3,  4,  4,  6,  6,  7,  9,  13, 13, 24, 24,
                                                           32, 32, 34, 34, 38, 38, 1,  1,  1,  8,  41, 42, 44, 45,
                                                           50, 59, 59, 62, 1,  46, 48, 49, 49, 49, 50, 58, 61};
// Counts from 0 within each run of equal type and scope: instances 20, 21 and 22 are type 1 with
// index 0, 1 and 2.
const uint8_t PatchInstanceTable::kIndex[kInstanceCount] = {0, 0, 0, 1, 0, 1, 0, 1, 0, 0, 0, 1, 0, 1,
                                                            0, 1, 0, 1, 0, 1, 0, 1, 2, 0, 0, 0, 0, 0,
                                                            0, 0, 1, 0, 0, 0, 0, 0, 1, 2, 0, 0, 0};
// Scopes are contiguous: 0 covers instances 0..19, 1 covers 20..31 and 2 covers 32..40.
const uint8_t PatchInstanceTable::kScope[kInstanceCount] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                            0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1,
                                                            1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2};
// Input ports are numbered across all instances, and -1 marks an instance without inputs. The
// other values must rise, since InstanceInputPortCount subtracts neighbours.
const int16_t PatchInstanceTable::kFirstInput[kInstanceCount] = {
    -1, 0,  1,   7,   13,  17, 21, 30, 39,  46,  51,  57, 63,  69,  75,  79,  83,  95, 107, 113, -1,
    -1, -1, 119, 125, 127, -1, -1, -1, 132, 134, 136, -1, 137, 149, 171, 181, 191, -1, -1,  -1};
const int32_t PatchInstanceTable::kParameterCount[kInstanceCount] = {
    6, 39, 20, 20,  18, 18, 22, 22, 11, 12, 18, 18, 20, 20, 19, 19, 25, 25, 20, 20, 6,
    6, 6,  19, 417, 23, 17, 24, 0,  12, 12, 3,  0,  0,  0,  0,  0,  0,  0,  0,  0};

bool IsValidInstance(int instance)
{
    return instance >= 0 && instance < kInstanceCount;
}

int InstanceType(int instance)
{
    return IsValidInstance(instance) ? PatchInstanceTable::kType[instance] : -1;
}

int InstanceIndex(int instance)
{
    return IsValidInstance(instance) ? PatchInstanceTable::kIndex[instance] : -1;
}

int InstanceScope(int instance)
{
    return IsValidInstance(instance) ? PatchInstanceTable::kScope[instance] : -1;
}

// -1 means either an invalid instance or one without inputs.
int InstanceFirstInput(int instance)
{
    return IsValidInstance(instance) ? PatchInstanceTable::kFirstInput[instance] : -1;
}

int InstanceInputPortCount(int instance)
{
    const int first = InstanceFirstInput(instance);
    if (first < 0)
        return 0;
    // Instances without inputs are skipped. Instance 25 starts at 127, 26 to 28 have none and 29
    // starts at 132, so it has 5 ports. Instance 37 is the last with inputs and runs to
    // kInputPortCount.
    for (int next = instance + 1; next < kInstanceCount; ++next)
        if (PatchInstanceTable::kFirstInput[next] >= 0)
            return PatchInstanceTable::kFirstInput[next] - first;
    return kInputPortCount - first;
}

namespace
{

// First instance of a type in a scope, -1 when it has none there. Scopes other than voice and
// program use the last switch.
int BaseInstance(int scope, int type)
{
    if (scope == kScopeVoice)
    {
        switch (type)
        {
        case kTypeKTrg: return 0;
        case kTypeKbFw: return 1;
        case kTypeOsc: return 2;
        case kTypeFilt: return 4;
        case kTypeEnv: return 6;
        case kTypeVca: return 8;
        case kTypeMMix: return 9;
        case kTypeRMod: return 10;
        case kTypeChor: return 12;
        case kTypeDist: return 14;
        case kTypePrEQ: return 16;
        case kTypeAPhs: return 18;
        default: return -1;
        }
    }
    if (scope == kScopeProgram)
    {
        switch (type)
        {
        case kTypeKTrg: return 20;
        case kTypeLfo: return 23;
        case kTypeSequ: return 24;
        case kTypeNbrx: return 25;
        case kTypeANos: return 26;
        case kTypePgHd: return 27;
        case kTypeConn: return 28;
        case kTypeMdFd: return 29;
        case kTypeFkDs: return 31;
        default: return -1;
        }
    }
    switch (type)
    {
    case kTypeKTrg: return 32;
    case kTypeMult: return 33;
    case kTypeFXMx: return 34;
    case kTypeEfft: return 35;
    case kTypeConn: return 38;
    case kTypeFkSr: return 39;
    case kTypeArpe: return 40;
    default: return -1;
    }
}

} // namespace

int FindModuleInstance(int scope, int type, int index)
{
    if (scope < 0 || index < 0)
        return -1;
    const int base = BaseInstance(scope, type);
    if (base < 0)
        return -1;
    const int instance = base + index;
    // Stops an index from running on into the next type. Voice scope, kTypeOsc, index 1 gives 2 +
    // 1 = 3, which is type 3; index 2 gives 4, which is type 4, so the result is -1.
    if (!IsValidInstance(instance) || PatchInstanceTable::kType[instance] != type)
        return -1;
    return instance;
}

} // namespace corrinv
