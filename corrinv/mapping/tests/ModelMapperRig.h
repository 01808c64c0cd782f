#pragma once

// The engine's model fixture uses the test macros without including them.
#include <gtest/gtest.h>

#include "../../engine/tests/ProgramModelFixture.h"
#include "mapping/ConnectionSpec.h"
#include "mapping/ParameterMapper.h"
#include "mapping/ParameterMapping.h"
#include "mapping/ParameterVocabulary.h"

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Quindel::Processor::test {

constexpr int kTableSize = 1030;

// Host values outside 0..1 that must never crash a mapper or select outside a list.
inline const std::vector<float>& HostileValues()
{
    static const std::vector<float> values = {-1.0f,
                                              2.0f,
                                              std::numeric_limits<float>::infinity(),
                                              -std::numeric_limits<float>::infinity(),
                                              std::numeric_limits<float>::quiet_NaN()};
    return values;
}

struct HeardValues : MapperManagerListener {
    void OnMapperValueChanged(int index, float value) override { heard.emplace_back(index, value); }
    std::vector<std::pair<int, float>> heard;
};

// A table without rows of its own: tests store the mappers they exercise and see every
// value the mappers re-apply.
class RigTable : public ParameterMapping {
public:
    RigTable(corrinv::CorrinKernelProgram* model, MapperManagerListener* listener)
        : ParameterMapping(model, listener, kTableSize)
    {
    }
    void CreateMappers() override {}
    void ReapplyValue(int index) override
    {
        reapplied.push_back(index);
        ParameterMapping::ReapplyValue(index);
    }
    // Seeds the cache as a loaded state would, without any mapper.
    void Cache(int index, float value) { StoreCachedValue(index, value); }

    std::vector<int> reapplied;
};

// An initialised program model, with a kernel behind it when the mappers under test reach
// the kernel (a kernel takes long to build), and a table that owns the mappers.
struct ModelMapperRig {
    enum class Kernel { None, Started };

    explicit ModelMapperRig(Kernel withKernel = Kernel::None)
        : kernel(withKernel == Kernel::Started ? std::make_unique<corrinv::CorrinVKernel>() : nullptr),
          model(kernel.get())
    {
        if (kernel)
            kernel->Initialize();
        model.Initialize();
        model.posted.clear();
    }
    ~ModelMapperRig()
    {
        if (kernel)
            kernel->Terminate();
    }

    // Stores mapper under every index given; the table owns it from here on.
    template <typename Mapper>
    Mapper* Store(Mapper* mapper, std::initializer_list<int> indices)
    {
        for (int index : indices)
            table.SetMapper(index, mapper);
        return mapper;
    }

    int Word(int prog, int instance, int word) const { return model.GetModuleParameter(prog, instance, word); }

    // The amount of a connection in the model, or nothing when it is absent.
    std::optional<int> Amount(int prog, const ConnectionSpec& c) const
    {
        if (model.FindConnection(prog, c.source, c.sourceOutput, c.subIndex, c.destination, c.destinationInput) < 0)
            return std::nullopt;
        return model.GetConnectionAmount(prog, c.source, c.sourceOutput, c.subIndex, c.destination,
                                         c.destinationInput);
    }
    int ConnectionCount(int prog) const { return model.Connections(prog)->Count(); }

    // The opcodes (low byte of word 0) of everything posted since the last clear.
    std::vector<int> PostedOpcodes() const
    {
        std::vector<int> codes;
        for (const auto& words : model.posted)
            codes.push_back(words.empty() ? -1 : (words[0] & 0xFF));
        return codes;
    }

    std::unique_ptr<corrinv::CorrinVKernel> kernel;
    corrinv::test::RecordingModel model;
    HeardValues listener;
    RigTable table{&model, &listener};
};

inline juce::String Text(ParameterMapper& mapper, int index, float value)
{
    juce::String out;
    return mapper.GetValueText(out, index, value);
}

inline juce::String Id(ParameterMapper& mapper, int index)
{
    juce::String out;
    return mapper.GetID(out, index);
}

inline juce::String Name(ParameterMapper& mapper, int index)
{
    juce::String out;
    return mapper.GetName(out, index);
}

} // namespace Quindel::Processor::test
