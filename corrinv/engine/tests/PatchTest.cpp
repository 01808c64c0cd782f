/*
 * Checks the fixed tables that describe the modules and the patch: the code and pool of each type,
 * and the instance found for a scope, type and index. Most tests compare chosen entries with
 * literal values, while others walk a whole table to check a rule that all entries must keep.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ModuleTypes.h"
#include "engine/PatchInstanceTable.h"

namespace corrinv
{
namespace
{

TEST(ModuleVocabulary, CodesAreFourCharactersWithTheBlankEndedOnes)
{
    // Short names are filled up with a blank, as in "Osc ", so each code has four characters. The
    // code does not identify a type on its own: 31 and 57 are both "APan".
    for (int type = 0; type < kModuleTypeCount; ++type)
        EXPECT_EQ(std::string(ModuleTypeCode(type)).size(), 4u) << type;
    const std::pair<int, const char*> cases[] = {{0, "AuIN"},  {3, "Osc "},  {6, "Env "},  {7, "Vca "},
                                                 {8, "Lfo "},  {33, "Dpw "}, {31, "APan"}, {57, "APan"},
                                                 {49, "Efft"}, {58, "FkSr"}, {62, "FkDs"}, {63, "Comp"}};
    for (const auto& [type, code] : cases)
        EXPECT_STREQ(ModuleTypeCode(type), code) << type;
    EXPECT_STREQ(ModuleTypeCode(64), "????");
}

TEST(ModuleVocabulary, PoolColumn)
{
    // The second number is the index that ModulePools::Pool takes, and -1 marks types that have no
    // pool to allocate from.
    const std::pair<int, int> cases[] = {{kTypeOsc, 0},   {kTypeKTrg, 1},  {kTypeEfft, 1}, {kTypeFkSr, 1},
                                         {kTypeEnv, 2},   {kTypeVca, 2},   {kTypeSequ, 3}, {kTypeFilt, 4},
                                         {kTypeChor, 5},  {kTypeDlay, 6},  {kTypeFRev, 6}, {kTypePgHd, -1},
                                         {kTypeConn, -1}, {kTypeArpe, -1}, {kTypeFkDs, -1}};
    for (const auto& [type, pool] : cases)
        EXPECT_EQ(ModuleTypePool(type), pool) << type;
}

struct FindCase
{
    int scope, type, index, instance;
};

TEST(PatchInstanceTable, FindModuleInstance)
{
    // The index counts from 0 among the modules of one type within one scope. Scope 0 has two
    // modules of type 3, so index 1 finds instance 3 and index 2 gives -1. The same type in
    // another scope is a separate series: type 49 is found in scope 2 but not in scope 1.
    const FindCase cases[] = {{2, 49, 2, 37}, {1, 49, 0, -1}, {0, 3, 1, 3},  {0, 3, 2, -1},  {1, 1, 2, 22},
                              {5, 61, 0, 40}, {2, 49, 3, -1}, {0, 1, 0, 0},  {1, 50, 0, 28}, {2, 50, 0, 38},
                              {1, 62, 0, 31}, {0, 38, 1, 19}, {0, 5, 0, -1}, {1, 59, 1, 30}, {2, 58, 0, 39},
                              {0, 45, 0, -1}, {1, 1, 3, -1},  {2, 1, 1, -1}};
    for (const FindCase& c : cases)
        EXPECT_EQ(FindModuleInstance(c.scope, c.type, c.index), c.instance)
            << c.scope << "/" << c.type << "/" << c.index;
}

TEST(PatchInstanceTable, EveryInstanceIsFoundByItsOwnScopeTypeAndIndex)
{
    // A lookup returns a single instance, so two instances sharing scope, type and index could not
    // both pass this loop.
    for (int instance = 0; instance < kInstanceCount; ++instance)
        EXPECT_EQ(FindModuleInstance(InstanceScope(instance), InstanceType(instance), InstanceIndex(instance)),
                  instance);
}

TEST(PatchInstanceTable, InputPortRangesCoverAll201Ports)
{
    int total = 0;
    // The counts of all instances must add up to the size of the whole input port table, so a
    // wrong range shows even for an instance that is not listed below.
    for (int instance = 0; instance < kInstanceCount; ++instance)
        total += InstanceInputPortCount(instance);
    EXPECT_EQ(total, kInputPortCount);
    EXPECT_EQ(InstanceInputPortCount(2), 6);
    EXPECT_EQ(InstanceInputPortCount(16), 12);
    EXPECT_EQ(InstanceInputPortCount(31), 1);
    EXPECT_EQ(InstanceInputPortCount(37), 10);
    EXPECT_EQ(InstanceInputPortCount(0), 0);
    EXPECT_EQ(PatchInstanceTable::kParameterCount[24], 417);
}

} // namespace
} // namespace corrinv
