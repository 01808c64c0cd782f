#pragma once

#include <cstdint>

#include <juce_core/juce_core.h>

#include "engine/program/PresetStreams.h"

namespace Quindel::Processor
{

// The program model's input stream over a borrowed JUCE stream.
class QCPresetInputStream : public corrinv::PresetInputStream
{
public:
    explicit QCPresetInputStream(juce::InputStream& source) : mSource(source) {}

    // Reads 0 when fewer than two bytes remain; always answers 0.
    int ReadShort(int16_t& value) override;
    bool IsExhausted() const override;
    int Read(void* destination, int count) override;
    void Skip(int count) override;

private:
    juce::InputStream& mSource;
};

// The program model's output stream over a borrowed JUCE stream.
class QCPresetOutputStream : public corrinv::PresetOutputStream
{
public:
    explicit QCPresetOutputStream(juce::OutputStream& destination) : mDestination(destination) {}

    int WriteShort(int16_t value) override;
    int Write(const void* source, int count) override;

private:
    juce::OutputStream& mDestination;
};

} // namespace Quindel::Processor
