#pragma once

#include <juce_core/juce_core.h>

namespace Quindel::Processor
{

// What the plugin state carries, seen from its sections: the program model's blocks and the
// parameter table's value records. Parts are numbered 1 (lower) and 2 (upper); value records
// take the table's part index, 0 or 1.
class IPluginStateContent
{
public:
    virtual ~IPluginStateContent() = default;

    virtual void WriteMultiModules(juce::OutputStream& out) = 0;
    virtual void ReadMultiModules(juce::InputStream& in) = 0;
    virtual void WriteMultiValues(juce::OutputStream& out) = 0;
    virtual void ReadMultiValues(juce::InputStream& in, int version) = 0;
    virtual void WritePartProgram(int part, juce::OutputStream& out) = 0;
    virtual void ReadPartProgram(int part, juce::InputStream& in) = 0;
    virtual void WritePartValues(int partIndex, juce::OutputStream& out) = 0;
    virtual void ReadPartValues(int partIndex, juce::InputStream& in, int version) = 0;
    virtual void SendMultModule() = 0;
    virtual void ReapplyPlayMode() = 0;
};

} // namespace Quindel::Processor
