#pragma once

#include "mapping/ParameterMapping.h"

#include <juce_core/juce_core.h>

namespace corrinv
{
class CorrinKernelProgram;
}

namespace Quindel::Processor
{

// The instrument's table of 1030 caller-visible parameters: builds every mapper on the program
// model and saves and restores the table's cached values as value records.
class CorrinParameters final : public ParameterMapping
{
public:
    CorrinParameters(corrinv::CorrinKernelProgram* program, MapperManagerListener* listener);
    ~CorrinParameters() override;

    void CreateMappers() override;

    // The multi records: (index, id, cached value) for every multi index in ascending order.
    void WriteMultiValues(juce::OutputStream& stream) const;
    // A part's records (part 0 or 1): (part-relative index, id without its first character, cached value).
    void WritePartValues(int part, juce::OutputStream& stream) const;
    // Reads records until the stream is exhausted; records that match no id are skipped.
    void ReadMultiValues(juce::InputStream& stream);
    void ReadPartValues(int part, juce::InputStream& stream, int version);

    // Applies the split key and then the multi mode again from their cached values.
    void ReapplyPlayMode();

private:
    const juce::String& IdOf(int index) const;
    int FindMultiIndex(const juce::String& id) const;

    corrinv::CorrinKernelProgram* mProgram;
};

} // namespace Quindel::Processor
