#pragma once

#include <gtest/gtest.h>

#include "PlainMapperRig.h"
#include "mapping/ConnectionRoute.h"
#include "mapping/ParameterMapper.h"
#include "mapping/ParameterMapping.h"
#include "mapping/ParameterVocabulary.h"

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Quindel::Processor::test
{

// An initialised program model, with a kernel behind it when the mappers under test reach
// the kernel (a kernel takes long to build), and a table that owns the mappers and records
// what they re-apply and notify.
struct ModelMapperRig
{
    enum class Kernel
    {
        None,
        Started
    };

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
        const std::shared_ptr<ParameterMapper> owner(mapper);
        for (int index : indices)
            table.SetMapper(index, owner);
        return mapper;
    }

    int Word(int prog, int instance, int word) const { return model.GetModuleParameter(prog, instance, word); }

    // The amount of a connection in the model, or nothing when it is absent.
    std::optional<int> Amount(int prog, const ConnectionRoute& c) const
    {
        if (model.FindConnection(prog, c.source, c.sourceOutput, c.subIndex, c.destination, c.destinationInput) < 0)
            return std::nullopt;
        return model.GetConnectionAmount(prog, c.source, c.sourceOutput, c.subIndex, c.destination, c.destinationInput);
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
    PlainTable table{&model};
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
