/*
 * Checks, for both master-effect slots, how the table's indices map to the words of the effect a
 * slot hosts. A table of cases drives the main test: it hosts an effect, writes one value and
 * follows it into the stored words, the posted commands, and the value and text read back. The
 * other tests cover indices that behave differently, being written but not read, named without a
 * word, or not served by the hosted effect. The meaning of an index depends on the hosted effect,
 * so hosting comes before any other write.
 */
#include "EffectMapperRig.h"

#include "mapping/ParameterVocabulary.h"

namespace Quindel::Processor
{
namespace
{

// The order matters: Host multiplies these numbers by 0.25 to get the type value, so the reverb,
// 3, is chosen with 0.75.
enum FxEffect
{
    kFxBypass,
    kFxChorus,
    kFxDelay,
    kFxReverb,
    kFxPhaser
};

// (effect, slot-relative index, value set) -> (hosted parameters written, stored word, value
// read back, text of the value read back, name, plain). The hosted parameter p lives in word
// p + 10 of the slot's block.
struct HostedCase
{
    int effect;
    int r;
    float value;
    // Holds more than one entry when a single value is written to several words; the order is that
    // of the posted commands.
    std::vector<int> parameters;
    // The word after scaling: 0.3 x 16384 = 4915.2 is stored as 4915, which is why the value read
    // back is slightly below 0.3.
    int stored;
    float readBack;
    const char* text;
    const char* name;
    // True when the mapper answers false to IsCustom for this index.
    bool plain;
};

const HostedCase kHostedCases[] = {
    {kFxChorus, 189, 0.3f, {17}, 4915, 4915 / 16384.0f, "30.0%", "Chorus Dry/Wet", false},
    {kFxChorus, 190, 0.5f, {10}, 8192, 0.5f, "0.500", "Chorus Depth", false},
    {kFxChorus, 191, 0.5f, {9}, 8192, 0.5f, "0.500", "Chorus Rate", true},
    {kFxChorus, 192, 0.5f, {8}, 8192, 0.5f, "0.500", "Chorus Delay Time", true},
    {kFxChorus, 193, 0.5f, {12}, 8192, 0.5f, "0.500", "Chorus Feedback", false},
    {kFxChorus, 194, 0.5f, {13}, 8192, 0.5f, "0.500", "Chorus Spread", false},
    {kFxChorus, 199, 1.0f, {18}, 16384, 1.0f, "1.000", "Chorus Output", true},
    {kFxChorus, 987, 1.0f, {19}, 1, 1.0f, "1.000", "Chorus Bypass", true},
    {kFxChorus, 988, 0.999f, {16}, 0, 0.0f, "0.000", "Chorus Midi Sync", true},
    {kFxDelay, 189, 0.5f, {17}, 8192, 0.5f, "50.0%", "Delay Dry/Wet", false},
    {kFxDelay, 190, 0.25f, {7}, 4096, 0.25f, "1000 ms", "Delay Time 1", false},
    {kFxDelay, 191, 0.5f, {9}, 8192, 0.5f, "0.500", "Delay Feedback 1", false},
    {kFxDelay, 192, 0.5f, {11}, 8192, 0.5f, "0.500", "Delay Cross Feedback 1", false},
    {kFxDelay, 193, 0.5f, {8}, 8192, 0.5f, "2000 ms", "Delay Time 2", false},
    {kFxDelay, 194, 0.5f, {10}, 8192, 0.5f, "0.500", "Delay Feedback 2", false},
    {kFxDelay, 195, 0.5f, {12}, 8192, 0.5f, "0.500", "Delay Cross Feedback 2", false},
    {kFxDelay, 196, 0.5f, {14}, 8192, 0.5f, "0.500", "Delay Damping", true},
    {kFxDelay, 199, 0.5f, {19}, 8192, 0.5f, "0.500", "Delay Output", true},
    {kFxDelay, 981, 1.0f, {20}, 1, 1.0f, "1.000", "Delay Bypass", true},
    {kFxDelay, 984, 1.0f, {18}, 1, 1.0f, "1.000", "Delay Sync", true},
    {kFxReverb, 189, 0.5f, {13}, 8192, 0.5f, "50.0%", "Reverb Dry/Wet", false},
    {kFxReverb, 190, 0.5f, {7, 8}, 8192, 0.5f, "0.500", "Reverb Size", false},
    {kFxReverb, 191, 0.25f, {9, 10}, 4096, 0.25f, "0.250", "Reverb High Damping", true},
    {kFxReverb, 192, 0.5f, {12}, 8192, 0.5f, "0.500", "Reverb Pre-Delay", true},
    {kFxReverb, 193, 0.5f, {11}, 8192, 0.5f, "0.500", "Reverb Low Damping", true},
    {kFxReverb, 199, 0.5f, {15}, 8192, 0.5f, "0.500", "Reverb Output", true},
    {kFxReverb, 994, 1.0f, {16}, 1, 1.0f, "1.000", "Reverb Bypass", true},
    {kFxPhaser, 189, 0.5f, {25}, 8192, 0.5f, "50.0%", "Phaser Dry/Wet", false},
    {kFxPhaser, 190, 0.5f, {12}, 8192, 0.5f, "0.500", "Phaser Rate 1", true},
    {kFxPhaser, 191, 0.5f, {10}, 8192, 0.5f, "0.500", "Phaser Depth 1", false},
    {kFxPhaser, 192, 0.5f, {8}, 8192, 0.5f, "0.500", "Phaser Feedback 1", false},
    {kFxPhaser, 193, 0.5f, {17}, 8192, 0.5f, "0.500", "Phaser Rate 2", true},
    {kFxPhaser, 194, 0.5f, {15}, 8192, 0.5f, "0.500", "Phaser Depth 2", false},
    {kFxPhaser, 195, 0.5f, {13}, 8192, 0.5f, "0.500", "Phaser Feedback 2", false},
    {kFxPhaser, 199, 0.5f, {28}, 8192, 0.5f, "0.500", "Phaser Output", true},
    {kFxPhaser, 989, 1.0f, {29}, 1, 1.0f, "1.000", "Phaser ", true},
    {kFxPhaser, 990, 0.5f, {11}, 2, 2.0f / 3.0f, "0.667", "Phaser ", true},
    {kFxPhaser, 991, 1.0f, {16}, 3, 1.0f, "1.000", "Phaser ", true},
    {kFxPhaser, 992, 1.0f, {22}, 1, 1.0f, "1.000", "Phaser Link", true},
    {kFxPhaser, 993, 1.0f, {20}, 1, 1.0f, "1.000", "Phaser Midi Sync", true},
};

class FxMapperTest : public effects_test::EffectMapperRig
{
protected:
    static int Index(int r, int slot) { return MasterEffectTableIndex(r, slot); }
    // Goes through the table's type index, so the selector mapper learns of the change together
    // with the model.
    void Host(int slot, int effect) { table.SetValue(Index(kMasterEffectType, slot), effect * 0.25f); }
};

TEST_F(FxMapperTest, HostedWordsOfEveryEffectInBothSlots)
{
    for (int slot = 0; slot < 2; ++slot)
        for (const HostedCase& c : kHostedCases)
        {
            const int index = Index(c.r, slot);
            SCOPED_TRACE(testing::Message() << "slot " << slot << " index " << index);
            Host(slot, c.effect);
            // Started after hosting, so that the commands which set up the effect are not counted
            // with those of the single write.
            model.StartLog();
            table.SetValue(index, c.value);
            // Stops the test if the count is wrong, as the loop below indexes the posted commands
            // by parameter.
            ASSERT_EQ(model.posted.size(), c.parameters.size());
            for (size_t i = 0; i < c.parameters.size(); ++i)
            {
                // Hosted parameter 17, for instance, is word 27 of module 35 in the first slot and
                // of module 36 in the second.
                const int p = c.parameters[i];
                EXPECT_EQ(Word(0, 35 + slot, p + 10), c.stored) << p;
                // The command goes to the top level's slot instance and names the hosted parameter.
                ExpectParameterCommand(model.posted[i], 0, p, c.stored);
                EXPECT_EQ(model.posted[i][2] & 0xFF, slot);
            }
            EXPECT_FLOAT_EQ(table.GetValue(index), c.readBack);
            EXPECT_EQ(table.Text(index), c.text);
            EXPECT_EQ(table.Name(index), c.name);
            EXPECT_EQ(table.GetMapper(index)->IsCustom(index), !c.plain);
        }
}

// Size drives hosted parameters 7 and 8 together, hence words 17 and 18, each holding 0.5 x 16384.
TEST_F(FxMapperTest, ReverbSizeHalfWritesWords17And18)
{
    Host(0, kFxReverb);
    table.SetValue(190, 0.5f);
    EXPECT_EQ(Word(0, 35, 17), 8192);
    EXPECT_EQ(Word(0, 35, 18), 8192);
    EXPECT_EQ(table.GetValue(190), 0.5f);
}

TEST_F(FxMapperTest, DelayLinkIsWrittenButReadThroughTheCache)
{
    for (int slot = 0; slot < 2; ++slot)
    {
        const int link = Index(985, slot);
        Host(slot, kFxDelay);
        table.SetValue(link, 1.0f);
        EXPECT_EQ(Word(0, 35 + slot, 26), 1);
        // The mapper itself reports no value for the link, and the table then answers with what it
        // last cached. That is why the table still says 1.0 after the word has been set to 0
        // directly.
        EXPECT_EQ(table.GetMapper(link)->GetValue(link), kNoValue);
        EXPECT_EQ(table.GetValue(link), 1.0f);
        // The model changing underneath does not show: the cache answers.
        model.SetModuleParameter(0, 35 + slot, 16, 0, 26);
        EXPECT_EQ(table.GetValue(link), 1.0f);
        table.SetValue(link, 0.0f);
        EXPECT_EQ(Word(0, 35 + slot, 26), 0);
        EXPECT_EQ(table.GetValue(link), 0.0f);
        EXPECT_EQ(table.Name(link), "");
    }
}

// This index differs from an unserved one only in having a name: the write posts nothing and the
// value stays in the table's cache.
TEST_F(FxMapperTest, DelayParameterWithoutWordIsOnlyNamed)
{
    Host(0, kFxDelay);
    model.StartLog();
    table.SetValue(197, 0.4f);
    EXPECT_TRUE(model.posted.empty());
    EXPECT_EQ(table.GetMapper(197)->GetValue(197), kNoValue);
    EXPECT_EQ(table.GetValue(197), 0.4f);
    EXPECT_EQ(table.Name(197), "Delay ?? ");
}

TEST_F(FxMapperTest, IndicesAnEffectDoesNotServeHaveNoEffect)
{
    // The delay's 197 and 985 are absent from its list because the one has a name and the other is
    // written to a word, as the two tests above check.
    const struct
    {
        int effect;
        std::vector<int> unserved;
    } cases[] = {{kFxChorus, {195, 196, 197, 198, 981, 982, 984, 985, 989, 994}},
                 {kFxDelay, {198, 982, 983, 986, 987, 988, 989, 994}},
                 {kFxReverb, {194, 195, 196, 197, 198, 981, 985, 987, 989, 993}},
                 {kFxPhaser, {196, 197, 198, 981, 985, 987, 988, 994}}};
    for (const auto& c : cases)
    {
        Host(0, c.effect);
        // The first slot's relative indices equal its table indices, so r needs no conversion. The
        // written value is still kept and shown with three decimals.
        for (int r : c.unserved)
            ExpectUnserved(r, 0.625f, "0.625");
    }
}

// Word 21 belongs to hosted parameter 11. A stored 6 reads as 6 / 3 = 2.0, so reading does not
// limit the result to 1.
TEST_F(FxMapperTest, PhaserShapeReadsAnyStoredWordAsThirds)
{
    Host(0, kFxPhaser);
    model.SetModuleParameter(0, 35, 11, 6, 21);
    EXPECT_FLOAT_EQ(table.GetValue(990), 2.0f);
}

} // namespace
} // namespace Quindel::Processor
