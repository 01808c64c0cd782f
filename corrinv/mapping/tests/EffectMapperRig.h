#pragma once

#include <gtest/gtest.h>

#include "HostileValues.h"
#include "engine/tests/ProgramModelFixture.h"
#include "mapping/EffectSelectorMapper.h"
#include "mapping/FxSelectorMapper.h"
#include "mapping/LineEffectIndex.h"
#include "mapping/MasterEffectIndex.h"
#include "mapping/ParameterMapping.h"

#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace Quindel::Processor::effects_test
{

constexpr int kTableCount = 1030;

struct HeardValues : MapperManagerListener
{
    void OnMapperValueChanged(int index, float value) override { heard.emplace_back(index, value); }
    std::vector<std::pair<int, float>> heard;
};

// The table's effect slots: the four line-effect selectors and the two master-effect selectors,
// each stored under every index of its slot.
class EffectTable : public ParameterMapping
{
public:
    EffectTable(corrinv::CorrinKernelProgram* model, MapperManagerListener* listener)
        : ParameterMapping(model, listener, kTableCount)
    {
        CreateMappers();
    }

    void CreateMappers() override
    {
        for (int part = 0; part < 2; ++part)
            for (int slot = 0; slot < 2; ++slot)
            {
                const auto selector = std::make_shared<EffectSelectorMapper>(this, Model(), part, slot);
                for (int r : LineSlotIndices())
                    SetMapper(LineEffectTableIndex(r, slot, part), selector);
            }
        for (int slot = 0; slot < 2; ++slot)
        {
            const auto selector = std::make_shared<FxSelectorMapper>(this, Model(), slot);
            for (int r : MasterSlotIndices())
                SetMapper(MasterEffectTableIndex(r, slot), selector);
        }
    }

    // Slot-relative indices of a line-effect slot in report order: 48..69, then 249..343.
    static std::vector<int> LineSlotIndices()
    {
        std::vector<int> r;
        for (int i = kLineEffectFirstGeneric; i <= kLineEffectLastGeneric; ++i)
            r.push_back(i);
        for (int i = kLineEffectType; i <= kLineEffectLastSpecific; ++i)
            r.push_back(i);
        return r;
    }
    // Slot-relative indices of a master-effect slot: 189..199, then 980..994.
    static std::vector<int> MasterSlotIndices()
    {
        std::vector<int> r;
        for (int i = kMasterEffectFirstGeneric; i <= kMasterEffectLastGeneric; ++i)
            r.push_back(i);
        for (int i = kMasterEffectType; i <= kMasterEffectLastSpecific; ++i)
            r.push_back(i);
        return r;
    }

    EffectSelectorMapper& Line(int part, int slot)
    {
        return *static_cast<EffectSelectorMapper*>(GetMapper(LineEffectTableIndex(kLineEffectType, slot, part)));
    }
    FxSelectorMapper& Master(int slot)
    {
        return *static_cast<FxSelectorMapper*>(GetMapper(MasterEffectTableIndex(kMasterEffectType, slot)));
    }

    juce::String Id(int index) const
    {
        juce::String out;
        return GetParameterID(out, index);
    }
    juce::String Name(int index) const
    {
        juce::String out;
        return GetParameterName(out, index);
    }
    juce::String Text(int index) const
    {
        juce::String out;
        return GetParameterText(out, index);
    }
};

// A program model that logs, at every command it posts, which of the watched connections
// appeared ("+name") or went away ("-name").
class WatchingModel : public corrinv::test::RecordingModel
{
public:
    void Watch(std::string name, int prog, int src, int output, int dst, int input)
    {
        mWatched.push_back({std::move(name), prog, src, output, dst, input, false});
    }
    void Post(const corrinv::KernelMessage& message) override
    {
        RecordingModel::Post(message);
        for (Watched& w : mWatched)
        {
            const bool present = FindConnection(w.prog, w.src, w.output, 0, w.dst, w.input) >= 0;
            if (present != w.present)
                events.push_back((present ? "+" : "-") + w.name);
            w.present = present;
        }
    }
    void StartLog()
    {
        for (Watched& w : mWatched)
            w.present = FindConnection(w.prog, w.src, w.output, 0, w.dst, w.input) >= 0;
        events.clear();
        posted.clear();
    }
    std::vector<std::string> events;

private:
    struct Watched
    {
        std::string name;
        int prog, src, output, dst, input;
        bool present;
    };
    std::vector<Watched> mWatched;
};

// A started program model (default programs, no kernel) under the effect table.
class EffectMapperRig : public testing::Test
{
protected:
    void SetUp() override
    {
        model.Initialize();
        model.StartLog();
        listener.heard.clear();
    }

    bool Connected(int prog, int src, int output, int dst, int input) const
    {
        return model.FindConnection(prog, src, output, 0, dst, input) >= 0;
    }
    int Word(int prog, int instance, int word) const { return model.GetModuleParameter(prog, instance, word); }

    // An index the current effect does not serve: the write posts nothing, the mapper has no
    // value (the cache answers), no name, the given text and no plain flag.
    void ExpectUnserved(int index, float value, const char* text)
    {
        SCOPED_TRACE(testing::Message() << "index " << index);
        model.StartLog();
        table.SetValue(index, value);
        EXPECT_TRUE(model.posted.empty());
        EXPECT_EQ(table.GetMapper(index)->GetValue(index), kNoValue);
        EXPECT_EQ(table.GetValue(index), value);
        EXPECT_EQ(table.Name(index), "");
        EXPECT_EQ(table.Text(index), text);
        EXPECT_TRUE(table.GetMapper(index)->IsCustom(index));
    }

    // A posted 0x0C command: program, parameter word and value, with extra -1.
    static void ExpectParameterCommand(const std::vector<uint16_t>& m, int prog, int parameter, int value)
    {
        ASSERT_GE(m.size(), 6u);
        EXPECT_EQ(m[0], 0x0C | (prog << 8));
        EXPECT_EQ(m[2] >> 8, parameter);
        EXPECT_EQ(static_cast<int16_t>(m[3]), value);
        EXPECT_EQ(m[4], 0xFFFF);
        EXPECT_EQ(m[5], 0xFFFF);
    }

    WatchingModel model;
    HeardValues listener;
    EffectTable table{&model, &listener};
};

// The four line-effect slots as (part, slot).
inline const std::vector<std::pair<int, int>>& LineSlots()
{
    static const std::vector<std::pair<int, int>> slots{{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    return slots;
}

using test::HostileValues;

} // namespace Quindel::Processor::effects_test
