#pragma once

#include "Conversion/Riff/JucedInputStream.h"

namespace Quindel
{
// A JucedInputStream over its own JUCE file stream. A file that does not open
// reads as empty.
class JucedFileInputStream : public JucedInputStream
{
public:
    explicit JucedFileInputStream(const juce::File& file);
};
} // namespace Quindel
