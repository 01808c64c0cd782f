#pragma once

#include <gtest/gtest.h>

#include "engine/program/CorrinKernelProgram.h"
#include "mapping/ParameterMapper.h"
#include "mapping/ParameterMapping.h"

#include "HostileValues.h"
#include "engine/tests/ProgramModelFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace Quindel::Processor::test
{

constexpr int kTableSize = 1030;

// A value set on a stepped mapper: the word it stores, the value read back and its text.
struct StepCase
{
    float value;
    int word;
    float readBack;
    const char* text;
};

// A table without rows of its own: tests store the mappers they need, seed the cache and see
// which indices a mapper re-applies.
class PlainTable : public ParameterMapping
{
public:
    explicit PlainTable(corrinv::CorrinKernelProgram* model) : ParameterMapping(model, nullptr, kTableSize) {}
    void CreateMappers() override {}
    void ReapplyValue(int index) override
    {
        reapplied.push_back(index);
        ParameterMapping::ReapplyValue(index);
    }
    void NotifyValue(int index, float value) override
    {
        notified.emplace_back(index, value);
        ParameterMapping::NotifyValue(index, value);
    }
    void Cache(int index, float value) { StoreCachedValue(index, value); }

    std::vector<int> reapplied;
    std::vector<std::pair<int, float>> notified;
};

// A fresh instrument model with its default programs, and a table over it.
class PlainMapperRig : public ::testing::Test
{
protected:
    void SetUp() override
    {
        model.Initialize();
        model.posted.clear();
    }

    // Stores a mapper under each index (the table owns it) and hands it back.
    template <typename Mapper>
    Mapper* Store(Mapper* mapper, std::initializer_list<int> indices)
    {
        const std::shared_ptr<ParameterMapper> owner(mapper);
        for (int index : indices)
            table.SetMapper(index, owner);
        return mapper;
    }

    int Word(int prog, int instance, int parameter) const
    {
        return model.GetModuleParameter(prog, instance, parameter);
    }
    bool Connected(int prog, int src, int out, int sub, int dst, int input) const
    {
        return model.FindConnection(prog, src, out, sub, dst, input) >= 0;
    }
    int Amount(int prog, int src, int out, int sub, int dst, int input) const
    {
        return model.GetConnectionAmount(prog, src, out, sub, dst, input);
    }
    int ConnectionCount(int prog) const { return model.Connections(prog)->Count(); }

    static juce::String Text(ParameterMapper& mapper, int index, float value)
    {
        juce::String out;
        return mapper.GetValueText(out, index, value);
    }
    static juce::String Id(ParameterMapper& mapper, int index)
    {
        juce::String out;
        return mapper.GetID(out, index);
    }
    static juce::String Name(ParameterMapper& mapper, int index)
    {
        juce::String out;
        return mapper.GetName(out, index);
    }

    // The module-parameter commands (0x0C) posted since the last clear, as (prog, param, value, extra).
    struct ParameterPost
    {
        int prog, instanceIndex, parameter, value, extra;
    };
    std::vector<ParameterPost> ParameterPosts() const
    {
        std::vector<ParameterPost> posts;
        for (const auto& m : model.posted)
            if (m.size() >= 6 && (m[0] & 0xFF) == 0x0C)
                posts.push_back({m[0] >> 8, m[2] & 0xFF, m[2] >> 8, static_cast<int16_t>(m[3]),
                                 static_cast<int32_t>(m[4] | (static_cast<uint32_t>(m[5]) << 16))});
        return posts;
    }

    // Sets each value on a stepped mapper and checks the stored word, the value read back and the text.
    void ExpectSteps(ParameterMapper& mapper, int index, int prog, int instance, int parameter,
                     std::initializer_list<StepCase> cases);

    corrinv::test::RecordingModel model;
    PlainTable table{&model};
};

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

inline void PlainMapperRig::ExpectSteps(ParameterMapper& mapper, int index, int prog, int instance, int parameter,
                                        std::initializer_list<StepCase> cases)
{
    for (const StepCase& c : cases)
    {
        mapper.SetValue(index, c.value);
        EXPECT_EQ(Word(prog, instance, parameter), c.word) << c.value;
        EXPECT_FLOAT_EQ(mapper.GetValue(index), c.readBack) << c.value;
        EXPECT_EQ(Text(mapper, index, c.value), c.text) << c.value;
    }
}

// A grid of values 0..1 for the round-trip checks.
inline std::vector<float> UnitGrid(int steps = 64)
{
    std::vector<float> grid;
    for (int i = 0; i <= steps; ++i)
        grid.push_back(static_cast<float>(i) / static_cast<float>(steps));
    grid.push_back(0.3333f);
    grid.push_back(0.99999f);
    return grid;
}

// One word step: what a 16-bit word can tell apart.
constexpr float kWordStep = 1.0f / 16384.0f;

} // namespace Quindel::Processor::test
