/*
 * Holds the size and starting contents of module parameter blocks. Lengths come from a table
 * indexed by patch instance, or by module type for hosted blocks, and program offsets are running
 * sums over that table, so changing one length moves every later block of a program.
 */
#include "engine/program/ModuleBlockLayout.h"

#include <initializer_list>

#include "engine/ModuleTypes.h"
#include "engine/PatchInstanceTable.h"

namespace corrinv
{

namespace
{

constexpr int kLengths[kInstanceCount] = {6,  39, 20, 20, 18, 18, 22, 22, 11, 12, 18,  18, 20, 20,
                                          19, 19, 25, 25, 20, 20, 6,  6,  6,  19, 417, 23, 17, 24,
                                          0,  12, 12, 3,  6,  47, 29, 40, 40, 40, 0,   0,  15};

struct Word
{
    int index;
    int16_t value;
};

// Entries past the end are dropped, so a 36-word block given index 36 is left untouched there.
// Only the upper bound is tested, so indices must not be negative.
void Put(int16_t* block, int length, std::initializer_list<Word> words)
{
    for (const Word& w : words)
        if (w.index < length)
            block[w.index] = w.value;
}

} // namespace

int ModuleBlockLength(int instance)
{
    // The check guards the table access. A result of 0 covers both invalid instances and valid
    // ones without a block, such as 28.
    return IsValidInstance(instance) ? kLengths[instance] : 0;
}

int HostedBlockLength(int type)
{
    switch (type)
    {
    case kTypeByps: return 7;
    case kTypeChor: return 20;
    case kTypeDlay: return 21;
    case kTypeFRev: return 17;
    case kTypeADPh: return 30;
    default: return 0;
    }
}

int ProgramBlockOffset(int instance)
{
    int offset = 0;
    // Instance 2 starts at 6 + 39 = 45. The second bound caps larger instances at the program
    // total, which ProgramBlockWords() relies on.
    for (int i = 0; i < instance && i < kProgramLevelInstanceCount; ++i)
        offset += kLengths[i];
    return offset;
}

int ProgramBlockWords()
{
    return ProgramBlockOffset(kProgramLevelInstanceCount);
}

void WriteEmptyDefaults(int type, int16_t* block, int length)
{
    if (length > 3)
        block[3] = static_cast<int16_t>(kUnbuiltBlock);
    switch (type)
    {
    case kTypeKTrg: Put(block, length, {{5, -1}}); break;
    case kTypeKbFw:
        Put(block, length,
            {{29, 4080}, {30, 1365}, {32, 8192}, {33, 8192}, {34, 16384}, {36, 8192}, {37, 8192}, {38, 16384}});
        break;
    case kTypeOsc: Put(block, length, {{8, 8000}, {13, 1}, {14, 2}, {15, 3}, {16, 1}}); break;
    case kTypeFilt: Put(block, length, {{7, 8000}, {8, 4000}, {9, 8000}, {10, 8000}}); break;
    case kTypeEnv: Put(block, length, {{10, 2000}, {11, 2000}, {14, 8000}, {15, 8000}}); break;
    case kTypeVca: Put(block, length, {{7, 16256}, {9, 8128}}); break;
    // The same two defaults repeat three times, 133 words apart.
    case kTypeSequ: Put(block, length, {{18, 24}, {21, 1}, {151, 24}, {154, 1}, {284, 24}, {287, 1}}); break;
    case kTypeMdFd: Put(block, length, {{10, 1}}); break;
    default: break;
    }
}

} // namespace corrinv
