/*
 * Checks how the type value of a master-effect slot decides which effect the model hosts there,
 * and how the slot's other indices follow. A type write goes through the table to the model, which
 * rebuilds the slot's block of words; the selector then reports the slot's values to the listener.
 * The mapper keeps its own idea of the hosted effect, which is brought up to date when the type is
 * written or read, so a change made directly in the model stays unnoticed until then.
 */
#include "EffectMapperRig.h"

#include "mapping/ParameterVocabulary.h"

#include <set>

namespace Quindel::Processor
{
namespace
{

using effects_test::EffectTable;

// The number of words compared when two blocks are checked for equality.
constexpr int kEfftLength = 40;

class FxSelectorMapperTest : public effects_test::EffectMapperRig
{
protected:
    static int Index(int r, int slot) { return MasterEffectTableIndex(r, slot); }
    // Takes the model as a parameter so that the same words can be read from the model under test
    // and from a reference model.
    std::vector<int> Block(const corrinv::CorrinKernelProgram& m, int slot) const
    {
        std::vector<int> words;
        for (int w = 0; w < kEfftLength; ++w)
            words.push_back(m.GetModuleParameter(0, 35 + slot, w));
        return words;
    }
};

TEST_F(FxSelectorMapperTest, StartsHostingNothing)
{
    for (int slot = 0; slot < 2; ++slot)
    {
        EXPECT_EQ(model.GetEffectType(slot), 0);
        EXPECT_EQ(table.Master(slot).CurrentEffect(), 0);
        // A slot owns 11 indices from 189 and 15 from 980, which makes 26.
        EXPECT_EQ(table.MapperOwnerCount(MasterEffectTableIndex(kMasterEffectType, slot)), 26);
    }
}

TEST_F(FxSelectorMapperTest, TypeValuesHostTheirEffectAndReadBackExactly)
{
    // The value times 4 is taken to the nearest number, halves going up: 0.1249 gives 0.4996 and
    // type 0, while 0.125 gives 0.5 and type 1. The type reads back as its exact quarter, so 0.62
    // returns 0.5.
    const struct
    {
        float value;
        int type;
        float readBack;
    } cases[] = {{0.0f, 0, 0.0f},    {0.25f, 1, 0.25f},  {0.5f, 2, 0.5f},  {0.75f, 3, 0.75f}, {1.0f, 4, 1.0f},
                 {0.1249f, 0, 0.0f}, {0.125f, 1, 0.25f}, {0.62f, 2, 0.5f}, {0.63f, 3, 0.75f}};
    for (int slot = 0; slot < 2; ++slot)
        for (const auto& c : cases)
        {
            table.SetValue(Index(980, slot), c.value);
            EXPECT_EQ(model.GetEffectType(slot), c.type) << c.value;
            EXPECT_EQ(table.Master(slot).CurrentEffect(), c.type);
            EXPECT_EQ(table.GetValue(Index(980, slot)), c.readBack) << c.value;
            // The expected 3 comes from the last case, 0.63, which leaves the first slot on type 3
            // before the second slot's round begins. Changing the order of the cases changes this
            // number.
            EXPECT_EQ(model.GetEffectType(1 - slot), slot == 0 ? 0 : 3) << "the other slot keeps its effect";
        }
}

// Unlike a line slot, a master slot does not ignore a rewrite of its current type. The reference
// model is only ever given the type, so its block shows the defaults to compare with.
TEST_F(FxSelectorMapperTest, WritingTheHostedTypeAgainRebuildsItsDefaults)
{
    corrinv::test::RecordingModel fresh;
    fresh.Initialize();
    for (int type = 0; type < 5; ++type)
    {
        fresh.SetEffectType(0, type);
        table.SetValue(980, type * 0.25f);
        // Moves the parameters away from their defaults; otherwise a rewrite that did nothing
        // could pass the comparison.
        for (int r = 189; r <= 199; ++r)
            table.SetValue(r, 0.123f);
        for (int r = 981; r <= 994; ++r)
            table.SetValue(r, 1.0f);
        model.StartLog();
        table.SetValue(980, type * 0.25f);
        EXPECT_EQ(Block(model, 0), Block(fresh, 0)) << type;
        // The rebuilt block travels to the kernel as one module block.
        EXPECT_EQ(model.Opcodes(), std::vector<int>{0x16}) << type;
    }
}

TEST_F(FxSelectorMapperTest, TypeChangeReportsTheNewEffectsValuesAndKeepsTheRestCached)
{
    for (int slot = 0; slot < 2; ++slot)
    {
        // Nothing is hosted yet, so these two values reach only the cache. The reverb serves
        // neither index, and both must therefore be reported unchanged after the switch.
        table.SetValue(Index(197, slot), 0.3f);
        table.SetValue(Index(985, slot), 1.0f);
        listener.heard.clear();
        table.SetValue(Index(980, slot), 0.75f);
        std::vector<std::pair<int, float>> expected;
        const auto add = [&](int r, float value) { expected.emplace_back(Index(r, slot), value); };
        // Reads the model when called, so the expected values are those of the block built by the
        // type write above.
        const auto hosted = [&](int p) { return WordToValue(Word(0, 35 + slot, p + 10)); };
        add(189, hosted(13));
        add(190, hosted(7));
        add(191, hosted(9));
        add(192, hosted(12));
        add(193, hosted(11));
        for (int r = 194; r <= 198; ++r)
            add(r, r == 197 ? 0.3f : 0.0f);
        add(199, hosted(15));
        for (int r = 981; r <= 993; ++r)
            add(r, r == 985 ? 1.0f : 0.0f);
        // The bypass is a switch, so its word is reported as a plain number and not divided by
        // 16384.
        add(994, static_cast<float>(Word(0, 35 + slot, 26)));
        EXPECT_EQ(listener.heard, expected) << slot;
    }
}

TEST_F(FxSelectorMapperTest, WithNoEffectHostedEveryParameterIgnoresWrites)
{
    for (int slot = 0; slot < 2; ++slot)
        for (int r : EffectTable::MasterSlotIndices())
        {
            if (r != kMasterEffectType)
                ExpectUnserved(Index(r, slot), 0.625f, "0.625");
        }
    // The type has no name here, yet its value is still shown as a number.
    EXPECT_EQ(table.Name(980), "");
    EXPECT_EQ(table.Text(980), "0.000");
}

TEST_F(FxSelectorMapperTest, IdsComeFromTheSelectorsSlot)
{
    const struct
    {
        int index;
        const char* id;
    } cases[] = {{189, "FX1DW"},    {190, "FX1P1"},    {198, "FX1P9"},    {199, "FX1Out"},   {980, "FX1Typ"},
                 {981, "FX1Dbp"},   {982, "FX1Don1"},  {983, "FX1Don2"},  {984, "FX1Dsync"}, {985, "FX1Dlink"},
                 {986, "FX1Ddisp"}, {987, "FX1Fbp"},   {988, "FX1Fsync"}, {989, "FX1Pbp"},   {990, "FX1Pshp1"},
                 {991, "FX1Pshp2"}, {992, "FX1Plink"}, {993, "FX1Psync"}, {994, "FX1Rbp"},   {200, "FX2DW"},
                 {201, "FX2P1"},    {210, "FX2Out"},   {995, "FX2Typ"},   {1009, "FX2Rbp"}};
    // The set gathers the ids over all three rounds. It stays at 2 x 26 = 52 only if they are
    // distinct and do not change with the hosted effect.
    std::set<juce::String> ids;
    for (float type : {0.0f, 0.5f, 1.0f})
    {
        table.SetValue(980, type);
        table.SetValue(995, type);
        for (const auto& c : cases)
            EXPECT_EQ(table.Id(c.index), c.id) << c.index;
        for (int slot = 0; slot < 2; ++slot)
            for (int r : EffectTable::MasterSlotIndices())
                ids.insert(table.Id(Index(r, slot)));
    }
    EXPECT_EQ(ids.size(), 52u);
}

TEST_F(FxSelectorMapperTest, HostedTypeIsReReadAfterALoad)
{
    table.SetValue(980, 0.75f);
    table.SetValue(190, 0.5f);
    // A loaded top level that hosts the delay in slot 1.
    model.SetEffectType(0, 2);
    // The selector still answers for the reverb here. Reverb size and delay time 1 both use word
    // 17, so the value checks look alike before and after, and it is the name and the text in ms
    // that show the switch made by reading index 980.
    EXPECT_EQ(table.Name(190), "Reverb Size");
    EXPECT_EQ(table.GetValue(190), WordToValue(Word(0, 35, 17)));
    EXPECT_EQ(table.GetValue(980), 0.5f);
    EXPECT_EQ(table.Name(190), "Delay Time 1");
    EXPECT_EQ(table.GetValue(190), WordToValue(Word(0, 35, 17)));
    EXPECT_EQ(table.Text(190), juce::String::formatted("%.0f ms", 4000.0 * table.GetCachedValue(190)));
}

TEST_F(FxSelectorMapperTest, HostileValuesNeverLeaveTheLists)
{
    for (int slot = 0; slot < 2; ++slot)
        for (float typeValue : effects_test::HostileValues())
        {
            table.SetValue(Index(980, slot), typeValue);
            const int type = model.GetEffectType(slot);
            // The mapper's own record and the model must agree for any value written.
            EXPECT_EQ(table.Master(slot).CurrentEffect(), type);
            EXPECT_EQ(table.GetValue(Index(980, slot)), type * 0.25f);
            for (int r : EffectTable::MasterSlotIndices())
            {
                // The type is skipped so that the effect stays hosted while its parameters are
                // written.
                if (r == 980)
                    continue;
                for (float v : effects_test::HostileValues())
                    table.SetValue(Index(r, slot), v);
                table.GetValue(Index(r, slot));
                table.Text(Index(r, slot));
            }
        }
    // NaN selects no effect, and values outside 0 to 1 are held at the first or last type.
    table.SetValue(980, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(model.GetEffectType(0), 0);
    table.SetValue(980, 3.0f);
    EXPECT_EQ(model.GetEffectType(0), 4);
    table.SetValue(980, -3.0f);
    EXPECT_EQ(model.GetEffectType(0), 0);
}

} // namespace
} // namespace Quindel::Processor
