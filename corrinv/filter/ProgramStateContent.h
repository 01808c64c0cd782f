/*
 * Routes each piece of the plugin state to the object that handles it: multi modules to the
 * program model, value records to the parameter table, and part programs through the filter. The
 * table type is a template argument, so a table needs only the value methods called here and no
 * common base class. Only references are held, so filter, program and table must outlive the
 * object.
 */
#pragma once

#include "engine/program/CorrinKernelProgram.h"
#include "filter/IPluginStateContent.h"
#include "filter/QCPresetStreams.h"
#include "filter/QuindelAudioFilter.h"

namespace Quindel::Processor
{

// The state's sections as an audio filter, its program model and a parameter table with
// value records read and write them.
template <typename Parameters>
class ProgramStateContent : public IPluginStateContent
{
public:
    ProgramStateContent(QuindelAudioFilter& filter, corrinv::CorrinKernelProgram& program, Parameters& parameters)
        : mFilter(filter), mProgram(program), mParameters(parameters)
    {
    }

    void WriteMultiModules(juce::OutputStream& out) override
    {
        // The program model works on its own stream interface, so an adapter wraps the JUCE stream
        // for this one call.
        QCPresetOutputStream adapter(out);
        mProgram.WriteMulti(adapter);
    }
    void ReadMultiModules(juce::InputStream& in) override
    {
        // Bytes the model leaves unread do not disturb later chunks, since PluginState hands over
        // each payload as a stream of its own.
        QCPresetInputStream adapter(in);
        mProgram.ReadMulti(adapter);
    }
    void WriteMultiValues(juce::OutputStream& out) override { mParameters.WriteMultiValues(out); }
    // The multi records carry no version-dependent values.
    void ReadMultiValues(juce::InputStream& in, int) override { mParameters.ReadMultiValues(in); }
    void WritePartProgram(int part, juce::OutputStream& out) override { mFilter.WritePartProgram(part, out); }
    void ReadPartProgram(int part, juce::InputStream& in) override { mFilter.ReadPartProgram(part, in); }
    void WritePartValues(int partIndex, juce::OutputStream& out) override
    {
        mParameters.WritePartValues(partIndex, out);
    }
    void ReadPartValues(int partIndex, juce::InputStream& in, int version) override
    {
        mParameters.ReadPartValues(partIndex, in, version);
    }
    void SendMultModule() override { mProgram.SendMultModule(); }
    void ReapplyPlayMode() override { mParameters.ReapplyPlayMode(); }

private:
    QuindelAudioFilter& mFilter;
    corrinv::CorrinKernelProgram& mProgram;
    Parameters& mParameters;
};

} // namespace Quindel::Processor
