#pragma once

#include "Conversion/Riff/JuceOutputAdapter.h"

#include <memory>

namespace Quindel
{
// A write-only IBStream that replaces a file; the file is complete once the
// stream is destroyed.
class JucedFileOutputStream : public JuceOutputAdapter
{
public:
    explicit JucedFileOutputStream(const juce::File& file);
    ~JucedFileOutputStream() override = default;

protected:
    juce::OutputStream& GetOutput() override { return *mStream; }

private:
    std::unique_ptr<juce::FileOutputStream> mStream;
};
} // namespace Quindel
