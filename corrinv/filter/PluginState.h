#pragma once

#include <juce_core/juce_core.h>

#include "filter/IPluginStateContent.h"

namespace Quindel::Processor
{

// The one byte block that carries the whole instrument: a float version, then the sections
// "MULTI", "UPPER" (part 2) and "LOWER" (part 1), each its name, a chunk stream ending with
// an empty 'end ' chunk and a count of further records (written as 0). Sections are found by
// position, whatever their names say.
namespace PluginState
{

constexpr int kSectionVersion = 2;

void Write(IPluginStateContent& content, float version, juce::OutputStream& out);
// Loads what the block holds; numbers missing at its end read as 0. Answers the version.
float Read(IPluginStateContent& content, juce::InputStream& in);

// The state as one block, exactly as long as the state.
void WriteBlock(IPluginStateContent& content, float version, juce::MemoryBlock& destination);
// Reads a block in place, without copying it.
float ReadBlock(IPluginStateContent& content, const void* data, int size);

void SaveMulti(IPluginStateContent& content, juce::OutputStream& out);
void SavePart(IPluginStateContent& content, int part, juce::OutputStream& out);
void LoadMulti(IPluginStateContent& content, juce::InputStream& in);
void LoadPart(IPluginStateContent& content, int part, juce::InputStream& in);

// Reads a count and skips that many section records, stopping when the stream runs out.
void SkipSectionRecords(juce::InputStream& in);

} // namespace PluginState

} // namespace Quindel::Processor
