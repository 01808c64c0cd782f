#pragma once

#include <juce_core/juce_core.h>

#include <string>

namespace Quindel::QuindelPresetFormat
{
constexpr const char* kXmlTag = "XML";
constexpr const char* kDataTag = "DATA";
constexpr int kCompressedFlag = 1;
constexpr int kSkippedByScanFlag = 2;

// A tag: the bytes up to a zero byte (consumed) or the end of the stream.
std::string ReadTag(juce::InputStream& input);

// The length of the XML block that follows; throws std::runtime_error when it
// is negative or runs past the end of the stream, before anything is read.
int ReadXmlLength(juce::InputStream& input, const juce::File& file);

// True when the file's "DATA" flags mark it to be passed over by the scan.
bool IsSkippedByScan(const juce::File& file);
} // namespace Quindel::QuindelPresetFormat
