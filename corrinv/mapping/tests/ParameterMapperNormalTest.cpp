/*
 * Tests the mapper that stores a value directly as one signed 16-bit word, where 16384 stands for
 * 1.0. A write posts a message to the model, and a read takes the word from the model again, so
 * changes made elsewhere show up. Values are not clamped to 0 and 1; the word's own limits apply,
 * from -2.0 to just under 2.0.
 */
#include "PlainMapperRig.h"

#include "engine/PatchInstanceTable.h"
#include "mapping/ParameterMapperNormal.h"

namespace Quindel::Processor::test
{
namespace
{

using NormalMapper = PlainMapperRig;

TEST_F(NormalMapper, PostsTheWordWithTheTableIndexAsExtra)
{
    auto* cutoff = Store(new ParameterMapperNormal("PROG1_LpfCut", "Cutoff", &model, 1, 5, 7), {12});
    table.SetValue(12, 0.5f);
    ASSERT_EQ(model.posted.size(), 1u);
    // Opcode and program share the first word. The instance is spread over the next two, the
    // second of which also holds word number 7. Then come the value, 0.5 x 16384 = 8192, and the
    // table index 12.
    const std::vector<uint16_t> expected = {
        static_cast<uint16_t>(0x0C | (1 << 8)),
        static_cast<uint16_t>(corrinv::InstanceScope(5) | (corrinv::InstanceType(5) << 8)),
        static_cast<uint16_t>(corrinv::InstanceIndex(5) | (7 << 8)),
        8192,
        12,
        0};
    EXPECT_EQ(model.posted[0], expected);
    EXPECT_FLOAT_EQ(cutoff->GetValue(12), 0.5f);
    EXPECT_FALSE(cutoff->IsCustom(12));
    EXPECT_EQ(Id(*cutoff, 12), "PROG1_LpfCut");
    EXPECT_EQ(Name(*cutoff, 12), "Cutoff");
    EXPECT_EQ(Text(*cutoff, 12, 0.5f), "0.500");
}

TEST_F(NormalMapper, WordsTruncateTowardZeroAndSaturateOutsideTheirRange)
{
    struct Case
    {
        float value;
        int word;
        float readBack;
    };
    // 0.99999 x 16384 = 16383.8 loses its fraction. 2.0 would need 32768, one more than the word
    // can hold, so it saturates at 32767; NaN stores 0.
    const Case cases[] = {
        {1.0f, 16384, 1.0f},
        {0.99999f, 16383, 16383.0f / 16384},
        {-0.5f, -8192, -0.5f},
        {0.00003f, 0, 0.0f},
        {0.25f, 4096, 0.25f},
        {2.0f, 32767, 32767.0f / 16384},
        {kInf, 32767, 32767.0f / 16384},
        {-kInf, -32768, -2.0f},
        {kNaN, 0, 0.0f},
        {-1.0f, -16384, -1.0f},
    };
    auto* mapper = Store(new ParameterMapperNormal("PROG2_LfoDeca", "LFO Delay", &model, 2, 29, 7), {93});
    for (const Case& c : cases)
    {
        mapper->SetValue(93, c.value);
        EXPECT_EQ(Word(2, 29, 7), c.word) << c.value;
        EXPECT_FLOAT_EQ(mapper->GetValue(93), c.readBack) << c.value;
        EXPECT_EQ(ParameterPosts().back().prog, 2);
        EXPECT_EQ(ParameterPosts().back().extra, 93);
    }
}

TEST_F(NormalMapper, ReadsBackWhatItWroteOnAGrid)
{
    ParameterMapperNormal mapper("ArpRate", "ArpRate", &model, 0, 40, 13);
    for (float v : UnitGrid())
    {
        mapper.SetValue(186, v);
        EXPECT_NEAR(mapper.GetValue(186), v, kWordStep) << v;
    }
}

TEST_F(NormalMapper, SeesAWordChangedByAnyoneElse)
{
    ParameterMapperNormal mapper("PROG1_LpfRes", "Resonance", &model, 1, 5, 8);
    model.SetModuleParameter(1, 5, 8, 12288);
    EXPECT_FLOAT_EQ(mapper.GetValue(13), 0.75f);
}

} // namespace
} // namespace Quindel::Processor::test
