/*
 * Checks the portamento time and its On/Off/Up switch, two mappers that work together on one word
 * in each of programs 1 to 4. The switch mapper holds a pointer to the time mapper and passes its
 * mode on to it; a switch change then writes the time cached in the table to the programs that the
 * mode selects. Tests set values through the table and compare the four words and the posted
 * commands.
 */
#include "PlainMapperRig.h"

#include "mapping/ParameterMapperPortamentoAmount.h"
#include "mapping/ParameterMapperPortamentoIncrement.h"

#include <array>
#include <utility>

namespace Quindel::Processor::test
{
namespace
{

constexpr int kSwitch = 247;
constexpr int kTime = 248;

class Portamento : public PlainMapperRig
{
protected:
    void SetUp() override
    {
        // The base set-up must run first, as it initialises the model. The time mapper comes next
        // because the switch mapper takes a pointer to it.
        PlainMapperRig::SetUp();
        amount = Store(new ParameterMapperPortamentoAmount(&table, "Port", "Port", &model), {kTime});
        portSwitch =
            Store(new ParameterMapperPortamentoIncrement(amount, "PortSw", "PortSw", &model, &table, kTime), {kSwitch});
    }
    std::array<int, 4> Times() const { return {Word(1, 1, 20), Word(2, 1, 20), Word(3, 1, 20), Word(4, 1, 20)}; }
    void SetAllTimes(int16_t word)
    {
        for (int prog = 1; prog <= 4; ++prog)
            model.SetModuleParameter(prog, 1, 20, word);
    }
    // Both objects belong to the table; these pointers are valid only while it holds them.
    ParameterMapperPortamentoAmount* amount = nullptr;
    ParameterMapperPortamentoIncrement* portSwitch = nullptr;
};

TEST_F(Portamento, SwitchPositionsDecideWhichProgramsGetTheTime)
{
    // The position is rounded to one of three modes: 0.24 * 2 = 0.48 gives 0, 0.25 * 2 = 0.5 gives
    // 1 and 0.75 * 2 = 1.5 gives 2. NaN gives mode 0.
    struct Case
    {
        float position;
        int mode;
        std::array<int, 4> times;
        const char* text;
    };
    // The cached time 0.5 is 8192; programs 3 and 4 start at 1000 to show what is left alone.
    const Case cases[] = {
        {0.0f, 0, {8192, 8192, 8192, 8192}, "On"}, {0.24f, 0, {8192, 8192, 8192, 8192}, "On"},
        {0.25f, 1, {0, 0, 0, 0}, "Off"},           {0.5f, 1, {0, 0, 0, 0}, "Off"},
        {0.74f, 1, {0, 0, 0, 0}, "Off"},           {0.75f, 2, {8192, 0, 1000, 1000}, "Up"},
        {1.0f, 2, {8192, 0, 1000, 1000}, "Up"},    {-1.0f, 0, {8192, 8192, 8192, 8192}, "On"},
        {2.0f, 2, {8192, 0, 1000, 1000}, "Up"},    {kNaN, 0, {8192, 8192, 8192, 8192}, "On"},
        {kInf, 2, {8192, 0, 1000, 1000}, "Up"},    {-kInf, 0, {8192, 8192, 8192, 8192}, "On"},
    };
    // The switch takes the time from the cache, so it has to be there before the first set.
    table.Cache(kTime, 0.5f);
    for (const Case& c : cases)
    {
        // Restores the words changed by the previous case; the clear that follows leaves only the
        // switch's own commands to check.
        SetAllTimes(1000);
        model.posted.clear();
        table.SetValue(kSwitch, c.position);
        EXPECT_EQ(amount->PortamentoMode(), c.mode) << c.position;
        EXPECT_EQ(Times(), c.times) << c.position;
        EXPECT_EQ(Text(*portSwitch, kSwitch, c.position), c.text) << c.position;
        for (const auto& post : ParameterPosts())
            EXPECT_EQ(post.extra, -1) << c.position;
    }
}

TEST_F(Portamento, TheTimeFollowsTheSwitchMode)
{
    // While the switch is off a new time is only cached. Turning to Up then brings it out: 0.25 *
    // 16384 = 4096 in program 1.
    table.SetValue(kSwitch, 0.5f);
    table.SetValue(kTime, 0.25f);
    EXPECT_EQ(Times(), (std::array<int, 4>{0, 0, 0, 0}));

    table.SetValue(kSwitch, 1.0f);
    EXPECT_EQ(Times(), (std::array<int, 4>{4096, 0, 0, 0}));
    table.SetValue(kTime, 0.75f);
    EXPECT_EQ(Times(), (std::array<int, 4>{12288, 0, 0, 0}));
    // A time change posts its own table index as extra, whereas a switch change posts -1.
    EXPECT_EQ(ParameterPosts().back().extra, kTime);

    table.SetValue(kSwitch, 0.0f);
    EXPECT_EQ(Times(), (std::array<int, 4>{12288, 12288, 12288, 12288}));
    model.posted.clear();
    // Turning the switch to On writes all four programs, but a later time change in that mode
    // writes only 1 and 2, so 3 and 4 keep 12288.
    table.SetValue(kTime, 0.5f);
    EXPECT_EQ(Times(), (std::array<int, 4>{8192, 8192, 12288, 12288}));
    const auto posts = ParameterPosts();
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[0].prog, 1);
    EXPECT_EQ(posts[1].prog, 2);
}

TEST_F(Portamento, BothAnswerTheCache)
{
    // With the switch off the words hold 0, so the 0.3 read below can only come from the cache.
    table.SetValue(kSwitch, 0.5f);
    table.SetValue(kTime, 0.3f);
    EXPECT_EQ(portSwitch->GetValue(kSwitch), kNoValue);
    EXPECT_EQ(amount->GetValue(kTime), kNoValue);
    EXPECT_FLOAT_EQ(table.GetValue(kSwitch), 0.5f);
    EXPECT_FLOAT_EQ(table.GetValue(kTime), 0.3f);
    EXPECT_EQ(Text(*amount, kTime, 0.3f), "0.300");
    EXPECT_TRUE(amount->IsCustom(kTime));
    EXPECT_TRUE(portSwitch->IsCustom(kSwitch));
    EXPECT_EQ(Id(*portSwitch, kSwitch), "PortSw");
}

TEST_F(Portamento, HostileTimesSaturate)
{
    const std::pair<float, int> cases[] = {{-1.0f, -16384}, {2.0f, 32767},  {kInf, 32767},   {-kInf, -32768},
                                           {kNaN, 0},       {1e30f, 32767}, {-1e30f, -32768}};
    for (const auto& [v, word] : cases)
    {
        // The time alone would not reach programs 3 and 4, so the switch is set afterwards to send
        // the cached time to all four. 2.0 * 16384 = 32768 is one too many and saturates at 32767.
        table.SetValue(kTime, v);
        table.SetValue(kSwitch, 0.0f);
        EXPECT_EQ(Times(), (std::array<int, 4>{word, word, word, word})) << v;
    }
}

} // namespace
} // namespace Quindel::Processor::test
